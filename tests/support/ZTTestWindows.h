// Real windows for tests: one in a thread of its own that pumps its messages,
// and one of the test's own thread.
#pragma once

#include "ZTHandle.h"
#include "ZTTestThread.h"
#include "ZTTypes.h"

#include <windows.h>

#include <atomic>
#include <memory>

constexpr UINT WM_TEST_ANSWER = WM_APP; // counted; answers WParam + 1
constexpr UINT WM_TEST_BLOCK = WM_APP + 1; // blocks the window's thread until Release is set
constexpr UINT WM_TEST_PING = WM_APP + 2; // answers 1

// Per-window state, kept in the window's user data.
struct TZTTestWindowState {
    std::atomic<int> Answered{0};
    TZTKernelHandle Blocked; // set when WM_TEST_BLOCK starts waiting
    TZTKernelHandle Release; // ends the wait
};

// A top-level test window; State may be null.
HWND ZTCreateTestWindow(TZTTestWindowState* State, DWORD Style);

// A window owned by a thread of its own, shown without taking the activation.
class TZTTestWindowThread {
public:
    TZTTestWindowThread();
    TZTTestWindowThread(const TZTTestWindowThread&) = delete;
    TZTTestWindowThread& operator=(const TZTTestWindowThread&) = delete;

    HWND Window() const { return FWindow; }
    DWORD ThreadId() const { return FThreadId; }
    TZTTestWindowState& State() { return FState; }

private:
    TZTTestWindowState FState;
    HWND FWindow = nullptr;
    DWORD FThreadId = 0;
    // Last: ended first, while the state it uses still exists.
    std::unique_ptr<TZTTestThread> FThread;
};

// A visible window of the calling thread.
class TZTTestOwnWindow {
public:
    TZTTestOwnWindow() : FWindow(ZTCreateTestWindow(&FState, WS_OVERLAPPEDWINDOW | WS_VISIBLE)) {}
    HWND Window() const { return FWindow.get(); }

private:
    TZTTestWindowState FState;
    TZTWindowHandle FWindow;
};
