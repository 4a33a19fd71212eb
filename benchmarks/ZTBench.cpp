// The benchmark program: each figure is a ratio of two ways of doing the same
// work, measured side by side in this one run. Arguments select sections
// (lists, config, roundtrip, search, hook, startup); none runs them all.
#include "ZTBench.h"

#include "ZTIDEConstants.h"
#include "ZTPatterns.h"
#include "ZTSysCalls.h"
#include "ZTWinUtils.h"

#include <cstring>
#include <string>

volatile std::uintptr_t BenchSink = 0;

namespace {

std::string ProcessorName()
{
    HKEY Key;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", 0, KEY_READ, &Key) !=
        ERROR_SUCCESS)
        return "unknown";
    wchar_t Name[256] = {};
    DWORD Size = sizeof Name - sizeof(wchar_t);
    DWORD Type = 0;
    const bool Ok = ::RegQueryValueExW(Key, L"ProcessorNameString", nullptr, &Type, reinterpret_cast<BYTE*>(Name),
                        &Size) == ERROR_SUCCESS &&
        Type == REG_SZ;
    ::RegCloseKey(Key);
    if (!Ok)
        return "unknown";
    char Utf8[512] = {};
    ::WideCharToMultiByte(CP_UTF8, 0, Name, -1, Utf8, sizeof Utf8 - 1, nullptr, nullptr);
    return Utf8;
}

// Wine's version, or "none" on Windows itself.
std::string WineVersion()
{
    using TGetVersion = const char*(CDECL*)();
    HMODULE Ntdll = ::GetModuleHandleW(L"ntdll.dll");
    auto Get = Ntdll
        ? reinterpret_cast<TGetVersion>(reinterpret_cast<void*>(::GetProcAddress(Ntdll, "wine_get_version")))
        : nullptr;
    return Get ? Get() : "none";
}

} // namespace

int main(int argc, char** argv)
{
    ZTPatternsStartup();
    ZTSysCallsStartup();
    ZTWinUtilsStartup();
    ZTIDEConstantsStartup();

    SYSTEM_INFO Info;
    ::GetNativeSystemInfo(&Info);
    std::printf("Machine: %s, %lu logical processors, Wine %s\n", ProcessorName().c_str(),
        static_cast<unsigned long>(Info.dwNumberOfProcessors), WineVersion().c_str());
    std::printf("Each figure: median of alternating rounds; ratio = first / second.\n");
    std::fflush(stdout);

    auto Wanted = [&](const char* Name) {
        if (argc < 2)
            return true;
        for (int I = 1; I < argc; ++I)
            if (std::strcmp(argv[I], Name) == 0)
                return true;
        return false;
    };
    if (Wanted("lists"))
        BenchLists();
    if (Wanted("config"))
        BenchConfig();
    if (Wanted("roundtrip"))
        BenchRoundTrip();
    if (Wanted("search"))
        BenchSearch();
    if (Wanted("hook"))
        BenchHook();
    if (Wanted("startup"))
        BenchStartup();
    ZTPatternsShutdown();
    return 0;
}
