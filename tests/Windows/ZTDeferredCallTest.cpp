#include "ZTDeferredCall.h"
#include "ZTTestDesktop.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const TChar* const DeferredCallClass = ZT_T("TAVOSW.DeferredCall");

// The message-only windows of the deferred call's class in this process.
int DeferredCallWindows()
{
    int Count = 0;
    for (HWND W = ::FindWindowEx(HWND_MESSAGE, nullptr, DeferredCallClass, nullptr); W;
         W = ::FindWindowEx(HWND_MESSAGE, W, DeferredCallClass, nullptr)) {
        DWORD Process = 0;
        ::GetWindowThreadProcessId(W, &Process);
        Count += Process == ::GetCurrentProcessId() ? 1 : 0;
    }
    return Count;
}

struct TCounter {
    int Calls = 0;
    void Call() { ++Calls; }
};

TZTMethod<void()> CallOf(TCounter& Counter) { return TZTMethod<void()>::Bind<&TCounter::Call>(&Counter); }

TEST(DeferredCall, AnObjectNeverScheduledMakesNoWindow)
{
    TCounter Counter;
    {
        TZTDeferredCall Call(CallOf(Counter));
        EXPECT_EQ(Call.WindowHandle(), nullptr);
        EXPECT_EQ(DeferredCallWindows(), 0);
        ZTPumpMessages();
    }
    EXPECT_EQ(Counter.Calls, 0);
}

TEST(DeferredCall, SchedulesBeforeTheCallCoalesceIntoOneCallFromTheMessageLoop)
{
    TCounter Counter;
    TZTDeferredCall Call(CallOf(Counter));
    Call.Schedule();
    Call.Schedule();
    ASSERT_NE(Call.WindowHandle(), nullptr);
    EXPECT_TRUE(Call.IsScheduled());
    EXPECT_EQ(Counter.Calls, 0); // not from inside Schedule
    EXPECT_TRUE(ZTPumpUntil([&] { return Counter.Calls > 0; }));
    ZTPumpMessages();
    EXPECT_EQ(Counter.Calls, 1);
    EXPECT_FALSE(Call.IsScheduled());

    // The window made by the first Schedule carries the later calls.
    const HWND Window = Call.WindowHandle();
    Call.Schedule();
    EXPECT_EQ(Call.WindowHandle(), Window);
    EXPECT_TRUE(ZTPumpUntil([&] { return Counter.Calls == 2; }));
    EXPECT_EQ(DeferredCallWindows(), 1);
}

TEST(DeferredCall, DestroyingTheObjectDropsACallNotYetMadeAndItsWindow)
{
    TCounter Counter;
    auto Call = std::make_unique<TZTDeferredCall>(CallOf(Counter));
    Call->Schedule();
    ASSERT_NE(Call->WindowHandle(), nullptr);
    Call.reset();
    ZTPumpMessages();
    EXPECT_EQ(Counter.Calls, 0);
    EXPECT_EQ(DeferredCallWindows(), 0);
}

// A message posted to the window from outside a Schedule makes no call.
TEST(DeferredCall, OnlyTheMessageOfAScheduleMakesTheCall)
{
    TCounter Counter;
    TZTDeferredCall Call(CallOf(Counter));
    Call.Schedule();
    ASSERT_TRUE(ZTPumpUntil([&] { return Counter.Calls == 1; }));
    for (UINT Msg = WM_APP; Msg < WM_APP + 0x100; ++Msg)
        ::PostMessage(Call.WindowHandle(), Msg, 0, 0);
    ZTPumpMessages();
    EXPECT_EQ(Counter.Calls, 1);
}

} // namespace
