// A library that creates its version information in its process attach, as
// the plug-in's start-up does, and reports it to the test.
#include "ZTVerInfo.h"

#include <windows.h>

#include <cstdint>
#include <cwchar>

extern "C" BOOL WINAPI DllMain(HINSTANCE /*Instance*/, DWORD Reason, LPVOID /*Reserved*/)
{
    if (Reason == DLL_PROCESS_ATTACH) {
        ZTVerInfoStartup();
    } else if (Reason == DLL_PROCESS_DETACH) {
        ZTVerInfoShutdown();
    }
    return TRUE;
}

extern "C" __declspec(dllexport) int64_t StartupVersionInteger()
{
    return ZTModuleVersionInfo() ? ZTModuleVersionInfo()->GetVersionInteger() : -1;
}

// Copies the product name into Buffer (Size characters, terminator included).
extern "C" __declspec(dllexport) void StartupProductName(wchar_t* Buffer, int Size)
{
    const std::wstring Name = ZTModuleVersionInfo() ? ZTModuleVersionInfo()->ProductName() : L"";
    std::wcsncpy(Buffer, Name.c_str(), static_cast<std::size_t>(Size));
    Buffer[Size - 1] = 0;
}
