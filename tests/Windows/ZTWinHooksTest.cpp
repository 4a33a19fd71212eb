#include "ZTWinHooks.h"
#include "ZTSysCalls.h"
#include "ZTTestDesktop.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every installation and removal the hook object asks the system for, passed
// on to the real calls.
struct TSetCall {
    int HookId;
    HINSTANCE Module;
    DWORD ThreadId;
    HHOOK Result;
};
std::vector<TSetCall> SetCalls;
std::vector<HHOOK> UnhookCalls;
decltype(ZTSys.SetWindowsHookEx) RealSet = ZTSys.SetWindowsHookEx;
decltype(ZTSys.UnhookWindowsHookEx) RealUnhook = ZTSys.UnhookWindowsHookEx;

HHOOK WINAPI CountingSet(int HookId, HOOKPROC Proc, HINSTANCE Module, DWORD ThreadId)
{
    HHOOK Result = RealSet(HookId, Proc, Module, ThreadId);
    SetCalls.push_back({HookId, Module, ThreadId, Result});
    return Result;
}

BOOL WINAPI CountingUnhook(HHOOK Hook)
{
    UnhookCalls.push_back(Hook);
    return RealUnhook(Hook);
}

HHOOK WINAPI RefusingSet(int, HOOKPROC, HINSTANCE, DWORD) { return nullptr; }

std::vector<HHOOK> FailedUnhooks;
BOOL WINAPI FailingUnhook(HHOOK Hook)
{
    FailedUnhooks.push_back(Hook);
    return FALSE;
}

// Mouse moves seen by the hook under test, and the handle it passes on with.
TStaticWndHook* HookUnderTest = nullptr;
std::vector<POINT> SeenMoves;
LRESULT CALLBACK MouseProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HC_ACTION && wParam == WM_MOUSEMOVE)
        SeenMoves.push_back(reinterpret_cast<MOUSEHOOKSTRUCT*>(lParam)->pt);
    return ::CallNextHookEx(HookUnderTest ? HookUnderTest->Handle() : nullptr, nCode, wParam, lParam);
}

LRESULT CALLBACK OtherProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

class StaticWndHook : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZTUseOwnTestDesktop();
        SetCalls.clear();
        UnhookCalls.clear();
        SeenMoves.clear();
    }
    ZTScopedSysCall<decltype(ZTSys.SetWindowsHookEx)> FSet{ZTSys.SetWindowsHookEx, &CountingSet};
    ZTScopedSysCall<decltype(ZTSys.UnhookWindowsHookEx)> FUnhook{ZTSys.UnhookWindowsHookEx, &CountingUnhook};
};

} // namespace

TEST_F(StaticWndHook, NewObjectIsIdleAndClearingItCallsNothing)
{
    {
        TStaticWndHook Hook(WH_MOUSE);
        EXPECT_EQ(Hook.Handle(), nullptr);
        EXPECT_FALSE(Hook.ClearHook());
    }
    EXPECT_TRUE(SetCalls.empty());
    EXPECT_TRUE(UnhookCalls.empty());
}

TEST_F(StaticWndHook, ThreadHookUsesCallingThreadAndOwnModule)
{
    TStaticWndHook Hook(WH_MOUSE);
    ASSERT_TRUE(Hook.SetHook(&MouseProc, false));
    ASSERT_EQ(SetCalls.size(), 1u);
    EXPECT_EQ(SetCalls[0].HookId, WH_MOUSE);
    EXPECT_EQ(SetCalls[0].ThreadId, ::GetCurrentThreadId());
    // The library is linked into this program, so its module is the program.
    EXPECT_EQ(SetCalls[0].Module, ::GetModuleHandleW(nullptr));
    EXPECT_NE(Hook.Handle(), nullptr);
    EXPECT_EQ(Hook.Handle(), SetCalls[0].Result);
}

TEST_F(StaticWndHook, GlobalHookCoversEveryThread)
{
    TStaticWndHook Hook(WH_MOUSE);
    ASSERT_TRUE(Hook.SetHook(&OtherProc, true));
    ASSERT_EQ(SetCalls.size(), 1u);
    EXPECT_EQ(SetCalls[0].ThreadId, 0u);
    EXPECT_TRUE(Hook.ClearHook());
}

TEST_F(StaticWndHook, SecondSetHookKeepsTheFirstHook)
{
    TStaticWndHook Hook(WH_MOUSE);
    ASSERT_TRUE(Hook.SetHook(&MouseProc, false));
    HHOOK First = Hook.Handle();
    EXPECT_TRUE(Hook.SetHook(&OtherProc, false));
    EXPECT_EQ(Hook.Handle(), First);
    EXPECT_EQ(SetCalls.size(), 1u);

    // The first procedure is still the one the system calls.
    HookUnderTest = &Hook;
    TZTTestWindow Window(0, 0, 300, 200);
    TZTMouseRecorder Recorder;
    ASSERT_TRUE(Recorder.MoveTo(40, 50));
    HookUnderTest = nullptr;
    ASSERT_FALSE(SeenMoves.empty());
    EXPECT_EQ(SeenMoves.back().x, 40);
    EXPECT_EQ(SeenMoves.back().y, 50);
}

TEST_F(StaticWndHook, HookClearHookGetsANewHandle)
{
    TStaticWndHook Hook(WH_MOUSE);
    ASSERT_TRUE(Hook.SetHook(&MouseProc, false));
    HHOOK First = Hook.Handle();
    EXPECT_TRUE(Hook.ClearHook());
    EXPECT_EQ(Hook.Handle(), nullptr);
    ASSERT_EQ(UnhookCalls.size(), 1u);
    EXPECT_EQ(UnhookCalls[0], First);
    // The system really removed it: removing it again fails.
    EXPECT_FALSE(RealUnhook(First));

    ASSERT_TRUE(Hook.SetHook(&MouseProc, false));
    EXPECT_EQ(SetCalls.size(), 2u);
    EXPECT_NE(Hook.Handle(), nullptr);
    EXPECT_NE(Hook.Handle(), First);
}

TEST_F(StaticWndHook, DestroyingRemovesAnInstalledHookOnly)
{
    HHOOK Installed = nullptr;
    {
        TStaticWndHook Hook(WH_MOUSE);
        ASSERT_TRUE(Hook.SetHook(&MouseProc, false));
        Installed = Hook.Handle();
    }
    ASSERT_EQ(UnhookCalls.size(), 1u);
    EXPECT_EQ(UnhookCalls[0], Installed);
    EXPECT_FALSE(RealUnhook(Installed));

    UnhookCalls.clear();
    {
        TStaticWndHook Hook(WH_MOUSE);
        ASSERT_TRUE(Hook.SetHook(&MouseProc, false));
        EXPECT_TRUE(Hook.ClearHook());
    }
    EXPECT_EQ(UnhookCalls.size(), 1u);
}

TEST_F(StaticWndHook, RefusedInstallationLeavesTheObjectIdle)
{
    ZTScopedSysCall<decltype(ZTSys.SetWindowsHookEx)> Refuse(ZTSys.SetWindowsHookEx, &RefusingSet);
    TStaticWndHook Hook(WH_MOUSE);
    EXPECT_FALSE(Hook.SetHook(&MouseProc, false));
    EXPECT_EQ(Hook.Handle(), nullptr);
    EXPECT_FALSE(Hook.ClearHook());
    EXPECT_TRUE(UnhookCalls.empty());
}

TEST_F(StaticWndHook, FailedRemovalStillLeavesTheObjectIdle)
{
    TStaticWndHook Hook(WH_MOUSE);
    ASSERT_TRUE(Hook.SetHook(&MouseProc, false));
    HHOOK Installed = Hook.Handle();
    {
        ZTScopedSysCall<decltype(ZTSys.UnhookWindowsHookEx)> Fail(ZTSys.UnhookWindowsHookEx, &FailingUnhook);
        FailedUnhooks.clear();
        EXPECT_FALSE(Hook.ClearHook());
        EXPECT_EQ(Hook.Handle(), nullptr);
        ASSERT_EQ(FailedUnhooks.size(), 1u);
        EXPECT_EQ(FailedUnhooks[0], Installed);
    }
    // Idle again: it can be hooked anew; the hook the system kept is removed here.
    EXPECT_TRUE(RealUnhook(Installed));
    EXPECT_TRUE(Hook.SetHook(&MouseProc, false));
}

TEST_F(StaticWndHook, ThreadHookSeesRealCursorMovesAndPassesThemOn)
{
    TZTTestWindow Window(0, 0, 400, 300);
    TZTMouseRecorder Recorder; // installed first, so called after the hook under test
    TStaticWndHook Hook(WH_MOUSE);
    HookUnderTest = &Hook;
    ASSERT_TRUE(Hook.SetHook(&MouseProc, false));
    ASSERT_TRUE(Recorder.MoveTo(120, 80));
    ASSERT_TRUE(Recorder.MoveTo(130, 90));
    EXPECT_TRUE(Hook.ClearHook());
    size_t Seen = SeenMoves.size();
    // Removed: later moves reach only the recorder.
    ASSERT_TRUE(Recorder.MoveTo(140, 100));
    HookUnderTest = nullptr;
    EXPECT_EQ(SeenMoves.size(), Seen);
    ASSERT_GE(Seen, 2u);
    EXPECT_EQ(SeenMoves[Seen - 1].x, 130);
    EXPECT_EQ(SeenMoves[Seen - 1].y, 90);
}
