// Real windows, a real mouse and a message pump for tests under Wine.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

// Moves the calling thread to a desktop of this process's own, once, so that
// its windows and the cursor are not shared with test programs running at
// the same time. Call before the thread has any window or hook.
void UseOwnTestDesktop();

// Dispatches the thread's messages until Done() holds or TimeoutMs pass.
// Returns Done().
bool PumpUntil(const std::function<bool()>& Done, DWORD TimeoutMs = 5000);

// A visible top-level window with no frame, for hit-testing and hooks.
class TTestWindow {
public:
    TTestWindow(int Left, int Top, int Width, int Height, DWORD ExStyle = 0);
    ~TTestWindow();
    TTestWindow(const TTestWindow&) = delete;
    TTestWindow& operator=(const TTestWindow&) = delete;

    HWND Handle() const { return FHandle; }

private:
    HWND FHandle;
};

struct TMouseEvent {
    UINT Message;
    POINT Point;
};

// A thread-local mouse hook of the test itself (installed with the real call,
// not through the seam) that records every mouse message it is handed.
// Installed before the hook under test, it is called after it, and so also
// shows that the hook under test passed the message on.
class TMouseRecorder {
public:
    TMouseRecorder();
    ~TMouseRecorder();
    TMouseRecorder(const TMouseRecorder&) = delete;
    TMouseRecorder& operator=(const TMouseRecorder&) = delete;

    // Moves the real cursor to (X, Y) and pumps messages until this hook has
    // seen a move to that point. False when none came, and at once when the
    // cursor is there already (no message would come).
    bool MoveTo(int X, int Y);
    const std::vector<TMouseEvent>& Events() const { return FEvents; }
    void Clear() { FEvents.clear(); }

private:
    static LRESULT CALLBACK Proc(int nCode, WPARAM wParam, LPARAM lParam);
    HHOOK FHook;
    std::vector<TMouseEvent> FEvents;
};
