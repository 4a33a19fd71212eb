// A hidden window of the plug-in (the request end point's, a deferred call's)
// held against other processes on the desktop. Any of them can post or send
// it messages and make it a child of a window of theirs (SetParent), whose
// destruction would take this one with it. So:
// - what would close or end it from outside changes nothing: WM_CLOSE,
//   system commands, the session's end, WM_DESTROY and WM_NCDESTROY sent or
//   posted by hand;
// - a WM_QUIT, WM_DESTROY or WM_NCDESTROY posted to it is turned into WM_NULL
//   by a message hook of its thread, so a posted quit does not end the
//   thread's message loop (the thread's own quit names no window and passes);
// - a parent given from outside is taken back at once, before the window
//   that gave it can be destroyed;
// - and a destruction the owner did not start (by code of its own thread)
//   is reported to the owner (Lost), which then makes its window again.
// All on the thread that made the window.
#pragma once

#include <windows.h>

class TZTOwnWindow {
public:
    TZTOwnWindow() = default;
    ~TZTOwnWindow() { reset(); }
    TZTOwnWindow(const TZTOwnWindow&) = delete;
    TZTOwnWindow& operator=(const TZTOwnWindow&) = delete;

    HWND get() const noexcept { return FWindow; }
    explicit operator bool() const noexcept { return FWindow != nullptr; }

    // Destroys the window held (the owner's destruction) and takes Window,
    // just made by this thread, whose parent (the desktop or the parent of
    // message-only windows) it keeps.
    void reset(HWND Window = nullptr) noexcept;

    // Called by the window procedure first. Handles what another process
    // may send to end or move the window; true when Msg was one of those,
    // with the result to give.
    bool Guard(UINT Msg, LRESULT& Result);
    // Inside the window's WM_NCDESTROY: whether the window really goes
    // without the owner having destroyed it. The handle is then forgotten
    // (the owner makes another window).
    bool Lost(UINT Msg);

private:
    void Release() noexcept;

    HWND FWindow = nullptr;
    HWND FParent = nullptr;
    bool FMessageOnly = false;
    bool FDestroying = false;
};
