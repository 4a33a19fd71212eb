#include "ZTWinNotifier.h"

#include "ZTErrors.h"
#include "ZTSysCalls.h"
#include "ZTTextConv.h"
#include "ZTWinUtils.h"
#include "ZTWindowBindings.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace {

// The fixed lines of this unit's assertion failures (see ZTErrors.h).
namespace ReportedLine {
constexpr int ShortName = 225;
} // namespace ReportedLine

// Window-to-object binding (the user-data slot carries the tag).
TZTWindowBindings<TWinNotifier>& Bindings()
{
    static TZTWindowBindings<TWinNotifier> Table;
    return Table;
}

TWinNotifier* BoundNotifier(HWND Window) { return Bindings().Find(Window); }

// The shortest name an end point may have.
constexpr size_t MinNameLength = 4;

// A monotonic clock in microseconds, for the identity reply budget.
std::uint64_t MonotonicMicroseconds()
{
    static const std::uint64_t Frequency = [] {
        LARGE_INTEGER F{};
        ::QueryPerformanceFrequency(&F);
        return F.QuadPart > 0 ? static_cast<std::uint64_t>(F.QuadPart) : 1;
    }();
    LARGE_INTEGER Count{};
    ::QueryPerformanceCounter(&Count);
    const auto Ticks = static_cast<std::uint64_t>(Count.QuadPart);
    return Ticks / Frequency * 1000000 + Ticks % Frequency * 1000000 / Frequency;
}

TChar FoldAscii(TChar C)
{
    return (C >= ZT_T('a') && C <= ZT_T('z')) ? static_cast<TChar>(C - ZT_T('a') + ZT_T('A')) : C;
}

// Class names compare ignoring the letter case of ASCII letters.
bool SameTextAscii(const TChar* A, size_t LengthA, const TString& B)
{
    if (LengthA != B.size())
        return false;
    for (size_t I = 0; I < LengthA; ++I)
        if (FoldAscii(A[I]) != FoldAscii(B[I]))
            return false;
    return true;
}

bool SameTextAscii(const TString& A, const TString& B) { return SameTextAscii(A.data(), A.size(), B); }

#if defined(ZT_UNICODE)

// The peer test: the tag first, then the class name (any ASCII letter case).
// The name is read from the window: a class atom (GCW_ATOM) can be set to
// another class's atom by the class's owner while the name stays its own.
bool IsEndPointWindow(HWND Window, const std::wstring& ClassName)
{
    if (::GetWindowLongW(Window, GWL_USERDATA) != ZTWinNotifierTag)
        return false;
    wchar_t Class[257];
    const int Length = ::GetClassNameW(Window, Class, 257);
    return Length > 0 && SameTextAscii(Class, static_cast<size_t>(Length), ClassName);
}

BOOL CALLBACK ListWindow(HWND Window, LPARAM Listed)
{
    reinterpret_cast<std::vector<HWND>*>(Listed)->push_back(Window);
    return TRUE;
}

// Tests the windows of Listed in order, until the search's time bound (from
// Start) has passed.
void TestListed(
    const std::vector<HWND>& Listed, const std::wstring& ClassName, ULONGLONG Start, TZTEndPointSearch& Search)
{
    Search = TZTEndPointSearch{};
    Search.Listed = Listed.size();
    for (HWND Window : Listed) {
        if (ZTSys.GetTickCount64() - Start >= ZTEndPointSearchBoundMs)
            break;
        if (IsEndPointWindow(Window, ClassName))
            Search.EndPoints.push_back(Window);
        ++Search.Tested;
    }
}

#endif

} // namespace

#if defined(ZT_UNICODE)
TZTEndPointSearch ZTFindEndPointWindows(const std::wstring& ClassName)
{
    // Only windows of the end point's class can be end points, and the system
    // lists them without a query to every other window (each one a server
    // round trip under Wine): stepping through the class with FindWindowEx
    // costs a call per window of the class. But every step lists the class
    // anew, so past a few dozen windows of the class (look-alikes of another
    // process), or when the steps could not be trusted, the top-level windows
    // are listed once instead (one call) and each one is tested: a cost that
    // grows linearly with their number. Either way the windows are tested in
    // the order of the top-level windows, before the caller sends to any.
    //
    // Stepping ends early when the window listed last is destroyed meanwhile
    // (another end point closing), and lists a window twice when the order
    // changes meanwhile; then the windows are listed whole. A last window that
    // passes the tag test still existed when the listing passed it, so only
    // a last window that fails it is asked whether it still exists.
    constexpr size_t MaxClassSteps = 64;
    const ULONGLONG Start = ZTSys.GetTickCount64();
    const HWND Desktop = ::GetDesktopWindow();
    TZTEndPointSearch Search;
    std::vector<HWND> Listed;
    bool Stepped = true;
    for (HWND After = nullptr; Stepped;) {
        After = ZTSys.FindWindowExW(Desktop, After, ClassName.c_str(), nullptr);
        if (!After)
            break;
        Stepped = Listed.size() < MaxClassSteps && std::find(Listed.begin(), Listed.end(), After) == Listed.end();
        Listed.push_back(After);
    }
    if (Stepped) {
        TestListed(Listed, ClassName, Start, Search);
        const bool LastGone = !Listed.empty() && Search.Complete() &&
            (Search.EndPoints.empty() || Search.EndPoints.back() != Listed.back()) && !::IsWindow(Listed.back());
        if (!LastGone)
            return Search;
    }
    Listed.clear();
    ::EnumWindows(&ListWindow, reinterpret_cast<LPARAM>(&Listed));
    TestListed(Listed, ClassName, Start, Search);
    return Search;
}

std::string ZTEndPointSearchCutShortText(const TZTEndPointSearch& Search)
{
    return "the search for end points was cut short after " + std::to_string(ZTEndPointSearchBoundMs) +
        " ms: it tested " + std::to_string(Search.Tested) + " of the " + std::to_string(Search.Listed) +
        " windows it listed; end points among the others were not found";
}
#endif

TWinNotifier::TWinNotifier(const TString& Name) : TWinNotifier(Name, ZT_T("TWinNotifier")) {}

TWinNotifier::TWinNotifier(const TString& Name, const TChar* ClassName) : FClassName(ClassName)
{
    ZTAssert(Name.size() >= MinNameLength, "Windows\\ZTWinNotifier", ReportedLine::ShortName);
    FName = Name;
    FProcessId = ::GetCurrentProcessId();
    FWindowClassName = TString(ZTWinNotifierClassPrefix) + Name;

    const HINSTANCE Instance = ZTThisModule();
    WNDCLASS Info{};
    if (!::GetClassInfo(Instance, FWindowClassName.c_str(), &Info)) {
        WNDCLASS Class{};
        Class.style = CS_GLOBALCLASS;
        Class.lpfnWndProc = &::DefWindowProc;
        Class.hInstance = Instance;
        Class.lpszClassName = FWindowClassName.c_str();
        if (!::RegisterClass(&Class))
            ShowLastError();
    }

    MakeWindow();
}

void TWinNotifier::MakeWindow()
{
    FWindow.reset(CreateWindowKeepFPU(
        FWindowClassName.c_str(), ZT_T(""), WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, ZTThisModule(), nullptr));
    if (!FWindow) {
        ShowLastError();
        return;
    }
    Bindings().Bind(FWindow.get(), this);
    ::SetWindowLongPtr(FWindow.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TWinNotifier::WindowProc));
    // The tag comes last: until now the window is not recognised as a peer.
    ::SetWindowLongPtr(FWindow.get(), GWLP_USERDATA, ZTWinNotifierTag);
}

TWinNotifier::~TWinNotifier()
{
    if (FWindow) {
        // Unbound first: the window's own destruction messages go to the
        // system's default handling, and nothing from outside reaches an
        // object that is going.
        Bindings().Unbind(FWindow.get());
        FWindow.reset();
    }
    // Fails, and the class stays, while another end point of the name lives.
    ::UnregisterClass(FWindowClassName.c_str(), ZTThisModule());
}

LRESULT CALLBACK TWinNotifier::WindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    TWinNotifier* Notifier = BoundNotifier(Window);
    if (!Notifier)
        return ::DefWindowProc(Window, Msg, WParam, LParam);
    if (Notifier->FWindow.Lost(Msg)) {
        // Destroyed without the owner's doing: the end point listens on
        // under a window made anew.
        Bindings().Unbind(Window);
        Notifier->MakeWindow();
        return 0;
    }
    TZTMessage Message{Msg, WParam, LParam, 0};
    try {
        Notifier->WndProc(Message);
    } catch (...) {
        // Nothing may unwind through the system's frames; a block whose
        // handling failed is not acknowledged.
        Notifier->ReportWindowProcError();
        return 0;
    }
    return Message.Result;
}

void TWinNotifier::WndProc(TZTMessage& Message)
{
    // Only the end point's owner ends it: what would close or destroy the
    // window when it comes from outside changes nothing.
    if (FWindow.Guard(Message.Msg, Message.Result))
        return;
    switch (Message.Msg) {
    case WM_COPYDATA: {
        const auto* Received = reinterpret_cast<const COPYDATASTRUCT*>(Message.LParam);
        const COPYDATASTRUCT Outer = FReceivedData;
        FReceivedData = Received ? *Received : COPYDATASTRUCT{};
        FNotifiedResult = wnrNotReceived;
        try {
            DoCopyData();
        } catch (...) {
            FReceivedData = Outer;
            throw;
        }
        // The block is gone once its message has been handled.
        FReceivedData = Outer;
        Message.Result = static_cast<LRESULT>(FNotifiedResult);
        break;
    }
    case WM_USER: {
        // Identity query: the reply carries the process id and no block, so
        // it never refers to a block that no longer exists. SMTO_BLOCK keeps
        // further messages from nesting inside the wait; the budget keeps
        // askers that make it wait from chaining such waits.
        const HWND Asker = reinterpret_cast<HWND>(Message.WParam);
        Message.Result = 0;
        if (IsIdentityQueryAsker(Asker) && FIdentityReplyBudget.MayWait(MonotonicMicroseconds())) {
            COPYDATASTRUCT Reply{};
            Reply.dwData = FProcessId;
            DWORD_PTR Answer = 0;
            const std::uint64_t Start = MonotonicMicroseconds();
            const LRESULT Sent = ::SendMessageTimeout(Asker, WM_COPYDATA, reinterpret_cast<WPARAM>(FWindow.get()),
                reinterpret_cast<LPARAM>(&Reply), SMTO_BLOCK | SMTO_ABORTIFHUNG, ZTIdentityReplyTimeout, &Answer);
            const std::uint64_t End = MonotonicMicroseconds();
            FIdentityReplyBudget.Charge(End, End - Start);
            if (Sent)
                Message.Result = static_cast<LRESULT>(Answer);
        }
        break;
    }
    default:
        Message.Result = ::DefWindowProc(FWindow.get(), Message.Msg, Message.WParam, Message.LParam);
        break;
    }
}

bool TWinNotifier::IsIdentityQueryAsker(HWND Window) const
{
    // HWND_BROADCAST and the like are no windows; a window of this process
    // (the end point itself among them) is never an outside asker.
    if (!Window || !::IsWindow(Window) || (::GetWindowLong(Window, GWL_STYLE) & WS_CHILD) != 0)
        return false;
    DWORD Process = 0;
    if (::GetWindowThreadProcessId(Window, &Process) == 0 || Process == 0 || Process == FProcessId)
        return false;
    // Only windows that take part in the protocol, so that nothing outside
    // can make the end point message a third party's window.
    TChar ClassName[257];
    const int Length = ::GetClassName(Window, ClassName, 257);
    if (Length <= 0)
        return false;
    const TString Class(ClassName, static_cast<size_t>(Length));
    const TString Prefix(ZTWinNotifierClassPrefix);
    if (SameTextAscii(Class, ZTIDENotifyReplyClass))
        return true;
    return Class.size() >= Prefix.size() + MinNameLength && SameTextAscii(Class.substr(0, Prefix.size()), Prefix) &&
        ::GetWindowLong(Window, GWL_USERDATA) == ZTWinNotifierTag;
}

void TWinNotifier::DoCopyData()
{
    if (FOnCopyData)
        FOnCopyData(FReceivedData);
    else
        FNotifiedResult = wnrOk;
}

void TWinNotifier::ShowLastError()
{
    // The system's text as it gives it, line break included.
    const TString Text = ZTFromWide(ZTSystemErrorText(::GetLastError(), L""));
    ZTSys.MessageBox(nullptr, Text.c_str(), FClassName.c_str(), MB_OK);
}

#if defined(ZT_UNICODE)

bool TWinNotifier::NotifyData(const COPYDATASTRUCT& Data)
{
    FData = Data;
    return EnumNotifiers(TWinNotifierInternalEvent::Bind<&TWinNotifier::SendToWindow>(this));
}

bool TWinNotifier::EnumNotifiers(const TWinNotifierInternalEvent& Handler)
{
    FNotifiedCount = 0;
    FNotifiedResult = wnrNotReceived;
    FInternalOnNotify = Handler;
    const TZTEndPointSearch Search = ZTFindEndPointWindows(FWindowClassName);
    // Nobody to tell here but a debugger: the peers found are still served.
    if (!Search.Complete())
        ::OutputDebugStringW((FClassName + L": " + ZTUtf8ToWide(ZTEndPointSearchCutShortText(Search))).c_str());
    try {
        for (HWND Window : Search.EndPoints)
            if (Window != FWindow.get())
                FInternalOnNotify(Window);
    } catch (...) {
        return false;
    }
    return FNotifiedCount > 0;
}

void TWinNotifier::SendToWindow(HWND WindowHandle)
{
    const LRESULT Answer = SendMessageIfResponding(
        WindowHandle, WM_COPYDATA, reinterpret_cast<WPARAM>(FWindow.get()), reinterpret_cast<LPARAM>(&FData));
    FNotifiedResult = static_cast<TWinNotifierResult>(Answer & 0xFF);
    if (FNotifiedResult == wnrOk)
        ++FNotifiedCount;
}

#endif
