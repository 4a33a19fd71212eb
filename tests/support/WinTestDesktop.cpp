#include "ZTTestDesktop.h"

#include "ZTHandle.h"

#include <mutex>
#include <set>
#include <string>
#include <thread>

void ZTUseOwnTestDesktop()
{
    static bool Done = false;
    if (Done)
        return;
    std::wstring Name = L"zt-test-" + std::to_wstring(::GetCurrentProcessId());
    HDESK Desk = ::CreateDesktopW(Name.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    Done = Desk && ::SetThreadDesktop(Desk);
}

namespace {
std::wstring DesktopName(HDESK Desktop)
{
    wchar_t Name[256] = {};
    DWORD Needed = 0;
    if (!Desktop || !::GetUserObjectInformationW(Desktop, UOI_NAME, Name, sizeof Name, &Needed))
        return std::wstring();
    return Name;
}
BOOL CALLBACK CollectWindow(HWND Window, LPARAM Windows)
{
    reinterpret_cast<std::vector<HWND>*>(Windows)->push_back(Window);
    return TRUE;
}

} // namespace

std::wstring ZTThreadDesktopName() { return DesktopName(::GetThreadDesktop(::GetCurrentThreadId())); }

void ZTEnsureDesktopProcess(HDESK Desktop)
{
    static std::mutex Lock;
    static std::set<std::wstring> Ready; // by name: a handle may be reused for another desktop
    const std::wstring Name = DesktopName(Desktop);
    if (Name.empty())
        return;
    std::lock_guard<std::mutex> Guard(Lock);
    if (!Ready.insert(Name).second)
        return;
    std::thread([Desktop] {
        if (!::SetThreadDesktop(Desktop))
            return;
        TZTWindowHandle Window(
            ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr));
    }).join();
}

std::vector<HWND> ZTTopLevelWindows()
{
    std::vector<HWND> Windows;
    ::EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&Windows));
    return Windows;
}

std::vector<HWND> ZTTopLevelWindowsOfClass(const wchar_t* Class)
{
    std::vector<HWND> Found;
    for (HWND Window : ZTTopLevelWindows()) {
        wchar_t Name[257] = {};
        if (::GetClassNameW(Window, Name, 257) > 0 && ::lstrcmpiW(Name, Class) == 0)
            Found.push_back(Window);
    }
    return Found;
}

void ZTPumpMessages()
{
    MSG Msg;
    while (::PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&Msg);
        ::DispatchMessageW(&Msg);
    }
}

WPARAM ZTRunMessageLoop()
{
    MSG Msg{};
    while (::GetMessageW(&Msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&Msg);
        ::DispatchMessageW(&Msg);
    }
    return Msg.wParam;
}

bool ZTPumpUntil(const std::function<bool()>& Done, DWORD TimeoutMs)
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

bool ZTPumpUntilSignalled(HANDLE Object, DWORD TimeoutMs)
{
    const ULONGLONG Deadline = ::GetTickCount64() + TimeoutMs;
    for (;;) {
        const ULONGLONG Now = ::GetTickCount64();
        if (Now >= Deadline)
            return false;
        const DWORD R = ::MsgWaitForMultipleObjects(1, &Object, FALSE, static_cast<DWORD>(Deadline - Now), QS_ALLINPUT);
        if (R == WAIT_OBJECT_0)
            return true;
        if (R != WAIT_OBJECT_0 + 1)
            return false;
        ZTPumpMessages();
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

TZTMouseRecorder* Recorder = nullptr;
} // namespace

TZTTestWindow::TZTTestWindow(int Left, int Top, int Width, int Height, DWORD ExStyle)
    : FHandle(::CreateWindowExW(ExStyle, TestWindowClass(), L"test", WS_POPUP | WS_VISIBLE, Left, Top, Width, Height,
          nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr))
{
}

TZTMouseRecorder::TZTMouseRecorder()
{
    Recorder = this;
    FHook = ::SetWindowsHookExW(WH_MOUSE, &Proc, ::GetModuleHandleW(nullptr), ::GetCurrentThreadId());
}

TZTMouseRecorder::~TZTMouseRecorder()
{
    if (FHook)
        ::UnhookWindowsHookEx(FHook);
    Recorder = nullptr;
}

LRESULT CALLBACK TZTMouseRecorder::Proc(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HC_ACTION && Recorder)
        Recorder->FEvents.push_back({static_cast<UINT>(wParam), reinterpret_cast<MOUSEHOOKSTRUCT*>(lParam)->pt});
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

bool TZTMouseRecorder::MoveTo(int X, int Y)
{
    POINT Now{};
    // A move to where the cursor already is produces no mouse message.
    if (!FHook || (::GetCursorPos(&Now) && Now.x == X && Now.y == Y) || !::SetCursorPos(X, Y))
        return false;
    size_t From = FEvents.size();
    return ZTPumpUntil([&] {
        for (size_t I = From; I < FEvents.size(); ++I)
            if ((FEvents[I].Message == WM_MOUSEMOVE || FEvents[I].Message == WM_NCMOUSEMOVE) &&
                FEvents[I].Point.x == X && FEvents[I].Point.y == Y)
                return true;
        return false;
    });
}
