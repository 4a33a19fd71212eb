// One Windows hook of a given type, installed for the calling thread or for
// the whole desktop, with a plain hook procedure that has no object context.
#pragma once

#include <windows.h>

// A hook procedure: the shape of a Win32 hook procedure. A procedure used with
// TStaticWndHook ends with CallNextHookEx(Hook.Handle(), nCode, wParam, lParam)
// and returns that call's result.
using TFNStaticHookProc = LRESULT(CALLBACK*)(int nCode, WPARAM wParam, LPARAM lParam);

class TStaticWndHook {
public:
    // Stores the hook type (7 is the mouse hook); installs nothing.
    explicit TStaticWndHook(int AHookType);
    // Removes an installed hook. A derived class that overrides ClearHook
    // calls it from its own destructor: C++ dispatches a call made here to
    // this class's version.
    virtual ~TStaticWndHook();

    TStaticWndHook(const TStaticWndHook&) = delete;
    TStaticWndHook& operator=(const TStaticWndHook&) = delete;

    // Removes the installed hook; true when the system removed it. The object
    // is idle afterwards in every case; false with no call when it was idle.
    virtual bool ClearHook();
    // Installs HookProc unless a hook is installed already: for the calling
    // thread, or for every thread of the desktop when Global is set. True when
    // a hook is installed afterwards.
    virtual bool SetHook(TFNStaticHookProc HookProc, bool Global);

    // The installed hook, or null.
    HHOOK Handle() const { return FHandle; }

private:
    HHOOK FHandle = nullptr;
    int FHookType;
};
