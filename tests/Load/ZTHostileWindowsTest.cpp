// Another process tries to stop the plug-in inside idehost.exe through its
// hidden windows while a request is held open by its error box: it closes,
// quits and re-parents the deferred calls' windows (class
// "TAVOSW.DeferredCall") and the end point. Every request answered 1 is
// carried out all the same, in order, and the reload requested runs.
#include "ZTChildProcess.h"
#include "ZTLoadLines.h"
#include "ZTLoadSession.h"
#include "ZTTestDesktop.h"
#include "ZTTestFiles.h"
#include "ZTTestPaths.h"
#include "ZTTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct TToolRun {
    DWORD ExitCode = ~0u;
    std::string Output;
};

TToolRun RunProgram(const std::wstring& Program, const std::wstring& Args)
{
    TToolRun R;
    TZTChildProcess Child;
    EXPECT_TRUE(Child.StartCommand(Program, Args, TZTChildOptions().MergingErrors()));
    R.ExitCode = Child.Wait(false, 30000);
    for (const std::string& L : Child.Lines())
        R.Output += L + "\n";
    return R;
}

class HostileWindows : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ZTUseOwnTestDesktop(); }
};

const char* const SettingsBefore = "[Main]\r\nShowMenu=1\r\n[IDE Menu]\r\nMenuCaption=&Before\r\n";
const char* const SettingsAfter = "[Main]\r\nShowMenu=1\r\n[IDE Menu]\r\nMenuCaption=&After\r\n";

} // namespace

TEST_F(HostileWindows, HelperWindowsAndTheEndPointAttackedFromOutsideLoseNoRequestAndNoReload)
{
    // Requests: a reload (its deferred call's window made), the held one, one
    // queued behind it (the queue's window made), then after the attacks two
    // more edits, a reload and a status request.
    constexpr int Requests = 7;
    TIDESession S(
        "answer 1 after 600000\necho ready\npump-requests " + std::to_string(Requests) + " 100000\ndump\nquit\n",
        SettingsBefore);
    const HWND Main = S.MainWindow();
    ASSERT_NE(Main, nullptr);
    DWORD IDEProcess = 0;
    ::GetWindowThreadProcessId(Main, &IDEProcess);
    const std::wstring Unit = ZTSampleFile(L"MainUnit.pas");
    auto Tool = [](const std::wstring& Args) { return RunProgram(ZT_IDE_NOTIFY, Args); };
    auto Accepted = [&Tool](const std::wstring& Args) {
        const TToolRun R = Tool(Args);
        EXPECT_EQ(R.ExitCode, 0u) << R.Output;
        EXPECT_NE(R.Output.find("accepted by 1 of 1 end points"), std::string::npos) << R.Output;
    };

    Accepted(L"reload-config");
    Accepted(L"edit \"" + ZTSampleFile(L"Missing.pas") + L"\" --line 7");
    ASSERT_TRUE(S.Host().WaitForLine(
        [](const std::string& L) { return L.compare(0, 20, "messagebox caption=\"") == 0; }, 30000));
    Accepted(L"edit \"" + Unit + L"\" --line 11");

    const std::wstring Pid = std::to_wstring(IDEProcess);
    const std::wstring Helpers = L" --class TAVOSW.DeferredCall --pid " + Pid;
    const std::wstring EndPoint = L" --name \"TAVOSW IDE\"";
    struct TAttack {
        std::wstring Args;
        const char* Output;
    };
    const TAttack Attacks[] = {
        {L"message --msg " + std::to_wstring(WM_CLOSE) + L" --post" + Helpers, "sent"},
        {L"message --msg " + std::to_wstring(WM_SYSCOMMAND) + L" --wparam " + std::to_wstring(SC_CLOSE) + L" --post" +
                Helpers,
            "sent"},
        {L"message --msg " + std::to_wstring(WM_QUIT) + L" --post" + Helpers, "sent"},
        {L"reparent" + Helpers, "reparented 2 of 2"},
        {L"message --msg " + std::to_wstring(WM_CLOSE) + L" --post" + EndPoint, "sent"},
        {L"reparent" + EndPoint, "reparented 1 of 1"},
    };
    for (const TAttack& A : Attacks) {
        const TToolRun R = RunProgram(ZTWinePath(ZT_PEER_EXE), A.Args);
        EXPECT_EQ(R.ExitCode, 0u);
        EXPECT_EQ(R.Output, std::string(A.Output) + "\n");
    }

    ZTWriteFileBytes(S.SettingsFile(), SettingsAfter);
    Accepted(L"edit \"" + Unit + L"\" --line 12");
    Accepted(L"reload-config");
    Accepted(L"edit \"" + Unit + L"\" --line 13");
    Accepted(L"status");

    // The user answers the held box; the queue is worked off.
    const HWND Box = ::FindWindowW(L"#32770", L"TAVO Software IDE Wizard");
    ASSERT_NE(Box, nullptr);
    ::PostMessageW(Box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(Box, IDOK)));
    EXPECT_EQ(S.Host().Wait(false, 60000), 0u);
    EXPECT_TRUE(S.Host().WaitForLine("host exit status=0", 10000));
    const std::vector<std::string> T = S.Host().Lines();

    EXPECT_EQ(ZTCountLines(T, "pump requests=" + std::to_string(Requests) + " served=" + std::to_string(Requests)), 1u);
    std::vector<size_t> At;
    for (int Line : {11, 12, 13}) {
        const std::string Cursor = "view cursor line=" + std::to_string(Line) + " col=1";
        EXPECT_EQ(ZTCountLines(T, Cursor), 1u) << Cursor;
        At.push_back(static_cast<size_t>(std::find(T.begin(), T.end(), Cursor) - T.begin()));
    }
    EXPECT_TRUE(std::is_sorted(At.begin(), At.end())) << "carried out in the order sent";
    // The reload after the attacks ran: the menu has the new caption.
    EXPECT_EQ(ZTCountPrefix(T, "dump submenu \"&After\" "), 1u);
    EXPECT_EQ(ZTCountPrefix(T, "error"), 0u);
}
