// ide-notify's entry: the command line parsed, --help and --version, then
// the command; a usage error and whatever a command throws are said on Err.
#include "ZTIDENotifyTool.h"

#include "ZTIDENotifyParts.h"
#include "ZTVerInfo.h"

using namespace ZTIDENotify;

int IDENotifyMain(const std::vector<std::wstring>& Args, std::FILE* Out, std::FILE* Err)
{
    TOptions O;
    try {
        O = ParseArgs(Args);
    } catch (const EUsage& E) {
        Write(Err, "ide-notify: " + E.Message() + "\nTry 'ide-notify --help'.\n");
        return IDENotifyUsage;
    }
    if (O.Help) {
        Write(Out, HelpText);
        return IDENotifyAccepted;
    }
    if (O.Version) {
        Write(Out, Utf8(ZTProgramVersionLine(L"ide-notify")));
        return IDENotifyAccepted;
    }
    try {
        if (O.Command == L"whois")
            return RunWhois(O, Out, Err);
        if (O.Command == L"listen")
            return RunListen(O, Out, Err);
        return RunRequest(O, Out, Err);
    } catch (const std::exception& E) {
        Write(Err, std::string("ide-notify: ") + E.what() + "\n");
        return IDENotifyRefused;
    }
}
