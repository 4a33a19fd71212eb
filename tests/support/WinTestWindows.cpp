#include "ZTTestWindows.h"

#include "ZTTestDesktop.h"

namespace {

const TChar* const TestWindowClass = ZT_T("ZTTestWindow");

LRESULT CALLBACK TestWindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    if (Msg == WM_NCCREATE) {
        const auto* Create = reinterpret_cast<const CREATESTRUCT*>(LParam);
        ::SetWindowLongPtr(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(Create->lpCreateParams));
    }
    auto* State = reinterpret_cast<TZTTestWindowState*>(::GetWindowLongPtr(Window, GWLP_USERDATA));
    switch (Msg) {
    case WM_TEST_ANSWER:
        if (State)
            ++State->Answered;
        return static_cast<LRESULT>(WParam + 1);
    case WM_TEST_BLOCK:
        if (State) {
            ::SetEvent(State->Blocked.get());
            ::WaitForSingleObject(State->Release.get(), INFINITE);
        }
        return 0;
    case WM_TEST_PING:
        return 1;
    }
    return ::DefWindowProc(Window, Msg, WParam, LParam);
}

void RegisterTestClass()
{
    static const bool Registered = [] {
        WNDCLASSEX Class = {};
        Class.cbSize = sizeof(Class);
        Class.lpfnWndProc = &TestWindowProc;
        Class.hInstance = ::GetModuleHandle(nullptr);
        Class.lpszClassName = TestWindowClass;
        return ::RegisterClassEx(&Class) != 0;
    }();
    (void)Registered;
}

} // namespace

HWND ZTCreateTestWindow(TZTTestWindowState* State, DWORD Style)
{
    RegisterTestClass();
    return ::CreateWindowEx(
        0, TestWindowClass, ZT_T("test"), Style, 10, 10, 200, 100, nullptr, nullptr, ::GetModuleHandle(nullptr), State);
}

TZTTestWindowThread::TZTTestWindowThread()
{
    FState.Blocked.reset(::CreateEvent(nullptr, FALSE, FALSE, nullptr));
    FState.Release.reset(::CreateEvent(nullptr, TRUE, FALSE, nullptr));
    const TZTKernelHandle ReadyEvent(::CreateEvent(nullptr, FALSE, FALSE, nullptr));
    FThread = std::make_unique<TZTTestThread>(
        [this, Ready = ReadyEvent.get()] {
            FWindow = ZTCreateTestWindow(&FState, WS_OVERLAPPEDWINDOW);
            ::ShowWindow(FWindow, SW_SHOWNOACTIVATE);
            FThreadId = ::GetCurrentThreadId();
            ::SetEvent(Ready);
            ZTRunMessageLoop();
        },
        [this] {
            ::SetEvent(FState.Release.get());
            if (::IsWindow(FWindow))
                ::SendMessage(FWindow, WM_CLOSE, 0, 0);
            ::PostThreadMessage(FThreadId, WM_QUIT, 0, 0);
        });
    ::WaitForSingleObject(ReadyEvent.get(), INFINITE);
}
