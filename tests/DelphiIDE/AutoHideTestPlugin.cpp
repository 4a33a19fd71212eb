// A plug-in library for the stand-in IDE that does nothing but auto-hide:
// its entry obtains the auto-hider, switched on; its terminate procedure
// frees it.
#include "ZTAutoHider.h"
#include "ZTHostQuery.h"

namespace {

TAutoHider* Hider = nullptr;

void __stdcall Terminate()
{
    delete Hider;
    Hider = nullptr;
}

} // namespace

extern "C" BOOL __stdcall INITWIZARD0001(
    IBorlandIDEServices* /*Services*/, TZTWizardRegisterProc /*RegisterProc*/, TZTWizardTerminateProc* Term)
{
    try {
        ZTBindHostGeneration(16);
        Hider = GetAutoHider(16, true);
        *Term = &Terminate;
        return TRUE;
    } catch (...) {
        ZTReportCurrentException();
        return FALSE;
    }
}
