// Two end points that send to each other at the same moment: each keeps
// answering the other while it waits for its own probe, so neither waits out
// the other's time-out.
#include "ZTHandle.h"
#include "ZTTestDesktop.h"
#include "ZTTestThread.h"
#include "ZTWinUtils.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

constexpr UINT Request = WM_APP + 7;

LRESULT CALLBACK AnswerProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    if (Msg == Request)
        return 40 + static_cast<LRESULT>(WParam);
    return ::DefWindowProcW(Window, Msg, WParam, LParam);
}

HWND MakeWindow()
{
    WNDCLASSW Class{};
    Class.lpfnWndProc = &AnswerProc;
    Class.hInstance = ::GetModuleHandleW(nullptr);
    Class.lpszClassName = L"ZTMutualProbe";
    ::RegisterClassW(&Class);
    return ::CreateWindowExW(0, L"ZTMutualProbe", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, Class.hInstance, nullptr);
}

ULONGLONG Ticks() { return ::GetTickCount64(); }

} // namespace

TEST(MutualProbe, TwoSendersProbingEachOtherAreBothAnsweredAtOnce)
{
    const TZTWindowHandle MyWindow(MakeWindow());
    ASSERT_TRUE(MyWindow);
    const TZTKernelHandle ReadyEvent(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const TZTKernelHandle GoEvent(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const TZTKernelHandle SentEvent(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const TZTKernelHandle StopEvent(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const HWND Mine = MyWindow.get();
    const HANDLE Ready = ReadyEvent.get(), Go = GoEvent.get(), Sent = SentEvent.get(), Stop = StopEvent.get();
    HWND Theirs = nullptr;
    LRESULT TheirAnswer = 0;
    ULONGLONG TheirMs = 0;
    // Declared after what it uses: it ends first, also on an early return.
    TZTTestThread Other(
        [&] {
            Theirs = MakeWindow();
            ::SetEvent(Ready);
            ::WaitForSingleObject(Go, 10000);
            // Probes this thread's window, which is not answering yet: this
            // thread is on its way into its own probe of ours.
            const ULONGLONG Start = Ticks();
            TheirAnswer = SendMessageIfResponding(Mine, Request, 2, 0);
            TheirMs = Ticks() - Start;
            ::SetEvent(Sent);
            // Answer until told to stop.
            ZTPumpUntilSignalled(Stop, INFINITE);
            ::DestroyWindow(Theirs);
        },
        [Go, Stop] {
            ::SetEvent(Go);
            ::SetEvent(Stop);
        });
    ASSERT_EQ(::WaitForSingleObject(Ready, 10000), WAIT_OBJECT_0);
    ::SetEvent(Go);
    const ULONGLONG Start = Ticks();
    const LRESULT MyAnswer = SendMessageIfResponding(Theirs, Request, 1, 0);
    const ULONGLONG MyMs = Ticks() - Start;
    // The other thread's send may still be on its way to us: answer it.
    ZTPumpUntilSignalled(Sent, 10000);
    Other.Join();
    EXPECT_EQ(MyAnswer, 41);
    EXPECT_EQ(TheirAnswer, 42);
    // Neither waited out the probe's 2000 ms (each would, and lose its request,
    // if it answered nothing while probing).
    EXPECT_LT(MyMs, 2000u);
    EXPECT_LT(TheirMs, 2000u);
}
