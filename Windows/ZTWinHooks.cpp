#include "ZTWinHooks.h"

#include "ZTSysCalls.h"
#include "ZTWinUtils.h"

TStaticWndHook::TStaticWndHook(int AHookType) : FHookType(AHookType) {}

TStaticWndHook::~TStaticWndHook() { ClearHook(); }

bool TStaticWndHook::ClearHook()
{
    if (!FHandle)
        return false;
    HHOOK Hook = FHandle;
    FHandle = nullptr;
    return ZTSys.UnhookWindowsHookEx(Hook) != FALSE;
}

bool TStaticWndHook::SetHook(TFNStaticHookProc HookProc, bool Global)
{
    if (!FHandle) {
        DWORD ThreadId = Global ? 0 : ::GetCurrentThreadId();
        FHandle = ZTSys.SetWindowsHookEx(FHookType, HookProc, ZTThisModule(), ThreadId);
    }
    return FHandle != nullptr;
}
