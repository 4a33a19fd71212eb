// ide-notify.exe end to end: its listen command as the end point, its request
// commands as separate processes; the foreground grant in-process, counted
// through the seam.
#include "ZTIDENotifyTool.h"
#include "ZTSysCalls.h"
#include "ZTWinChildProcess.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const std::wstring Tool = ZTWinePath(ZT_IDE_NOTIFY_EXE);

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
    TListener L({L"--ide", L"14", L"--count", L"5"});
    ASSERT_EQ(L.Ready, L.ExpectedReady());

    TRun Whois = RunTool({L"whois"});
    EXPECT_EQ(Whois.ExitCode, 0u);
    EXPECT_EQ(Whois.Out, "pid=" + std::to_string(L.Process.ProcessId()) + "\n");

    TRun Edit = RunTool({L"edit", L"C:\\Src\\\u00DCnit1.pas", L"--line", L"100", L"--col", L"10"});
    EXPECT_EQ(Edit.ExitCode, 0u) << Edit.Err;
    EXPECT_EQ(Edit.Out, "accepted by 1 of 1 end points\n");
    // Printed and flushed while the listener still runs.
    EXPECT_EQ(L.Process.ReadLine(), "edit-module line=100 col=10 file=C:\\Src\\\xC3\x9Cnit1.pas");
    EXPECT_EQ(L.Process.ReadLine(), "received 8212 bytes, answered 1");

    struct Case {
        std::vector<std::wstring> Args;
        DWORD ExitCode;
        const char* Out;
        const char* Listened;
    };
    const Case Cases[] = {
        {{L"status", L"--ide", L"16"}, 1, "accepted by 0 of 1 end points\n", "received 8212 bytes, answered 0"},
        {{L"status", L"--ide", L"14"}, 0, "accepted by 1 of 1 end points\n", "received 8212 bytes, answered 1"},
        {{L"reload-config"}, 0, "accepted by 1 of 1 end points\n", "received 8212 bytes, answered 1"},
        {{L"reload-translation", L"--ide=14"}, 0, "accepted by 1 of 1 end points\n",
            "received 8212 bytes, answered 1"},
    };
    for (const Case& C : Cases) {
        TRun R = RunTool(C.Args);
        EXPECT_EQ(R.ExitCode, C.ExitCode) << C.Out;
        EXPECT_EQ(R.Out, C.Out);
        EXPECT_EQ(L.Process.ReadLine(), C.Listened);
    }
    // Five blocks received: the listener has ended by itself.
    EXPECT_EQ(L.Process.Wait(false), 0u);
    EXPECT_EQ(L.Process.RestOfOutput(), "");
}

TEST(IDENotify, NoEndPointMeansExitCodeOne)
{
    TRun Status = RunTool({L"status"});
    EXPECT_EQ(Status.ExitCode, 1u);
    EXPECT_EQ(Status.Out, "accepted by 0 of 0 end points\n");
    EXPECT_NE(Status.Err.find("no end point named \"TAVOSW IDE\" found"), std::string::npos) << Status.Err;
    EXPECT_EQ(RunTool({L"whois"}).ExitCode, 1u);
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
    for (const char* Word : {"edit FILE", "status", "reload-config", "reload-translation", "whois", "listen",
             "--line", "--col", "--ide", "--foreground", "--count", "--seconds", "ready pid=", "Exit codes"})
        EXPECT_NE(Help.Out.find(Word), std::string::npos) << Word;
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
    EXPECT_EQ(L.Process.ReadLine(), "edit-module line=1 col=1 file=a.pas");
    EXPECT_EQ(L.Process.ReadLine(), "received 8212 bytes, answered 1");

    GGranted.clear();
    TRun Status = RunInProcess({L"status"});
    EXPECT_EQ(Status.ExitCode, 0u);
    EXPECT_TRUE(GGranted.empty());
    EXPECT_EQ(L.Process.Wait(false), 0u);
}

TEST(IDENotify, ListenStopsAfterItsSeconds)
{
    TListener L({L"--seconds", L"1"});
    ASSERT_EQ(L.Ready, L.ExpectedReady());
    EXPECT_EQ(L.Process.Wait(false), 0u);
}
