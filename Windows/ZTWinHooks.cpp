#include "ZTWinHooks.h"

#include "ZTSysCalls.h"

namespace {

// The module that holds this code: the plug-in library in a deliverable, the
// program itself when the library is linked into one.
HINSTANCE OwnModule()
{
    HMODULE Module = nullptr;
    if (!::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            reinterpret_cast<LPCWSTR>(reinterpret_cast<void*>(&OwnModule)), &Module))
        return nullptr;
    return Module;
}

} // namespace

TStaticWndHook::TStaticWndHook(int AHookType) : FHookType(AHookType) {}

TStaticWndHook::~TStaticWndHook()
{
    ClearHook();
}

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
        FHandle = ZTSys.SetWindowsHookEx(FHookType, HookProc, OwnModule(), ThreadId);
    }
    return FHandle != nullptr;
}
