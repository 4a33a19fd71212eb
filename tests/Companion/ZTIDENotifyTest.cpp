// ide-notify.exe end to end: its listen command as the end point, its request
// commands as separate processes; the foreground grant in-process, counted
// through the seam; end points of the test's own that hold or gather requests.
#include "ZTChildProcess.h"
#include "ZTIDENotifyTool.h"
#include "ZTSysCalls.h"
#include "ZTTestDesktop.h"
#include "ZTTestSupport.h"
#include "ZTTestThread.h"
#include "ZTWinNotifier.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

const std::wstring Tool = ZTWinePath(ZT_IDE_NOTIFY_EXE);
const std::wstring Peer = ZTWinePath(ZT_PEER_EXE);
const wchar_t* const EndPointClass = L"TAVOSW.WinNotifier.TAVOSW IDE";
constexpr LONG EndPointTag = 0x1912F837;

struct TRun {
    DWORD ExitCode;
    std::string Out;
    std::string Err;
};

TRun RunTool(const std::vector<std::wstring>& Args)
{
    TZTChildProcess P;
    EXPECT_TRUE(P.Start(Tool, Args));
    TRun R;
    R.ExitCode = P.Wait(false);
    R.Out = P.RestOfOutput();
    R.Err = P.ErrorOutput();
    return R;
}

std::string Contents(std::FILE* F)
{
    std::fflush(F);
    std::rewind(F);
    std::string R;
    for (int C; (C = std::fgetc(F)) != EOF;)
        R += static_cast<char>(C);
    return R;
}

TRun RunInProcess(const std::vector<std::wstring>& Args)
{
    std::FILE* Out = std::tmpfile();
    std::FILE* Err = std::tmpfile();
    TRun R;
    R.ExitCode = static_cast<DWORD>(IDENotifyMain(Args, Out, Err));
    R.Out = Contents(Out);
    R.Err = Contents(Err);
    std::fclose(Out);
    std::fclose(Err);
    return R;
}

// A listener started with Args after "listen"; Pid is what it announced.
struct TListener {
    TZTChildProcess Process;
    std::string Ready;
    explicit TListener(std::vector<std::wstring> Args)
    {
        Args.insert(Args.begin(), L"listen");
        EXPECT_TRUE(Process.Start(Tool, Args));
        Ready = Process.ReadLine();
    }
    std::string ExpectedReady() const { return "ready pid=" + std::to_string(Process.ProcessId()); }
};

std::vector<DWORD> GGranted;
BOOL WINAPI CountingAllow(DWORD ProcessId)
{
    GGranted.push_back(ProcessId);
    return TRUE;
}

} // namespace

TEST(IDENotify, RequestsAgainstListenEndToEnd)
{
    TListener L({L"--ide", L"14"});
    ASSERT_EQ(L.Ready, L.ExpectedReady());

    TRun Edit = RunTool({L"edit", L"C:\\Src\\\u00DCnit1.pas", L"--line", L"100", L"--col", L"10"});
    EXPECT_EQ(Edit.ExitCode, 0u) << Edit.Err;
    EXPECT_EQ(Edit.Out, "accepted by 1 of 1 end points\n");
    // Printed and flushed while the listener still runs.
    EXPECT_EQ(
        L.Process.ReadLine(), "request cmd=edit-module flags=0 ide=0 line=100 col=10 file=C:\\Src\\\xC3\x9Cnit1.pas");
    EXPECT_EQ(L.Process.ReadLine(), "edit-module line=100 col=10 file=C:\\Src\\\xC3\x9Cnit1.pas");
    EXPECT_EQ(L.Process.ReadLine(), "received 8212 bytes, answered 1");

    struct Case {
        std::vector<std::wstring> Args;
        DWORD ExitCode;
        const char* Out;
        const char* Request;
        const char* Listened;
    };
    const Case Cases[] = {
        {{L"status", L"--ide", L"14"}, 0, "accepted by 1 of 1 end points\n",
            "request cmd=status flags=0 ide=14 line=0 col=0 file=", "received 8212 bytes, answered 1"},
        {{L"reload-config"}, 0, "accepted by 1 of 1 end points\n",
            "request cmd=reload-config flags=0 ide=0 line=0 col=0 file=", "received 8212 bytes, answered 1"},
        {{L"reload-translation", L"--ide=14"}, 0, "accepted by 1 of 1 end points\n",
            "request cmd=reload-translation flags=0 ide=14 line=0 col=0 file=", "received 8212 bytes, answered 1"},
        {{L"status", L"--ide", L"16"}, 1, "accepted by 0 of 1 end points\n",
            "request cmd=status flags=0 ide=16 line=0 col=0 file=", "received 8212 bytes, answered 0"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Request);
        TRun R = RunTool(C.Args);
        EXPECT_EQ(R.ExitCode, C.ExitCode) << C.Out;
        EXPECT_EQ(R.Out, C.Out);
        EXPECT_EQ(L.Process.ReadLine(), C.Request);
        EXPECT_EQ(L.Process.ReadLine(), C.Listened);
        // A refusal is explained with the versions there, found with status
        // requests (the listener sees them after the request).
        EXPECT_EQ(R.Err,
            C.ExitCode == 1 ? "ide-notify: no end point for IDE version 16; the end points found are "
                              "for IDE version 14\n"
                            : "");
    }
}

TEST(IDENotify, NoEndPointMeansExitCodeOne)
{
    TRun Status = RunTool({L"status"});
    EXPECT_EQ(Status.ExitCode, 1u);
    EXPECT_EQ(Status.Out, "accepted by 0 of 0 end points\n");
    EXPECT_EQ(Status.Err,
        "ide-notify: no end point named \"TAVOSW IDE\" found: is the IDE running with the plug-in "
        "loaded and its setting ListenNotify on, on this desktop?\n");
    TRun Whois = RunTool({L"whois"});
    EXPECT_EQ(Whois.ExitCode, 1u);
    EXPECT_EQ(Whois.Out, "");
    EXPECT_EQ(Whois.Err, Status.Err);
    TRun Json = RunTool({L"whois", L"--json"});
    EXPECT_EQ(Json.ExitCode, 1u);
    EXPECT_EQ(Json.Out, "[]\n");
}

TEST(IDENotify, UsageErrorsExitWithTwoAndAMessage)
{
    const std::vector<std::vector<std::wstring>> Cases = {
        {},
        {L"bogus"},
        {L"edit"},
        {L"edit", L"a.pas", L"b.pas"},
        {L"edit", L"a.pas", L"--line", L"x"},
        {L"edit", L"a.pas", L"--col"},
        {L"edit", L"a.pas", L"--line", L"99999999999"},
        {L"edit", std::wstring(4097, L'a')},
        {L"edit", L"a.pas", L"--line", L"0"},
        {L"edit", L"a.pas", L"--col", L"32768"},
        {L"edit", L"a.pas:1:0"},
        {L"status", L"--ide", L"7"},
        {L"status", L"--pid", L"-3"},
        {L"status", L"--timeout", L"0"},
        {L"status", L"--json"},
        {L"whois", L"--foreground"},
        {L"status", L"--", L"--ide"},
        {L"edit", L"--", L"a.pas", L"b.pas"},
        {L"status", L"--count", L"3"},
        {L"status", L"--line", L"3"},
        {L"whois", L"--ide", L"14"},
        {L"listen", L"--count", L"0"},
        {L"listen", L"--foreground"},
        {L"status", L"--bogus"},
    };
    for (const auto& Args : Cases) {
        TRun R = RunInProcess(Args);
        EXPECT_EQ(R.ExitCode, 2u) << R.Err;
        EXPECT_EQ(R.Out, "");
        EXPECT_NE(R.Err.find("Try 'ide-notify --help'."), std::string::npos) << R.Err;
    }
    TRun NoArgs = RunTool({});
    EXPECT_EQ(NoArgs.ExitCode, 2u);
    EXPECT_NE(NoArgs.Err.find("no command given"), std::string::npos) << NoArgs.Err;
}

TEST(IDENotify, HelpDocumentsEveryCommandAndOption)
{
    TRun Help = RunTool({L"--help"});
    EXPECT_EQ(Help.ExitCode, 0u);
    for (const char* Word :
        {"edit FILE", "status", "reload-config", "reload-translation", "whois", "listen", "--line", "--col", "--ide",
            "--foreground", "--count", "--seconds", "ready pid=", "Exit codes", "--pid", "--timeout S", "default 30",
            "--json", "--version", "FILE[:LINE[:COL]]", "current folder", "modal box", "request cmd=", "1 to 32767"})
        EXPECT_NE(Help.Out.find(Word), std::string::npos) << Word;
    TRun Short = RunTool({L"status", L"-h"});
    EXPECT_EQ(Short.ExitCode, 0u);
    EXPECT_EQ(Short.Out, Help.Out);
}

// Each command's line shows the options it takes, as the README's synopsis.
TEST(IDENotify, HelpShowsEachCommandsOptions)
{
    const std::string Out = RunTool({L"--help"}).Out;
    for (const char* Line : {
             "\n  edit FILE[:LINE[:COL]] [--line N] [--col N] [--ide V] [--pid P] [--foreground]\n"
             "       [--timeout S]\n",
             "\n  status [--ide V] [--pid P] [--foreground] [--timeout S]\n",
             "\n  reload-config [--ide V] [--pid P] [--foreground] [--timeout S]\n",
             "\n  reload-translation [--ide V] [--pid P] [--foreground] [--timeout S]\n",
             "\n  whois [--pid P] [--json] [--timeout S]\n",
             "\n  listen [--ide V] [--count N] [--seconds S]\n",
         })
        EXPECT_NE(Out.find(Line), std::string::npos) << Line << Out;
}

TEST(IDENotify, VersionComesFromTheProgramsVersionResource)
{
    TRun Version = RunTool({L"--version"});
    EXPECT_EQ(Version.ExitCode, 0u);
    EXPECT_EQ(Version.Out, "ide-notify " ZT_PROJECT_VERSION "\n");
    EXPECT_EQ(Version.Err, "");
}

TEST(IDENotify, ForegroundGrantsEachEndPointsProcessBeforeTheRequest)
{
    TListener L({L"--count", L"2"});
    ASSERT_EQ(L.Ready, L.ExpectedReady());
    GGranted.clear();
    ZTScopedSysCall<decltype(ZTSys.AllowSetForegroundWindow)> Allow(ZTSys.AllowSetForegroundWindow, &CountingAllow);

    TRun Edit = RunInProcess({L"edit", L"a.pas", L"--foreground"});
    EXPECT_EQ(Edit.ExitCode, 0u) << Edit.Err;
    EXPECT_EQ(GGranted, std::vector<DWORD>{L.Process.ProcessId()});
    // A relative name is sent as the full name against the current folder.
    wchar_t Folder[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, Folder);
    std::string Full = U(Folder);
    Full += (Full.back() == '\\' ? "" : "\\") + std::string("a.pas");
    EXPECT_EQ(L.Process.ReadLine(), "request cmd=edit-module flags=1 ide=0 line=1 col=1 file=" + Full);
    EXPECT_EQ(L.Process.ReadLine(), "edit-module line=1 col=1 file=" + Full);
    EXPECT_EQ(L.Process.ReadLine(), "received 8212 bytes, answered 1");

    GGranted.clear();
    TRun Status = RunInProcess({L"status"});
    EXPECT_EQ(Status.ExitCode, 0u);
    EXPECT_TRUE(GGranted.empty());
    EXPECT_EQ(L.Process.ReadLine(), "request cmd=status flags=0 ide=0 line=0 col=0 file=");
    EXPECT_EQ(L.Process.Wait(false), 0u);
}

TEST(IDENotify, ListenStopsAfterItsSeconds)
{
    TListener L({L"--seconds", L"1"});
    ASSERT_EQ(L.Ready, L.ExpectedReady());
    EXPECT_EQ(L.Process.Wait(false), 0u);
}

TEST(IDENotify, WhoisListsPidVersionProgramAndTitle)
{
    TListener Fourteen({L"--ide", L"14"});
    ASSERT_EQ(Fourteen.Ready, Fourteen.ExpectedReady());
    const std::string Pid = std::to_string(Fourteen.Process.ProcessId());

    TRun Whois = RunTool({L"whois"});
    EXPECT_EQ(Whois.ExitCode, 0u) << Whois.Err;
    EXPECT_EQ(Whois.Out, "pid=" + Pid + " ide=14 program=\"ide-notify.exe\" title=\"\"\n");

    TRun Json = RunTool({L"whois", L"--json", L"--pid", T(Pid)});
    EXPECT_EQ(Json.ExitCode, 0u) << Json.Err;
    const std::string Begin = "[\n  {\"pid\": " + Pid + ", \"ide\": 14, \"program\": \"ide-notify.exe\", \"path\": \"";
    const std::string End = "ide-notify.exe\", \"title\": \"\"}\n]\n";
    EXPECT_EQ(Json.Out.compare(0, Begin.size(), Begin), 0) << Json.Out;
    ASSERT_GE(Json.Out.size(), End.size());
    EXPECT_EQ(Json.Out.substr(Json.Out.size() - End.size()), End) << Json.Out;

    // An end point that takes only requests for any version answers "0".
    TListener Any({L"--ide", L"0"});
    ASSERT_EQ(Any.Ready, Any.ExpectedReady());
    TRun Only = RunTool({L"whois", L"--pid", std::to_wstring(Any.Process.ProcessId())});
    EXPECT_EQ(Only.ExitCode, 0u);
    EXPECT_EQ(
        Only.Out, "pid=" + std::to_string(Any.Process.ProcessId()) + " ide=0 program=\"ide-notify.exe\" title=\"\"\n");
}

// Without --ide the listener accepts a request for every version, as a
// sender under test expects; with --ide 0 it accepts only those for any.
TEST(IDENotify, ListenWithoutIDEAcceptsEveryVersion)
{
    struct Case {
        std::vector<std::wstring> ListenArgs;
        std::string Version;
        DWORD ExitCode;
    };
    const Case Cases[] = {
        {{}, "16", 0},
        {{}, "6", 0},
        {{}, "0", 0},
        {{L"--ide", L"0"}, "16", 1},
        {{L"--ide", L"0"}, "0", 0},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE((C.ListenArgs.empty() ? "listen, status --ide " : "listen --ide 0, status --ide ") + C.Version);
        TListener L(C.ListenArgs);
        ASSERT_EQ(L.Ready, L.ExpectedReady());
        TRun R = RunTool({L"status", L"--ide", T(C.Version), L"--pid", std::to_wstring(L.Process.ProcessId())});
        EXPECT_EQ(R.ExitCode, C.ExitCode) << R.Err;
        EXPECT_EQ(R.Out, C.ExitCode == 0 ? "accepted by 1 of 1 end points\n" : "accepted by 0 of 1 end points\n");
        EXPECT_EQ(L.Process.ReadLine(), "request cmd=status flags=0 ide=" + C.Version + " line=0 col=0 file=");
        EXPECT_EQ(L.Process.ReadLine(),
            C.ExitCode == 0 ? "received 8212 bytes, answered 1" : "received 8212 bytes, answered 0");
    }
}

TEST(IDENotify, ListenPrintsEveryBlockItReceives)
{
    TListener L({L"--ide", L"14"});
    ASSERT_EQ(L.Ready, L.ExpectedReady());
    struct Case {
        std::vector<std::wstring> PeerArgs;
        std::vector<std::string> Lines;
    };
    const Case Cases[] = {
        {{L"--cmd", L"7", L"--ide", L"14", L"--line", L"3", L"--col", L"4", L"--flags", L"254", L"--file", L"x.pas"},
            {"request cmd=7 flags=254 ide=14 line=3 col=4 file=x.pas", "received 8212 bytes, answered 1"}},
        {{L"--cmd", L"0", L"--ide", L"8", L"--file", L"y.pas"},
            {"request cmd=edit-module flags=0 ide=8 line=1 col=1 file=y.pas", "received 8212 bytes, answered 0"}},
        {{L"--cmd", L"0", L"--line", L"-5", L"--col", L"0", L"--file", L"a\tb"},
            {"request cmd=edit-module flags=0 ide=0 line=-5 col=0 file=a?b", "edit-module line=-5 col=0 file=a?b",
                "received 8212 bytes, answered 1"}},
        {{L"--size", L"8211"}, {"received 8211 bytes, answered 0"}},
        {{L"--null"}, {"received 0 bytes, answered 0"}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Lines.front());
        std::vector<std::wstring> Args = {L"send", L"--name", L"TAVOSW IDE"};
        Args.insert(Args.end(), C.PeerArgs.begin(), C.PeerArgs.end());
        TZTChildProcess Sender;
        ASSERT_TRUE(Sender.Start(Peer, Args));
        EXPECT_EQ(Sender.Wait(false), 0u) << Sender.ErrorOutput();
        for (const std::string& Line : C.Lines)
            EXPECT_EQ(L.Process.ReadLine(), Line);
    }
}

namespace {

// An end point of the test's own on a thread of its own: a tagged window of
// the end point's class that answers the probe and handles each request as
// Mode says. It ends with the test, whatever the test did.
class TTestEndPoint {
public:
    enum TMode {
        Hold, // a request is held (no messages handled) until Release
        Gather, // a request handles messages until Release, then answers 1
        Vanish, // the window destroys itself when probed, before the request
        Claim, // answers the identity query with the process id Claimed, every request with 1
    };

    explicit TTestEndPoint(TMode Mode, DWORD Claimed = 0)
        : FMode(Mode),
          FClaimed(Claimed),
          FThread([this] { Run(); },
              [this] {
                  ::SetEvent(FRelease.get());
                  if (FThreadId)
                      ::PostThreadMessageW(FThreadId, WM_QUIT, 0, 0);
              })
    {
        ::WaitForSingleObject(FReady.get(), 30000);
    }
    TTestEndPoint(const TTestEndPoint&) = delete;
    TTestEndPoint& operator=(const TTestEndPoint&) = delete;

    HWND Window() const { return FWindow; }
    int Arrived() const { return FCount.load(); }
    // Waits until Count requests have arrived in all.
    bool WaitForArrivals(int Count)
    {
        while (FCount.load() < Count)
            if (::WaitForSingleObject(FArrived.get(), 60000) != WAIT_OBJECT_0)
                return false;
        return true;
    }
    void Release() { ::SetEvent(FRelease.get()); }

private:
    void Run()
    {
        WNDCLASSW Class{};
        Class.lpfnWndProc = &TTestEndPoint::WindowProc;
        Class.hInstance = ::GetModuleHandleW(nullptr);
        Class.lpszClassName = EndPointClass;
        ::RegisterClassW(&Class);
        FWindow =
            ::CreateWindowExW(0, EndPointClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, Class.hInstance, nullptr);
        ::SetPropW(FWindow, L"TTestEndPoint", this);
        ::SetWindowLongW(FWindow, GWL_USERDATA, EndPointTag);
        MSG Msg;
        ::PeekMessageW(&Msg, nullptr, 0, 0, PM_NOREMOVE);
        FThreadId = ::GetCurrentThreadId();
        ::SetEvent(FReady.get());
        ZTRunMessageLoop();
        ::DestroyWindow(FWindow);
        ::UnregisterClassW(EndPointClass, Class.hInstance);
    }

    static LRESULT CALLBACK WindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam)
    {
        auto* Self = static_cast<TTestEndPoint*>(::GetPropW(Window, L"TTestEndPoint"));
        if (Msg == WM_NULL && Self && Self->FMode == Vanish) {
            ::DestroyWindow(Window);
            return 0;
        }
        if (Msg == WM_USER && Self && Self->FMode == Claim) {
            COPYDATASTRUCT Reply{Self->FClaimed, 0, nullptr};
            return ::SendMessageW(reinterpret_cast<HWND>(WParam), WM_COPYDATA, reinterpret_cast<WPARAM>(Window),
                reinterpret_cast<LPARAM>(&Reply));
        }
        if (Msg == WM_COPYDATA && Self && Self->FMode == Claim)
            return 1;
        if (Msg != WM_COPYDATA || !Self)
            return ::DefWindowProcW(Window, Msg, WParam, LParam);
        ++Self->FCount;
        ::SetEvent(Self->FArrived.get());
        if (Self->FMode == Hold) {
            ::WaitForSingleObject(Self->FRelease.get(), 120000);
            return 1;
        }
        // Other senders' probes and requests are handled meanwhile (nested).
        HANDLE Release = Self->FRelease.get();
        while (::MsgWaitForMultipleObjects(1, &Release, FALSE, 120000, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
            MSG Pending;
            ::PeekMessageW(&Pending, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        }
        return 1;
    }

    TMode FMode;
    ULONG_PTR FClaimed;
    HWND FWindow = nullptr;
    std::atomic<DWORD> FThreadId{0};
    TZTKernelHandle FReady{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    TZTKernelHandle FArrived{::CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    TZTKernelHandle FRelease{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    std::atomic<int> FCount{0};
    // Last: it is stopped and joined before the members its thread uses go.
    TZTTestThread FThread;
};

// The tagged windows of the end point's class on this desktop.
std::vector<HWND> EndPointWindows()
{
    std::vector<HWND> Found;
    for (HWND Window : ZTTopLevelWindowsOfClass(EndPointClass))
        if (::GetWindowLongW(Window, GWL_USERDATA) == EndPointTag)
            Found.push_back(Window);
    return Found;
}

} // namespace

TEST(IDENotify, ConcurrentRunsNeverFindEachOther)
{
    // Each run's request is held in the end point until all three have
    // arrived, so every run searches while the others are running.
    TTestEndPoint EndPoint(TTestEndPoint::Gather);
    ASSERT_NE(EndPoint.Window(), nullptr);
    constexpr int Runs = 3;
    std::unique_ptr<TZTChildProcess> Tools[Runs];
    for (auto& T : Tools) {
        T = std::make_unique<TZTChildProcess>();
        ASSERT_TRUE(T->Start(Tool, {L"status"}));
    }
    ASSERT_TRUE(EndPoint.WaitForArrivals(Runs));
    // With all three runs waiting for their answer, the only end point is the test's.
    EXPECT_EQ(EndPointWindows(), std::vector<HWND>{EndPoint.Window()});
    EndPoint.Release();
    for (auto& T : Tools) {
        EXPECT_EQ(T->Wait(false), 0u);
        EXPECT_EQ(T->RestOfOutput(), "accepted by 1 of 1 end points\n");
        EXPECT_EQ(T->ErrorOutput(), "");
    }
    EXPECT_EQ(EndPoint.Arrived(), Runs);
}

TEST(IDENotify, AnEndPointThatNeverAnswersIsGivenUpAfterTheTimeout)
{
    struct Case {
        std::vector<std::wstring> Args;
        const char* Seconds;
    };
    const Case Cases[] = {
        {{L"status", L"--timeout", L"1"}, "1"},
        {{L"edit", L"a.pas:3", L"--timeout=2"}, "2"},
    };
    for (const Case& C : Cases) {
        TTestEndPoint EndPoint(TTestEndPoint::Hold);
        ASSERT_NE(EndPoint.Window(), nullptr);
        TZTChildProcess T;
        ASSERT_TRUE(T.Start(Tool, C.Args));
        // The tool ends by itself, long before this bound.
        EXPECT_EQ(T.Wait(false, 60000), 1u);
        EXPECT_EQ(T.RestOfOutput(), "accepted by 0 of 1 end points\n");
        EXPECT_EQ(T.ErrorOutput(),
            "ide-notify: the end point in process " + std::to_string(::GetCurrentProcessId()) +
                " did not answer the request within " + C.Seconds + " s (--timeout)\n");
        EXPECT_EQ(EndPoint.Arrived(), 1);
    }
}

TEST(IDENotify, AnEndPointThatGoesAwayIsReportedAsGoneNotAsRefused)
{
    TTestEndPoint EndPoint(TTestEndPoint::Vanish);
    ASSERT_NE(EndPoint.Window(), nullptr);
    TZTChildProcess T;
    ASSERT_TRUE(T.Start(Tool, {L"status"}));
    EXPECT_EQ(T.Wait(false), 1u);
    EXPECT_EQ(T.RestOfOutput(), "accepted by 0 of 1 end points\n");
    EXPECT_EQ(T.ErrorOutput(),
        "ide-notify: the end point in process " + std::to_string(::GetCurrentProcessId()) + " went away\n");
    EXPECT_EQ(EndPoint.Arrived(), 0);
}

namespace {

// Untagged windows of the end point class, made by another process on top
// of the window order, until the object goes.
class TLookAlikes {
public:
    explicit TLookAlikes(long Count)
    {
        const std::wstring Quit = ZTUniqueName(L"ZTLookAlikesQuit");
        FQuit.reset(::CreateEventW(nullptr, TRUE, FALSE, Quit.c_str()));
        EXPECT_TRUE(FPeer.Start(
            Peer, {L"lookalikes", L"--name", L"TAVOSW IDE", L"--count", std::to_wstring(Count), L"--quit", Quit}));
        FReady = FPeer.ReadLine(120000);
    }
    ~TLookAlikes()
    {
        ::SetEvent(FQuit.get());
        FPeer.Wait(false);
    }
    TLookAlikes(const TLookAlikes&) = delete;
    TLookAlikes& operator=(const TLookAlikes&) = delete;
    const std::string& Ready() const { return FReady; }

private:
    TZTChildProcess FPeer;
    TZTKernelHandle FQuit;
    std::string FReady;
};

// A clock on which a fifth of the search's bound passes at every reading.
ULONGLONG GClockReadings = 0;
ULONGLONG WINAPI FifthOfTheBoundPerReading() { return ZTEndPointSearchBoundMs / 5 * GClockReadings++; }

} // namespace

TEST(IDENotify, SeventeenThousandLookAlikesHideNoEndPoint)
{
    TListener L({L"--ide", L"14"});
    ASSERT_EQ(L.Ready, L.ExpectedReady());
    TLookAlikes LookAlikes(17000);
    ASSERT_EQ(LookAlikes.Ready(), "ready 17000");
    TRun Status = RunTool({L"status", L"--ide", L"14"});
    EXPECT_EQ(Status.ExitCode, 0u) << Status.Err;
    EXPECT_EQ(Status.Out, "accepted by 1 of 1 end points\n");
    EXPECT_EQ(Status.Err, "");
}

TEST(IDENotify, ASearchCutShortByItsTimeBoundSaysSoBeforeWhatItFound)
{
    TListener L({L"--ide", L"14"});
    ASSERT_EQ(L.Ready, L.ExpectedReady());
    TLookAlikes LookAlikes(10);
    ASSERT_EQ(LookAlikes.Ready(), "ready 10");
    // Four windows tested, all look-alikes, before the bound passes.
    ZTScopedSysCall<decltype(ZTSys.GetTickCount64)> Clock(ZTSys.GetTickCount64, &FifthOfTheBoundPerReading);
    GClockReadings = 0;
    TRun Status = RunInProcess({L"status"});
    EXPECT_EQ(Status.ExitCode, 1u);
    EXPECT_EQ(Status.Out, "accepted by 0 of 0 end points\n");
    EXPECT_EQ(Status.Err,
        "ide-notify: the search for end points was cut short after " + std::to_string(ZTEndPointSearchBoundMs) +
            " ms: it tested 4 of the 11 windows it listed; end points among the others were not found\n"
            "ide-notify: no end point named \"TAVOSW IDE\" found: is the IDE running with the plug-in loaded and "
            "its setting ListenNotify on, on this desktop?\n");
}

TEST(IDENotify, AnIdentityReplyNamingAnotherProcessIsNotBelieved)
{
    TListener IDE({L"--ide", L"14"});
    ASSERT_EQ(IDE.Ready, IDE.ExpectedReady());
    const DWORD IDEPid = IDE.Process.ProcessId();
    const std::string Own = std::to_string(::GetCurrentProcessId());
    // The IDE's process, and one that does not exist.
    for (const DWORD Claimed : {IDEPid, DWORD{0x7FFFFFF0}}) {
        SCOPED_TRACE(Claimed);
        TTestEndPoint Fake(TTestEndPoint::Claim, Claimed);
        ASSERT_NE(Fake.Window(), nullptr);
        const std::string NotBelieved = "ide-notify: the end point in process " + Own + " named process " +
            std::to_string(Claimed) + " in its identity reply; not believed, ";
        TRun Whois = RunTool({L"whois"});
        EXPECT_EQ(Whois.ExitCode, 0u) << Whois.Err;
        EXPECT_EQ(Whois.Out, "pid=" + std::to_string(IDEPid) + " ide=14 program=\"ide-notify.exe\" title=\"\"\n");
        EXPECT_EQ(Whois.Err, NotBelieved + "it is not listed\n");

        // Foreground rights go to the IDE for its own end point only.
        GGranted.clear();
        ZTScopedSysCall<decltype(ZTSys.AllowSetForegroundWindow)> Allow(ZTSys.AllowSetForegroundWindow, &CountingAllow);
        TRun Status = RunInProcess({L"status", L"--foreground"});
        EXPECT_EQ(Status.ExitCode, 0u) << Status.Err;
        EXPECT_EQ(Status.Out, "accepted by 2 of 2 end points\n");
        EXPECT_EQ(GGranted, std::vector<DWORD>{IDEPid});
        EXPECT_EQ(Status.Err, NotBelieved + "no process is allowed the foreground for it\n");
    }
}
