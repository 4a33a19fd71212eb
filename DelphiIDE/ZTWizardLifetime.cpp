#include "ZTWizardLifetime.h"

#include "ZTBorlandIDE.h"
#include "ZTDelphiIDE.h"
#include "ZTErrors.h"
#include "ZTHostQuery.h"
#include "ZTIDEConfig.h"
#include "ZTIDEConstants.h"
#include "ZTOTAAPI.h"
#include "ZTPatterns.h"
#include "ZTStrings.h"
#include "ZTVerInfo.h"
#include "ZTWinUtils.h"

#include <utility>

TZTIDEConfig* Config = nullptr;

namespace {

// The source name that the wizard entry's reports carry; callers compare it.
const char* const WizardSource = "DelphiIDE\\ZTBorlandWizard";

// The fixed lines of this unit's assertion failures (see ZTErrors.h).
namespace ReportedLine {
constexpr int InstalledTwice = 137;
constexpr int OtherServices = 84;
constexpr int NoOTAServices = 95;
} // namespace ReportedLine

bool Started = false;

} // namespace

void ZTLibraryStartup(HINSTANCE Instance, int32_t IDEVersion)
{
    if (Started)
        return;
    ZTPatternsStartup();
    ZTWinUtilsStartup();
    ZTVerInfoStartup(Instance);
    ZTIDEConstantsStartup();
    ZTOTAAPIStartup();
    SetModuleInstance(Instance);
    TBorlandIDE::SetIDEVersion(IDEVersion);
    ZTBindHostGeneration(IDEVersion);
    Started = true;
}

void ZTLibraryShutdown()
{
    if (!Started)
        return;
    Started = false;
    ZTOTAAPIShutdown();
    ZTIDEConstantsShutdown();
    ZTStringsShutdown();
    ZTVerInfoShutdown();
    ZTWinUtilsShutdown();
    ZTPatternsShutdown();
}

bool ZTLibraryStarted() { return Started; }

void InstallDelphiIDE()
{
    // Checked before anything is made: a second installation leaves the
    // existing one (its settings, string table and plug-in object) untouched.
    ZTAssert(TDelphiIDE::TheIDE() == nullptr, "TDelphiIDE already installed", "DelphiIDE\\ZTDelphiIDE",
        ReportedLine::InstalledTwice);
    try {
        Config = new TZTIDEConfig();
        Config->SetWriteOnDestroy(true);
        auto* Strings = new TZTIDEStringTranslation();
        StringTable = Strings;
        Strings->Reload();
        TDelphiIDE::SetTheIDE(TZTSingleton::Acquire<TDelphiIDE>());
        TDelphiIDE::TheIDE()->Configure();
    } catch (...) {
        UninstallDelphiIDE();
        throw;
    }
}

void UninstallDelphiIDE()
{
    if (TDelphiIDE* IDE = TDelphiIDE::TheIDE()) {
        TDelphiIDE::SetTheIDE(nullptr);
        ZTReportingStep([IDE] { IDE->Release(); });
    }
    // Each reference is cleared before its object goes; the destructors let
    // nothing out.
    delete std::exchange(StringTable, nullptr);
    delete std::exchange(Config, nullptr);
}

void __stdcall TerminateWizard()
{
    ZTReportingStep([] { UninstallDelphiIDE(); });
}

BOOL ZTWizardEntry(IBorlandIDEServices* Services, TZTWizardRegisterProc, TZTWizardTerminateProc* Terminate)
{
    if (!Services) {
        ZTDebugOutput("INITWIZARD0001 was called without IDE services; the plug-in is not installed");
        return FALSE;
    }
    ZTAssert(ZTSameObject(Services, ZTBorlandIDEServices()), WizardSource, ReportedLine::OtherServices);
    InstallDelphiIDE();
    if (Terminate)
        *Terminate = &TerminateWizard;
    // Only the presence of the IDE's general services is required.
    TZTIntf<IOTAServices> OTAServices = ZTStrictQueryOf<IOTAServices>(Services);
    ZTAssert(static_cast<bool>(OTAServices), WizardSource, ReportedLine::NoOTAServices);
    return TRUE;
}
