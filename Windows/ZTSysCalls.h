// The system-call seam: the few Win32 calls that a test must observe, or that
// would block a test run, are made through this table. Every entry defaults
// to the real call; a test replaces one (ZTScopedSysCall), counts the calls or
// injects a failure, and the old entry comes back when the scope ends.
// Everything else the library calls directly.
#pragma once

#include "ZTTypes.h"

#include <windows.h>

struct TZTSysCalls {
    // Message boxes (never shown by a test).
    int(WINAPI* MessageBox)(HWND Owner, const TChar* Text, const TChar* Caption, UINT Type);

    // Foreground and active windows, input attachment.
    HWND(WINAPI* GetForegroundWindow)();
    BOOL(WINAPI* SetForegroundWindow)(HWND Window);
    HWND(WINAPI* GetActiveWindow)();
    HWND(WINAPI* SetActiveWindow)(HWND Window);
    BOOL(WINAPI* AttachThreadInput)(DWORD AttachThread, DWORD AttachToThread, BOOL Attach);
    BOOL(WINAPI* AllowSetForegroundWindow)(DWORD ProcessId);

    // Module file names and the long-path conversion. GetLongPathName is
    // null until the start-up lookup has found it in KERNEL32 (or a test
    // removes it).
    DWORD(WINAPI* GetModuleFileName)(HMODULE Module, TChar* Buffer, DWORD Size);
    DWORD(WINAPI* GetLongPathName)(const TChar* ShortPath, TChar* LongPath, DWORD Size);

    // Window hooks.
    HHOOK(WINAPI* SetWindowsHookEx)(int HookId, HOOKPROC Proc, HINSTANCE Module, DWORD ThreadId);
    BOOL(WINAPI* UnhookWindowsHookEx)(HHOOK Hook);
    // The flush of a whole-file write before its temporary file replaces the
    // file (a test holds a write there to interrupt it).
    BOOL(WINAPI* FlushFileBuffers)(HANDLE File);
    // The listing of the top-level windows of a class by the end points'
    // search (a test closes a window while it is being listed).
    HWND(WINAPI* FindWindowExW)(HWND Parent, HWND After, const wchar_t* ClassName, const wchar_t* WindowName);
    // The clock of the end points' search bound (a test makes time pass).
    ULONGLONG(WINAPI* GetTickCount64)();
};

// The table in effect for the whole process.
extern TZTSysCalls ZTSys;

// Looks up the calls that are found at run time (the long-path conversion).
// Part of the library's start-up.
void ZTSysCallsStartup();

// Replaces one entry of ZTSys for the lifetime of the object.
template <typename TFn>
class ZTScopedSysCall {
public:
    ZTScopedSysCall(TFn& Entry, TFn Replacement) : FEntry(Entry), FSaved(Entry) { FEntry = Replacement; }
    ~ZTScopedSysCall() { FEntry = FSaved; }
    ZTScopedSysCall(const ZTScopedSysCall&) = delete;
    ZTScopedSysCall& operator=(const ZTScopedSysCall&) = delete;

private:
    TFn& FEntry;
    TFn FSaved;
};
