// The stand-in IDE's components: windowed controls and forms over real
// windows, menu items, the main menu, the image list, bitmaps and actions.
#pragma once

#include "ZTStandInObjects.h"

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace ZTStandIn {

// A component: its name, class name and the components it owns.
template <typename I>
class TComponentBase : public I {
public:
    virtual ~TComponentBase() = default;
    BSTR __stdcall GetName() override { return ZTAllocBStr(FName); }
    void __stdcall SetName(const wchar_t* Name) override { FName = Str(Name); }
    BSTR __stdcall GetClassName() override { return ZTAllocBStr(FClassName); }
    HRESULT __stdcall FindComponent(const wchar_t* Name, IZTComponent** Result) override
    {
        std::wstring N = Str(Name);
        for (auto& C : FOwned)
            if (!N.empty() && SameText(ZTTakeBStr(C->GetName()), N))
                return GiveOut<IZTComponent>(C.Get(), Result);
        return GiveOut<IZTComponent>(nullptr, Result);
    }
    int32_t __stdcall GetComponentCount() override { return static_cast<int32_t>(FOwned.size()); }
    HRESULT __stdcall GetComponent(int32_t Index, IZTComponent** Result) override
    {
        if (Index < 0 || static_cast<size_t>(Index) >= FOwned.size())
            return Result ? (*Result = nullptr, ZT_E_INDEX) : E_POINTER;
        return GiveOut<IZTComponent>(FOwned[static_cast<size_t>(Index)].Get(), Result);
    }
    void Own(IZTComponent* C) { FOwned.emplace_back(C); }
    void Disown(IZTComponent* C)
    {
        FOwned.erase(std::remove_if(FOwned.begin(), FOwned.end(), [C](auto& P) { return P.Get() == C; }), FOwned.end());
    }

    std::wstring FName;
    std::wstring FClassName;
    std::vector<TZTIntf<IZTComponent>> FOwned;
};

class TWinControlObj;

// A windowed control or form over a real window.
template <typename I>
class TWinBase : public TComponentBase<I> {
public:
    HWND FHandle = nullptr;
    // Makes the window of one that comes into being at its first use (a
    // window costs the system a good deal to make, and a session may never
    // use it); the object behaves the same either way.
    std::function<HWND()> FMakeWindow;
    IZTWinControl* FParentCtl = nullptr; // not owned
    std::vector<TZTIntf<IZTControl>> FControls;

    // The window, made now if it is made on first use.
    HWND Handle()
    {
        if (!FHandle && FMakeWindow)
            FHandle = std::exchange(FMakeWindow, nullptr)();
        return FHandle;
    }

    void __stdcall GetBoundsRect(RECT* Bounds) override
    {
        if (!Bounds)
            return;
        *Bounds = RECT{0, 0, 0, 0};
        const HWND Window = Handle();
        if (!Window)
            return;
        ::GetWindowRect(Window, Bounds);
        if (HWND P = ::GetParent(Window); P && (::GetWindowLongW(Window, GWL_STYLE) & WS_CHILD))
            ::MapWindowPoints(nullptr, P, reinterpret_cast<POINT*>(Bounds), 2);
    }
    void __stdcall SetBoundsRect(const RECT* Bounds) override
    {
        if (Bounds && Handle())
            ::SetWindowPos(Handle(), nullptr, Bounds->left, Bounds->top, Bounds->right - Bounds->left,
                Bounds->bottom - Bounds->top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RECT R()
    {
        RECT B;
        GetBoundsRect(&B);
        return B;
    }
    void Place(int L, int T, int W, int H)
    {
        RECT B{L, T, L + W, T + H};
        SetBoundsRect(&B);
    }
    int32_t __stdcall GetLeft() override { return R().left; }
    void __stdcall SetLeft(int32_t V) override
    {
        RECT B = R();
        Place(V, B.top, B.right - B.left, B.bottom - B.top);
    }
    int32_t __stdcall GetTop() override { return R().top; }
    void __stdcall SetTop(int32_t V) override
    {
        RECT B = R();
        Place(B.left, V, B.right - B.left, B.bottom - B.top);
    }
    int32_t __stdcall GetWidth() override
    {
        RECT B = R();
        return B.right - B.left;
    }
    void __stdcall SetWidth(int32_t V) override
    {
        RECT B = R();
        Place(B.left, B.top, V, B.bottom - B.top);
    }
    int32_t __stdcall GetHeight() override
    {
        RECT B = R();
        return B.bottom - B.top;
    }
    void __stdcall SetHeight(int32_t V) override
    {
        RECT B = R();
        Place(B.left, B.top, B.right - B.left, V);
    }
    HRESULT __stdcall GetParent(IZTWinControl** Result) override { return GiveOut(FParentCtl, Result); }
    BOOL __stdcall GetVisible() override { return Handle() && (::GetWindowLongW(Handle(), GWL_STYLE) & WS_VISIBLE); }
    HWND __stdcall GetHandle() override { return Handle(); }
    int32_t __stdcall GetControlCount() override { return static_cast<int32_t>(FControls.size()); }
    HRESULT __stdcall GetControl(int32_t Index, IZTControl** Result) override
    {
        if (Index < 0 || static_cast<size_t>(Index) >= FControls.size())
            return Result ? (*Result = nullptr, ZT_E_INDEX) : E_POINTER;
        return GiveOut<IZTControl>(FControls[static_cast<size_t>(Index)].Get(), Result);
    }
};

class TWinControlObj
    : public TStandInObject<TWinBase<IZTWinControl>, TZTInterfaces<IZTWinControl, IZTComponent, IZTControl>> {
public:
    ~TWinControlObj() override
    {
        if (FHandle && ::IsWindow(FHandle))
            ::DestroyWindow(FHandle);
    }
};

class TFormObj
    : public TStandInObject<TWinBase<IZTForm>, TZTInterfaces<IZTForm, IZTComponent, IZTControl, IZTWinControl>> {
public:
    TZTWindowState FState = wsNormal;
    TZTNotifyEvent FOnShow{nullptr, nullptr};
    TZTNotifyEvent FOnDestroy{nullptr, nullptr};
    bool FDestroyed = false;
    int FShowCount = 0; // show notifications so far

    void NotifyShown()
    {
        if (FDestroyed)
            return;
        ++FShowCount;
        Emit("form show " + ZTStandInUtf8(FName));
        TZTIntf<IZTForm> Keep(this);
        ZTCallNotify(FOnShow, static_cast<IZTForm*>(this));
    }

    TZTWindowState __stdcall GetWindowState() override
    {
        if (const HWND Window = Handle(); Window && ::IsWindowVisible(Window))
            return ::IsIconic(Window) ? wsMinimized : ::IsZoomed(Window) ? wsMaximized : wsNormal;
        return FState;
    }
    void __stdcall SetWindowState(TZTWindowState Value) override
    {
        FState = Value;
        if (const HWND Window = Handle(); Window && ::IsWindowVisible(Window))
            ::ShowWindow(Window, Value == wsMinimized ? SW_MINIMIZE : Value == wsMaximized ? SW_MAXIMIZE : SW_RESTORE);
        Emit("form state " + ZTStandInUtf8(FName) + " " +
            (Value == wsMinimized          ? "minimized"
                    : Value == wsMaximized ? "maximized"
                                           : "normal"));
    }
    BOOL __stdcall GetActive() override { return Handle() && ::GetActiveWindow() == Handle(); }
    void __stdcall BringToFront() override
    {
        if (Handle())
            ::SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        Emit("form front " + ZTStandInUtf8(FName));
    }
    void __stdcall GetOnShow(TZTNotifyEvent* H) override
    {
        if (H)
            *H = FOnShow;
    }
    void __stdcall SetOnShow(const TZTNotifyEvent* H) override { FOnShow = H ? *H : TZTNotifyEvent{nullptr, nullptr}; }
    void __stdcall GetOnDestroy(TZTNotifyEvent* H) override
    {
        if (H)
            *H = FOnDestroy;
    }
    void __stdcall SetOnDestroy(const TZTNotifyEvent* H) override
    {
        FOnDestroy = H ? *H : TZTNotifyEvent{nullptr, nullptr};
    }
    HMONITOR __stdcall GetMonitor() override
    {
        return Handle() ? ::MonitorFromWindow(Handle(), MONITOR_DEFAULTTONEAREST)
                        : ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    }

    // Fires the destroy notification, then destroys the window.
    void Destroy()
    {
        if (FDestroyed)
            return;
        FDestroyed = true;
        FMakeWindow = nullptr; // a window never made is not made now
        Emit("form destroy " + ZTStandInUtf8(FName));
        AddRef();
        ZTCallNotify(FOnDestroy, static_cast<IZTForm*>(this));
        if (FHandle && ::IsWindow(FHandle))
            ::DestroyWindow(FHandle);
        FHandle = nullptr;
        Release();
    }
    ~TFormObj() override
    {
        if (FHandle && ::IsWindow(FHandle))
            ::DestroyWindow(FHandle);
    }
};

// ---------------------------------------------------------------------------
// Menus, image list, bitmaps, actions

class TMenuItemObj : public TStandInObject<TComponentBase<IZTMenuItem>, TZTInterfaces<IZTMenuItem, IZTComponent>>,
                     public TLive<TMenuItemObj> {
public:
    TMenuItemObj() { FClassName = L"TMenuItem"; }
    ~TMenuItemObj() override
    {
        for (auto& C : FItems)
            static_cast<TMenuItemObj*>(C.Get())->FParent = nullptr;
    }

    std::wstring FCaption;
    TZTShortCut FShortCut = 0;
    int32_t FTag = 0;
    int32_t FImageIndex = -1;
    TZTNotifyEvent FOnClick{nullptr, nullptr};
    TMenuItemObj* FParent = nullptr; // not owned: the parent holds a reference to us
    std::vector<TZTIntf<IZTMenuItem>> FItems;
    bool FHostItem = false; // one of the IDE's own menus

    void Changed();

    BSTR __stdcall GetCaption() override { return ZTAllocBStr(FCaption); }
    void __stdcall SetCaption(const wchar_t* C) override
    {
        FCaption = Str(C);
        Changed();
    }
    TZTShortCut __stdcall GetShortCut() override { return FShortCut; }
    void __stdcall SetShortCut(TZTShortCut V) override
    {
        FShortCut = V;
        Changed();
    }
    int32_t __stdcall GetTag() override { return FTag; }
    void __stdcall SetTag(int32_t V) override { FTag = V; }
    int32_t __stdcall GetImageIndex() override { return FImageIndex; }
    void __stdcall SetImageIndex(int32_t V) override { FImageIndex = V; }
    void __stdcall GetOnClick(TZTNotifyEvent* H) override
    {
        if (H)
            *H = FOnClick;
    }
    void __stdcall SetOnClick(const TZTNotifyEvent* H) override
    {
        FOnClick = H ? *H : TZTNotifyEvent{nullptr, nullptr};
    }
    int32_t __stdcall GetCount() override { return static_cast<int32_t>(FItems.size()); }
    HRESULT __stdcall GetItem(int32_t Index, IZTMenuItem** Result) override
    {
        if (Index < 0 || static_cast<size_t>(Index) >= FItems.size())
            return Result ? (*Result = nullptr, ZT_E_INDEX) : E_POINTER;
        return GiveOut<IZTMenuItem>(FItems[static_cast<size_t>(Index)].Get(), Result);
    }
    HRESULT __stdcall Add(IZTMenuItem* Item) override { return Insert(static_cast<int32_t>(FItems.size()), Item); }
    HRESULT __stdcall Insert(int32_t Index, IZTMenuItem* Item) override;
    HRESULT __stdcall Remove(IZTMenuItem* Item) override;
    HRESULT __stdcall Find(const wchar_t* Caption, IZTMenuItem** Result) override
    {
        std::wstring C = Lower(StripHotkey(Str(Caption)));
        for (auto& I : FItems)
            if (Lower(StripHotkey(static_cast<TMenuItemObj*>(I.Get())->FCaption)) == C)
                return GiveOut<IZTMenuItem>(I.Get(), Result);
        return GiveOut<IZTMenuItem>(nullptr, Result);
    }
    int32_t __stdcall GetMenuIndex() override
    {
        if (!FParent)
            return -1;
        for (size_t I = 0; I < FParent->FItems.size(); ++I)
            if (FParent->FItems[I].Get() == this)
                return static_cast<int32_t>(I);
        return -1;
    }
    HRESULT __stdcall GetParent(IZTMenuItem** Result) override { return GiveOut<IZTMenuItem>(FParent, Result); }
    void __stdcall Click() override
    {
        AddRef();
        ZTCallNotify(FOnClick, static_cast<IZTMenuItem*>(this));
        Release();
    }

    std::wstring Path() const
    {
        std::wstring P = FCaption;
        for (TMenuItemObj* I = FParent; I && I->FParent; I = I->FParent)
            P = I->FCaption + L"|" + P;
        return P;
    }
};

inline TMenuItemObj* AsItem(IZTMenuItem* I) { return static_cast<TMenuItemObj*>(I); }

class TBitmapObj : public TStandInObject<IZTBitmap, TZTInterfaces<IZTBitmap>>, public TLive<TBitmapObj> {
public:
    virtual ~TBitmapObj()
    {
        if (FBitmap)
            ::DeleteObject(FBitmap);
    }
    HBITMAP FBitmap = nullptr;
    HRESULT __stdcall LoadFromResourceName(HINSTANCE Instance, const wchar_t* Name) override
    {
        HBITMAP B = Name ? static_cast<HBITMAP>(::LoadImageW(Instance, Name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))
                         : nullptr;
        if (!B)
            return ZT_E_RESOURCE_NOT_FOUND;
        if (FBitmap)
            ::DeleteObject(FBitmap);
        FBitmap = B;
        return S_OK;
    }
    BITMAP Info()
    {
        BITMAP BM{};
        if (FBitmap)
            ::GetObjectW(FBitmap, sizeof BM, &BM);
        return BM;
    }
    int32_t __stdcall GetWidth() override { return Info().bmWidth; }
    int32_t __stdcall GetHeight() override { return Info().bmHeight; }
};

class TImageListObj : public TStandInObject<TComponentBase<IZTImageList>, TZTInterfaces<IZTImageList, IZTComponent>> {
public:
    TImageListObj()
    {
        FClassName = L"TImageList";
        FName = L"ImageList1";
        FList = ::ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 4, 4);
    }
    ~TImageListObj() override
    {
        if (FList)
            ::ImageList_Destroy(FList);
    }
    HIMAGELIST FList = nullptr;
    BOOL FMasked = FALSE;
    BOOL __stdcall GetMasked() override { return FMasked; }
    void __stdcall SetMasked(BOOL V) override { FMasked = V; }
    HRESULT __stdcall AddMasked(IZTBitmap* Bitmap, COLORREF Transparent, int32_t* Index) override
    {
        if (Index)
            *Index = -1;
        if (!Bitmap || !FList)
            return ZT_E_INVALID_IMAGE;
        TBitmapObj* Obj = TLive<TBitmapObj>::Find(Bitmap);
        if (!Obj || !Obj->FBitmap || Obj->GetWidth() != 16 || Obj->GetHeight() != 16)
            return ZT_E_INVALID_IMAGE;
        int I = ::ImageList_AddMasked(FList, Obj->FBitmap, Transparent);
        if (I < 0)
            return ZT_E_INVALID_IMAGE;
        if (Index)
            *Index = I;
        Emit("imagelist add index=" + Num(I) + " masked=" + Num(FMasked ? 1 : 0));
        return S_OK;
    }
    int32_t __stdcall GetCount() override { return FList ? ::ImageList_GetImageCount(FList) : 0; }
};

class TActionObj : public TStandInObject<TComponentBase<IZTAction>, TZTInterfaces<IZTAction, IZTComponent>> {
public:
    TActionObj() { FClassName = L"TAction"; }
    std::wstring FCaption;
    int32_t FTag = 0;
    BSTR __stdcall GetCaption() override { return ZTAllocBStr(FCaption); }
    void __stdcall SetCaption(const wchar_t* C) override { FCaption = Str(C); }
    int32_t __stdcall GetTag() override { return FTag; }
    void __stdcall SetTag(int32_t V) override { FTag = V; }
};

class TMainMenuObj : public TStandInObject<TComponentBase<IZTMainMenu>, TZTInterfaces<IZTMainMenu, IZTComponent>> {
public:
    TMainMenuObj()
    {
        FClassName = L"TMainMenu";
        FName = L"MainMenu1";
        FItems = TZTIntf<IZTMenuItem>::Adopt(new TMenuItemObj());
        FImages = TZTIntf<IZTImageList>::Adopt(new TImageListObj());
    }
    TZTIntf<IZTMenuItem> FItems;
    TZTIntf<IZTImageList> FImages;
    HRESULT __stdcall GetItems(IZTMenuItem** Result) override { return GiveOut(FItems.Get(), Result); }
    HRESULT __stdcall GetImages(IZTImageList** Result) override { return GiveOut(FImages.Get(), Result); }
};

} // namespace ZTStandIn
