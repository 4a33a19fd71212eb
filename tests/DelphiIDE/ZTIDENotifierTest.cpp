// The request end point against a real second process under Wine: the peer
// program addresses the end point by class name and tag, as the companion
// application does, and prints what it was answered.
#include "ZTIDENotifier.h"
#include "ZTChildProcess.h"
#include "ZTHandle.h"
#include "ZTSysCalls.h"
#include "ZTTestDesktop.h"
#include "ZTTestSupport.h"
#include "ZTTestThread.h"
#include "ZTTextConv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

const std::wstring PeerExe = ZTWinePath(ZT_PEER_EXE);

// Foreground switches are counted, not made: the foreground window reported
// is another window of this thread, so each ForceForegroundWindow of the
// end point's application window comes down to one SetForegroundWindow.
HWND GAppWindow = nullptr;
HWND GOtherWindow = nullptr;
int GForegroundSwitches = 0;

HWND WINAPI FakeGetForegroundWindow() { return GOtherWindow; }
BOOL WINAPI CountingSetForegroundWindow(HWND Window)
{
    if (Window == GAppWindow)
        ++GForegroundSwitches;
    return TRUE;
}

HWND PlainWindow()
{
    return ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
}

struct TEditCall {
    std::wstring ModuleName; // as received, in both widths
    std::int32_t LineNo;
    std::int32_t ColNo;
    bool Answered; // the sender had its answer
    int ForegroundBefore;
};

class IDENotifierTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GAppWindow = PlainWindow();
        GOtherWindow = PlainWindow();
        GForegroundSwitches = 0;
        FName = ZTUniqueName(L"TAVOSW IDE test");
        FNotifier = CreateIDENotifier(ZTFromWide(FName), GAppWindow);
        FNotifier->SetIDEVersion(14);
        const TIDENotiferEditModuleHandler Handler(
            [](void* Context, const std::wstring& ModuleName, std::int32_t LineNo, std::int32_t ColNo) {
                static_cast<IDENotifierTest*>(Context)->FCalls.push_back({ModuleName, LineNo, ColNo,
                    (::InSendMessageEx(nullptr) & ISMEX_REPLIED) != 0, GForegroundSwitches});
            },
            this);
        FNotifier->SetOnEditModule(Handler);
    }

    void TearDown() override
    {
        FNotifier.reset();
        ::DestroyWindow(GAppWindow);
        ::DestroyWindow(GOtherWindow);
    }

    // Runs the peer with Args against this end point, handling the messages
    // it sends meanwhile; returns its first output line.
    std::string RunPeer(std::vector<std::wstring> Args)
    {
        Args.insert(Args.begin() + 1, {L"--name", FName});
        TZTChildProcess Peer;
        EXPECT_TRUE(Peer.Start(PeerExe, Args));
        EXPECT_EQ(Peer.Wait(true), 0u) << Peer.ErrorOutput();
        std::string Out = Peer.RestOfOutput();
        return Out.substr(0, Out.find('\n'));
    }

    std::wstring FName;
    std::unique_ptr<TIDENotifier> FNotifier;
    std::vector<TEditCall> FCalls;
    ZTScopedSysCall<decltype(ZTSys.GetForegroundWindow)> FFakeForeground{
        ZTSys.GetForegroundWindow, &FakeGetForegroundWindow};
    ZTScopedSysCall<decltype(ZTSys.SetForegroundWindow)> FCountForeground{
        ZTSys.SetForegroundWindow, &CountingSetForegroundWindow};
};

} // namespace

TEST_F(IDENotifierTest, AnswersEachKindOfRequestFromAnotherProcess)
{
    struct Case {
        const char* What;
        std::vector<std::wstring> Args;
        const char* Answer;
        size_t EditCalls;
        int Foreground;
    };
    const Case Cases[] = {
        {"edit, any version", {L"--cmd", L"0", L"--ide", L"0"}, "results 1", 1, 0},
        {"edit, own version, to the front", {L"--cmd", L"0", L"--ide", L"14", L"--flags", L"1"}, "results 1", 1, 2},
        {"edit, other version", {L"--cmd", L"0", L"--ide", L"16", L"--flags", L"1"}, "results 0", 0, 0},
        {"8211 bytes", {L"--size", L"8211", L"--flags", L"1"}, "results 0", 0, 0},
        {"8213 bytes", {L"--size", L"8213", L"--flags", L"1"}, "results 0", 0, 0},
        {"no block", {L"--null", L"--flags", L"1"}, "results 0", 0, 0},
        {"status, to the front", {L"--cmd", L"1", L"--ide", L"14", L"--flags", L"1"}, "results 1", 0, 1},
        {"status, other version", {L"--cmd", L"1", L"--ide", L"6"}, "results 0", 0, 0},
        {"reload config", {L"--cmd", L"2", L"--flags", L"1"}, "results 1", 0, 1},
        {"reload translation", {L"--cmd", L"3"}, "results 1", 0, 0},
        {"command 7", {L"--cmd", L"7"}, "results 1", 0, 0},
        {"flags 0xFE", {L"--cmd", L"0", L"--flags", L"254"}, "results 1", 1, 0},
    };
    for (const Case& C : Cases) {
        FCalls.clear();
        GForegroundSwitches = 0;
        std::vector<std::wstring> Args{L"send", L"--file", L"C:\\Src\\Unit1.pas"};
        Args.insert(Args.end(), C.Args.begin(), C.Args.end());
        EXPECT_EQ(RunPeer(Args), C.Answer) << C.What;
        EXPECT_EQ(FCalls.size(), C.EditCalls) << C.What;
        EXPECT_EQ(GForegroundSwitches, C.Foreground) << C.What;
    }
}

TEST_F(IDENotifierTest, EditModuleGetsNameLineAndColumnOnceTheSenderHasItsAnswer)
{
    const std::wstring Name = L"C:\\Src\\\u00DCnit1.pas";
    EXPECT_EQ(RunPeer({L"send", L"--file", Name, L"--line", L"100", L"--col", L"10", L"--flags", L"1"}), "results 1");
    ASSERT_EQ(FCalls.size(), 1u);
    EXPECT_EQ(FCalls[0].ModuleName, Name);
    EXPECT_EQ(FCalls[0].LineNo, 100);
    EXPECT_EQ(FCalls[0].ColNo, 10);
    EXPECT_TRUE(FCalls[0].Answered);
    // Brought forward before the callback and again after it.
    EXPECT_EQ(FCalls[0].ForegroundBefore, 1);
    EXPECT_EQ(GForegroundSwitches, 2);
}

TEST_F(IDENotifierTest, NameFillingTheWholeFieldIsTakenWhole)
{
    EXPECT_EQ(RunPeer({L"send", L"--fill", L"4097"}), "results 1");
    ASSERT_EQ(FCalls.size(), 1u);
    ASSERT_EQ(FCalls[0].ModuleName.size(), 4097u);
    EXPECT_EQ(FCalls[0].ModuleName.substr(0, 3), L"ABC");
    EXPECT_EQ(FCalls[0].ModuleName.back(), static_cast<wchar_t>('A' + 4096 % 26));
}

TEST_F(IDENotifierTest, WithoutHandlerOrAppWindowAnEditRequestIsStillAccepted)
{
    std::unique_ptr<TIDENotifier> Bare(CreateIDENotifier(ZTFromWide(FName), nullptr));
    FNotifier.reset();
    EXPECT_EQ(RunPeer({L"send", L"--file", L"a.pas", L"--flags", L"1"}), "results 1");
    EXPECT_EQ(GForegroundSwitches, 0);
}

TEST_F(IDENotifierTest, IdentityQueryAnswersWithTheProcessId)
{
    EXPECT_EQ(RunPeer({L"whois"}), "pid=" + std::to_string(::GetCurrentProcessId()) + " bytes=0 result=1");
}

namespace {

// A top-level window of this process (the IDE's process) that counts the
// blocks it receives.
struct TCountingWindow {
    HWND Window = nullptr;
    int Received = 0;
    static LRESULT CALLBACK Proc(HWND W, UINT M, WPARAM Wp, LPARAM Lp)
    {
        if (M == WM_COPYDATA) {
            if (auto* Self = reinterpret_cast<TCountingWindow*>(::GetWindowLongPtrW(W, GWLP_USERDATA)))
                ++Self->Received;
            return 1;
        }
        return ::DefWindowProcW(W, M, Wp, Lp);
    }
    TCountingWindow()
    {
        WNDCLASSW Class{};
        Class.lpfnWndProc = &Proc;
        Class.hInstance = ::GetModuleHandleW(nullptr);
        Class.lpszClassName = L"ZTIDENotifierTestCounting";
        ::RegisterClassW(&Class);
        Window = ::CreateWindowExW(
            0, Class.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, Class.hInstance, nullptr);
        ::SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~TCountingWindow() { ::DestroyWindow(Window); }
};

struct TQueryAnswer {
    int Result = -1;
    int CopyData = -1;
    int Ms = -1;
};

TQueryAnswer ParseQuery(const std::string& Line)
{
    TQueryAnswer A;
    std::sscanf(Line.c_str(), "result=%d copydata=%d ms=%d", &A.Result, &A.CopyData, &A.Ms);
    return A;
}

} // namespace

TEST_F(IDENotifierTest, IdentityQueryIsAnsweredOnlyToAProtocolWindowOfAnotherProcess)
{
    TCountingWindow Mine;
    ASSERT_NE(Mine.Window, nullptr);
    struct TCase {
        const char* What;
        std::vector<std::wstring> Args;
        int Result;
        int PeerReceived;
    };
    const TCase Cases[] = {
        {"the asker's tagged end point window", {L"--target", L"own"}, 1, 1},
        {"a window of the companion tool's reply class", {L"--target", L"reply"}, 1, 1},
        {"the asker's tagged message-only end point window", {L"--target", L"message-only"}, 1, 1},
        {"an ordinary window of another process", {L"--target", L"plain"}, 0, 0},
        {"an untagged window of an end point class", {L"--target", L"untagged"}, 0, 0},
        {"a tagged window of another class", {L"--target", L"other-class"}, 0, 0},
        {"a tagged window of an end point class with a name too short", {L"--target", L"short-name"}, 0, 0},
        {"HWND_BROADCAST", {L"--target", L"broadcast"}, 0, 0},
        {"a handle that is no window", {L"--target", L"none"}, 0, 0},
        {"the end point itself", {L"--target", L"endpoint"}, 0, 0},
        {"a tagged child window of an end point class", {L"--target", L"child"}, 0, 0},
        {"a window of the IDE's own process",
            {L"--target", L"given", L"--window", std::to_wstring(reinterpret_cast<std::uintptr_t>(Mine.Window))}, 0, 0},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.What);
        std::vector<std::wstring> Args{L"query"};
        Args.insert(Args.end(), C.Args.begin(), C.Args.end());
        const TQueryAnswer A = ParseQuery(RunPeer(Args));
        ZTPumpMessages(); // what the peer posted before it ended
        EXPECT_EQ(A.Result, C.Result);
        EXPECT_EQ(A.CopyData, C.PeerReceived);
        EXPECT_EQ(Mine.Received, 0) << "no window of this process is messaged";
        EXPECT_TRUE(::IsWindow(FNotifier->WindowHandle()));
    }
}

TEST_F(IDENotifierTest, IdentityReplyToAWindowThatHoldsItIsBoundedByTheReplyTimeout)
{
    // The window answers nothing while it holds the block (10 s at most).
    const TQueryAnswer A = ParseQuery(RunPeer({L"query", L"--target", L"blocking"}));
    std::printf("[ figures  ] identity reply to a holding window: %d ms\n", A.Ms);
    EXPECT_EQ(A.Result, 0);
    EXPECT_EQ(A.CopyData, 1);
    // The reply's 500 ms, with a margin for a loaded machine, and always
    // less than the probe's 2000 ms.
    EXPECT_GE(A.Ms, static_cast<int>(ZTIdentityReplyTimeout) - 100);
    EXPECT_LT(A.Ms, static_cast<int>(ZTProbeTimeout));
}

TEST_F(IDENotifierTest, RepeatedIdentityQueriesAnsweredAtOnceAreAllAnswered)
{
    const std::string Answer = "pid=" + std::to_string(::GetCurrentProcessId()) + " bytes=0 result=1";
    TZTChildProcess Peer;
    ASSERT_TRUE(Peer.Start(PeerExe, {L"whois", L"--name", FName, L"--repeat", L"50"}));
    EXPECT_EQ(Peer.Wait(true), 0u) << Peer.ErrorOutput();
    std::string Expected;
    for (int I = 0; I < 50; ++I)
        Expected += Answer + "\n";
    EXPECT_EQ(Peer.RestOfOutput(), Expected);
}

namespace {

// Probes an end point from a thread of its own each time Signal is set,
// until stopped; counts the probes, the unanswered ones and the longest.
class TSignalledProber {
public:
    struct TFigures {
        int Count = 0;
        int Unanswered = 0;
        int LongestMs = 0;
    };

    TSignalledProber(HWND EndPoint, HANDLE Signal)
        : FThread([this, EndPoint, Signal] { Probe(EndPoint, Signal); },
              [this] {
                  // A probe under way is answered by this thread's messages.
                  ::SetEvent(FStop.get());
                  const HANDLE Ended = FEnded.get();
                  while (::MsgWaitForMultipleObjects(1, &Ended, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0)
                      ZTPumpMessages();
              })
    {
    }
    TSignalledProber(const TSignalledProber&) = delete;
    TSignalledProber& operator=(const TSignalledProber&) = delete;

    // Ends the thread, handling this thread's messages until then; the
    // figures are read once it has ended.
    TFigures Stop()
    {
        FThread.Join();
        return FFigures;
    }

private:
    void Probe(HWND EndPoint, HANDLE Signal)
    {
        const HANDLE Events[] = {FStop.get(), Signal};
        while (::WaitForMultipleObjects(2, Events, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
            const ULONGLONG Start = ::GetTickCount64();
            DWORD_PTR Answer = 0;
            const bool Answered = ::SendMessageTimeoutW(EndPoint, WM_NULL, 0, 0, SMTO_BLOCK | SMTO_ABORTIFHUNG,
                                      ZTProbeTimeout, &Answer) != 0;
            const int Ms = static_cast<int>(::GetTickCount64() - Start);
            ++FFigures.Count;
            FFigures.Unanswered += Answered ? 0 : 1;
            FFigures.LongestMs = std::max(FFigures.LongestMs, Ms);
        }
        ::SetEvent(FEnded.get());
    }

    TZTKernelHandle FStop{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    TZTKernelHandle FEnded{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    TFigures FFigures;
    // Last: it is stopped and joined before the members its thread uses go.
    TZTTestThread FThread;
};

} // namespace

TEST_F(IDENotifierTest, ChainedSlowIdentityRepliesAreRefusedBeyondTheBudgetWhileProbesAreAnswered)
{
    // Five processes chain identity queries at once, each naming a window
    // that holds every reply past the reply's time-out. Each time a reply is
    // held, i.e. while the end point waits, another thread probes it.
    const std::wstring HeldName = ZTUniqueName(L"identity reply held");
    const TZTKernelHandle Held(::CreateEventW(nullptr, FALSE, FALSE, HeldName.c_str()));
    ASSERT_NE(Held.get(), nullptr);
    constexpr int Peers = 5;
    constexpr int Queries = 6;
    const ULONGLONG Start = ::GetTickCount64();
    int Replies = 0;
    int Answered = 0;
    std::optional<TSignalledProber> Prober;
    Prober.emplace(FNotifier->WindowHandle(), Held.get());
    {
        TZTChildProcess Chains[Peers];
        for (TZTChildProcess& Chain : Chains)
            EXPECT_TRUE(Chain.Start(
                PeerExe, {L"chain", L"--name", FName, L"--count", std::to_wstring(Queries), L"--held", HeldName}));
        for (TZTChildProcess& Chain : Chains) {
            EXPECT_EQ(Chain.Wait(true), 0u) << Chain.ErrorOutput();
            const std::string Out = Chain.RestOfOutput();
            int Results[Queries] = {};
            int CopyData = 0;
            if (std::sscanf(Out.c_str(), "results %d %d %d %d %d %d copydata %d", &Results[0], &Results[1], &Results[2],
                    &Results[3], &Results[4], &Results[5], &CopyData) != Queries + 1)
                ADD_FAILURE() << "unexpected output: " << Out;
            Replies += CopyData;
            Answered += static_cast<int>(std::count(std::begin(Results), std::end(Results), 1));
        }
    }
    const int ElapsedMs = static_cast<int>(::GetTickCount64() - Start);
    const TSignalledProber::TFigures Probes = Prober->Stop();
    ZTPumpMessages();
    EXPECT_TRUE(::IsWindow(FNotifier->WindowHandle()));
    std::printf(
        "[ figures  ] %d of %d chained queries replied to in %d ms; %d probes meanwhile, the longest "
        "answered in %d ms\n",
        Replies, Peers * Queries, ElapsedMs, Probes.Count, Probes.LongestMs);

    // A probe meets at most one held reply (500 ms) after at most 250 ms of
    // others: it is answered, well inside its own bound.
    EXPECT_GE(Probes.Count, 1);
    EXPECT_EQ(Probes.Unanswered, 0);
    EXPECT_LT(Probes.LongestMs, static_cast<int>(ZTProbeTimeout));
    // No reply was taken in time, so no query was answered 1.
    EXPECT_EQ(Answered, 0);
    // The first query finds the budget empty. Every reply made the end point
    // wait its whole time-out, and the waits allowed over a period add up to
    // at most 250 ms, one wait (taken here as up to twice the time-out on a
    // loaded machine) and a twentieth of the period; the rest were refused
    // without a message.
    EXPECT_GE(Replies, 1);
    const int MostWaitedMs = static_cast<int>(ZTIdentityReplyAllowanceMs + 2 * ZTIdentityReplyTimeout) +
        ElapsedMs / static_cast<int>(ZTIdentityReplyDrainDivisor);
    EXPECT_LE(Replies, MostWaitedMs / (static_cast<int>(ZTIdentityReplyTimeout) - 50));
    EXPECT_LT(Replies, Peers * Queries);
}

TEST_F(IDENotifierTest, WhatAnotherProcessDoesToEndTheEndPointChangesNothing)
{
    struct TCase {
        const char* What;
        std::vector<std::wstring> Args;
        const char* Output;
    };
    auto Message = [](UINT Msg, std::vector<std::wstring> More = {}) {
        std::vector<std::wstring> Args{L"message", L"--msg", std::to_wstring(Msg)};
        Args.insert(Args.end(), More.begin(), More.end());
        return Args;
    };
    const TCase Cases[] = {
        {"WM_CLOSE sent", Message(WM_CLOSE), "sent"},
        {"WM_CLOSE posted", Message(WM_CLOSE, {L"--post"}), "sent"},
        {"WM_SYSCOMMAND SC_CLOSE posted", Message(WM_SYSCOMMAND, {L"--wparam", std::to_wstring(SC_CLOSE), L"--post"}),
            "sent"},
        {"WM_SYSCOMMAND SC_RESTORE sent", Message(WM_SYSCOMMAND, {L"--wparam", std::to_wstring(SC_RESTORE)}), "sent"},
        {"WM_QUIT posted", Message(WM_QUIT, {L"--post"}), "sent"},
        {"WM_QUIT sent", Message(WM_QUIT), "sent"},
        {"WM_QUERYENDSESSION sent", Message(WM_QUERYENDSESSION), "sent"},
        {"WM_ENDSESSION sent", Message(WM_ENDSESSION, {L"--wparam", L"1"}), "sent"},
        {"WM_DESTROY sent", Message(WM_DESTROY), "sent"},
        {"WM_NCDESTROY sent", Message(WM_NCDESTROY), "sent"},
        {"WM_DESTROY posted", Message(WM_DESTROY, {L"--post"}), "sent"},
        {"WM_NCDESTROY posted", Message(WM_NCDESTROY, {L"--post"}), "sent"},
        {"re-parented, the new parent destroyed", {L"reparent"}, "reparented 1 of 1"},
    };
    const HWND Window = FNotifier->WindowHandle();
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.What);
        EXPECT_EQ(RunPeer(C.Args), C.Output);
        ZTPumpMessages(); // what the peer posted before it ended
        EXPECT_TRUE(::IsWindow(Window));
        EXPECT_EQ(FNotifier->WindowHandle(), Window);
        EXPECT_EQ(::GetAncestor(Window, GA_PARENT), ::GetDesktopWindow());
        EXPECT_FALSE(::IsWindowVisible(Window));
        EXPECT_EQ(::GetWindowLongW(Window, GWL_USERDATA), ZTWinNotifierTag);
        EXPECT_EQ(RunPeer({L"send", L"--cmd", L"1"}), "results 1");
        FCalls.clear();
        EXPECT_EQ(RunPeer({L"send", L"--file", L"after.pas"}), "results 1");
        EXPECT_EQ(FCalls.size(), 1u);
    }
}

// Destroyed without the owner's doing (by other code of its thread): the end
// point listens on under a window made anew, found and answered as before.
TEST_F(IDENotifierTest, AnEndPointWindowGoneWithoutTheOwnersDoingIsMadeAgain)
{
    const HWND Gone = FNotifier->WindowHandle();
    ASSERT_TRUE(::DestroyWindow(Gone));
    const HWND Window = FNotifier->WindowHandle();
    ASSERT_NE(Window, nullptr);
    EXPECT_NE(Window, Gone);
    EXPECT_EQ(::GetWindowLongW(Window, GWL_USERDATA), ZTWinNotifierTag);
    EXPECT_EQ(RunPeer({L"send", L"--cmd", L"1"}), "results 1");
    EXPECT_EQ(RunPeer({L"send", L"--file", L"after.pas", L"--line", L"5"}), "results 1");
    ASSERT_EQ(FCalls.size(), 1u);
    EXPECT_EQ(FCalls[0].LineNo, 5);
}

namespace {

// One request handed to this thread's end point window as another thread or
// process would send it; the answer.
LRESULT SendRequest(HWND EndPoint, std::uint8_t Cmd, std::int32_t LineNo)
{
    TIDENotifierData Data{};
    SetIDENotifierFileName(Data, u"queued.pas");
    Data.Cmd = Cmd;
    Data.LineNo = LineNo;
    Data.ColNo = 1;
    unsigned char Block[IDENotifierDataSize];
    EncodeIDENotifierData(Data, Block);
    COPYDATASTRUCT Cds{0, IDENotifierDataSize, Block};
    return ::SendMessageW(EndPoint, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&Cds));
}

// What the end point did, in order.
struct TQueueLog {
    TIDENotifier* Notifier = nullptr;
    std::vector<std::string> Events;
    std::vector<LRESULT> AnswersDuringFirst;
    int Depth = 0;
    int MaxDepth = 0;
    bool First = true;
};

void LogEdit(void* Context, const std::wstring&, std::int32_t LineNo, std::int32_t)
{
    auto* L = static_cast<TQueueLog*>(Context);
    L->Events.push_back("edit " + std::to_string(LineNo));
    L->MaxDepth = std::max(L->MaxDepth, ++L->Depth);
    if (L->First) {
        // Requests arriving while this one is handled: a full queue and two more.
        L->First = false;
        for (std::int32_t I = 1; I <= static_cast<std::int32_t>(IDENotifierQueueLimit) + 2; ++I)
            L->AnswersDuringFirst.push_back(
                SendRequest(L->Notifier->WindowHandle(), I == 3 ? incReloadConfig : incEditModule, I));
    }
    --L->Depth;
}

void LogReload(void* Context, TIDENotifierCmd Cmd)
{
    static_cast<TQueueLog*>(Context)->Events.push_back("reload " + std::to_string(Cmd));
}

void LogIdle(void* Context) { static_cast<TQueueLog*>(Context)->Events.push_back("idle"); }

} // namespace

TEST(IDENotifierQueue, RequestsArrivingDuringOneWaitTheirTurnInOrderUpToTheBound)
{
    std::unique_ptr<TIDENotifier> Notifier(CreateIDENotifier(ZTFromWide(ZTUniqueName(L"TAVOSW IDE test")), nullptr));
    TQueueLog Log;
    Log.Notifier = Notifier.get();
    Notifier->SetOnEditModule({&LogEdit, &Log});
    Notifier->SetOnReload({&LogReload, &Log});
    Notifier->SetOnIdle({&LogIdle, &Log});

    EXPECT_EQ(SendRequest(Notifier->WindowHandle(), incEditModule, 0), 1);
    const size_t Limit = IDENotifierQueueLimit;
    // The first one has returned; the others wait for the message loop.
    EXPECT_EQ(Log.Events, std::vector<std::string>{"edit 0"});
    EXPECT_EQ(Notifier->QueuedRequests(), Limit);
    ZTPumpMessages(); // what the peer posted before it ended

    ASSERT_EQ(Log.AnswersDuringFirst.size(), Limit + 2);
    EXPECT_EQ(std::count(Log.AnswersDuringFirst.begin(), Log.AnswersDuringFirst.begin() + Limit, 1),
        static_cast<std::ptrdiff_t>(Limit))
        << "accepted while the queue has room";
    EXPECT_EQ(Log.AnswersDuringFirst[Limit], 0) << "refused past the bound";
    EXPECT_EQ(Log.AnswersDuringFirst[Limit + 1], 0);
    // Never nested: each carried out after the one before, in arrival order,
    // and the end point is idle once, after the last.
    EXPECT_EQ(Log.MaxDepth, 1);
    std::vector<std::string> Expected{"edit 0"};
    for (size_t I = 1; I <= Limit; ++I)
        Expected.push_back(I == 3 ? "reload 2" : "edit " + std::to_string(I));
    Expected.push_back("idle");
    EXPECT_EQ(Log.Events, Expected);
    EXPECT_EQ(Notifier->QueuedRequests(), 0u);
    EXPECT_FALSE(Notifier->IsHandling());
}

TEST_F(IDENotifierTest, AQuitPostedToTheEndPointDoesNotEndTheThreadsMessageLoop)
{
    // Posted while this thread handles no message, so that its own loop below
    // is the first to see it.
    TZTChildProcess Peer;
    ASSERT_TRUE(Peer.Start(PeerExe, {L"message", L"--name", FName, L"--msg", std::to_wstring(WM_QUIT), L"--post"}));
    ASSERT_EQ(Peer.Wait(false), 0u) << Peer.ErrorOutput();
    constexpr UINT Marker = WM_APP + 1;
    ASSERT_TRUE(::PostMessageW(GOtherWindow, Marker, 0, 0));
    bool MarkerSeen = false;
    MSG Msg;
    while (::GetMessageW(&Msg, nullptr, 0, 0) > 0) {
        if (Msg.message == Marker) {
            MarkerSeen = true;
            break;
        }
        ::DispatchMessageW(&Msg);
    }
    EXPECT_TRUE(MarkerSeen) << "the loop ended at the quit";
    // The thread's own quit still ends it.
    ::PostQuitMessage(3);
    EXPECT_EQ(::GetMessageW(&Msg, nullptr, 0, 0), 0);
    EXPECT_EQ(Msg.wParam, 3u);
    EXPECT_EQ(RunPeer({L"send", L"--file", L"after.pas"}), "results 1");
}

#if defined(ZT_UNICODE)

namespace {

// Another end point of the same name in this process that keeps every block.
struct TBlockRecorder {
    std::unique_ptr<TWinNotifier> Notifier;
    std::vector<TIDENotifierData> Blocks;
    explicit TBlockRecorder(const std::wstring& Name) : Notifier(new TWinNotifier(Name))
    {
        Notifier->SetOnCopyData({[](void* Context, const COPYDATASTRUCT& Data) {
                                     auto* R = static_cast<TBlockRecorder*>(Context);
                                     TIDENotifierData Record{};
                                     if (DecodeIDENotifierData(Data.lpData, Data.cbData, Record)) {
                                         R->Blocks.push_back(Record);
                                         R->Notifier->SetNotifiedResult(wnrOk);
                                     }
                                 },
            this});
    }
};

} // namespace

TEST(IDENotifierSend, EditModuleRecordCarriesTheRequest)
{
    const std::wstring Name = ZTUniqueName(L"TAVOSW IDE test");
    std::unique_ptr<TIDENotifier> Sender(CreateIDENotifier(Name, nullptr));
    TBlockRecorder Peer(Name);
    EXPECT_TRUE(Sender->NotifyEditModule(16, L"C:\\Src\\Unit1.pas", 100, 10, 1));
    EXPECT_EQ(Sender->NotifiedCount(), 1);
    ASSERT_EQ(Peer.Blocks.size(), 1u);
    const TIDENotifierData& R = Peer.Blocks[0];
    EXPECT_EQ(IDENotifierFileName(R), u"C:\\Src\\Unit1.pas");
    EXPECT_EQ(R.Cmd, incEditModule);
    EXPECT_EQ(R.IDEVersion, 16);
    EXPECT_EQ(R.LineNo, 100);
    EXPECT_EQ(R.ColNo, 10);
    EXPECT_EQ(R.Flags, 1);
}

TEST(IDENotifierSend, StatusRequestAfterAnEditRequestSendsItsFlagAgain)
{
    const std::wstring Name = ZTUniqueName(L"TAVOSW IDE test");
    std::unique_ptr<TIDENotifier> Sender(CreateIDENotifier(Name, nullptr));
    TBlockRecorder Peer(Name);
    ASSERT_TRUE(Sender->NotifyEditModule(0, L"a.pas", 3, 4, IDENotifierFlagBit(infBringToForeground)));
    EXPECT_TRUE(Sender->CheckForIDEVersion(14));
    ASSERT_EQ(Peer.Blocks.size(), 2u);
    EXPECT_EQ(Peer.Blocks[1].Cmd, incGetStatus);
    EXPECT_EQ(Peer.Blocks[1].IDEVersion, 14);
    EXPECT_EQ(Peer.Blocks[1].Flags, 1);
    EXPECT_EQ(IDENotifierFileName(Peer.Blocks[1]), u"a.pas");
}

TEST(IDENotifierSend, NameLongerThan4096UnitsIsRefusedAndNothingIsSent)
{
    const std::wstring Name = ZTUniqueName(L"TAVOSW IDE test");
    std::unique_ptr<TIDENotifier> Sender(CreateIDENotifier(Name, nullptr));
    TBlockRecorder Peer(Name);
    ASSERT_TRUE(Sender->NotifyEditModule(0, L"first.pas", 1, 1, 0));
    EXPECT_TRUE(Sender->NotifyEditModule(0, std::wstring(4096, L'n'), 1, 1, 0));
    EXPECT_FALSE(Sender->NotifyEditModule(0, std::wstring(4097, L'x'), 2, 2, 0));
    EXPECT_EQ(Sender->NotifiedCount(), 0);
    EXPECT_EQ(Sender->NotifiedResult(), wnrNotReceived);
    ASSERT_EQ(Peer.Blocks.size(), 2u);
    EXPECT_EQ(IDENotifierFileName(Peer.Blocks[1]).size(), 4096u);
    EXPECT_EQ(IDENotifierFileName(Sender->OutgoingData()), std::u16string(4096, u'n'));
    EXPECT_EQ(Sender->OutgoingData().LineNo, 1);
}

#endif
