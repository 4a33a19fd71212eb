#include "WinTestDesktop.h"

#include <string>

void UseOwnTestDesktop()
{
    static bool Done = false;
    if (Done)
        return;
    std::wstring Name = L"zt-test-" + std::to_wstring(::GetCurrentProcessId());
    HDESK Desk = ::CreateDesktopW(Name.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    Done = Desk && ::SetThreadDesktop(Desk);
}

bool PumpUntil(const std::function<bool()>& Done, DWORD TimeoutMs)
{
    DWORD Start = ::GetTickCount();
    for (;;) {
        MSG Msg;
        while (!Done() && ::PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&Msg);
            ::DispatchMessageW(&Msg);
        }
        if (Done())
            return true;
        DWORD Spent = ::GetTickCount() - Start;
        if (Spent >= TimeoutMs)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, TimeoutMs - Spent, QS_ALLINPUT);
    }
}

namespace {
const wchar_t* TestWindowClass()
{
    static ATOM Atom = 0;
    if (!Atom) {
        WNDCLASSW Class{};
        Class.lpfnWndProc = &::DefWindowProcW;
        Class.hInstance = ::GetModuleHandleW(nullptr);
        Class.lpszClassName = L"ZTTestWindow";
        Atom = ::RegisterClassW(&Class);
    }
    return L"ZTTestWindow";
}

TMouseRecorder* Recorder = nullptr;
} // namespace

TTestWindow::TTestWindow(int Left, int Top, int Width, int Height, DWORD ExStyle)
    : FHandle(::CreateWindowExW(ExStyle, TestWindowClass(), L"test", WS_POPUP | WS_VISIBLE, Left, Top, Width,
          Height, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr))
{
}

TTestWindow::~TTestWindow()
{
    if (FHandle)
        ::DestroyWindow(FHandle);
}

TMouseRecorder::TMouseRecorder()
{
    Recorder = this;
    FHook = ::SetWindowsHookExW(WH_MOUSE, &Proc, ::GetModuleHandleW(nullptr), ::GetCurrentThreadId());
}

TMouseRecorder::~TMouseRecorder()
{
    if (FHook)
        ::UnhookWindowsHookEx(FHook);
    Recorder = nullptr;
}

LRESULT CALLBACK TMouseRecorder::Proc(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HC_ACTION && Recorder)
        Recorder->FEvents.push_back({static_cast<UINT>(wParam), reinterpret_cast<MOUSEHOOKSTRUCT*>(lParam)->pt});
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

bool TMouseRecorder::MoveTo(int X, int Y)
{
    POINT Now{};
    // A move to where the cursor already is produces no mouse message.
    if (!FHook || (::GetCursorPos(&Now) && Now.x == X && Now.y == Y) || !::SetCursorPos(X, Y))
        return false;
    size_t From = FEvents.size();
    return PumpUntil([&] {
        for (size_t I = From; I < FEvents.size(); ++I)
            if ((FEvents[I].Message == WM_MOUSEMOVE || FEvents[I].Message == WM_NCMOUSEMOVE) &&
                FEvents[I].Point.x == X && FEvents[I].Point.y == Y)
                return true;
        return false;
    });
}
