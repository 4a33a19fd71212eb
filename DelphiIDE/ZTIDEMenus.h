// Inserts a top-level menu into the IDE's main menu, takes it out again and
// gives menu options images from the plug-in's own bitmap resources.
#pragma once

#include "ZTHostIntf.h"
#include "ZTPatterns.h"
#include "ZTTypes.h"

#include <cstdint>

class TBorlandIDE;

class TIDEMenu : public TZTSingleton {
public:
    TIDEMenu(TKey Key, TBorlandIDE* BorlandIDE);

    // The instance with one more reference; BorlandIDE is stored on every call.
    static TIDEMenu* Create(TBorlandIDE* BorlandIDE);

    TBorlandIDE* BorlandIDE() const { return FBorlandIDE; }

    // Inserts Menu immediately before the top-level item captioned BeforeMenu
    // (else "Help"). Menu itself and every top-level item that carries Menu's
    // component name (a menu left behind by an earlier load) are detached
    // first; items of the IDE stay, whatever their caption. Returns the
    // position, or 0 when neither item exists (nothing is inserted then).
    int32_t AddMenu(IZTMenuItem* Menu, const TString& BeforeMenu);
    // Takes Menu itself out of the main menu when it is a top-level item there.
    void RemoveMenu(IZTMenuItem* Menu);
    // Gives Option the image of the bitmap resource BitmapName of this
    // module; every failure leaves Option without an image, unreported.
    void SetOptionBitmap(IZTMenuItem* Option, const TString& BitmapName);

protected:
    ~TIDEMenu() override;
    void ReleasingShared() override;

private:
    TBorlandIDE* FBorlandIDE = nullptr;
};
