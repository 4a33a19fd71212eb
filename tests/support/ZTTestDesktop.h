// Desktops, real windows, a real mouse and the message pump for tests under
// Wine. Cross-only.
#pragma once

#include "ZTHandle.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Moves the calling thread to a desktop of this process's own, once, so that
// its windows and the cursor are not shared with test programs running at
// the same time. Call before the thread has any window or hook.
void ZTUseOwnTestDesktop();

// The name of the calling thread's desktop ("" when it cannot be told).
std::wstring ZTThreadDesktopName();

// Makes sure Wine's desktop process for Desktop runs, started from this
// process (a window made and destroyed there by a thread of its own), before
// a child with pipes for its standard handles starts on it.
void ZTEnsureDesktopProcess(HDESK Desktop);

// The top-level windows of the calling thread's desktop, front to back; and
// those of one class (its name compared regardless of case).
std::vector<HWND> ZTTopLevelWindows();
std::vector<HWND> ZTTopLevelWindowsOfClass(const wchar_t* Class);

// Dispatches the messages waiting in the thread's queue.
void ZTPumpMessages();

// Dispatches the thread's messages until WM_QUIT comes; its exit code.
WPARAM ZTRunMessageLoop();

// Dispatches the thread's messages until Done() holds or TimeoutMs pass.
// Returns Done().
bool ZTPumpUntil(const std::function<bool()>& Done, DWORD TimeoutMs = 5000);

// Dispatches the thread's messages until Object is signalled (true) or
// TimeoutMs pass (false).
bool ZTPumpUntilSignalled(HANDLE Object, DWORD TimeoutMs);

// A visible top-level window with no frame, for hit-testing and hooks.
class TZTTestWindow {
public:
    TZTTestWindow(int Left, int Top, int Width, int Height, DWORD ExStyle = 0);
    TZTTestWindow(const TZTTestWindow&) = delete;
    TZTTestWindow& operator=(const TZTTestWindow&) = delete;

    HWND Handle() const { return FHandle.get(); }

private:
    TZTWindowHandle FHandle;
};

struct TZTMouseEvent {
    UINT Message;
    POINT Point;
};

// A thread-local mouse hook of the test itself (installed with the real call,
// not through the seam) that records every mouse message it is handed.
// Installed before the hook under test, it is called after it, and so also
// shows that the hook under test passed the message on.
class TZTMouseRecorder {
public:
    TZTMouseRecorder();
    ~TZTMouseRecorder();
    TZTMouseRecorder(const TZTMouseRecorder&) = delete;
    TZTMouseRecorder& operator=(const TZTMouseRecorder&) = delete;

    // Moves the real cursor to (X, Y) and pumps messages until this hook has
    // seen a move to that point. False when none came, and at once when the
    // cursor is there already (no message would come).
    bool MoveTo(int X, int Y);
    const std::vector<TZTMouseEvent>& Events() const { return FEvents; }
    void Clear() { FEvents.clear(); }

private:
    static LRESULT CALLBACK Proc(int nCode, WPARAM wParam, LPARAM lParam);
    HHOOK FHook;
    std::vector<TZTMouseEvent> FEvents;
};
