#include "ZTSysCalls.h"

TZTSysCalls ZTSys = {
#if defined(ZT_UNICODE)
    &::MessageBoxW,
#else
    &::MessageBoxA,
#endif
    &::GetForegroundWindow,
    &::SetForegroundWindow,
    &::GetActiveWindow,
    &::SetActiveWindow,
    &::AttachThreadInput,
    &::AllowSetForegroundWindow,
#if defined(ZT_UNICODE)
    &::GetModuleFileNameW,
#else
    &::GetModuleFileNameA,
#endif
    nullptr,
#if defined(ZT_UNICODE)
    &::SetWindowsHookExW,
#else
    &::SetWindowsHookExA,
#endif
    &::UnhookWindowsHookEx,
    &::FlushFileBuffers,
    &::FindWindowExW,
    &::GetTickCount64,
};

void ZTSysCallsStartup()
{
    HMODULE Kernel = ::GetModuleHandleW(L"KERNEL32");
#if defined(ZT_UNICODE)
    const char* Name = "GetLongPathNameW";
#else
    const char* Name = "GetLongPathNameA";
#endif
    ZTSys.GetLongPathName = Kernel
        ? reinterpret_cast<decltype(ZTSys.GetLongPathName)>(reinterpret_cast<void*>(::GetProcAddress(Kernel, Name)))
        : nullptr;
}
