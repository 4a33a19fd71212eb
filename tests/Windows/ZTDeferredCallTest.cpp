#include "ZTDeferredCall.h"
#include "ZTChildProcess.h"
#include "ZTTestDesktop.h"
#include "ZTTestSupport.h"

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

// Another process finds the window (a message-only window of the class
// "TAVOSW.DeferredCall") and tries to end it: closing, quitting, destroying,
// or making it the child of a window of its own that it then destroys. A call
// scheduled before or after is made all the same, once each, and a quit
// posted to the window does not end the thread's message loop.
TEST_F(DeferredCall, NothingAnotherProcessDoesToTheWindowLosesACall)
{
    const std::wstring Pid = std::to_wstring(::GetCurrentProcessId());
    const std::vector<std::wstring> Target{L"--class", L"TAVOSW.DeferredCall", L"--pid", Pid};
    auto Message = [](UINT Msg, WPARAM WParam, bool Post) {
        std::vector<std::wstring> Args{
            L"message", L"--msg", std::to_wstring(Msg), L"--wparam", std::to_wstring(WParam)};
        if (Post)
            Args.push_back(L"--post");
        return Args;
    };
    struct TCase {
        const char* What;
        std::vector<std::wstring> Args;
        const char* Output;
    };
    const TCase Cases[] = {
        {"WM_CLOSE posted", Message(WM_CLOSE, 0, true), "sent"},
        {"WM_CLOSE sent", Message(WM_CLOSE, 0, false), "sent"},
        {"WM_SYSCOMMAND SC_CLOSE posted", Message(WM_SYSCOMMAND, SC_CLOSE, true), "sent"},
        {"WM_SYSCOMMAND SC_RESTORE sent", Message(WM_SYSCOMMAND, SC_RESTORE, false), "sent"},
        {"WM_QUIT posted", Message(WM_QUIT, 0, true), "sent"},
        {"WM_DESTROY sent", Message(WM_DESTROY, 0, false), "sent"},
        {"WM_NCDESTROY sent", Message(WM_NCDESTROY, 0, false), "sent"},
        {"re-parented, the new parent destroyed", {L"reparent"}, "reparented 1 of 1"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.What);
        Calls = 0;
        TZTDeferredCall Deferred(TZTMethod<void()>::Bind<&DeferredCall::Call>(this));
        Deferred.Schedule();
        ZTPumpMessages();
        ASSERT_EQ(Calls, 1);
        const HWND Window = Deferred.WindowHandle();
        // Scheduled again: the attack comes before or after the call is made.
        Deferred.Schedule();
        std::vector<std::wstring> Args = C.Args;
        Args.insert(Args.end(), Target.begin(), Target.end());
        TZTChildProcess Peer;
        ASSERT_TRUE(Peer.Start(ZTWinePath(ZT_PEER_EXE), Args));
        EXPECT_EQ(Peer.Wait(true), 0u) << Peer.ErrorOutput();
        const std::string Out = Peer.RestOfOutput();
        EXPECT_EQ(Out.substr(0, Out.find('\n')), C.Output);
        // What the peer posted is handled here, by a loop that a quit ends.
        constexpr UINT Marker = WM_APP + 1;
        ASSERT_TRUE(::PostThreadMessageW(::GetCurrentThreadId(), Marker, 0, 0));
        MSG Msg;
        bool MarkerSeen = false;
        while (::GetMessageW(&Msg, nullptr, 0, 0) > 0) {
            if (Msg.message == Marker && !Msg.hwnd) {
                MarkerSeen = true;
                break;
            }
            ::DispatchMessageW(&Msg);
        }
        EXPECT_TRUE(MarkerSeen) << "the loop ended at a quit";
        EXPECT_EQ(Calls, 2);
        // The same window, where it belongs.
        EXPECT_EQ(Deferred.WindowHandle(), Window);
        EXPECT_EQ(DeferredCallWindows(), 1);
        Deferred.Schedule();
        ZTPumpMessages();
        EXPECT_EQ(Calls, 3);
    }
}

// Destroyed without the object's doing (by other code of its thread): the
// call scheduled is made through a window made anew, and so are later ones.
TEST_F(DeferredCall, AWindowGoneWithoutTheObjectsDoingIsMadeAgainForTheCallScheduled)
{
    TZTDeferredCall Deferred(TZTMethod<void()>::Bind<&DeferredCall::Call>(this));
    Deferred.Schedule();
    const HWND Gone = Deferred.WindowHandle();
    ASSERT_TRUE(::DestroyWindow(Gone));
    EXPECT_NE(Deferred.WindowHandle(), Gone);
    EXPECT_EQ(DeferredCallWindows(), 1);
    ZTPumpMessages();
    EXPECT_EQ(Calls, 1);
    Deferred.Schedule();
    ZTPumpMessages();
    EXPECT_EQ(Calls, 2);
}

} // namespace
