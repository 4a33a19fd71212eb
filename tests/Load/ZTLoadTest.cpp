// The plug-in under load: eight sender processes send hundreds of requests
// each to the plug-in inside idehost.exe; then the same with an end point
// among the peers whose thread is blocked.
#include "ZTChildProcess.h"
#include "ZTLoadLines.h"
#include "ZTLoadSession.h"
#include "ZTTestDesktop.h"
#include "ZTTestPaths.h"
#include "ZTTestThread.h"
#include "ZTWinNotifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int Senders = 8;

struct TSenderResult {
    int Sent = -1, Edit = -1, Status = -1, Accepted = -1, NotOne = -1;
    double MaxMs = -1, TotalMs = -1;
};

bool ParseResult(const std::string& Line, TSenderResult& R)
{
    return std::sscanf(Line.c_str(), "sent=%d edit=%d status=%d accepted=%d not-one=%d max-ms=%lf total-ms=%lf",
               &R.Sent, &R.Edit, &R.Status, &R.Accepted, &R.NotOne, &R.MaxMs, &R.TotalMs) == 7;
}

double Now()
{
    LARGE_INTEGER F, C;
    ::QueryPerformanceFrequency(&F);
    ::QueryPerformanceCounter(&C);
    return 1000.0 * static_cast<double>(C.QuadPart) / static_cast<double>(F.QuadPart);
}

struct TRun {
    std::vector<TSenderResult> Results;
    double WallMs = 0;
    double MaxIDEProbeMs = 0;
    int IDEProbes = 0;
    int IDEProbesFailed = 0;
};

struct TSenderProcesses {
    std::vector<std::unique_ptr<TZTChildProcess>> Children;
    TRun Run;
};

// Starts one sender process per argument list (GO stands for the start
// event's name), lets them go at once and waits for all of them, probing the
// IDE's main window meanwhile.
TSenderProcesses RunSenderProcesses(HWND IDEWindow, const std::vector<std::wstring>& ArgLists)
{
    TSenderProcesses P;
    TRun& Run = P.Run;
    static int Round = 0;
    const std::wstring GoName =
        L"zt-load-go-" + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(++Round);
    const TZTKernelHandle GoEvent(::CreateEventW(nullptr, TRUE, FALSE, GoName.c_str()));
    const HANDLE Go = GoEvent.get();
    for (std::wstring Args : ArgLists) {
        Args.replace(Args.find(L"GO"), 2, GoName);
        P.Children.push_back(std::make_unique<TZTChildProcess>());
        EXPECT_TRUE(P.Children.back()->StartCommand(ZT_LOAD_SENDER, Args, TZTChildOptions().MergingErrors()));
    }
    const double Start = Now();
    ::SetEvent(Go);
    std::vector<HANDLE> Handles;
    for (auto& C : P.Children)
        Handles.push_back(C->Handle());
    // The IDE's own window answers throughout.
    while (::WaitForMultipleObjects(static_cast<DWORD>(Handles.size()), Handles.data(), TRUE, 20) == WAIT_TIMEOUT &&
        Now() - Start < 100000) {
        DWORD_PTR Answer = 0;
        const double Before = Now();
        const bool Answered = ::SendMessageTimeoutW(IDEWindow, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &Answer) != 0;
        // Once the last request is served the script ends the IDE, perhaps
        // while the senders still visit their other peers.
        if (!Answered && !::IsWindow(IDEWindow))
            break;
        Run.MaxIDEProbeMs = std::max(Run.MaxIDEProbeMs, Now() - Before);
        ++Run.IDEProbes;
        Run.IDEProbesFailed += !Answered;
    }
    ::WaitForMultipleObjects(static_cast<DWORD>(Handles.size()), Handles.data(), TRUE, 100000);
    Run.WallMs = Now() - Start;
    for (auto& C : P.Children)
        EXPECT_EQ(C->Wait(false, 30000), 0u);
    return P;
}

// Starts the senders (Processes of them, each with Threads sending threads
// when Threads is above 0), lets them go at once and waits for all of them,
// probing the IDE's main window meanwhile.
TRun RunSenders(HWND IDEWindow, int Count, const std::wstring& File, int Processes = Senders, int Threads = 0)
{
    std::vector<std::wstring> ArgLists;
    for (int I = 0; I < Processes; ++I)
        ArgLists.push_back(std::to_wstring(I) + L" " + std::to_wstring(Count) + L" \"" + File + L"\" GO" +
            (Threads > 0 ? L" " + std::to_wstring(Threads) : std::wstring()));
    TSenderProcesses P = RunSenderProcesses(IDEWindow, ArgLists);
    for (auto& C : P.Children) {
        EXPECT_TRUE(C->WaitForLine([](const std::string& L) { return L.compare(0, 5, "sent=") == 0; }, 10000));
        TSenderResult R;
        const auto Lines = C->Lines();
        EXPECT_TRUE(!Lines.empty() && ParseResult(Lines.back(), R)) << (Lines.empty() ? "" : Lines.back());
        P.Run.Results.push_back(R);
    }
    return P.Run;
}

std::string Script(int Requests)
{
    return "echo ready\npump-requests " + std::to_string(Requests) + " 100000\necho loaded\ndump\nquit\n";
}

// The transcript's count of the requests the IDE's thread answered. (What
// each one answered is the senders' to tell: under Wine the IDE's hook sees
// neither the block nor the result of a request from another process.)
size_t Served(const std::vector<std::string>& Lines) { return ZTCountPrefix(Lines, "request served "); }

std::string CursorLine(int Sender, int Request)
{
    return "view cursor line=" + std::to_string(Sender * 10000 + Request + 1) + " col=" + std::to_string(Sender + 1);
}

class Load : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ZTUseOwnTestDesktop(); }
};

} // namespace

TEST_F(Load, EightSendersOfHundredsOfRequestsEachAreAllServedOnce)
{
    constexpr int PerSender = 300;
    constexpr int Total = Senders * PerSender;
    TIDESession S(Script(Total));
    const HWND IDEWindow = S.MainWindow();
    ASSERT_NE(IDEWindow, nullptr);
    const std::wstring Unit = ZTSampleFile(L"MainUnit.pas");
    const TRun Run = RunSenders(IDEWindow, PerSender, Unit);

    // A script command after the load is answered, and the IDE ends normally.
    EXPECT_TRUE(S.Host().WaitForLine("echo \"loaded\""));
    EXPECT_EQ(S.Host().Wait(false, 30000), 0u);
    EXPECT_TRUE(S.Host().WaitForLine("host exit status=0", 10000));
    const std::vector<std::string> T = S.Host().Lines();

    double MaxSend = 0;
    for (int I = 0; I < Senders; ++I) {
        SCOPED_TRACE("sender " + std::to_string(I));
        const TSenderResult& R = Run.Results[static_cast<size_t>(I)];
        EXPECT_EQ(R.Sent, PerSender);
        EXPECT_EQ(R.Accepted, PerSender) << "every request answered 1";
        EXPECT_EQ(R.NotOne, 0) << "by the plug-in alone";
        MaxSend = std::max(MaxSend, R.MaxMs);
    }
    EXPECT_EQ(Served(T), static_cast<size_t>(Total));
    EXPECT_EQ(ZTCountLines(T, "pump requests=" + std::to_string(Total) + " served=" + std::to_string(Total)), 1u);
    EXPECT_EQ(ZTCountLines(T, "dump requests served=" + std::to_string(Total)), 1u);
    // Every edit-module request was carried out exactly once.
    int Wrong = 0;
    for (int I = 0; I < Senders; ++I)
        for (int R = 0; R < PerSender; R += 2)
            if (ZTCountLines(T, CursorLine(I, R)) != 1 && ++Wrong <= 5)
                ADD_FAILURE() << CursorLine(I, R) << " seen " << ZTCountLines(T, CursorLine(I, R)) << " times";
    EXPECT_EQ(Wrong, 0);
    EXPECT_EQ(ZTCountPrefix(T, "view cursor "), static_cast<size_t>(Total / 2));
    EXPECT_EQ(ZTCountPrefix(T, "error"), 0u);
    EXPECT_EQ(ZTCountPrefix(T, "messagebox"), 0u);
    EXPECT_EQ(Run.IDEProbesFailed, 0);
    std::printf(
        "[ figures  ] %d senders x %d requests (half edit-module, half status): %.0f ms wall, %.0f requests/s,"
        " slowest send %.0f ms; %d probes of the IDE's window meanwhile, slowest %.1f ms\n",
        Senders, PerSender, Run.WallMs, Total * 1000.0 / Run.WallMs, MaxSend, Run.IDEProbes, Run.MaxIDEProbeMs);
}

TEST_F(Load, SendersReleasedAtOnceAreQueuedNeverNestedAndNoneIsLost)
{
    // 256 senders (16 processes of 16 threads) of 10 requests each at the
    // same moment: requests that arrive while one is being handled wait their
    // turn instead of nesting, and every one is carried out.
    constexpr int Processes = 16, Threads = 16, PerThread = 10;
    constexpr int Total = Processes * Threads * PerThread;
    TIDESession S(Script(Total));
    const HWND IDEWindow = S.MainWindow();
    ASSERT_NE(IDEWindow, nullptr);
    const TRun Run = RunSenders(IDEWindow, PerThread, ZTSampleFile(L"MainUnit.pas"), Processes, Threads);

    EXPECT_TRUE(S.Host().WaitForLine("echo \"loaded\""));
    EXPECT_EQ(S.Host().Wait(false, 30000), 0u);
    EXPECT_TRUE(S.Host().WaitForLine("host exit status=0", 10000));
    const std::vector<std::string> T = S.Host().Lines();
    double MaxSend = 0;
    for (int I = 0; I < Processes; ++I) {
        SCOPED_TRACE("sender process " + std::to_string(I));
        const TSenderResult& R = Run.Results[static_cast<size_t>(I)];
        EXPECT_EQ(R.Sent, Threads * PerThread);
        EXPECT_EQ(R.Accepted, Threads * PerThread) << "every request answered 1";
        EXPECT_EQ(R.NotOne, 0);
        MaxSend = std::max(MaxSend, R.MaxMs);
    }
    EXPECT_EQ(Served(T), static_cast<size_t>(Total));
    // Each edit-module request carried out once, each sender's in the order sent.
    int Wrong = 0;
    for (int Sender = 0; Sender < Processes * Threads; ++Sender) {
        size_t Previous = 0;
        for (int R = 0; R < PerThread; R += 2) {
            const std::string Line = CursorLine(Sender, R);
            const auto At = std::find(T.begin(), T.end(), Line);
            const bool Once = ZTCountLines(T, Line) == 1;
            const size_t Position = static_cast<size_t>(At - T.begin());
            if ((!Once || Position < Previous) && ++Wrong <= 5)
                ADD_FAILURE() << Line << (Once ? " out of order" : " not carried out once");
            Previous = Position;
        }
    }
    EXPECT_EQ(Wrong, 0);
    EXPECT_EQ(ZTCountPrefix(T, "view cursor "), static_cast<size_t>(Total / 2));
    EXPECT_EQ(ZTCountPrefix(T, "error"), 0u);
    EXPECT_EQ(Run.IDEProbesFailed, 0) << "the IDE's window answers throughout";
    std::printf(
        "[ figures  ] %d senders (%d processes x %d threads) x %d requests at once: %.0f ms wall, "
        "slowest send %.0f ms; %d probes of the IDE's window meanwhile, slowest %.1f ms\n",
        Processes * Threads, Processes, Threads, PerThread, Run.WallMs, MaxSend, Run.IDEProbes, Run.MaxIDEProbeMs);
}

TEST_F(Load, ABlockedPeerCostsEachSendAtMostTheProbeAndStallsNothingElse)
{
    constexpr int PerSender = 4;
    constexpr int Total = Senders * PerSender;
    TIDESession S(Script(Total));
    const HWND IDEWindow = S.MainWindow();
    ASSERT_NE(IDEWindow, nullptr);

    // An end point of the same name whose thread stops answering once its
    // window exists.
    const TZTKernelHandle CreatedEvent(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const TZTKernelHandle ReleaseEvent(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const HANDLE Created = CreatedEvent.get(), Release = ReleaseEvent.get();
    const HDESK Desktop = ::GetThreadDesktop(::GetCurrentThreadId());
    TZTTestThread Blocked(
        [Created, Release, Desktop] {
            ::SetThreadDesktop(Desktop);
            TWinNotifier Peer(L"TAVOSW IDE");
            ::SetEvent(Created);
            ::WaitForSingleObject(Release, 120000);
        },
        [Release] { ::SetEvent(Release); });
    ASSERT_EQ(::WaitForSingleObject(Created, 10000), WAIT_OBJECT_0);

    const std::wstring Unit = ZTSampleFile(L"MainUnit.pas");
    const TRun Run = RunSenders(IDEWindow, PerSender, Unit);
    Blocked.Join();

    EXPECT_TRUE(S.Host().WaitForLine("echo \"loaded\""));
    EXPECT_EQ(S.Host().Wait(false, 30000), 0u);
    EXPECT_TRUE(S.Host().WaitForLine("host exit status=0", 10000));
    const std::vector<std::string> T = S.Host().Lines();
    double MaxSend = 0;
    for (int I = 0; I < Senders; ++I) {
        SCOPED_TRACE("sender " + std::to_string(I));
        const TSenderResult& R = Run.Results[static_cast<size_t>(I)];
        EXPECT_EQ(R.Accepted, PerSender);
        EXPECT_EQ(R.NotOne, 0);
        // The probe's 2000 ms with a generous margin for a loaded machine.
        EXPECT_LE(R.MaxMs, 3500.0);
        MaxSend = std::max(MaxSend, R.MaxMs);
    }
    EXPECT_EQ(Served(T), static_cast<size_t>(Total));
    for (int I = 0; I < Senders; ++I)
        for (int R = 0; R < PerSender; R += 2)
            EXPECT_EQ(ZTCountLines(T, CursorLine(I, R)), 1u) << CursorLine(I, R);
    EXPECT_EQ(ZTCountPrefix(T, "error"), 0u);
    // The IDE was never held up by the blocked peer.
    EXPECT_EQ(Run.IDEProbesFailed, 0);
    EXPECT_LT(Run.MaxIDEProbeMs, 2000.0);
    std::printf(
        "[ figures  ] blocked peer: %d senders x %d requests: %.0f ms wall, slowest send %.0f ms; "
        "slowest probe of the IDE's window %.1f ms\n",
        Senders, PerSender, Run.WallMs, MaxSend, Run.MaxIDEProbeMs);
}

TEST_F(Load, AFloodOfEditRequestsStarvesNoSender)
{
    // Eight senders of one process send edit-module requests back to back:
    // while one request is being carried out the others arrive, are queued
    // and answered, and send again at once. No sender may be held for the
    // length of the flood; every accepted request is carried out once, each
    // sender's in the order sent.
    constexpr int Threads = 8, PerThread = 400;
    constexpr int Total = Threads * PerThread;
    TIDESession S(Script(Total));
    const HWND IDEWindow = S.MainWindow();
    ASSERT_NE(IDEWindow, nullptr);
    const std::wstring Unit = ZTSampleFile(L"MainUnit.pas");
    TSenderProcesses P = RunSenderProcesses(IDEWindow,
        {L"flood " + std::to_wstring(Threads) + L" " + std::to_wstring(PerThread) + L" \"" + Unit + L"\" GO"});
    TZTChildProcess& Flood = *P.Children.front();
    ASSERT_TRUE(Flood.WaitForLine([](const std::string& L) { return L.compare(0, 6, "flood ") == 0; }, 10000));

    EXPECT_TRUE(S.Host().WaitForLine("echo \"loaded\""));
    EXPECT_EQ(S.Host().Wait(false, 30000), 0u);
    EXPECT_TRUE(S.Host().WaitForLine("host exit status=0", 10000));
    const std::vector<std::string> T = S.Host().Lines();
    EXPECT_EQ(Served(T), static_cast<size_t>(Total));

    int TotalAccepted = 0;
    double WorstMs = 0;
    std::string WorstLine;
    for (const std::string& Line : Flood.Lines()) {
        int Sender = -1, Sent = -1, Accepted = -1, Overtaken = -1;
        double MaxMs = -1;
        if (std::sscanf(Line.c_str(), "sender %d sent=%d accepted=%d max-ms=%lf most-overtaken=%d", &Sender, &Sent,
                &Accepted, &MaxMs, &Overtaken) != 5)
            continue;
        SCOPED_TRACE(Line);
        EXPECT_EQ(Sent, PerThread);
        // While one send waits, the other senders' sends are answered a few
        // at a time (a handful), not for the length of the flood: a sender
        // held by the editor work of its request saw all of theirs go by.
        EXPECT_LT(Overtaken, (Threads - 1) * PerThread / 4);
        TotalAccepted += Accepted;
        if (MaxMs > WorstMs) {
            WorstMs = MaxMs;
            WorstLine = Line;
        }
        // The sender's requests carried out: each once, in the order sent,
        // as many as were accepted.
        const std::string Prefix = "view cursor line=";
        const std::string Col = " col=" + std::to_string(Sender + 1);
        std::vector<int> Carried;
        for (const std::string& L : T) {
            if (L.compare(0, Prefix.size(), Prefix) != 0 || L.size() < Col.size() ||
                L.compare(L.size() - Col.size(), Col.size(), Col) != 0)
                continue;
            Carried.push_back(std::atoi(L.c_str() + Prefix.size()) - Sender * 1000000);
        }
        EXPECT_EQ(Carried.size(), static_cast<size_t>(Accepted));
        EXPECT_TRUE(std::is_sorted(Carried.begin(), Carried.end()) &&
            std::adjacent_find(Carried.begin(), Carried.end()) == Carried.end())
            << "carried out twice or out of order";
    }
    EXPECT_EQ(ZTCountPrefix(T, "view cursor "), static_cast<size_t>(TotalAccepted));
    EXPECT_EQ(ZTCountPrefix(T, "error"), 0u);
    EXPECT_EQ(P.Run.IDEProbesFailed, 0) << "the IDE's window answers throughout";
    std::printf(
        "[ figures  ] flood of %d senders x %d edit-module requests: %.0f ms wall, %d accepted; "
        "worst wait of any sender %.0f ms (%s); slowest probe of the IDE's window %.1f ms\n",
        Threads, PerThread, P.Run.WallMs, TotalAccepted, WorstMs, WorstLine.c_str(), P.Run.MaxIDEProbeMs);
}
