#include "ZTStandInState.h"

using namespace ZTStandIn;

namespace ZTStandIn {

// The real menu bar shows the main menu's tree only: a change to an item
// outside it (one being built, or taken out) waits until the item goes in.
void TMenuItemObj::Changed()
{
    if (!GState || GState->Destroying || !GState->MainMenu)
        return;
    const TMenuItemObj* Root = AsItem(GState->MainMenu->FItems.Get());
    const TMenuItemObj* Item = this;
    while (Item && Item != Root)
        Item = Item->FParent;
    if (Item)
        GState->RebuildMenu();
}

HRESULT __stdcall TMenuItemObj::Insert(int32_t Index, IZTMenuItem* Item)
{
    if (!Item)
        return E_POINTER;
    if (Index < 0 || static_cast<size_t>(Index) > FItems.size())
        return ZT_E_INDEX;
    TMenuItemObj* Obj = TLive<TMenuItemObj>::Find(Item);
    if (!Obj)
        return E_INVALIDARG; // not an item of this host
    if (Obj->FParent || Obj == this)
        return ZT_E_MENU_INSERTED_TWICE;
    FItems.insert(FItems.begin() + Index, TZTIntf<IZTMenuItem>(Item));
    Obj->FParent = this;
    Changed();
    return S_OK;
}

HRESULT __stdcall TMenuItemObj::Remove(IZTMenuItem* Item)
{
    for (auto It = FItems.begin(); It != FItems.end(); ++It)
        if (It->Get() == Item) {
            TZTIntf<IZTMenuItem> Keep = *It;
            AsItem(Item)->FParent = nullptr;
            FItems.erase(It);
            Changed();
            return S_OK;
        }
    return ZT_E_MENU_NOT_CHILD;
}

} // namespace ZTStandIn

TFormObj* TZTStandInHost::TState::MakeForm(const wchar_t* Name, const wchar_t* ClassName, const wchar_t* Title, int L,
    int T, int W, int H, TFormWindow When, HMENU Menu)
{
    auto* F = new TFormObj();
    F->FName = Name;
    F->FClassName = ClassName;
    F->FMakeWindow = [F, Title = std::wstring(Title), L, T, W, H, Menu] {
        HINSTANCE Inst = ::GetModuleHandleW(nullptr);
        WNDCLASSEXW WC{};
        WC.cbSize = sizeof WC;
        if (!::GetClassInfoExW(Inst, F->FClassName.c_str(), &WC)) {
            WC = WNDCLASSEXW{};
            WC.cbSize = sizeof WC;
            WC.lpfnWndProc = FormWndProc;
            WC.hInstance = Inst;
            WC.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
            WC.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
            WC.lpszClassName = F->FClassName.c_str();
            ::RegisterClassExW(&WC);
        }
        const HWND Window = ::CreateWindowExW(0, F->FClassName.c_str(), Title.c_str(),
            WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, L, T, W, H, nullptr, Menu, Inst, nullptr);
        ::SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(F));
        return Window;
    };
    if (When == TFormWindow::Now)
        F->Handle();
    return F;
}

void TZTStandInHost::TState::BuildSubMenu(HMENU Menu, TMenuItemObj* Item, UINT& NextId)
{
    for (auto& C : Item->FItems) {
        TMenuItemObj* Child = AsItem(C.Get());
        if (!Child->FItems.empty()) {
            HMENU Sub = ::CreatePopupMenu();
            BuildSubMenu(Sub, Child, NextId);
            ::AppendMenuW(Menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(Sub), Child->FCaption.c_str());
        } else {
            UINT Id = NextId++;
            MenuCommands[Id] = Child;
            ::AppendMenuW(Menu, Child->FCaption == L"-" ? MF_SEPARATOR : MF_STRING, Id, Child->FCaption.c_str());
        }
    }
}

// Rebuilds the main window's real menu bar from the menu items.
HMENU TZTStandInHost::TState::BuildMenuBar()
{
    HMENU Bar = ::CreateMenu();
    MenuCommands.clear();
    UINT NextId = 100;
    BuildSubMenu(Bar, AsItem(MainMenu->FItems.Get()), NextId);
    return Bar;
}

void TZTStandInHost::TState::RebuildMenu()
{
    if (!MainMenu || !AppBuilder || !AppBuilder->Handle())
        return;
    HMENU Bar = BuildMenuBar();
    ::SetMenu(AppBuilder->Handle(), Bar);
    if (MenuBar)
        ::DestroyMenu(MenuBar);
    MenuBar = Bar;
}

TMenuItemObj* TZTStandInHost::TState::FindPath(const std::wstring& Path) const
{
    TMenuItemObj* Item = AsItem(MainMenu->FItems.Get());
    size_t Start = 0;
    while (Item) {
        size_t Bar = Path.find(L'|', Start);
        std::wstring Part = Path.substr(Start, Bar == std::wstring::npos ? std::wstring::npos : Bar - Start);
        TZTIntf<IZTMenuItem> Found;
        Item->Find(Part.c_str(), Found.Put());
        Item = AsItem(Found.Get());
        if (Bar == std::wstring::npos)
            return Item;
        Start = Bar + 1;
    }
    return nullptr;
}
