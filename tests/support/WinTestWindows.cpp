#include "ZTTestWindows.h"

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
            ::SetEvent(State->Blocked);
            ::WaitForSingleObject(State->Release, INFINITE);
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
    return ::CreateWindowEx(0, TestWindowClass, ZT_T("test"), Style, 10, 10, 200, 100, nullptr, nullptr,
        ::GetModuleHandle(nullptr), State);
}

TZTTestWindowThread::TZTTestWindowThread()
{
    FState.Blocked = ::CreateEvent(nullptr, FALSE, FALSE, nullptr);
    FState.Release = ::CreateEvent(nullptr, TRUE, FALSE, nullptr);
    const HANDLE Ready = ::CreateEvent(nullptr, FALSE, FALSE, nullptr);
    FThread = std::thread([this, Ready] {
        FWindow = ZTCreateTestWindow(&FState, WS_OVERLAPPEDWINDOW);
        ::ShowWindow(FWindow, SW_SHOWNOACTIVATE);
        FThreadId = ::GetCurrentThreadId();
        ::SetEvent(Ready);
        MSG Msg;
        while (::GetMessage(&Msg, nullptr, 0, 0) > 0)
            ::DispatchMessage(&Msg);
    });
    ::WaitForSingleObject(Ready, INFINITE);
    ::CloseHandle(Ready);
}

TZTTestWindowThread::~TZTTestWindowThread()
{
    ::SetEvent(FState.Release);
    if (::IsWindow(FWindow))
        ::SendMessage(FWindow, WM_CLOSE, 0, 0);
    ::PostThreadMessage(FThreadId, WM_QUIT, 0, 0);
    FThread.join();
    ::CloseHandle(FState.Blocked);
    ::CloseHandle(FState.Release);
}
