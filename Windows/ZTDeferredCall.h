// A call made later, from the message loop of the thread that created the
// object: Schedule posts one message to a hidden message-only window of that
// thread, and its arrival makes the call. Schedules before the call coalesce
// into one. The window is made by the first Schedule (most objects are never
// scheduled, and a window costs the system a good deal to make and destroy),
// so Schedule is called on the thread that created the object. The window
// outlives whatever the call may destroy (the call must not destroy this
// object), and destroying the object drops a call not yet made. Nothing from
// outside ends the window (see ZTOwnWindow.h); should it go all the same, a
// call scheduled goes to a window made anew.
#pragma once

#include "ZTMethod.h"
#include "ZTOwnWindow.h"
#include "ZTTypes.h"

#include <windows.h>

class TZTDeferredCall {
public:
    explicit TZTDeferredCall(const TZTMethod<void()>& Call);
    ~TZTDeferredCall();
    TZTDeferredCall(const TZTDeferredCall&) = delete;
    TZTDeferredCall& operator=(const TZTDeferredCall&) = delete;

    // Makes sure the call is made once the thread's message loop gets to it.
    void Schedule();
    bool IsScheduled() const { return FScheduled; }
    // Null until the first Schedule made the window.
    HWND WindowHandle() const { return FWindow.get(); }

private:
    static LRESULT CALLBACK WindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam);
    // Makes the window (its class registered first if need be); false when
    // the system refused it.
    bool MakeWindow();

    TZTMethod<void()> FCall;
    TZTOwnWindow FWindow;
    bool FScheduled = false;
};
