#include "ZTIDENotifyTool.h"

#include "ZTHandle.h"
#include "ZTIDEGenerations.h"
#include "ZTIDENotifier.h"
#include "ZTSysCalls.h"
#include "ZTTextConv.h"
#include "ZTVerInfo.h"
#include "ZTWinUtils.h"

#include <windows.h>

#include <cerrno>
#include <climits>
#include <cwchar>
#include <optional>

namespace {

const wchar_t* const EndPointName = L"TAVOSW IDE";
const wchar_t* const EndPointClass = L"TAVOSW.WinNotifier.TAVOSW IDE";
// The tool's reply window: a class of its own and no tag, so that no sender
// ever takes it for an end point.
const wchar_t* const ReplyWindowClass = ZTIDENotifyReplyClass;

constexpr long long MaxColumn = 32767;
constexpr long DefaultTimeoutSeconds = 30;
// IDE versions a request can name, besides 0 (any).
const std::int32_t IDEVersions[] = {ZT_IDE_VERSION_NUMBERS};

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

void Write(std::FILE* F, const std::string& Text)
{
    std::fwrite(Text.data(), 1, Text.size(), F);
    std::fflush(F);
}

std::string Utf8(const std::wstring& Text) { return ZTWideToUtf8(Text); }

// One line of output per name, whatever the name holds.
std::string PrintableName(const std::wstring& Name)
{
    std::wstring Safe = Name;
    for (wchar_t& C : Safe)
        if (C < 0x20 || C == 0x7F)
            C = L'?';
    return Utf8(Safe);
}

// A text in double quotes with '"' and '\' escaped.
std::string Quoted(const std::wstring& Text)
{
    std::string Result = "\"";
    for (char C : PrintableName(Text)) {
        if (C == '"' || C == '\\')
            Result += '\\';
        Result += C;
    }
    return Result + "\"";
}

std::string JsonString(const std::wstring& Text)
{
    std::string Result = "\"";
    for (unsigned char C : Utf8(Text)) {
        if (C == '"' || C == '\\') {
            Result += '\\';
            Result += static_cast<char>(C);
        } else if (C < 0x20) {
            char Escape[8];
            std::snprintf(Escape, sizeof Escape, "\\u%04x", C);
            Result += Escape;
        } else {
            Result += static_cast<char>(C);
        }
    }
    return Result + "\"";
}

struct TOptions {
    std::wstring Command;
    std::optional<std::wstring> File;
    std::int32_t Line = 1;
    std::int32_t Col = 1;
    bool PositionGiven = false;
    std::int32_t IDEVersion = 0;
    bool IDEVersionGiven = false;
    std::optional<DWORD> Pid;
    bool Foreground = false;
    bool Json = false;
    long Timeout = DefaultTimeoutSeconds;
    long Count = 0;
    long Seconds = 0;
    bool Help = false;
    bool Version = false;
};

class EUsage {
public:
    explicit EUsage(std::string Message) : FMessage(std::move(Message)) {}
    const std::string& Message() const { return FMessage; }

private:
    std::string FMessage;
};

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

// The full name of File against the current folder, as the IDE cannot know it.
std::wstring FullName(const std::wstring& File)
{
    const std::wstring Full = ZTFullPathName(File);
    return Full.empty() ? File : Full;
}

DWORD WindowProcess(HWND Window)
{
    DWORD Pid = 0;
    ::GetWindowThreadProcessId(Window, &Pid);
    return Pid;
}

// An end point found, with its process taken while its window existed.
struct TEndPoint {
    HWND Window;
    DWORD Pid;
};

// The end points on this desktop in window order, all or those of one process.
std::vector<TEndPoint> FindEndPoints(std::optional<DWORD> Pid)
{
    std::vector<TEndPoint> Found;
    for (HWND Window : ZTFindEndPointWindows(EndPointClass)) {
        const DWORD Owner = WindowProcess(Window);
        if (!Pid || Owner == *Pid)
            Found.push_back({Window, Owner});
    }
    return Found;
}

enum class TDelivery {
    Accepted, // answered 1
    Refused, // answered 0
    NoProbe, // did not answer the liveness probe
    TimedOut, // answered the probe, then not the request in time
    AccessDenied, // the system refused the send itself
    Gone, // the window no longer exists
};

// A hidden top-level window that receives the end points' identity replies.
// It is neither of the end point's class nor tagged.
class TReplyWindow {
public:
    TReplyWindow()
    {
        WNDCLASSW Class{};
        Class.lpfnWndProc = &TReplyWindow::WindowProc;
        Class.hInstance = ZTThisModule();
        Class.lpszClassName = ReplyWindowClass;
        ::RegisterClassW(&Class);
        FWindow.reset(::CreateWindowExW(
            0, ReplyWindowClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, Class.hInstance, nullptr));
        if (FWindow)
            ::SetPropW(FWindow.get(), ReplyWindowClass, this);
    }
    ~TReplyWindow()
    {
        if (FWindow) {
            ::RemovePropW(FWindow.get(), ReplyWindowClass);
            FWindow.reset();
        }
        ::UnregisterClassW(ReplyWindowClass, ZTThisModule());
    }
    TReplyWindow(const TReplyWindow&) = delete;
    TReplyWindow& operator=(const TReplyWindow&) = delete;

    HWND Handle() const { return FWindow.get(); }

    // The identity query: the process id the end point reports, or nothing.
    std::optional<DWORD> QueryProcessId(HWND EndPoint, UINT TimeoutMs)
    {
        FQueryTarget = EndPoint;
        FAnswer.reset();
        DWORD_PTR Result = 0;
        if (Probe(EndPoint))
            ::SendMessageTimeoutW(
                EndPoint, WM_USER, reinterpret_cast<WPARAM>(FWindow.get()), 0, SMTO_NORMAL, TimeoutMs, &Result);
        FQueryTarget = nullptr;
        return FAnswer;
    }

    // Sends Record to one end point: the probe first, then the request,
    // waiting at most TimeoutMs for its answer.
    TDelivery Send(HWND EndPoint, const TIDENotifierData& Record, UINT TimeoutMs)
    {
        if (!Probe(EndPoint))
            return ::IsWindow(EndPoint) ? TDelivery::NoProbe : TDelivery::Gone;
        COPYDATASTRUCT Data{0, sizeof Record, const_cast<TIDENotifierData*>(&Record)};
        DWORD_PTR Answer = 0;
        ::SetLastError(0);
        const LRESULT Sent = ::SendMessageTimeoutW(EndPoint, WM_COPYDATA, reinterpret_cast<WPARAM>(FWindow.get()),
            reinterpret_cast<LPARAM>(&Data), SMTO_NORMAL, TimeoutMs, &Answer);
        // Read at once: nothing may overwrite the send's own error first.
        const DWORD Error = ::GetLastError();
        if (Sent)
            return (Answer & 0xFF) == wnrOk ? TDelivery::Accepted : TDelivery::Refused;
        if (Error == ERROR_ACCESS_DENIED)
            return TDelivery::AccessDenied;
        return ::IsWindow(EndPoint) ? TDelivery::TimedOut : TDelivery::Gone;
    }

private:
    static bool Probe(HWND EndPoint)
    {
        DWORD_PTR Result = 0;
        return ::SendMessageTimeoutW(EndPoint, WM_NULL, 0, 0, SMTO_BLOCK | SMTO_ABORTIFHUNG, ZTProbeTimeout, &Result) !=
            0;
    }

    static LRESULT CALLBACK WindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam)
    {
        auto* Self = static_cast<TReplyWindow*>(::GetPropW(Window, ReplyWindowClass));
        if (Msg != WM_COPYDATA || !Self)
            return ::DefWindowProcW(Window, Msg, WParam, LParam);
        const auto* Data = reinterpret_cast<const COPYDATASTRUCT*>(LParam);
        if (!Self->FQueryTarget || !Data || reinterpret_cast<HWND>(WParam) != Self->FQueryTarget)
            return 0;
        Self->FAnswer = static_cast<DWORD>(Data->dwData);
        return 1;
    }

    TZTWindowHandle FWindow;
    HWND FQueryTarget = nullptr;
    std::optional<DWORD> FAnswer;
};

TIDENotifierData StatusRecord(std::int32_t IDEVersion)
{
    TIDENotifierData Record{};
    Record.Cmd = incGetStatus;
    Record.IDEVersion = IDEVersion;
    return Record;
}

// The IDE version an end point answers status requests for; 0 when it
// answers only those for any version.
std::optional<std::int32_t> AnsweredVersion(TReplyWindow& Reply, HWND EndPoint, UINT TimeoutMs)
{
    for (std::int32_t V : IDEVersions)
        if (Reply.Send(EndPoint, StatusRecord(V), TimeoutMs) == TDelivery::Accepted)
            return V;
    if (Reply.Send(EndPoint, StatusRecord(0), TimeoutMs) == TDelivery::Accepted)
        return 0;
    return std::nullopt;
}

std::string ProcessList(const std::vector<TEndPoint>& EndPoints)
{
    std::string List;
    for (const TEndPoint& E : EndPoints)
        List += (List.empty() ? "" : ", ") + std::to_string(E.Pid);
    return List;
}

// Says that no end point was found (for Pid, when given).
void ReportNoEndPoint(std::optional<DWORD> Pid, std::FILE* Err)
{
    if (Pid) {
        const auto All = FindEndPoints(std::nullopt);
        if (!All.empty()) {
            Write(Err,
                "ide-notify: no end point named \"TAVOSW IDE\" found in process " + std::to_string(*Pid) +
                    "; end points run in process " + ProcessList(All) + "\n");
            return;
        }
    }
    Write(Err,
        "ide-notify: no end point named \"TAVOSW IDE\" found: is the IDE running with the plug-in "
        "loaded and its setting ListenNotify on, on this desktop?\n");
}

std::string EndPointIn(const TEndPoint& EndPoint) { return "the end point in process " + std::to_string(EndPoint.Pid); }

int RunRequest(const TOptions& O, std::FILE* Out, std::FILE* Err)
{
    TIDENotifierData Record{};
    if (O.Command == L"edit") {
        const std::wstring Name = FullName(*O.File);
        if (!SetIDENotifierFileName(
                Record, std::u16string_view(reinterpret_cast<const char16_t*>(Name.data()), Name.size()))) {
            Write(Err,
                "ide-notify: FILE is longer than " + std::to_string(IDENotifierMaxModuleName) +
                    " characters with the current folder before it\nTry 'ide-notify --help'.\n");
            return IDENotifyUsage;
        }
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
    const UINT TimeoutMs = static_cast<UINT>(O.Timeout) * 1000u;

    TReplyWindow Reply;
    const std::vector<TEndPoint> EndPoints = FindEndPoints(O.Pid);
    if (O.Foreground) {
        // A background process may not take the foreground on its own: grant
        // it to each end point's process first.
        for (const TEndPoint& EndPoint : EndPoints)
            if (const auto Pid = Reply.QueryProcessId(EndPoint.Window, TimeoutMs))
                ZTSys.AllowSetForegroundWindow(*Pid);
    }
    int Accepted = 0;
    std::vector<HWND> Refused;
    for (const TEndPoint& EndPoint : EndPoints) {
        switch (Reply.Send(EndPoint.Window, Record, TimeoutMs)) {
        case TDelivery::Accepted:
            ++Accepted;
            break;
        case TDelivery::Refused:
            Refused.push_back(EndPoint.Window);
            break;
        case TDelivery::NoProbe:
            Write(Err, "ide-notify: " + EndPointIn(EndPoint) + " did not answer the probe (hung or busy)\n");
            break;
        case TDelivery::TimedOut:
            Write(Err,
                "ide-notify: " + EndPointIn(EndPoint) + " did not answer the request within " +
                    std::to_string(O.Timeout) + " s (--timeout)\n");
            break;
        case TDelivery::AccessDenied:
            Write(Err,
                "ide-notify: " + EndPointIn(EndPoint) +
                    " answered but refused the request: access "
                    "denied. The IDE probably runs elevated (as administrator); run ide-notify at the same level.\n");
            break;
        case TDelivery::Gone:
            Write(Err, "ide-notify: " + EndPointIn(EndPoint) + " went away\n");
            break;
        }
    }
    Write(Out, "accepted by " + std::to_string(Accepted) + " of " + std::to_string(EndPoints.size()) + " end points\n");
    if (EndPoints.empty()) {
        ReportNoEndPoint(O.Pid, Err);
    } else if (Accepted == 0 && !Refused.empty()) {
        std::string Versions;
        bool VersionThere = O.IDEVersion == 0;
        for (HWND EndPoint : Refused) {
            const auto V = AnsweredVersion(Reply, EndPoint, TimeoutMs);
            VersionThere = VersionThere || (V && *V == O.IDEVersion);
            if (V)
                Versions += (Versions.empty() ? "" : ", ") + std::to_string(*V);
        }
        if (!VersionThere)
            Write(Err,
                "ide-notify: no end point for IDE version " + std::to_string(O.IDEVersion) +
                    "; the end points found are for IDE version " + (Versions.empty() ? "(none answered)" : Versions) +
                    "\n");
        else
            Write(Err, "ide-notify: the end points refused the request\n");
    }
    return Accepted > 0 ? IDENotifyAccepted : IDENotifyRefused;
}

std::wstring ProgramPath(DWORD Pid)
{
    const TZTKernelHandle Process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, Pid));
    if (!Process)
        return std::wstring();
    wchar_t Buffer[32768];
    DWORD Size = 32768;
    std::wstring Path;
    if (::QueryFullProcessImageNameW(Process.get(), 0, Buffer, &Size))
        Path.assign(Buffer, Size);
    return Path;
}

std::wstring BaseName(const std::wstring& Path)
{
    const size_t Slash = Path.find_last_of(L"\\/");
    return Slash == std::wstring::npos ? Path : Path.substr(Slash + 1);
}

struct TMainWindowSearch {
    DWORD Pid;
    int BestScore = -1;
    std::wstring Title;
};

BOOL CALLBACK ConsiderMainWindow(HWND Window, LPARAM Param)
{
    auto* Search = reinterpret_cast<TMainWindowSearch*>(Param);
    wchar_t Title[512];
    wchar_t Class[257];
    if (WindowProcess(Window) != Search->Pid || ::GetWindow(Window, GW_OWNER) ||
        ::GetWindowTextW(Window, Title, 512) <= 0 || ::GetClassNameW(Window, Class, 257) <= 0)
        return TRUE;
    // Every thread's input method window is no main window.
    if (::lstrcmpiW(Class, L"IME") == 0 || ::lstrcmpiW(Class, L"MSCTFIME UI") == 0)
        return TRUE;
    const int Score = (::GetMenu(Window) ? 2 : 0) + (::IsWindowVisible(Window) ? 1 : 0);
    if (Score > Search->BestScore) {
        Search->BestScore = Score;
        Search->Title = Title;
    }
    return TRUE;
}

// The title of the process's main window: of its unowned top-level windows
// with a title, one with a menu bar before one without, then a visible one
// before a hidden one.
std::wstring MainWindowTitle(DWORD Pid)
{
    TMainWindowSearch Search{Pid, -1, {}};
    ::EnumWindows(&ConsiderMainWindow, reinterpret_cast<LPARAM>(&Search));
    return Search.Title;
}

int RunWhois(const TOptions& O, std::FILE* Out, std::FILE* Err)
{
    const UINT TimeoutMs = static_cast<UINT>(O.Timeout) * 1000u;
    TReplyWindow Reply;
    const auto EndPoints = FindEndPoints(O.Pid);
    std::string Json;
    int Answered = 0;
    for (const TEndPoint& EndPoint : EndPoints) {
        const auto Pid = Reply.QueryProcessId(EndPoint.Window, TimeoutMs);
        if (!Pid) {
            Write(Err, "ide-notify: " + EndPointIn(EndPoint) + " did not answer\n");
            continue;
        }
        ++Answered;
        const auto Version = AnsweredVersion(Reply, EndPoint.Window, TimeoutMs);
        const std::wstring Path = ProgramPath(*Pid);
        const std::wstring Title = MainWindowTitle(*Pid);
        if (O.Json) {
            Json += std::string(Json.empty() ? "[\n" : ",\n") + "  {\"pid\": " + std::to_string(*Pid) +
                ", \"ide\": " + (Version ? std::to_string(*Version) : "null") +
                ", \"program\": " + JsonString(BaseName(Path)) + ", \"path\": " + JsonString(Path) +
                ", \"title\": " + JsonString(Title) + "}";
        } else {
            Write(Out,
                "pid=" + std::to_string(*Pid) + " ide=" + (Version ? std::to_string(*Version) : "-") +
                    " program=" + Quoted(BaseName(Path)) + " title=" + Quoted(Title) + "\n");
        }
    }
    if (O.Json)
        Write(Out, Json.empty() ? "[]\n" : Json + "\n]\n");
    if (EndPoints.empty())
        ReportNoEndPoint(O.Pid, Err);
    return Answered > 0 ? IDENotifyAccepted : IDENotifyRefused;
}

std::string CommandName(std::uint8_t Cmd)
{
    switch (Cmd) {
    case incEditModule:
        return "edit-module";
    case incGetStatus:
        return "status";
    case incReloadConfig:
        return "reload-config";
    case incReloadTranslation:
        return "reload-translation";
    default:
        return std::to_string(Cmd);
    }
}

// Without a version of its own it takes each request for the version the
// request names, so that it accepts requests for every version.
class TListener : public TIDENotifier {
public:
    TListener(std::optional<std::int32_t> Version, long Count, std::FILE* Out)
        : TIDENotifier(EndPointName),
          FAnyVersion(!Version),
          FCount(Count),
          FOut(Out)
    {
        SetIDEVersion(Version.value_or(0));
        SetOnEditModule(TIDENotiferEditModuleHandler::Bind<&TListener::EditModule>(this));
    }

private:
    void EditModule(const TString& ModuleName, std::int32_t LineNo, std::int32_t ColNo)
    {
        Write(FOut,
            "edit-module line=" + std::to_string(LineNo) + " col=" + std::to_string(ColNo) +
                " file=" + PrintableName(ModuleName) + "\n");
    }

protected:
    void WndProc(TZTMessage& Message) override
    {
        const auto* Data =
            Message.Msg == WM_COPYDATA ? reinterpret_cast<const COPYDATASTRUCT*>(Message.LParam) : nullptr;
        TIDENotifierData Record;
        if (Data && DecodeIDENotifierData(Data->lpData, Data->cbData, Record)) {
            const std::u16string Name = IDENotifierFileName(Record);
            Write(FOut,
                "request cmd=" + CommandName(Record.Cmd) + " flags=" + std::to_string(Record.Flags) +
                    " ide=" + std::to_string(Record.IDEVersion) + " line=" + std::to_string(Record.LineNo) +
                    " col=" + std::to_string(Record.ColNo) + " file=" +
                    PrintableName(std::wstring(reinterpret_cast<const wchar_t*>(Name.data()), Name.size())) + "\n");
            if (FAnyVersion)
                SetIDEVersion(Record.IDEVersion);
        }
        TIDENotifier::WndProc(Message);
        if (Message.Msg != WM_COPYDATA)
            return;
        Write(FOut,
            "received " + std::to_string(Data ? Data->cbData : 0) + " bytes, answered " +
                std::to_string(Message.Result) + "\n");
        if (FCount > 0 && ++FReceived >= FCount)
            ::PostQuitMessage(0);
    }

private:
    bool FAnyVersion;
    long FCount;
    long FReceived = 0;
    std::FILE* FOut;
};

int RunListen(const TOptions& O, std::FILE* Out, std::FILE* Err)
{
    TListener Listener(O.IDEVersionGiven ? std::optional<std::int32_t>(O.IDEVersion) : std::nullopt, O.Count, Out);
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
