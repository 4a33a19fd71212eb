#include "ZTOwnWindow.h"

#include "ZTWinUtils.h"

#include <map>
#include <mutex>
#include <set>

namespace {

// The windows held, and per thread with such windows the message hook that
// neutralises what is posted to them (counted by the windows of the thread).
struct TOwnWindows {
    std::mutex Lock;
    std::set<HWND> Windows;
    std::map<DWORD, std::pair<HHOOK, int>> Hooks;
};

TOwnWindows& Own()
{
    static TOwnWindows Table;
    return Table;
}

bool IsOwnWindow(HWND Window)
{
    std::lock_guard<std::mutex> Guard(Own().Lock);
    return Own().Windows.count(Window) != 0;
}

// GetMessage gives 0 for a WM_QUIT whatever its window, which would end the
// thread's message loop; a posted WM_DESTROY or WM_NCDESTROY would look like
// the window's real end to its procedure.
LRESULT CALLBACK PostedMessageFilter(int Code, WPARAM WParam, LPARAM LParam)
{
    if (Code == HC_ACTION) {
        auto* Msg = reinterpret_cast<MSG*>(LParam);
        if ((Msg->message == WM_QUIT || Msg->message == WM_DESTROY || Msg->message == WM_NCDESTROY) && Msg->hwnd &&
            IsOwnWindow(Msg->hwnd))
            Msg->message = WM_NULL;
    }
    return ::CallNextHookEx(nullptr, Code, WParam, LParam);
}

void Register(HWND Window)
{
    std::lock_guard<std::mutex> Guard(Own().Lock);
    Own().Windows.insert(Window);
    auto& Hook = Own().Hooks[::GetCurrentThreadId()];
    if (Hook.second++ == 0)
        Hook.first = ::SetWindowsHookEx(WH_GETMESSAGE, &PostedMessageFilter, ZTThisModule(), ::GetCurrentThreadId());
}

void Unregister(HWND Window)
{
    std::lock_guard<std::mutex> Guard(Own().Lock);
    Own().Windows.erase(Window);
    auto It = Own().Hooks.find(::GetCurrentThreadId());
    if (It == Own().Hooks.end() || --It->second.second > 0)
        return;
    if (It->second.first)
        ::UnhookWindowsHookEx(It->second.first);
    Own().Hooks.erase(It);
}

} // namespace

void TZTOwnWindow::reset(HWND Window) noexcept
{
    if (FWindow) {
        const HWND Old = FWindow;
        Release();
        FDestroying = true;
        ::DestroyWindow(Old);
        FDestroying = false;
    }
    if (!Window)
        return;
    FWindow = Window;
    FParent = ::GetAncestor(Window, GA_PARENT);
    FMessageOnly = FParent != ::GetDesktopWindow();
    Register(Window);
}

void TZTOwnWindow::Release() noexcept
{
    Unregister(FWindow);
    FWindow = nullptr;
}

bool TZTOwnWindow::Guard(UINT Msg, LRESULT& Result)
{
    Result = 0;
    switch (Msg) {
    case WM_CLOSE:
    case WM_QUIT:
    case WM_ENDSESSION:
    case WM_SYSCOMMAND: // a hidden window has no use for one; a restore would show it
    case WM_DESTROY:
    case WM_NCDESTROY:
        return true;
    case WM_QUERYENDSESSION:
        Result = TRUE;
        return true;
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
        // A change of parent comes with these, sent before the call that made
        // it returns: the window goes back where it belongs.
        if (FWindow && ::GetAncestor(FWindow, GA_PARENT) != FParent)
            ::SetParent(FWindow, FMessageOnly ? HWND_MESSAGE : nullptr);
        return false;
    default:
        return false;
    }
}

bool TZTOwnWindow::Lost(UINT Msg)
{
    if (Msg != WM_NCDESTROY || FDestroying || !FWindow)
        return false;
    // Sent by hand from another thread (posted ones the hook neutralised),
    // it changes nothing while the window is where it belongs. Its real end
    // comes from this thread's own DestroyWindow, or from the destruction of
    // a parent given from outside.
    const bool FromOutside = (::InSendMessageEx(nullptr) & (ISMEX_SEND | ISMEX_NOTIFY | ISMEX_CALLBACK)) != 0;
    if (FromOutside && ::GetAncestor(FWindow, GA_PARENT) == FParent)
        return false;
    Release();
    return true;
}
