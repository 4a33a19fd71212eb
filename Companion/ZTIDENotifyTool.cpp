#include "ZTIDENotifyTool.h"

#include "ZTIDENotifier.h"
#include "ZTSysCalls.h"
#include "ZTTextConv.h"
#include "ZTWinUtils.h"

#include <windows.h>

#include <cerrno>
#include <climits>
#include <cwchar>
#include <optional>

namespace {

const wchar_t* const EndPointName = L"TAVOSW IDE";

const char* const HelpText =
    "Usage: ide-notify COMMAND [OPTIONS]\n"
    "\n"
    "Sends requests to the TAVOSW IDE plug-in: to every end point named \"TAVOSW IDE\"\n"
    "on this desktop (a hidden window of class \"TAVOSW.WinNotifier.TAVOSW IDE\").\n"
    "\n"
    "Commands:\n"
    "  edit FILE [--line N] [--col N] [--ide V] [--foreground]\n"
    "      Open FILE in the IDE editor with the caret at line N, column N\n"
    "      (both from 1; default 1).\n"
    "  status [--ide V] [--foreground]\n"
    "      Ask whether a plug-in for IDE version V is listening.\n"
    "  reload-config [--ide V] [--foreground]\n"
    "      Ask the plug-in to reload its settings.\n"
    "  reload-translation [--ide V] [--foreground]\n"
    "      Ask the plug-in to reload its translation.\n"
    "  whois\n"
    "      Ask every end point for its process identifier; prints \"pid=<pid>\"\n"
    "      for each one that answers.\n"
    "  listen [--ide V] [--count N] [--seconds S]\n"
    "      Be an end point of that name (a stand-in for the plug-in). Prints\n"
    "      \"ready pid=<pid>\" once it listens, then for every block received\n"
    "      \"received <bytes> bytes, answered <0|1>\", preceded for each accepted\n"
    "      edit-module request by \"edit-module line=<L> col=<C> file=<name>\"\n"
    "      (UTF-8; control characters in the name shown as '?'). Stops after N\n"
    "      blocks or S seconds; without them it runs until it is ended.\n"
    "\n"
    "Options:\n"
    "  --line N, --col N  line and column of an edit request (default 1)\n"
    "  --ide V            IDE version number the request is meant for; 0 (the\n"
    "                     default) means any. 6 Delphi 6, 8 BDS 2, 10 BDS 4,\n"
    "                     14 BDS 8, 16 BDS 10. For listen: the version it plays.\n"
    "  --foreground       ask the IDE to come to the foreground; each end point's\n"
    "                     process is first allowed to take the foreground\n"
    "  --count N          listen: stop after N blocks\n"
    "  --seconds S        listen: stop after S seconds\n"
    "  --help, -h         show this text\n"
    "\n"
    "Each request command prints \"accepted by <n> of <m> end points\".\n"
    "\n"
    "Exit codes:\n"
    "  0  at least one end point accepted the request (whois: answered;\n"
    "     listen: ended normally)\n"
    "  1  no end point accepted it (or none answered, or none was found)\n"
    "  2  usage error\n";

void Write(std::FILE* F, const std::string& Text)
{
    std::fwrite(Text.data(), 1, Text.size(), F);
    std::fflush(F);
}

std::string Utf8(const std::wstring& Text)
{
    return ZTWideToUtf8(Text);
}

// One line of output per name, whatever the name holds.
std::string PrintableName(const std::wstring& Name)
{
    std::wstring Safe = Name;
    for (wchar_t& C : Safe)
        if (C < 0x20 || C == 0x7F)
            C = L'?';
    return Utf8(Safe);
}

struct TOptions {
    std::wstring Command;
    std::optional<std::wstring> File;
    std::int32_t Line = 1;
    std::int32_t Col = 1;
    std::int32_t IDEVersion = 0;
    bool Foreground = false;
    long Count = 0;
    long Seconds = 0;
    bool Help = false;
};

class EUsage {
public:
    explicit EUsage(std::string Message) : FMessage(std::move(Message)) {}
    const std::string& Message() const { return FMessage; }

private:
    std::string FMessage;
};

long ParseNumber(const std::wstring& Option, const std::wstring& Text, long Min, long Max)
{
    if (Text.empty())
        throw EUsage("option " + Utf8(Option) + " needs a number");
    wchar_t* End = nullptr;
    errno = 0;
    const long long Value = std::wcstoll(Text.c_str(), &End, 10);
    if (errno != 0 || End == Text.c_str() || *End != L'\0' || Value < Min || Value > Max)
        throw EUsage("option " + Utf8(Option) + ": not a number from " + std::to_string(Min) + " to " +
            std::to_string(Max) + ": " + Utf8(Text));
    return static_cast<long>(Value);
}

TOptions ParseArgs(const std::vector<std::wstring>& Args)
{
    TOptions O;
    for (const std::wstring& A : Args)
        if (A == L"--help" || A == L"-h" || A == L"/?")
            O.Help = true;
    if (O.Help)
        return O;
    if (Args.empty())
        throw EUsage("no command given");
    O.Command = Args[0];
    const bool IsEdit = O.Command == L"edit";
    const bool IsRequest = IsEdit || O.Command == L"status" || O.Command == L"reload-config" ||
        O.Command == L"reload-translation";
    const bool IsListen = O.Command == L"listen";
    if (!IsRequest && !IsListen && O.Command != L"whois")
        throw EUsage("unknown command: " + Utf8(O.Command));

    for (size_t I = 1; I < Args.size(); ++I) {
        std::wstring Arg = Args[I];
        std::optional<std::wstring> Inline;
        if (Arg.rfind(L"--", 0) == 0) {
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
        if (Arg == L"--line") {
            Allowed(IsEdit);
            O.Line = static_cast<std::int32_t>(ParseNumber(Arg, Value(), INT32_MIN, INT32_MAX));
        } else if (Arg == L"--col") {
            Allowed(IsEdit);
            O.Col = static_cast<std::int32_t>(ParseNumber(Arg, Value(), INT32_MIN, INT32_MAX));
        } else if (Arg == L"--ide") {
            Allowed(IsRequest || IsListen);
            O.IDEVersion = static_cast<std::int32_t>(ParseNumber(Arg, Value(), INT32_MIN, INT32_MAX));
        } else if (Arg == L"--count") {
            Allowed(IsListen);
            O.Count = ParseNumber(Arg, Value(), 1, INT32_MAX);
        } else if (Arg == L"--seconds") {
            Allowed(IsListen);
            O.Seconds = ParseNumber(Arg, Value(), 1, 24 * 3600 * 365);
        } else if (Arg == L"--foreground") {
            Allowed(IsRequest);
            if (Inline)
                throw EUsage("option --foreground takes no value");
            O.Foreground = true;
        } else if (Arg.size() > 1 && Arg[0] == L'-') {
            throw EUsage("unknown option: " + Utf8(Arg));
        } else if (IsEdit && !O.File) {
            O.File = Arg;
        } else {
            throw EUsage("unexpected argument: " + Utf8(Arg));
        }
    }
    if (IsEdit && (!O.File || O.File->empty()))
        throw EUsage("edit needs a FILE");
    if (IsEdit && O.File->size() > IDENotifierMaxModuleName)
        throw EUsage("FILE is longer than " + std::to_string(IDENotifierMaxModuleName) + " characters");
    return O;
}

// The tool's own end point. It is no plug-in: it accepts no request, and takes
// a WM_COPYDATA only as the reply to its own identity query.
class TSender : public TIDENotifier {
public:
    TSender() : TIDENotifier(EndPointName) {}

    std::vector<HWND> FindPeers()
    {
        FPeers.clear();
        TWinNotifierInternalEvent Handler;
        Handler.Code = [](void* Context, HWND Window) { static_cast<TSender*>(Context)->FPeers.push_back(Window); };
        Handler.Context = this;
        EnumNotifiers(Handler);
        return FPeers;
    }

    // The identity query: the end point's process id, or nothing.
    std::optional<DWORD> QueryProcessId(HWND Peer)
    {
        FQueryTarget = Peer;
        FQueryAnswer.reset();
        SendMessageIfResponding(Peer, WM_USER, reinterpret_cast<WPARAM>(FWindowHandle), 0);
        FQueryTarget = nullptr;
        return FQueryAnswer;
    }

    // Sends Record to every peer. Peers counts the end points found; Denied
    // lists those that let the probe through but refused the block with
    // access denied.
    bool Send(const TIDENotifierData& Record)
    {
        FPeers.clear();
        FDenied.clear();
        FData.dwData = 0;
        FData.cbData = sizeof(Record);
        FData.lpData = const_cast<TIDENotifierData*>(&Record);
        TWinNotifierInternalEvent Handler;
        Handler.Code = [](void* Context, HWND Window) { static_cast<TSender*>(Context)->SendOne(Window); };
        Handler.Context = this;
        return EnumNotifiers(Handler);
    }

    const std::vector<HWND>& Peers() const { return FPeers; }
    const std::vector<HWND>& Denied() const { return FDenied; }

protected:
    void WndProc(TZTMessage& Message) override
    {
        if (Message.Msg != WM_COPYDATA) {
            TIDENotifier::WndProc(Message);
            return;
        }
        Message.Result = 0;
        const auto* Data = reinterpret_cast<const COPYDATASTRUCT*>(Message.LParam);
        if (FQueryTarget && Data && reinterpret_cast<HWND>(Message.WParam) == FQueryTarget) {
            FQueryAnswer = static_cast<DWORD>(Data->dwData);
            Message.Result = 1;
        }
    }

private:
    void SendOne(HWND Window)
    {
        FPeers.push_back(Window);
        ::SetLastError(0);
        SendToWindow(Window);
        if (FNotifiedResult != wnrOk && ::GetLastError() == ERROR_ACCESS_DENIED)
            FDenied.push_back(Window);
    }

    std::vector<HWND> FPeers;
    std::vector<HWND> FDenied;
    HWND FQueryTarget = nullptr;
    std::optional<DWORD> FQueryAnswer;
};

DWORD WindowProcess(HWND Window)
{
    DWORD Pid = 0;
    ::GetWindowThreadProcessId(Window, &Pid);
    return Pid;
}

int RunRequest(const TOptions& O, std::FILE* Out, std::FILE* Err)
{
    TIDENotifierData Record{};
    if (O.Command == L"edit") {
        SetIDENotifierFileName(Record, std::u16string_view(reinterpret_cast<const char16_t*>(O.File->data()),
            O.File->size()));
        Record.Cmd = incEditModule;
        Record.LineNo = O.Line;
        Record.ColNo = O.Col;
    } else if (O.Command == L"status") {
        Record.Cmd = incGetStatus;
    } else if (O.Command == L"reload-config") {
        Record.Cmd = incReloadConfig;
    } else {
        Record.Cmd = incReloadTranslation;
    }
    Record.IDEVersion = O.IDEVersion;
    Record.Flags = O.Foreground ? IDENotifierFlagBit(infBringToForeground) : 0;

    TSender Sender;
    if (O.Foreground) {
        // A background process may not take the foreground on its own: grant
        // it to each end point's process first.
        for (HWND Peer : Sender.FindPeers())
            if (const auto Pid = Sender.QueryProcessId(Peer))
                ZTSys.AllowSetForegroundWindow(*Pid);
    }
    const bool Accepted = Sender.Send(Record);
    for (HWND Peer : Sender.Denied())
        Write(Err, "ide-notify: the end point in process " + std::to_string(WindowProcess(Peer)) +
            " answered but refused the request: access denied. The IDE probably runs elevated "
            "(as administrator); run ide-notify at the same level.\n");
    if (Sender.Peers().empty())
        Write(Err, "ide-notify: no end point named \"TAVOSW IDE\" found\n");
    Write(Out, "accepted by " + std::to_string(Sender.NotifiedCount()) + " of " +
        std::to_string(Sender.Peers().size()) + " end points\n");
    return Accepted ? IDENotifyAccepted : IDENotifyRefused;
}

int RunWhois(std::FILE* Out, std::FILE* Err)
{
    TSender Sender;
    int Answered = 0;
    const auto Peers = Sender.FindPeers();
    for (HWND Peer : Peers) {
        if (const auto Pid = Sender.QueryProcessId(Peer)) {
            Write(Out, "pid=" + std::to_string(*Pid) + "\n");
            ++Answered;
        } else {
            Write(Err, "ide-notify: an end point in process " + std::to_string(WindowProcess(Peer)) +
                " did not answer\n");
        }
    }
    if (Peers.empty())
        Write(Err, "ide-notify: no end point named \"TAVOSW IDE\" found\n");
    return Answered > 0 ? IDENotifyAccepted : IDENotifyRefused;
}

class TListener : public TIDENotifier {
public:
    TListener(std::int32_t Version, long Count, std::FILE* Out) : TIDENotifier(EndPointName), FCount(Count), FOut(Out)
    {
        SetIDEVersion(Version);
        TIDENotiferEditModuleHandler Handler;
        Handler.Code = [](void* Context, const TString& ModuleName, std::int32_t LineNo, std::int32_t ColNo) {
            Write(static_cast<TListener*>(Context)->FOut, "edit-module line=" + std::to_string(LineNo) +
                " col=" + std::to_string(ColNo) + " file=" + PrintableName(ModuleName) + "\n");
        };
        Handler.Context = this;
        SetOnEditModule(Handler);
    }

protected:
    void WndProc(TZTMessage& Message) override
    {
        TIDENotifier::WndProc(Message);
        if (Message.Msg != WM_COPYDATA)
            return;
        const auto* Data = reinterpret_cast<const COPYDATASTRUCT*>(Message.LParam);
        Write(FOut, "received " + std::to_string(Data ? Data->cbData : 0) + " bytes, answered " +
            std::to_string(Message.Result) + "\n");
        if (FCount > 0 && ++FReceived >= FCount)
            ::PostQuitMessage(0);
    }

private:
    long FCount;
    long FReceived = 0;
    std::FILE* FOut;
};

int RunListen(const TOptions& O, std::FILE* Out, std::FILE* Err)
{
    TListener Listener(O.IDEVersion, O.Count, Out);
    if (!Listener.WindowHandle()) {
        Write(Err, "ide-notify: could not create the end point's window\n");
        return IDENotifyRefused;
    }
    Write(Out, "ready pid=" + std::to_string(::GetCurrentProcessId()) + "\n");
    const ULONGLONG Deadline = O.Seconds > 0 ? ::GetTickCount64() + 1000ULL * O.Seconds : 0;
    for (;;) {
        MSG Msg;
        while (::PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE)) {
            if (Msg.message == WM_QUIT)
                return IDENotifyAccepted;
            ::TranslateMessage(&Msg);
            ::DispatchMessageW(&Msg);
        }
        DWORD Wait = INFINITE;
        if (Deadline) {
            const ULONGLONG Now = ::GetTickCount64();
            if (Now >= Deadline)
                return IDENotifyAccepted;
            Wait = static_cast<DWORD>(Deadline - Now);
        }
        ::MsgWaitForMultipleObjectsEx(0, nullptr, Wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

} // namespace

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
    try {
        if (O.Command == L"whois")
            return RunWhois(Out, Err);
        if (O.Command == L"listen")
            return RunListen(O, Out, Err);
        return RunRequest(O, Out, Err);
    } catch (const std::exception& E) {
        Write(Err, std::string("ide-notify: ") + E.what() + "\n");
        return IDENotifyRefused;
    }
}
