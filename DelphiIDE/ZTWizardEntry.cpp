// The wizard entry of the plug-in library.
//
// The library start runs at the first call of INITWIZARD0001, before anything
// else the entry does: process attach runs under the system's loader lock,
// and reading the module's version information maps the module file as a
// library, which must not happen there. Nothing of the library can be reached
// before the entry (it is the only export), so the start's order, and the IDE
// version number being in effect before any of the plug-in's work, hold as
// they would at process attach. Process detach runs the shutdown; it only
// frees memory.
#include "ZTWizardLifetime.h"

#include "ZTBuildInfo.h"
#include "ZTHostFirewall.h"
#include "ZTWinUtils.h"

#include <exception>
#include <string>

#include <windows.h>

namespace {

HINSTANCE ThisInstance = nullptr;

} // namespace

extern "C" BOOL __stdcall INITWIZARD0001(
    IBorlandIDEServices* Services, TZTWizardRegisterProc RegisterProc, TZTWizardTerminateProc* Terminate)
{
    // The module that called the entry: the loader inside a real IDE.
    HMODULE Caller = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        static_cast<LPCWSTR>(__builtin_return_address(0)), &Caller);
    ZTUseServicesOfLoader(Caller);
    // Nothing may unwind into the IDE: errors go to its error report.
    return ZTReportingCall<BOOL>(FALSE, [&] {
        ZTLibraryStartup(ThisInstance, ZTBuildIDEVersion);
        return ZTWizardEntry(Services, RegisterProc, Terminate);
    });
}

extern "C" BOOL WINAPI DllMain(HINSTANCE Instance, DWORD Reason, LPVOID)
{
    switch (Reason) {
    case DLL_PROCESS_ATTACH:
        ThisInstance = Instance;
        ::DisableThreadLibraryCalls(Instance);
        break;
    case DLL_PROCESS_DETACH:
        // Nothing can be reported to the IDE any more.
        try {
            ZTLibraryShutdown();
        } catch (const std::exception& E) {
            ZTDebugOutput(std::string("library shutdown failed: ") + E.what());
        } catch (...) {
            ZTDebugOutput("library shutdown failed");
        }
        break;
    default:
        break;
    }
    return TRUE;
}
