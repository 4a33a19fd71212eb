// The IDE-facing state of the plug-in: the IDE's application object, its
// main menu, the route to its message view and the IDE version number.
#pragma once

#include "ZTHostPtr.h"
#include "ZTPatterns.h"
#include "ZTTypes.h"

#include <cstdint>

class TBorlandIDE : public TZTSingleton {
public:
    explicit TBorlandIDE(TKey Key);

    // The IDE version number of this build, set once by the library start.
    static int32_t GetIDEVersion();
    static void SetIDEVersion(int32_t Version);

    IZTApplication* IDEApp() const { return FIDEApp.Get(); }
    int32_t IDEVersion() const { return FIDEVersion; }
    IZTMainMenu* MainMenu() const { return FMainMenu.Get(); }
    // Running inside an executable that stands in for the IDE.
    bool IsEmulated() const { return FIsEmulated; }
    bool IsConfigured() const { return FIsConfigured; }

    virtual bool ConfigObserver(TZTObserverNotification Action, TZTObject* Context);
    virtual bool TranslationObserver(TZTObserverNotification Action, TZTObject* Context);
    // Registers the object as observer of Config and of StringTable; each
    // registration applies the settings at once.
    virtual void Configure();

    // A title line in the IDE's message view (or the emulating host's).
    void AddTitleMessage(const TString& MessageStr);
    // A tool message for a file position, routed the same way. File name and
    // text in UTF-16, so that a name the 8-bit text cannot hold is shown as
    // received.
    void AddToolMessage(const std::wstring& FileName, const std::wstring& MessageStr, const TString& PrefixStr,
        int32_t LineNumber, int32_t ColumnNumber);

protected:
    ~TBorlandIDE() override;

private:
    TZTObserverNotify ConfigNotify();
    TZTObserverNotify TranslationNotify();

    bool FIsConfigured = false;
    bool FIsEmulated = false;
    TZTIntf<IZTApplication> FIDEApp;
    int32_t FIDEVersion = 0;
    TZTIntf<IZTMainMenu> FMainMenu;
    TZTIntf<IZTOTAMessageServices> FZTMessageView;
};
