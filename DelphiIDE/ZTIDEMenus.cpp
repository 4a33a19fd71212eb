#include "ZTIDEMenus.h"

#include "ZTBorlandIDE.h"
#include "ZTErrors.h"
#include "ZTHostQuery.h"
#include "ZTTextConv.h"
#include "ZTWinUtils.h"

#include <exception>

namespace {

// The fixed lines of this unit's assertion failures (see ZTErrors.h).
namespace ReportedLine {
constexpr int NoMainMenu = 75;
} // namespace ReportedLine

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

// Whether Item is Menu itself or a menu left behind by an earlier load of
// the plug-in: an item that carries Menu's component name. The caption does
// not count, so an IDE menu of the same caption is never taken.
bool IsOwnMenu(IZTMenuItem* Item, IZTMenuItem* Menu, const std::wstring& MenuName)
{
    return ZTSameObject(Item, Menu) || (!MenuName.empty() && ZTTakeBStr(Item->GetName()) == MenuName);
}

// The top-level item at Index.
TZTIntf<IZTMenuItem> TopLevelItem(IZTMenuItem* Items, int32_t Index)
{
    TZTIntf<IZTMenuItem> Item;
    ZTCheckHost(Items->GetItem(Index, Item.Put()), "TMenuItem.Items");
    ZTAssert(static_cast<bool>(Item), "DelphiIDE\\ZTIDEMenus", __LINE__);
    return Item;
}

} // namespace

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
    ZTAssert(MainMenu != nullptr, "MainMenu component not found", "DelphiIDE\\ZTIDEMenus", ReportedLine::NoMainMenu);
    ZTAssert(Menu != nullptr, "DelphiIDE\\ZTIDEMenus", __LINE__);
    TZTIntf<IZTMenuItem> Items = TopLevelItems(MainMenu);

    // A menu of the plug-in's own left behind is replaced, not doubled (Menu
    // itself, already inserted, moves).
    const std::wstring MenuName = ZTTakeBStr(Menu->GetName());
    for (int32_t Index = Items->GetCount() - 1; Index >= 0; --Index)
        if (TZTIntf<IZTMenuItem> Item = TopLevelItem(Items.Get(), Index); IsOwnMenu(Item.Get(), Menu, MenuName))
            ZTCheckHost(Items->Remove(Item.Get()), "TMenuItem.Remove");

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
    // Menu itself, found by identity: an IDE menu of the same caption stays.
    TZTIntf<IZTMenuItem> Items = TopLevelItems(MainMenu);
    for (int32_t Index = Items->GetCount() - 1; Index >= 0; --Index)
        if (ZTSameObject(TopLevelItem(Items.Get(), Index).Get(), Menu)) {
            ZTCheckHost(Items->Remove(Menu), "TMenuItem.Remove");
            return;
        }
}

void TIDEMenu::SetOptionBitmap(IZTMenuItem* Option, const TString& BitmapName)
{
    try {
        TZTIntf<IZTVCLServices> Vcl = ZTGetVCLServices();
        TZTIntf<IZTBitmap> Bitmap;
        if (!Option || !Vcl || Vcl->CreateBitmap(Bitmap.Put()) != S_OK || !Bitmap)
            return;
        ZTCheckHost(
            Bitmap->LoadFromResourceName(ZTThisModule(), ZTToWide(BitmapName).c_str()), "TBitmap.LoadFromResourceName");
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
