#include "ZTIDEMenus.h"

#include "ZTBorlandIDE.h"
#include "ZTErrors.h"
#include "ZTHostQuery.h"
#include "ZTTextConv.h"

#include <exception>

namespace {

// The top-level items of the main menu (TMainMenu.Items).
TZTIntf<IZTMenuItem> TopLevelItems(IZTMainMenu* MainMenu)
{
    TZTIntf<IZTMenuItem> Items;
    ZTCheckHost(MainMenu->GetItems(Items.Put()), "TMainMenu.Items");
    ZTAssert(static_cast<bool>(Items), "DelphiIDE\\ZTIDEMenus", __LINE__);
    return Items;
}

// The top-level item captioned Caption ('&' marks disregarded), or empty.
TZTIntf<IZTMenuItem> FindTopLevel(IZTMenuItem* Items, const std::wstring& Caption)
{
    TZTIntf<IZTMenuItem> Found;
    ZTCheckHost(Items->Find(Caption.c_str(), Found.Put()), "TMenuItem.Find");
    return Found;
}

} // namespace

HINSTANCE ZTThisModuleInstance()
{
    HMODULE Module = nullptr;
    if (!::GetModuleHandleEx(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            reinterpret_cast<const TChar*>(&ZTThisModuleInstance), &Module))
        return nullptr;
    return Module;
}

TIDEMenu::TIDEMenu(TKey Key, TBorlandIDE* BorlandIDE) : TZTSingleton(Key), FBorlandIDE(BorlandIDE) {}

TIDEMenu* TIDEMenu::Create(TBorlandIDE* BorlandIDE)
{
    TIDEMenu* Menu = TZTSingleton::Acquire<TIDEMenu>(BorlandIDE);
    Menu->FBorlandIDE = BorlandIDE;
    return Menu;
}

TIDEMenu::~TIDEMenu() { FBorlandIDE = nullptr; }

void TIDEMenu::ReleasingShared() { FBorlandIDE = nullptr; }

int32_t TIDEMenu::AddMenu(IZTMenuItem* Menu, const TString& BeforeMenu)
{
    IZTMainMenu* MainMenu = FBorlandIDE ? FBorlandIDE->MainMenu() : nullptr;
    ZTAssert(MainMenu != nullptr, "MainMenu component not found", "DelphiIDE\\ZTIDEMenus", 75);
    ZTAssert(Menu != nullptr, "DelphiIDE\\ZTIDEMenus", __LINE__);
    TZTIntf<IZTMenuItem> Items = TopLevelItems(MainMenu);

    // A menu left behind under the same caption is replaced, not doubled.
    if (TZTIntf<IZTMenuItem> Existing = FindTopLevel(Items.Get(), ZTTakeBStr(Menu->GetCaption())))
        ZTCheckHost(Items->Remove(Existing.Get()), "TMenuItem.Remove");

    TZTIntf<IZTMenuItem> Before = FindTopLevel(Items.Get(), ZTToWide(BeforeMenu));
    if (!Before)
        Before = FindTopLevel(Items.Get(), L"Help");
    if (!Before)
        return 0;
    const int32_t Position = Before->GetMenuIndex();
    ZTCheckHost(Items->Insert(Position, Menu), "TMenuItem.Insert");
    return Position;
}

void TIDEMenu::RemoveMenu(IZTMenuItem* Menu)
{
    IZTMainMenu* MainMenu = FBorlandIDE ? FBorlandIDE->MainMenu() : nullptr;
    if (!MainMenu || !Menu)
        return;
    TZTIntf<IZTMenuItem> Items = TopLevelItems(MainMenu);
    if (FindTopLevel(Items.Get(), ZTTakeBStr(Menu->GetCaption())))
        ZTCheckHost(Items->Remove(Menu), "TMenuItem.Remove");
}

void TIDEMenu::SetOptionBitmap(IZTMenuItem* Option, const TString& BitmapName)
{
    try {
        TZTIntf<IZTVCLServices> Vcl = ZTGetVCLServices();
        TZTIntf<IZTBitmap> Bitmap;
        if (!Option || !Vcl || Vcl->CreateBitmap(Bitmap.Put()) != S_OK || !Bitmap)
            return;
        ZTCheckHost(Bitmap->LoadFromResourceName(ZTThisModuleInstance(), ZTToWide(BitmapName).c_str()),
            "TBitmap.LoadFromResourceName");
        IZTMainMenu* MainMenu = FBorlandIDE ? FBorlandIDE->MainMenu() : nullptr;
        TZTIntf<IZTImageList> Images;
        if (MainMenu && MainMenu->GetImages(Images.Put()) == S_OK && Images) {
            const BOOL WasMasked = Images->GetMasked();
            Images->SetMasked(TRUE);
            int32_t Index = -1;
            const HRESULT Added = Images->AddMasked(Bitmap.Get(), RGB(255, 255, 255), &Index);
            Images->SetMasked(WasMasked);
            ZTCheckHost(Added, "TCustomImageList.AddMasked");
            Option->SetImageIndex(Index);
        }
    } catch (const std::exception&) {
        // A missing resource or image list leaves the option without an image.
    }
}
