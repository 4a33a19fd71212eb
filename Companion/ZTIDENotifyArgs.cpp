// ide-notify's command line: the usage text, the options and their ranges,
// and the position in an edit request's FILE.
#include "ZTIDEGenerations.h"
#include "ZTIDENotifierData.h"
#include "ZTIDENotifyParts.h"

#include <cerrno>
#include <climits>
#include <cwchar>

namespace ZTIDENotify {

const char* const HelpText =
    "Usage: ide-notify COMMAND [OPTIONS] [--] [ARGUMENTS]\n"
    "\n"
    "Sends requests to the TAVOSW IDE plug-in: to every end point named \"TAVOSW IDE\"\n"
    "on this desktop (a hidden window of class \"TAVOSW.WinNotifier.TAVOSW IDE\").\n"
    "\n"
    "Commands:\n"
    "  edit FILE[:LINE[:COL]] [--line N] [--col N] [--ide V] [--pid P] [--foreground]\n"
    "       [--timeout S]\n"
    "      Open FILE in the IDE editor with the caret at line N, column N\n"
    "      (both from 1; default 1). A relative FILE is resolved against the\n"
    "      current folder: the full name is sent. A trailing \":LINE\" or\n"
    "      \":LINE:COL\" is the position (\"C:\\Src\\Unit1.pas:100:10\"); with --line\n"
    "      or --col FILE is taken whole, even when it ends in \":digits\".\n"
    "      Accepted means the IDE took the request; whether the file could be\n"
    "      opened the IDE shows itself (message view and a message box). A\n"
    "      failed open shows a modal box in the IDE that holds this tool until\n"
    "      it is dismissed (or --timeout passes).\n"
    "  status [--ide V] [--pid P] [--foreground] [--timeout S]\n"
    "      Ask whether a plug-in for IDE version V is listening.\n"
    "  reload-config [--ide V] [--pid P] [--foreground] [--timeout S]\n"
    "      Ask the plug-in to reload its settings.\n"
    "  reload-translation [--ide V] [--pid P] [--foreground] [--timeout S]\n"
    "      Ask the plug-in to reload its translation.\n"
    "  whois [--pid P] [--json] [--timeout S]\n"
    "      List the end points, one line each:\n"
    "      pid=<pid> ide=<version|0|-> program=\"<file>\" title=\"<main window>\"\n"
    "      (ide: the version it answers status requests for; 0 when it answers\n"
    "      only requests for any version; - when it answers none).\n"
    "      With --json one JSON array of objects pid, ide, program, path, title.\n"
    "  listen [--ide V] [--count N] [--seconds S]\n"
    "      Be an end point of that name (a stand-in for the plug-in). Prints\n"
    "      \"ready pid=<pid>\" once it listens, then for every block received\n"
    "      \"request cmd=<command> flags=<n> ide=<V> line=<L> col=<C> file=<name>\"\n"
    "      when it has the record's size, \"edit-module line=<L> col=<C> file=<name>\"\n"
    "      for each accepted edit-module request, and\n"
    "      \"received <bytes> bytes, answered <0|1>\" (UTF-8; control characters\n"
    "      in the name shown as '?'). Stops after N blocks or S seconds; without\n"
    "      them it runs until it is ended. Without --ide it accepts requests for\n"
    "      every IDE version; with --ide V it plays the plug-in for V (0: it\n"
    "      accepts only requests for any version).\n"
    "\n"
    "Options:\n"
    "  --line N, --col N  line (from 1) and column (1 to 32767) of an edit request\n"
    "  --ide V            IDE version number the request is meant for; 0 (the\n" ZT_NOTIFY_IDE_HELP
    "  --pid P            only the end points of process P\n"
    "  --foreground       ask the IDE to come to the foreground; each end point's\n"
    "                     process is first allowed to take the foreground\n"
    "  --timeout S        give up on an end point that has not answered a request\n"
    "                     after S seconds (1 to 86400; default 30)\n"
    "  --json             whois: JSON output\n"
    "  --count N          listen: stop after N blocks\n"
    "  --seconds S        listen: stop after S seconds\n"
    "  --                 the end of the options\n"
    "  --version          show the tool's version\n"
    "  --help, -h         show this text\n"
    "\n"
    "Each request command prints \"accepted by <n> of <m> end points\"; when none\n"
    "accepted, one line on stderr says why.\n"
    "\n"
    "Exit codes:\n"
    "  0  at least one end point accepted the request (whois: answered;\n"
    "     listen: ended normally)\n"
    "  1  no end point accepted it (or none answered, or none was found)\n"
    "  2  usage error\n";

namespace {

constexpr long long MaxColumn = 32767;

std::optional<long long> Number(const std::wstring& Text)
{
    if (Text.empty() || Text[0] == L' ' || Text[0] == L'+')
        return std::nullopt;
    wchar_t* End = nullptr;
    errno = 0;
    const long long Value = std::wcstoll(Text.c_str(), &End, 10);
    if (errno != 0 || End == Text.c_str() || *End != L'\0')
        return std::nullopt;
    return Value;
}

long long ParseNumber(const std::wstring& What, const std::wstring& Text, long long Min, long long Max)
{
    if (Text.empty())
        throw EUsage(Utf8(What) + " needs a number");
    const auto Value = Number(Text);
    if (!Value || *Value < Min || *Value > Max)
        throw EUsage(Utf8(What) + ": not a number from " + std::to_string(Min) + " to " + std::to_string(Max) + ": " +
            Utf8(Text));
    return *Value;
}

std::int32_t ParseIDEVersion(const std::wstring& Text)
{
    const auto Value = Number(Text);
    if (Value && *Value == 0)
        return 0;
    for (std::int32_t V : IDEVersions)
        if (Value && *Value == V)
            return V;
    throw EUsage("option --ide takes 0, " ZT_IDE_VERSIONS_TEXT ": " + Utf8(Text));
}

bool AllDigits(const std::wstring& Text)
{
    if (Text.empty())
        return false;
    for (wchar_t C : Text)
        if (C < L'0' || C > L'9')
            return false;
    return true;
}

// Splits a trailing ":LINE" or ":LINE:COL" off Name. The colon of a drive
// letter ("C:") is never taken for one.
void SplitPosition(TOptions& O)
{
    std::wstring& Name = *O.File;
    std::vector<std::wstring> Numbers;
    while (Numbers.size() < 2) {
        const size_t Colon = Name.rfind(L':');
        if (Colon == std::wstring::npos || Colon < 2 || !AllDigits(Name.substr(Colon + 1)))
            break;
        Numbers.insert(Numbers.begin(), Name.substr(Colon + 1));
        Name.resize(Colon);
    }
    if (Numbers.empty())
        return;
    O.Line = static_cast<std::int32_t>(ParseNumber(L"line", Numbers[0], 1, INT32_MAX));
    if (Numbers.size() > 1)
        O.Col = static_cast<std::int32_t>(ParseNumber(L"column", Numbers[1], 1, MaxColumn));
}

} // namespace

TOptions ParseArgs(const std::vector<std::wstring>& Args)
{
    TOptions O;
    for (const std::wstring& A : Args) {
        if (A == L"--")
            break;
        if (A == L"--help" || A == L"-h" || A == L"/?")
            O.Help = true;
        else if (A == L"--version")
            O.Version = true;
    }
    if (O.Help || O.Version)
        return O;
    if (Args.empty())
        throw EUsage("no command given");
    O.Command = Args[0];
    const bool IsEdit = O.Command == L"edit";
    const bool IsRequest =
        IsEdit || O.Command == L"status" || O.Command == L"reload-config" || O.Command == L"reload-translation";
    const bool IsListen = O.Command == L"listen";
    const bool IsWhois = O.Command == L"whois";
    if (!IsRequest && !IsListen && !IsWhois)
        throw EUsage("unknown command: " + Utf8(O.Command));

    bool OptionsEnded = false;
    for (size_t I = 1; I < Args.size(); ++I) {
        std::wstring Arg = Args[I];
        if (!OptionsEnded && Arg == L"--") {
            OptionsEnded = true;
            continue;
        }
        const bool IsOption = !OptionsEnded && Arg.size() > 1 && Arg[0] == L'-';
        std::optional<std::wstring> Inline;
        if (IsOption && Arg.rfind(L"--", 0) == 0) {
            const size_t Eq = Arg.find(L'=');
            if (Eq != std::wstring::npos) {
                Inline = Arg.substr(Eq + 1);
                Arg.resize(Eq);
            }
        }
        auto Value = [&]() -> std::wstring {
            if (Inline)
                return *Inline;
            if (I + 1 >= Args.size())
                throw EUsage("option " + Utf8(Arg) + " needs a value");
            return Args[++I];
        };
        const auto Allowed = [&](bool Ok) {
            if (!Ok)
                throw EUsage("option " + Utf8(Arg) + " does not apply to " + Utf8(O.Command));
        };
        const auto Flag = [&]() {
            if (Inline)
                throw EUsage("option " + Utf8(Arg) + " takes no value");
            return true;
        };
        if (!IsOption) {
            if (IsEdit && !O.File)
                O.File = Arg;
            else
                throw EUsage("unexpected argument: " + Utf8(Arg));
        } else if (Arg == L"--line") {
            Allowed(IsEdit);
            O.Line = static_cast<std::int32_t>(ParseNumber(L"option --line", Value(), 1, INT32_MAX));
            O.PositionGiven = true;
        } else if (Arg == L"--col") {
            Allowed(IsEdit);
            O.Col = static_cast<std::int32_t>(ParseNumber(L"option --col", Value(), 1, MaxColumn));
            O.PositionGiven = true;
        } else if (Arg == L"--ide") {
            Allowed(IsRequest || IsListen);
            O.IDEVersion = ParseIDEVersion(Value());
            O.IDEVersionGiven = true;
        } else if (Arg == L"--pid") {
            Allowed(IsRequest || IsWhois);
            O.Pid = static_cast<DWORD>(ParseNumber(L"option --pid", Value(), 1, UINT32_MAX));
        } else if (Arg == L"--timeout") {
            Allowed(IsRequest || IsWhois);
            O.Timeout = static_cast<long>(ParseNumber(L"option --timeout", Value(), 1, 86400));
        } else if (Arg == L"--count") {
            Allowed(IsListen);
            O.Count = static_cast<long>(ParseNumber(L"option --count", Value(), 1, INT32_MAX));
        } else if (Arg == L"--seconds") {
            Allowed(IsListen);
            O.Seconds = static_cast<long>(ParseNumber(L"option --seconds", Value(), 1, 24 * 3600 * 365));
        } else if (Arg == L"--foreground") {
            Allowed(IsRequest);
            O.Foreground = Flag();
        } else if (Arg == L"--json") {
            Allowed(IsWhois);
            O.Json = Flag();
        } else {
            throw EUsage("unknown option: " + Utf8(Arg));
        }
    }
    if (IsEdit && (!O.File || O.File->empty()))
        throw EUsage("edit needs a FILE");
    if (IsEdit && !O.PositionGiven)
        SplitPosition(O);
    if (IsEdit && O.File->empty())
        throw EUsage("edit needs a FILE");
    if (IsEdit && O.File->size() > IDENotifierMaxModuleName)
        throw EUsage("FILE is longer than " + std::to_string(IDENotifierMaxModuleName) + " characters");
    return O;
}

} // namespace ZTIDENotify
