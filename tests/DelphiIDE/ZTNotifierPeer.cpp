// notifier-peer.exe: the other process of the end point tests (UTF-16).
//
//   send --name N [--size S] [--null] [--cmd C] [--ide V] [--flags F]
//        [--line L] [--col C] [--file NAME | --fill K]
//       Addresses every end point of name N by hand, as another application
//       would: tagged top-level windows of class "TAVOSW.WinNotifier." + N
//       (any letter case), WM_NULL probe, then WM_COPYDATA with a record of S
//       bytes (default 8212; --null sends no block). Prints "results R..." with
//       one answer per end point.
//   whois --name N [--repeat K]
//       Sends WM_USER with its own window (a tagged end point window of
//       another name) to every end point, K times (default 1); prints
//       "pid=<dwData> bytes=<cbData> result=<WM_USER result>" per query.
//   query --name N --target own|reply|message-only|plain|untagged|
//         other-class|short-name|broadcast|none|endpoint|child|given|blocking
//         [--window H]
//       Sends WM_USER to the first end point of name N with a window in
//       wParam: its own end point window (tagged, class "TAVOSW.WinNotifier."
//       + another name in lower case), a window of the companion tool's reply
//       class, a tagged message-only end point window, an ordinary window,
//       an untagged window of the end point class, a tagged window of
//       another class, a tagged window of class "TAVOSW.WinNotifier.abc",
//       HWND_BROADCAST, a handle that is no longer a window, the end point's
//       own window, a tagged child window of the end point class, the window
//       H, or a tagged end point window of a second thread that answers the
//       probe and then holds each WM_COPYDATA for up to 10 s.
//       Prints "result=R copydata=C ms=T": the WM_USER result, the
//       WM_COPYDATA its own windows received, the milliseconds the query took.
//   chain --name N --count K --held EVENT
//       Sends K identity queries one after another to the first end point of
//       name N, each naming a tagged end point window of a second thread that
//       sets the event EVENT for every WM_COPYDATA and then holds it until
//       the query has returned. Prints "results R... copydata C": the
//       answers and the replies received.
//   message --name N --msg M [--wparam W] [--post]
//   message --class C --pid P --msg M [--wparam W] [--post]
//       Sends (or posts) message M to every end point of name N, or to every
//       message-only window of class C of process P; prints "sent".
//   reparent --name N | --class C --pid P
//       Makes every such window a child of a window of its own (SetParent),
//       then destroys that window; prints "reparented R of T".
//   windows --name N --quit EVENT
//       Hosts four windows that answer every WM_COPYDATA with 1: a tagged one
//       of class "tavosw.winnotifier." + N in lower case, an untagged one of
//       that class, a tagged one of another class, and a tagged one of a third
//       class whose class atom is set to that of the first. Prints "ready",
//       and at EVENT "tagged=A untagged=B other=C repointed=D" (blocks each
//       received).
//   endpoints --name N --quit EVENT --answers A,B,... [--blocked]
//       Hosts one end point per answer, visited in that order by a walk of the
//       windows, each answering its value; --blocked adds one on a thread that
//       does not handle messages until EVENT. Prints "ready H..." (the window
//       handles in order), and at EVENT "counts C..." (blocks each received).
//   lookalikes --name N --count K --quit EVENT
//       Hosts K untagged windows of the end point class "TAVOSW.WinNotifier."
//       + N, each made on top of the window order, so before every end point
//       made earlier. Prints "ready M" (M windows made), and ends at EVENT.
#include "ZTIDENotifierData.h"
#include "ZTTestDesktop.h"
#include "ZTTestThread.h"
#include "ZTWinNotifier.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

std::map<std::wstring, std::wstring> GOptions;
std::map<std::wstring, bool> GSwitches;

std::wstring Opt(const wchar_t* Name, const wchar_t* Default = L"")
{
    auto It = GOptions.find(Name);
    return It == GOptions.end() ? Default : It->second;
}

long Num(const wchar_t* Name, long Default)
{
    auto It = GOptions.find(Name);
    return It == GOptions.end() ? Default : std::wcstol(It->second.c_str(), nullptr, 0);
}

void Print(const std::string& Line)
{
    std::fwrite(Line.data(), 1, Line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

std::wstring ClassOf(const std::wstring& Name) { return L"TAVOSW.WinNotifier." + Name; }

struct TFindContext {
    std::wstring Class;
    std::vector<HWND> Found;
};

BOOL CALLBACK FindProc(HWND W, LPARAM P)
{
    auto* Ctx = reinterpret_cast<TFindContext*>(P);
    wchar_t Buf[257];
    if (::GetWindowLongW(W, GWL_USERDATA) == ZTWinNotifierTag && ::GetClassNameW(W, Buf, 257) > 0 &&
        ::CompareStringOrdinal(Buf, -1, Ctx->Class.c_str(), -1, TRUE) == CSTR_EQUAL)
        Ctx->Found.push_back(W);
    return TRUE;
}

std::vector<HWND> FindEndPoints(const std::wstring& Name)
{
    TFindContext Ctx{ClassOf(Name), {}};
    ::EnumWindows(&FindProc, reinterpret_cast<LPARAM>(&Ctx));
    return Ctx.Found;
}

int Send()
{
    const std::wstring Name = Opt(L"--name");
    TIDENotifierData Data{};
    std::wstring File = Opt(L"--file");
    std::u16string Name16(File.begin(), File.end());
    if (GOptions.count(L"--fill")) {
        const long Fill = Num(L"--fill", 0);
        Name16.clear();
        for (long I = 0; I < Fill; ++I)
            Name16 += static_cast<char16_t>(u'A' + I % 26);
        // A full field carries no terminator; written directly.
        for (long I = 0; I < Fill && I < static_cast<long>(IDENotifierFileNameUnits); ++I)
            Data.FileName[I] = Name16[static_cast<size_t>(I)];
    } else {
        SetIDENotifierFileName(Data, Name16);
    }
    Data.Cmd = static_cast<std::uint8_t>(Num(L"--cmd", incEditModule));
    Data.IDEVersion = static_cast<std::int32_t>(Num(L"--ide", 0));
    Data.Flags = static_cast<std::uint8_t>(Num(L"--flags", 0));
    Data.LineNo = static_cast<std::int32_t>(Num(L"--line", 1));
    Data.ColNo = static_cast<std::int32_t>(Num(L"--col", 1));
    const size_t Size = static_cast<size_t>(Num(L"--size", IDENotifierDataSize));
    std::vector<unsigned char> Block(std::max(Size, IDENotifierDataSize) + 1);
    EncodeIDENotifierData(Data, Block.data());

    COPYDATASTRUCT Cds{};
    Cds.cbData = static_cast<DWORD>(Size);
    Cds.lpData = GSwitches[L"--null"] ? nullptr : Block.data();
    std::string Line = "results";
    for (HWND W : FindEndPoints(Name)) {
        DWORD_PTR Probe = 0;
        LRESULT R = 0;
        if (::SendMessageTimeoutW(W, WM_NULL, 0, 0, SMTO_BLOCK | SMTO_ABORTIFHUNG, 2000, &Probe))
            R = ::SendMessageW(W, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&Cds));
        Line += " " + std::to_string(R);
    }
    Print(Line);
    return 0;
}

struct TWhoisState {
    DWORD_PTR Pid = 0;
    DWORD Bytes = ~0u;
};
TWhoisState GWhois;

LRESULT CALLBACK WhoisProc(HWND W, UINT M, WPARAM Wp, LPARAM Lp)
{
    if (M == WM_COPYDATA) {
        const auto* Cds = reinterpret_cast<const COPYDATASTRUCT*>(Lp);
        GWhois.Pid = Cds->dwData;
        GWhois.Bytes = Cds->cbData;
        return 1;
    }
    return ::DefWindowProcW(W, M, Wp, Lp);
}

// The class of the peer's own asking windows: an end point class of another
// name, in lower case (class names compare ignoring case).
std::wstring AskerClass(const wchar_t* Purpose)
{
    std::wstring Class = ClassOf(Opt(L"--name") + L" " + Purpose);
    for (wchar_t& C : Class)
        C = static_cast<wchar_t>(std::towlower(C));
    return Class;
}

int Whois()
{
    const std::wstring ClassName = AskerClass(L"whois");
    WNDCLASSW Class{};
    Class.lpfnWndProc = &WhoisProc;
    Class.hInstance = ::GetModuleHandleW(nullptr);
    Class.lpszClassName = ClassName.c_str();
    ::RegisterClassW(&Class);
    HWND Own = ::CreateWindowExW(
        0, Class.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, Class.hInstance, nullptr);
    ::SetWindowLongW(Own, GWL_USERDATA, ZTWinNotifierTag);
    const long Repeat = Num(L"--repeat", 1);
    for (long I = 0; I < Repeat; ++I)
        for (HWND W : FindEndPoints(Opt(L"--name"))) {
            GWhois = TWhoisState{};
            const LRESULT R = ::SendMessageW(W, WM_USER, reinterpret_cast<WPARAM>(Own), 0);
            Print("pid=" + std::to_string(GWhois.Pid) + " bytes=" + std::to_string(GWhois.Bytes) +
                " result=" + std::to_string(R));
        }
    ::DestroyWindow(Own);
    return 0;
}

std::map<HWND, int> GReceived;
std::atomic<int> GHeldReceived{0};
HANDLE GHeldRelease = nullptr;

HANDLE GHeldSignal = nullptr;
HANDLE GHeldReturned = nullptr;

LRESULT CALLBACK HoldingProc(HWND W, UINT M, WPARAM Wp, LPARAM Lp)
{
    if (M == WM_COPYDATA) {
        ++GHeldReceived;
        if (GHeldSignal)
            ::SetEvent(GHeldSignal);
        ::WaitForSingleObject(GHeldRelease, 10000);
        ::SetEvent(GHeldReturned);
        return 1;
    }
    return ::DefWindowProcW(W, M, Wp, Lp);
}

LRESULT CALLBACK CountingProc(HWND W, UINT M, WPARAM Wp, LPARAM Lp)
{
    if (M == WM_COPYDATA) {
        ++GReceived[W];
        return 1;
    }
    return ::DefWindowProcW(W, M, Wp, Lp);
}

HWND CountingWindow(const std::wstring& ClassName, bool Tagged, HWND Parent = nullptr, WNDPROC Proc = &CountingProc)
{
    WNDCLASSW Class{};
    Class.lpfnWndProc = Proc;
    Class.hInstance = ::GetModuleHandleW(nullptr);
    Class.lpszClassName = ClassName.c_str();
    ::RegisterClassW(&Class); // fails harmlessly when the class exists
    const DWORD Style = Parent && Parent != HWND_MESSAGE ? WS_CHILD : WS_POPUP;
    HWND W = ::CreateWindowExW(0, ClassName.c_str(), L"", Style, 0, 0, 0, 0, Parent, nullptr, Class.hInstance, nullptr);
    if (Tagged)
        ::SetWindowLongW(W, GWL_USERDATA, ZTWinNotifierTag);
    return W;
}

// A tagged end point window on a thread of its own that holds every block it
// receives until released (10 s at most); ended with the object.
class THoldingAsker {
public:
    THoldingAsker()
    {
        GHeldRelease = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
        GHeldReturned = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
        const TZTKernelHandle Ready(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
        // Ended with the object: the held block let go, the thread's loop quit.
        FThread = std::make_unique<TZTTestThread>(
            [this, Ready = Ready.get()] {
                FWindow = CountingWindow(AskerClass(L"held"), true, nullptr, &HoldingProc);
                ::SetEvent(Ready);
                ZTRunMessageLoop();
                ::DestroyWindow(FWindow);
            },
            [this] {
                ::SetEvent(GHeldRelease);
                ::PostThreadMessageW(::GetWindowThreadProcessId(FWindow, nullptr), WM_QUIT, 0, 0);
            });
        ::WaitForSingleObject(Ready.get(), INFINITE);
    }
    HWND Window() const { return FWindow; }
    // Lets the block being held go, and waits until it has been answered.
    void Release()
    {
        ::SetEvent(GHeldRelease);
        ::WaitForSingleObject(GHeldReturned, 10000);
    }

private:
    HWND FWindow = nullptr;
    std::unique_ptr<TZTTestThread> FThread;
};

int Query()
{
    const std::vector<HWND> EndPoints = FindEndPoints(Opt(L"--name"));
    if (EndPoints.empty()) {
        Print("no end point");
        return 1;
    }
    const std::wstring Own = AskerClass(L"query");
    const std::map<std::wstring, HWND> Askers{
        {L"own", CountingWindow(Own, true)},
        {L"reply", CountingWindow(ZTIDENotifyReplyClass, false)},
        {L"message-only", CountingWindow(Own, true, HWND_MESSAGE)},
        {L"plain", CountingWindow(L"ZTNotifierPeerQuery", false)},
        {L"untagged", CountingWindow(Own, false)},
        {L"other-class", CountingWindow(L"ZTNotifierPeerQuery", true)},
        {L"short-name", CountingWindow(ClassOf(L"abc"), true)},
    };
    HWND Child = CountingWindow(Own, true, Askers.at(L"own"));
    HWND Gone = CountingWindow(L"ZTNotifierPeerQuery", false);
    ::DestroyWindow(Gone);
    THoldingAsker Holder;

    const std::wstring Target = Opt(L"--target", L"own");
    HWND Asker = nullptr;
    if (Askers.count(Target))
        Asker = Askers.at(Target);
    else if (Target == L"broadcast")
        Asker = HWND_BROADCAST;
    else if (Target == L"none")
        Asker = Gone;
    else if (Target == L"endpoint")
        Asker = EndPoints[0];
    else if (Target == L"child")
        Asker = Child;
    else if (Target == L"given")
        Asker = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(Num(L"--window", 0)));
    else if (Target == L"blocking")
        Asker = Holder.Window();
    const ULONGLONG Start = ::GetTickCount64();
    const LRESULT R = ::SendMessageW(EndPoints[0], WM_USER, reinterpret_cast<WPARAM>(Asker), 0);
    const ULONGLONG Spent = ::GetTickCount64() - Start;
    int Received = GHeldReceived;
    for (const auto& Entry : GReceived)
        Received += Entry.second;
    Print("result=" + std::to_string(R) + " copydata=" + std::to_string(Received) + " ms=" + std::to_string(Spent));
    return 0;
}

int Chain()
{
    const std::vector<HWND> EndPoints = FindEndPoints(Opt(L"--name"));
    GHeldSignal = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, Opt(L"--held").c_str());
    if (EndPoints.empty() || !GHeldSignal) {
        Print("no end point");
        return 1;
    }
    std::string Line = "results";
    {
        THoldingAsker Holder;
        const long Count = Num(L"--count", 1);
        for (long I = 0; I < Count; ++I) {
            const int Before = GHeldReceived;
            Line += " " +
                std::to_string(::SendMessageW(EndPoints[0], WM_USER, reinterpret_cast<WPARAM>(Holder.Window()), 0));
            // A reply that reached the window is let go before the next
            // query, so that every reply sent is received and counted.
            if (GHeldReceived != Before)
                Holder.Release();
        }
    }
    Print(Line + " copydata " + std::to_string(GHeldReceived));
    return 0;
}

// The windows a message or re-parenting mode addresses: --class and --pid
// name message-only windows of another process, else --name the end points.
std::vector<HWND> Targets()
{
    if (!GOptions.count(L"--class"))
        return FindEndPoints(Opt(L"--name"));
    std::vector<HWND> Found;
    const DWORD Pid = static_cast<DWORD>(Num(L"--pid", 0));
    const std::wstring Class = Opt(L"--class");
    for (HWND W = ::FindWindowExW(HWND_MESSAGE, nullptr, Class.c_str(), nullptr); W;
         W = ::FindWindowExW(HWND_MESSAGE, W, Class.c_str(), nullptr)) {
        DWORD Owner = 0;
        ::GetWindowThreadProcessId(W, &Owner);
        if (Owner == Pid)
            Found.push_back(W);
    }
    return Found;
}

int Reparent()
{
    const std::vector<HWND> Found = Targets();
    WNDCLASSW Class{};
    Class.lpfnWndProc = &::DefWindowProcW;
    Class.hInstance = ::GetModuleHandleW(nullptr);
    Class.lpszClassName = L"ZTNotifierPeerAdopter";
    ::RegisterClassW(&Class);
    const HWND Adopter = ::CreateWindowExW(
        0, Class.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, Class.hInstance, nullptr);
    int Reparented = 0;
    for (HWND W : Found)
        Reparented += ::SetParent(W, Adopter) != nullptr;
    ::DestroyWindow(Adopter);
    Print("reparented " + std::to_string(Reparented) + " of " + std::to_string(Found.size()));
    return 0;
}

int Message()
{
    const UINT Msg = static_cast<UINT>(Num(L"--msg", 0));
    const WPARAM Wp = static_cast<WPARAM>(Num(L"--wparam", 0));
    for (HWND W : Targets()) {
        if (GSwitches[L"--post"])
            ::PostMessageW(W, Msg, Wp, 0);
        else
            ::SendMessageTimeoutW(W, Msg, Wp, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
    }
    Print("sent");
    return 0;
}

int Windows()
{
    std::wstring Lower = ClassOf(Opt(L"--name"));
    for (wchar_t& C : Lower)
        C = static_cast<wchar_t>(std::towlower(C));
    HWND Tagged = CountingWindow(Lower, true);
    HWND Untagged = CountingWindow(Lower, false);
    HWND Other = CountingWindow(ClassOf(Opt(L"--name")) + L"X", true);
    // A tagged window of another class whose class atom is then made the end
    // point class's atom: it still has its own class name, and is no peer.
    HWND Repointed = CountingWindow(ClassOf(Opt(L"--name")) + L"Y", true);
    const bool RepointedSet = Repointed && Tagged &&
        (::SetClassLongW(Repointed, GCW_ATOM, ::GetClassWord(Tagged, GCW_ATOM)),
            ::GetClassWord(Repointed, GCW_ATOM) == ::GetClassWord(Tagged, GCW_ATOM));
    HANDLE Quit = ::OpenEventW(SYNCHRONIZE, FALSE, Opt(L"--quit").c_str());
    Print(Tagged && Untagged && Other && RepointedSet && Quit ? "ready" : "failed");
    ZTPumpUntilSignalled(Quit, INFINITE);
    Print("tagged=" + std::to_string(GReceived[Tagged]) + " untagged=" + std::to_string(GReceived[Untagged]) +
        " other=" + std::to_string(GReceived[Other]) + " repointed=" + std::to_string(GReceived[Repointed]));
    return 0;
}

struct TAnswering {
    std::unique_ptr<TWinNotifier> Notifier;
    TWinNotifierResult Answer = wnrOk;
    int Received = 0;
};

void Answer(void* Context, const COPYDATASTRUCT&)
{
    auto* A = static_cast<TAnswering*>(Context);
    ++A->Received;
    A->Notifier->SetNotifiedResult(A->Answer);
}

int EndPoints()
{
    const std::wstring Name = Opt(L"--name");
    HANDLE Quit = ::OpenEventW(SYNCHRONIZE, FALSE, Opt(L"--quit").c_str());
    std::vector<std::unique_ptr<TAnswering>> Points;
    std::wstring Answers = Opt(L"--answers", L"1");
    for (wchar_t C : Answers) {
        if (C != L'0' && C != L'1')
            continue;
        auto P = std::make_unique<TAnswering>();
        P->Answer = C == L'1' ? wnrOk : wnrNotReceived;
        P->Notifier = std::make_unique<TWinNotifier>(Name);
        P->Notifier->SetOnCopyData({&Answer, P.get()});
        Points.push_back(std::move(P));
    }
    // Window order: each one moved to the bottom in turn, so the walk visits
    // them in the order given.
    for (auto& P : Points)
        ::SetWindowPos(P->Notifier->WindowHandle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    // A blocked end point ends when the quit event comes (nothing else can end it).
    std::unique_ptr<TZTTestThread> Blocked;
    if (GSwitches[L"--blocked"]) {
        const TZTKernelHandle BlockedReady(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
        Blocked = std::make_unique<TZTTestThread>(
            [&Name, Quit, Ready = BlockedReady.get()] {
                TWinNotifier Stuck(Name);
                ::SetEvent(Ready);
                ::WaitForSingleObject(Quit, INFINITE); // handles no message meanwhile
            },
            nullptr);
        ::WaitForSingleObject(BlockedReady.get(), INFINITE);
    }
    std::string Ready = "ready";
    for (auto& P : Points)
        Ready += " " + std::to_string(reinterpret_cast<std::uintptr_t>(P->Notifier->WindowHandle()));
    Print(Quit ? Ready : "failed");
    ZTPumpUntilSignalled(Quit, INFINITE);
    Blocked.reset();
    std::string Counts = "counts";
    for (auto& P : Points)
        Counts += " " + std::to_string(P->Received);
    Print(Counts);
    return 0;
}

int LookAlikes()
{
    HANDLE Quit = ::OpenEventW(SYNCHRONIZE, FALSE, Opt(L"--quit").c_str());
    const long Count = Num(L"--count", 1);
    std::vector<HWND> Made;
    Made.reserve(static_cast<size_t>(Count > 0 ? Count : 0));
    for (long I = 0; I < Count; ++I)
        if (HWND W = CountingWindow(ClassOf(Opt(L"--name")), false))
            Made.push_back(W);
    Print(Quit ? "ready " + std::to_string(Made.size()) : "failed");
    ZTPumpUntilSignalled(Quit, INFINITE);
    for (HWND W : Made)
        ::DestroyWindow(W);
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2)
        return 2;
    for (int I = 2; I < argc; ++I) {
        const std::wstring A = argv[I];
        if (A == L"--null" || A == L"--blocked" || A == L"--post")
            GSwitches[A] = true;
        else if (I + 1 < argc)
            GOptions[A] = argv[++I];
    }
    const std::wstring Mode = argv[1];
    if (Mode == L"send")
        return Send();
    if (Mode == L"whois")
        return Whois();
    if (Mode == L"query")
        return Query();
    if (Mode == L"chain")
        return Chain();
    if (Mode == L"message")
        return Message();
    if (Mode == L"reparent")
        return Reparent();
    if (Mode == L"windows")
        return Windows();
    if (Mode == L"endpoints")
        return EndPoints();
    if (Mode == L"lookalikes")
        return LookAlikes();
    return 2;
}
