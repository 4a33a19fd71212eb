#include "ZTDeferredCall.h"
#include "ZTTestDesktop.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The debug output of this thread while a test runs (the system raises it as
// an exception a debugger would take; Wine raises only the 8-bit form).
std::vector<std::string> DebugLines;
DWORD TestThread = 0;

LONG CALLBACK KeepDebugOutput(EXCEPTION_POINTERS* Info)
{
    const EXCEPTION_RECORD* R = Info->ExceptionRecord;
    if (::GetCurrentThreadId() != TestThread || R->NumberParameters < 2)
        return EXCEPTION_CONTINUE_SEARCH;
    if (R->ExceptionCode == DBG_PRINTEXCEPTION_C) {
        const auto* Text = reinterpret_cast<const char*>(R->ExceptionInformation[1]);
        DebugLines.emplace_back(Text, ::strnlen(Text, R->ExceptionInformation[0]));
        return EXCEPTION_CONTINUE_EXECUTION;
    }
    // The wide form (Windows) is passed on: the system then raises the 8-bit one.
    return EXCEPTION_CONTINUE_SEARCH;
}

// The message-only windows of the deferred call's class in this process.
int DeferredCallWindows()
{
    int Count = 0;
    for (HWND W = ::FindWindowEx(HWND_MESSAGE, nullptr, ZT_T("TAVOSW.DeferredCall"), nullptr); W;
         W = ::FindWindowEx(HWND_MESSAGE, W, ZT_T("TAVOSW.DeferredCall"), nullptr)) {
        DWORD Process = 0;
        ::GetWindowThreadProcessId(W, &Process);
        Count += Process == ::GetCurrentProcessId() ? 1 : 0;
    }
    return Count;
}

class DeferredCall : public ::testing::Test {
public:
    void Call()
    {
        ++Calls;
        if (Failure == 1)
            throw std::runtime_error("the settings file is locked");
        if (Failure == 2)
            throw 42;
    }

protected:
    void SetUp() override
    {
        DebugLines.clear();
        TestThread = ::GetCurrentThreadId();
        Handler = ::AddVectoredExceptionHandler(1, &KeepDebugOutput);
        ASSERT_NE(Handler, nullptr);
    }
    void TearDown() override { ::RemoveVectoredExceptionHandler(Handler); }

    void* Handler = nullptr;
    int Calls = 0;
    int Failure = 0;
};

TEST_F(DeferredCall, SchedulesBeforeTheCallMakeOneCallFromTheMessageLoop)
{
    TZTDeferredCall Deferred(TZTMethod<void()>::Bind<&DeferredCall::Call>(this));
    Deferred.Schedule();
    Deferred.Schedule();
    EXPECT_EQ(Calls, 0);
    EXPECT_TRUE(Deferred.IsScheduled());
    ZTPumpMessages();
    EXPECT_EQ(Calls, 1);
    EXPECT_FALSE(Deferred.IsScheduled());
    Deferred.Schedule();
    ZTPumpMessages();
    EXPECT_EQ(Calls, 2);
}

// The window comes with the first Schedule: an object never scheduled costs
// the system nothing.
TEST_F(DeferredCall, AnObjectNeverScheduledMakesNoWindow)
{
    {
        TZTDeferredCall Deferred(TZTMethod<void()>::Bind<&DeferredCall::Call>(this));
        EXPECT_EQ(Deferred.WindowHandle(), nullptr);
        EXPECT_EQ(DeferredCallWindows(), 0);
        ZTPumpMessages();
    }
    EXPECT_EQ(Calls, 0);
}

TEST_F(DeferredCall, TheWindowOfTheFirstScheduleCarriesTheLaterCallsAndGoesWithTheObject)
{
    auto Deferred = std::make_unique<TZTDeferredCall>(TZTMethod<void()>::Bind<&DeferredCall::Call>(this));
    Deferred->Schedule();
    const HWND Window = Deferred->WindowHandle();
    ASSERT_NE(Window, nullptr);
    ZTPumpMessages();
    Deferred->Schedule();
    EXPECT_EQ(Deferred->WindowHandle(), Window);
    EXPECT_EQ(DeferredCallWindows(), 1);
    // Destroyed with a call pending: the call is dropped, the window goes.
    Deferred.reset();
    ZTPumpMessages();
    EXPECT_EQ(Calls, 1);
    EXPECT_EQ(DeferredCallWindows(), 0);
    EXPECT_FALSE(::IsWindow(Window));
}

// A message posted to the window from outside a Schedule makes no call.
TEST_F(DeferredCall, OnlyTheMessageOfAScheduleMakesTheCall)
{
    TZTDeferredCall Deferred(TZTMethod<void()>::Bind<&DeferredCall::Call>(this));
    Deferred.Schedule();
    ZTPumpMessages();
    ASSERT_EQ(Calls, 1);
    for (UINT Msg = WM_APP; Msg < WM_APP + 0x100; ++Msg)
        ::PostMessage(Deferred.WindowHandle(), Msg, 0, 0);
    ZTPumpMessages();
    EXPECT_EQ(Calls, 1);
}

TEST_F(DeferredCall, AnErrorThatEscapesTheCallGoesToTheDebugOutput)
{
    struct TCase {
        int Failure;
        const char* Expected;
    };
    for (const TCase& Case :
        {TCase{1, "a deferred call failed: the settings file is locked"}, TCase{2, "a deferred call failed"}}) {
        SCOPED_TRACE(Case.Expected);
        DebugLines.clear();
        Failure = Case.Failure;
        TZTDeferredCall Deferred(TZTMethod<void()>::Bind<&DeferredCall::Call>(this));
        Deferred.Schedule();
        ZTPumpMessages();
        ASSERT_EQ(DebugLines.size(), 1u);
        // The line begins with the module's name.
        const std::string& Line = DebugLines[0];
        EXPECT_EQ(Line.substr(Line.find(": ") + 2), Case.Expected);
        // The next schedule calls again.
        Failure = 0;
        Deferred.Schedule();
        ZTPumpMessages();
        EXPECT_FALSE(Deferred.IsScheduled());
    }
    EXPECT_EQ(Calls, 4);
}

} // namespace
