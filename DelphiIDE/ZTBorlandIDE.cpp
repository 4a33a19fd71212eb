#include "ZTBorlandIDE.h"

#include "ZTErrors.h"
#include "ZTHostQuery.h"
#include "ZTIDEConfig.h"
#include "ZTOTAAPI.h"
#include "ZTStrings.h"
#include "ZTTextConv.h"
#include "ZTUtils.h"
#include "ZTWinUtils.h"
#include "ZTWizardLifetime.h"

namespace {

// Class-wide: set by the library start before the entry can run.
int32_t IDEVersionNumber = 0;

const char* const SourcePath = "DelphiIDE\\ZTBorlandIDE";

// The fixed lines of this unit's assertion failures (see ZTErrors.h).
namespace ReportedLine {
constexpr int NoIDEVersion = 235;
constexpr int NoServices = 236;
} // namespace ReportedLine

} // namespace

int32_t TBorlandIDE::GetIDEVersion() { return IDEVersionNumber; }

void TBorlandIDE::SetIDEVersion(int32_t Version) { IDEVersionNumber = Version; }

// The constructor of a singleton runs once, for its first (sole) reference.
TBorlandIDE::TBorlandIDE(TKey Key) : TZTSingleton(Key)
{
    ZTAssert(GetIDEVersion() > 0, SourcePath, ReportedLine::NoIDEVersion);
    IBorlandIDEServices* Services = ZTBorlandIDEServices();
    ZTAssert(Services != nullptr, SourcePath, ReportedLine::NoServices);
    FIDEApp = ZTGetApplication();
    // The application object gives the main window and the message boxes.
    ZTAssert(static_cast<bool>(FIDEApp), SourcePath, __LINE__);
    FIDEVersion = GetIDEVersion();
    FMainMenu = TZTOTAAPI::GetIDEMainMenu();
    FIsEmulated = IsSameText(LowerFileExt(ModuleFileName()), ZT_T(".exe"));
    if (FIsEmulated) {
        FZTMessageView.Reset();
        FZTMessageView = TZTIntf<IBorlandIDEServices>(Services).Query<IZTOTAMessageServices>();
    }
}

// Runs at the last release: the observer registrations go, string table first.
TBorlandIDE::~TBorlandIDE()
{
    if (FIsConfigured) {
        FIsConfigured = false;
        ZTReportingStep([this] {
            if (StringTable)
                StringTable->DeleteObserver(TranslationNotify());
        });
        ZTReportingStep([this] {
            if (Config)
                Config->DeleteObserver(ConfigNotify());
        });
    }
}

TZTObserverNotify TBorlandIDE::ConfigNotify() { return TZTObserverNotify::Bind<&TBorlandIDE::ConfigObserver>(this); }

TZTObserverNotify TBorlandIDE::TranslationNotify()
{
    return TZTObserverNotify::Bind<&TBorlandIDE::TranslationObserver>(this);
}

bool TBorlandIDE::ConfigObserver(TZTObserverNotification, TZTObject*) { return true; }

bool TBorlandIDE::TranslationObserver(TZTObserverNotification, TZTObject*) { return true; }

void TBorlandIDE::Configure()
{
    if (!IsSoleRef() || FIsConfigured)
        return;
    ZTAssert(Config != nullptr && StringTable != nullptr, SourcePath, __LINE__);
    // Set first: a registration stays in place even when applying the
    // settings (the observer's first call) fails, and the destructor must
    // take it back. Removing a pair that was never added does nothing.
    FIsConfigured = true;
    Config->AddObserver(ConfigNotify());
    StringTable->AddObserver(TranslationNotify());
}

void TBorlandIDE::AddTitleMessage(const TString& MessageStr)
{
    if (FZTMessageView)
        FZTMessageView->AddTitleMessage(ZTToWide(MessageStr).c_str());
    else
        TZTOTAAPI::AddTitleMessage(MessageStr);
}

void TBorlandIDE::AddToolMessage(const std::wstring& FileName, const std::wstring& MessageStr, const TString& PrefixStr,
    int32_t LineNumber, int32_t ColumnNumber)
{
    if (FZTMessageView)
        FZTMessageView->AddToolMessage(
            FileName.c_str(), MessageStr.c_str(), ZTToWide(PrefixStr).c_str(), LineNumber, ColumnNumber);
    else
        TZTOTAAPI::AddToolMessage(FileName, MessageStr, PrefixStr, LineNumber, ColumnNumber);
}
