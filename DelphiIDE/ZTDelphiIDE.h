// The plug-in object: applies the settings to the auto-hider, the plug-in's
// menu and the request listener, and carries out edit-module requests.
#pragma once

#include "ZTBorlandIDE.h"
#include "ZTHostPtr.h"
#include "ZTIDENotifierData.h"

#include <cstdint>
#include <memory>

class TAutoHider;
class TIDEMenu;
class TIDENotifier;
class TZTDeferredCall;

// The caption of the plug-in's error boxes and the prefix of its tool messages.
extern const TChar* const ZTWizardCaption; // "TAVO Software IDE Wizard"
extern const TChar* const ZTToolMessagePrefix; // "TAVOSW IDE"

class TDelphiIDE : public TBorlandIDE {
public:
    // Runs TBorlandIDE's set-up, obtains the auto-hider and builds the menu
    // (not yet inserted). Constructed through TZTSingleton::Acquire.
    explicit TDelphiIDE(TKey Key);

    // The installed plug-in object, or null.
    static TDelphiIDE* TheIDE();
    // Sets the installed plug-in object (the install and uninstall procedures).
    static void SetTheIDE(TDelphiIDE* IDE);

    TAutoHider* AutoHider() const { return FAutoHider.get(); }
    IZTMenuItem* TAVOMenu() const { return FTAVOMenu.Get(); }
    IZTMenuItem* BookmarkMenuItem() const { return FBookmarkMenuItem.Get(); }
    TIDENotifier* IDENotifier() const { return FIDENotifier.get(); }
    // A settings or translation reload is waiting to be carried out.
    bool IsReloadPending() const { return FReloadConfig || FReloadTranslation; }
    bool IsMenuActive() const { return FIsMenuActive; }

    bool ConfigObserver(TZTObserverNotification Action, TZTObject* Context) override;
    bool TranslationObserver(TZTObserverNotification Action, TZTObject* Context) override;

protected:
    ~TDelphiIDE() override;

private:
    void EditModule(const std::wstring& ReceivedName, int32_t LineNo, int32_t ColNo);
    // A reload request's turn: the reload is noted and carried out once the
    // listener has finished handling requests, after the request returned.
    void ReloadRequested(TIDENotifierCmd Cmd);
    void ScheduleReloads();
    // Re-reads the settings file and the translation file as noted; several
    // requests before this make one reload each.
    void RunPendingReloads();
    void CreateMenus();
    void SetMenuActive(bool Value);
    void Option1Click(IZTComponent* Sender);
    void Option2Click(IZTComponent* Sender);
    void BookmarkMenuItemClick(IZTComponent* Sender);
    // Frees what the constructor made (also after a failed construction).
    void FreeParts();

    // The deferred reload call: the reloads, their errors reported to the host.
    void RunPendingReloadsReporting() noexcept;

    std::unique_ptr<TAutoHider> FAutoHider;
    TZTIntf<IZTMenuItem> FBookmarkMenuItem;
    TIDEMenu* FIDEMenu = nullptr;
    std::unique_ptr<TIDENotifier> FIDENotifier;
    // Carries out the reloads from the message loop; it outlives every listener.
    std::unique_ptr<TZTDeferredCall> FReloadCall;
    bool FReloadConfig = false;
    bool FReloadTranslation = false;
    // The destructor runs: reloads do nothing.
    bool FTerminating = false;
    bool FIsMenuActive = false;
    TZTIntf<IZTMenuItem> FTAVOMenu;
    // The three options, so that their click handlers can be cleared at the end.
    TZTIntf<IZTMenuItem> FOptions[3];
};
