#include "ZTDelphiIDE.h"

#include "ZTAutoHider.h"
#include "ZTDeferredCall.h"
#include "ZTErrors.h"
#include "ZTFormat.h"
#include "ZTHostQuery.h"
#include "ZTIDEConfig.h"
#include "ZTIDEConstants.h"
#include "ZTIDEMenus.h"
#include "ZTIDENotifier.h"
#include "ZTOTAAPI.h"
#include "ZTStrings.h"
#include "ZTTextConv.h"
#include "ZTWinUtils.h"
#include "ZTWizardLifetime.h"

#include <algorithm>
#include <cstdint>
#include <exception>

const TChar* const ZTWizardCaption = ZT_T("TAVO Software IDE Wizard");
const TChar* const ZTToolMessagePrefix = ZT_T("TAVOSW IDE");

namespace {

const char* const SourcePath = "DelphiIDE\\ZTDelphiIDE";

// The fixed lines of this unit's assertion failures (see ZTErrors.h).
namespace ReportedLine {
constexpr int AlreadyInstalled = 282;
} // namespace ReportedLine

TDelphiIDE* InstalledIDE = nullptr;

// An error's text (UTF-8) in the build's width, for the message view.
TString FromUtf8(const std::string& Text) { return ZTFromWide(ZTUtf8ToWide(Text)); }

} // namespace

TDelphiIDE* TDelphiIDE::TheIDE() { return InstalledIDE; }

void TDelphiIDE::SetTheIDE(TDelphiIDE* IDE) { InstalledIDE = IDE; }

TDelphiIDE::TDelphiIDE(TKey Key) : TBorlandIDE(Key)
{
    ZTAssert(TheIDE() == nullptr, SourcePath, ReportedLine::AlreadyInstalled);
    ZTAssert(Config != nullptr, SourcePath, __LINE__);
    try {
        FAutoHider.reset(GetAutoHider(IDEVersion(), Config->GetBoolean(ickAutoHide)));
        CreateMenus();
    } catch (...) {
        // A failed construction runs no destructor of this class.
        FreeParts();
        throw;
    }
}

TDelphiIDE::~TDelphiIDE() { FreeParts(); }

// Every part goes, in this order, also when a host call on the way fails; such
// a failure is reported to the host (a destructor lets nothing out). The
// parts' own destructors let nothing out either.
void TDelphiIDE::FreeParts()
{
    // A reload that has not been carried out yet is dropped.
    FTerminating = true;
    FReloadConfig = FReloadTranslation = false;
    FReloadCall.reset();
    FIDENotifier.reset();
    ZTReportingStep([this] {
        if (FTAVOMenu && FIDEMenu)
            SetMenuActive(false);
    });
    // The items may outlive this object in the host: no handler of ours stays on them.
    for (TZTIntf<IZTMenuItem>& Option : FOptions) {
        ZTReportingStep([&Option] {
            if (Option) {
                const TZTNotifyEvent None{nullptr, nullptr};
                Option->SetOnClick(&None);
            }
        });
        Option.Reset();
    }
    FBookmarkMenuItem.Reset();
    FTAVOMenu.Reset();
    if (TIDEMenu* Menu = FIDEMenu) {
        FIDEMenu = nullptr;
        ZTReportingStep([Menu] { Menu->Release(); });
    }
    FAutoHider.reset();
}

bool TDelphiIDE::ConfigObserver(TZTObserverNotification Action, TZTObject* Context)
{
    const bool Result = TBorlandIDE::ConfigObserver(Action, Context);
    if (Action != sonAdd && Action != sonChange)
        return Result;
    FTAVOMenu->SetCaption(ZTToWide(Config->GetString(ickMenuCaption)).c_str());
    FAutoHider->SetEnabled(Config->GetBoolean(ickAutoHide));
    SetMenuActive(Config->GetBoolean(ickShowMenu));
    if (Config->GetBoolean(ickListenNotify)) {
        if (!FIDENotifier) {
            // The edit-module handler runs inside the listener's window
            // procedure: what it does not turn into a message of its own
            // leaves it, and the listener hands it to the host's error report
            // without acknowledging the request.
            std::unique_ptr<TIDENotifier> Notifier = CreateIDENotifier(ZTToolMessagePrefix, IDEApp()->GetHandle());
            Notifier->SetIDEVersion(IDEVersion());
            Notifier->SetOnEditModule(TIDENotiferEditModuleHandler::Bind<&TDelphiIDE::EditModule>(this));
            Notifier->SetOnReload(TIDENotifierReloadHandler::Bind<&TDelphiIDE::ReloadRequested>(this));
            Notifier->SetOnIdle(TIDENotifierIdleHandler::Bind<&TDelphiIDE::ScheduleReloads>(this));
            FIDENotifier = std::move(Notifier);
        }
    } else {
        FIDENotifier.reset();
    }
    return Result;
}

bool TDelphiIDE::TranslationObserver(TZTObserverNotification Action, TZTObject* Context)
{
    // The texts are read from the string table when they are shown.
    return TBorlandIDE::TranslationObserver(Action, Context);
}

void TDelphiIDE::RunPendingReloadsReporting() noexcept
{
    ZTReportingStep([this] { RunPendingReloads(); });
}

void TDelphiIDE::ReloadRequested(TIDENotifierCmd Cmd)
{
    if (FTerminating)
        return;
    if (Cmd == incReloadConfig)
        FReloadConfig = true;
    else if (Cmd == incReloadTranslation)
        FReloadTranslation = true;
}

void TDelphiIDE::ScheduleReloads()
{
    if (FTerminating || !IsReloadPending())
        return;
    if (!FReloadCall)
        FReloadCall =
            std::make_unique<TZTDeferredCall>(TZTMethod<void()>::Bind<&TDelphiIDE::RunPendingReloadsReporting>(this));
    FReloadCall->Schedule();
}

void TDelphiIDE::RunPendingReloads()
{
    // A reload may destroy the listener: never while it handles a request
    // (its handler may have let this call in) or requests wait their turn;
    // it asks again when done.
    if (FTerminating || (FIDENotifier && (FIDENotifier->IsHandling() || FIDENotifier->QueuedRequests() > 0)))
        return;
    const bool ReloadConfig = FReloadConfig;
    const bool ReloadTranslation = FReloadTranslation;
    FReloadConfig = FReloadTranslation = false;
    // Each reload re-applies what it read through the observers (sonChange).
    // One that fails keeps what is in use and says why in the message view.
    if (ReloadConfig && Config) {
        try {
            Config->Reload();
        } catch (const std::exception& E) {
            AddTitleMessage(
                ZT_T("The settings were not reloaded, the settings in use are kept: ") + FromUtf8(E.what()));
        }
    }
    if (ReloadTranslation && StringTable) {
        try {
            StringTable->Reload();
        } catch (const std::exception& E) {
            AddTitleMessage(ZT_T("The translation was not reloaded, the texts in use are kept: ") + FromUtf8(E.what()));
        }
    }
}

// ReceivedName is the name as the request carried it. It is used in its
// canonical full form (the form the IDE keeps for an open module): "..", "."
// and "/" resolved, trailing dots and blanks and a trailing "::$DATA" (the
// file's main stream) dropped, so that "P.dpr." and "P.dpr::$DATA" are the
// project file and the module opened is found again. The 8-bit builds work
// on that name only when the code page holds it exactly; otherwise it fails
// as a file that cannot be opened would (a near form could name another
// file). Reports show the name as received.
void TDelphiIDE::EditModule(const std::wstring& ReceivedName, int32_t LineNo, int32_t ColNo)
{
    // Everything here is local: opening a file and the message box let
    // further requests in before this one has finished.
    int Outcome = psiEditFailed;
    std::wstring Message;
    try {
        const std::wstring FullName = ZTOpenedFileName(ReceivedName);
        TString ModuleName;
        if (FullName.empty() || !ZTExactFromWide(FullName, ModuleName)) {
            // Not opened: Outcome stays psiEditFailed.
        } else if (TZTOTAAPI::IsDebuggerActive() && (IsProjectFile(ModuleName) || IsPackageFile(ModuleName))) {
            Outcome = psiDebuggerActive;
        } else if (TZTOTAAPI::ShowSourceFile(ModuleName)) {
            // A position from outside is brought into the editor's range, as
            // GoToEditPos does with a line below 1.
            const int16_t Col = static_cast<int16_t>(std::clamp<int32_t>(ColNo, 1, INT16_MAX));
            TOTAEditPos Pos{Col, LineNo};
            TZTOTAAPI::GoToEditPos(Pos, nullptr, true);
            Outcome = 0;
        }
    } catch (const std::exception& E) {
        Message = ZTUtf8ToWide(E.what()) + L" (\"" + ReceivedName + L"\")";
    }
    if (Outcome == 0)
        return;
    ForceForegroundWindow(IDEApp()->GetHandle());
    if (Message.empty())
        Message = ZTFormatStrOf<wchar_t>(ZTToWide(PluginStrings()[Outcome]), ReceivedName);
    AddToolMessage(ReceivedName, Message, ZTToolMessagePrefix, LineNo, ColNo);
    IDEApp()->MessageBox(Message.c_str(), ZTToWide(ZTWizardCaption).c_str(), MB_ICONERROR | MB_OK);
}

void TDelphiIDE::CreateMenus()
{
    TZTIntf<IZTVCLServices> Vcl = ZTGetVCLServices();
    ZTAssert(static_cast<bool>(Vcl), SourcePath, __LINE__);
    auto NewItem = [&Vcl]() {
        TZTIntf<IZTMenuItem> Item;
        ZTCheckHost(Vcl->CreateMenuItem(Item.Put()), "TMenuItem.Create");
        ZTAssert(static_cast<bool>(Item), SourcePath, __LINE__);
        return Item;
    };

    FIDEMenu = TIDEMenu::Create(this);
    FTAVOMenu = NewItem();
    FTAVOMenu->SetCaption(ZTToWide(Config->GetString(ickMenuCaption)).c_str());
    FTAVOMenu->SetName(L"XRLIDEMenu");

    // A click comes through the host's frames: the handlers report, never unwind.
    struct TOption {
        const wchar_t* Caption;
        TZTShortCut ShortCut;
        TZTNotifyProc Click;
        const TChar* Bitmap;
    };
    const TOption Options[3] = {
        {L"Pelkin's 1st thing", ZTShortCut('X', ssShift), ZTHostHandler<&TDelphiIDE::Option1Click>,
            ZT_T("XRLIDE_MENUOPTION1")},
        {L"Pelkin's 2nd thing", ZTShortCut('A', ssCtrl), ZTHostHandler<&TDelphiIDE::Option2Click>,
            ZT_T("XRLIDE_MENUOPTION2")},
        {L"Go to line 100 column 10", ZTShortCut('B', ssShift | ssCtrl),
            ZTHostHandler<&TDelphiIDE::BookmarkMenuItemClick>, nullptr},
    };
    for (int I = 0; I < 3; ++I) {
        TZTIntf<IZTMenuItem> Item = NewItem();
        Item->SetCaption(Options[I].Caption);
        Item->SetShortCut(Options[I].ShortCut);
        const TZTNotifyEvent Click{Options[I].Click, this};
        Item->SetOnClick(&Click);
        FOptions[I] = Item;
        if (Options[I].Bitmap)
            FIDEMenu->SetOptionBitmap(Item.Get(), Options[I].Bitmap);
        ZTCheckHost(FTAVOMenu->Add(Item.Get()), "TMenuItem.Add");
    }
    FBookmarkMenuItem = FOptions[2];
}

void TDelphiIDE::SetMenuActive(bool Value)
{
    if (Value && !FIsMenuActive) {
        FIDEMenu->AddMenu(FTAVOMenu.Get(), ZT_T("Window"));
        FIsMenuActive = true;
    } else if (!Value && FIsMenuActive) {
        FIDEMenu->RemoveMenu(FTAVOMenu.Get());
        FIsMenuActive = false;
    }
}

void TDelphiIDE::Option1Click(IZTComponent* Sender)
{
    const TString ClassName = Sender ? ZTFromBStr(Sender->GetClassName()) : TString();
    AddTitleMessage(ZT_T("** 1 ** ") + ClassName);
}

void TDelphiIDE::Option2Click(IZTComponent* Sender)
{
    TString Text;
    if (TZTIntf<IZTAction> Action = TZTIntf<IZTComponent>(Sender).Query<IZTAction>()) {
        Text = ZTFromBStr(Action->GetCaption()) + ZT_T(" ") + ZTIntToStr(Action->GetTag());
    } else {
        TZTIntf<IZTMenuItem> Item = ZTAs<IZTMenuItem>(Sender);
        ZTAssert(static_cast<bool>(Item), SourcePath, __LINE__);
        Text = ZTFromBStr(Item->GetCaption()) + ZT_T(" ") + ZTIntToStr(Item->GetTag());
    }
    AddTitleMessage(Text);
}

void TDelphiIDE::BookmarkMenuItemClick(IZTComponent*)
{
    TZTIntf<IOTASourceEditor> Editor = TZTOTAAPI::GetCurrentSourceEditor();
    if (!Editor || Editor->GetEditViewCount() <= 0)
        return;
    TZTIntf<IOTAEditView> View;
    if (FAILED(Editor->GetEditView(0, View.Put())) || !View)
        return;
    TOTAEditPos Pos{10, 100};
    TZTOTAAPI::GoToEditPos(Pos, nullptr, true);
    View->MoveCursorToView();
}
