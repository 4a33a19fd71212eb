// ide-notify's sending side (see ZTIDENotifySend.h) and the request
// commands: edit, status, reload-config, reload-translation.
#include "ZTIDENotifySend.h"

#include "ZTSysCalls.h"
#include "ZTWinNotifier.h"
#include "ZTWinUtils.h"

namespace ZTIDENotify {

namespace {

// The tool's reply window: a class of its own and no tag, so that no sender
// ever takes it for an end point.
const wchar_t* const ReplyWindowClass = ZTIDENotifyReplyClass;

// The full name of File against the current folder, as the IDE cannot know it.
std::wstring FullName(const std::wstring& File)
{
    const std::wstring Full = ZTFullPathName(File);
    return Full.empty() ? File : Full;
}

TIDENotifierData StatusRecord(std::int32_t IDEVersion)
{
    TIDENotifierData Record{};
    Record.Cmd = incGetStatus;
    Record.IDEVersion = IDEVersion;
    return Record;
}

std::string ProcessList(const std::vector<TEndPoint>& EndPoints)
{
    std::string List;
    for (const TEndPoint& E : EndPoints)
        List += (List.empty() ? "" : ", ") + std::to_string(E.Pid);
    return List;
}

} // namespace

DWORD WindowProcess(HWND Window)
{
    DWORD Pid = 0;
    ::GetWindowThreadProcessId(Window, &Pid);
    return Pid;
}

std::vector<TEndPoint> FindEndPoints(std::optional<DWORD> Pid, std::FILE* Err)
{
    const TZTEndPointSearch Search = ZTFindEndPointWindows(EndPointClass);
    if (!Search.Complete() && Err)
        Write(Err, "ide-notify: " + ZTEndPointSearchCutShortText(Search) + "\n");
    std::vector<TEndPoint> Found;
    for (HWND Window : Search.EndPoints) {
        const DWORD Owner = WindowProcess(Window);
        if (!Pid || Owner == *Pid)
            Found.push_back({Window, Owner});
    }
    return Found;
}

TReplyWindow::TReplyWindow()
{
    WNDCLASSW Class{};
    Class.lpfnWndProc = &TReplyWindow::WindowProc;
    Class.hInstance = ZTThisModule();
    Class.lpszClassName = ReplyWindowClass;
    ::RegisterClassW(&Class);
    FWindow.reset(
        ::CreateWindowExW(0, ReplyWindowClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, Class.hInstance, nullptr));
    if (FWindow)
        ::SetPropW(FWindow.get(), ReplyWindowClass, this);
}

TReplyWindow::~TReplyWindow()
{
    if (FWindow) {
        ::RemovePropW(FWindow.get(), ReplyWindowClass);
        FWindow.reset();
    }
    ::UnregisterClassW(ReplyWindowClass, ZTThisModule());
}

std::optional<DWORD> TReplyWindow::QueryProcessId(HWND EndPoint, UINT TimeoutMs)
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

TDelivery TReplyWindow::Send(HWND EndPoint, const TIDENotifierData& Record, UINT TimeoutMs)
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

bool TReplyWindow::Probe(HWND EndPoint)
{
    DWORD_PTR Result = 0;
    return ::SendMessageTimeoutW(EndPoint, WM_NULL, 0, 0, SMTO_BLOCK | SMTO_ABORTIFHUNG, ZTProbeTimeout, &Result) != 0;
}

LRESULT CALLBACK TReplyWindow::WindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam)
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

std::optional<std::int32_t> AnsweredVersion(TReplyWindow& Reply, HWND EndPoint, UINT TimeoutMs)
{
    for (std::int32_t V : IDEVersions)
        if (Reply.Send(EndPoint, StatusRecord(V), TimeoutMs) == TDelivery::Accepted)
            return V;
    if (Reply.Send(EndPoint, StatusRecord(0), TimeoutMs) == TDelivery::Accepted)
        return 0;
    return std::nullopt;
}

void ReportNoEndPoint(std::optional<DWORD> Pid, std::FILE* Err)
{
    if (Pid) {
        const auto All = FindEndPoints(std::nullopt, nullptr);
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

bool IsOwnIdentity(const TEndPoint& EndPoint, DWORD Claimed, const char* Consequence, std::FILE* Err)
{
    if (Claimed == EndPoint.Pid)
        return true;
    Write(Err,
        "ide-notify: " + EndPointIn(EndPoint) + " named process " + std::to_string(Claimed) +
            " in its identity reply; not believed, " + Consequence + "\n");
    return false;
}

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
    const std::vector<TEndPoint> EndPoints = FindEndPoints(O.Pid, Err);
    if (O.Foreground) {
        // A background process may not take the foreground on its own: grant
        // it to each end point's process first.
        for (const TEndPoint& EndPoint : EndPoints)
            if (const auto Pid = Reply.QueryProcessId(EndPoint.Window, TimeoutMs);
                Pid && IsOwnIdentity(EndPoint, *Pid, "no process is allowed the foreground for it", Err))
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

} // namespace ZTIDENotify
