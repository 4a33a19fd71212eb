// Foreground and activation: these tests need the desktop's foreground to
// themselves, so they run alone.
#include "ZTWinUtils.h"

#include "ZTSysCalls.h"
#include "ZTTestSupport.h"
#include "ZTTestWindows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TAttachCall {
    DWORD From;
    DWORD To;
    BOOL Attach;
};
std::vector<TAttachCall> GAttachCalls;
std::vector<HWND> GForegroundCalls;

BOOL WINAPI RecordingAttach(DWORD From, DWORD To, BOOL Attach)
{
    GAttachCalls.push_back({From, To, Attach});
    return ::AttachThreadInput(From, To, Attach);
}

BOOL WINAPI RecordingSetForeground(HWND Window)
{
    GForegroundCalls.push_back(Window);
    return ::SetForegroundWindow(Window);
}

class ForegroundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GAttachCalls.clear();
        GForegroundCalls.clear();
        ASSERT_NE(FOwn.Window(), nullptr);
        ::SetForegroundWindow(FOwn.Window());
        ASSERT_EQ(::GetForegroundWindow(), FOwn.Window());
    }

    TZTTestOwnWindow FOwn;
    ZTScopedSysCall<decltype(ZTSys.AttachThreadInput)> FAttach{ZTSys.AttachThreadInput, &RecordingAttach};
    ZTScopedSysCall<decltype(ZTSys.SetForegroundWindow)> FForeground{
        ZTSys.SetForegroundWindow, &RecordingSetForeground};
};

} // namespace

TEST_F(ForegroundTest, WindowThatHasTheForegroundAttachesNoInput)
{
    EXPECT_TRUE(ForceForegroundWindow(FOwn.Window()));
    EXPECT_TRUE(GAttachCalls.empty());
    EXPECT_TRUE(GForegroundCalls.empty());
}

TEST_F(ForegroundTest, WindowOfAnotherThreadIsReachedThroughAttachedInput)
{
    TZTTestWindowThread Peer;
    ASSERT_EQ(::GetForegroundWindow(), FOwn.Window());
    EXPECT_TRUE(ForceForegroundWindow(Peer.Window()));
    ASSERT_EQ(GAttachCalls.size(), 2u);
    const DWORD Own = ::GetCurrentThreadId();
    EXPECT_EQ(GAttachCalls[0].From, Own);
    EXPECT_EQ(GAttachCalls[0].To, Peer.ThreadId());
    EXPECT_TRUE(GAttachCalls[0].Attach);
    EXPECT_EQ(GAttachCalls[1].From, Own);
    EXPECT_EQ(GAttachCalls[1].To, Peer.ThreadId());
    EXPECT_FALSE(GAttachCalls[1].Attach);
    EXPECT_EQ(GForegroundCalls, std::vector<HWND>(2, Peer.Window()));
}

namespace {

struct TBoxCall {
    HWND Owner;
    TString Text;
    TString Caption;
    UINT Type;
};
std::vector<TBoxCall> GBoxCalls;
HWND GBoxActivates = nullptr; // the window the "box" leaves active, as a real one would
int GBoxAnswer = 0;

int WINAPI RecordingMessageBox(HWND Owner, const TChar* Text, const TChar* Caption, UINT Type)
{
    GBoxCalls.push_back({Owner, Text, Caption, Type});
    if (GBoxActivates)
        ::SetActiveWindow(GBoxActivates);
    return GBoxAnswer;
}

HWND WINAPI DesktopAsForeground() { return ::GetDesktopWindow(); }

class TaskModalMessageBoxTest : public ForegroundTest {
protected:
    void SetUp() override
    {
        ForegroundTest::SetUp();
        GBoxCalls.clear();
        GBoxActivates = FOther.Window();
        ::SetActiveWindow(FOwn.Window());
        ASSERT_EQ(::GetActiveWindow(), FOwn.Window());
    }

    TZTTestOwnWindow FOther;
    ZTScopedSysCall<decltype(ZTSys.MessageBox)> FBox{ZTSys.MessageBox, &RecordingMessageBox};
};

} // namespace

TEST_F(TaskModalMessageBoxTest, TaskModalForegroundBoxWithoutOwnerThenActiveWindowBack)
{
    // Also when the box fails (answer 0), the windows are put back.
    for (const int Answer : {IDRETRY, 0}) {
        GBoxCalls.clear();
        GForegroundCalls.clear();
        GBoxAnswer = Answer;
        EXPECT_EQ(TaskModalMessageBox(ZT_T("TAVOSW IDE"), ZT_T("Could not write"), MB_ICONERROR | MB_OK), Answer);
        ASSERT_EQ(GBoxCalls.size(), 1u);
        EXPECT_EQ(GBoxCalls[0].Owner, nullptr);
        EXPECT_EQ(GBoxCalls[0].Text, ZT_T("Could not write"));
        EXPECT_EQ(GBoxCalls[0].Caption, ZT_T("TAVOSW IDE"));
        EXPECT_EQ(GBoxCalls[0].Type, UINT(0x10 | 0x2000 | 0x10000));
        EXPECT_EQ(::GetActiveWindow(), FOwn.Window());
        EXPECT_EQ(GForegroundCalls, std::vector<HWND>(1, FOwn.Window()));
    }
}

TEST_F(TaskModalMessageBoxTest, ForegroundOfAnotherProcessIsNotTakenBack)
{
    DWORD DesktopProcess = 0;
    ::GetWindowThreadProcessId(::GetDesktopWindow(), &DesktopProcess);
    if (DesktopProcess == ::GetCurrentProcessId())
        GTEST_SKIP() << "the desktop window belongs to this process here";
    ZTScopedSysCall<decltype(ZTSys.GetForegroundWindow)> Foreground(ZTSys.GetForegroundWindow, &DesktopAsForeground);
    GBoxAnswer = IDOK;
    EXPECT_EQ(TaskModalMessageBox(ZT_T("Caption"), ZT_T("Text"), 0), IDOK);
    EXPECT_EQ(::GetActiveWindow(), FOwn.Window());
    EXPECT_TRUE(GForegroundCalls.empty());
}
