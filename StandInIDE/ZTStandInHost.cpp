#include "ZTStandInHost.h"

#include "ZTHostPtr.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

// Opens a file in the editor model (the IDE's "open").
bool ZTStandInOpen(const std::wstring& Name);

// The IDE's global services reference, exported for the plug-in to read.
extern "C" {
__declspec(dllexport) IBorlandIDEServices* BorlandIDEServices = nullptr;
}

namespace {

TZTStandInHost::TState* GState = nullptr;

// ---------------------------------------------------------------------------
// Text helpers

std::wstring Lower(std::wstring S)
{
    for (auto& C : S)
        if (C >= L'A' && C <= L'Z')
            C = static_cast<wchar_t>(C - L'A' + L'a');
    return S;
}

bool SameText(const std::wstring& A, const std::wstring& B) { return Lower(A) == Lower(B); }

std::wstring Str(const wchar_t* S) { return S ? std::wstring(S) : std::wstring(); }

// A caption with its accelerator marks removed ("&&" stays a literal "&").
std::wstring StripHotkey(const std::wstring& Caption)
{
    std::wstring R;
    for (size_t I = 0; I < Caption.size(); ++I) {
        if (Caption[I] == L'&') {
            if (I + 1 < Caption.size() && Caption[I + 1] == L'&') {
                R += L'&';
                ++I;
            }
            continue;
        }
        R += Caption[I];
    }
    return R;
}

std::wstring ExtOf(const std::wstring& Name)
{
    size_t Dot = Name.find_last_of(L".\\:");
    if (Dot == std::wstring::npos || Name[Dot] != L'.')
        return std::wstring();
    return Lower(Name.substr(Dot));
}

std::wstring ChangeExt(const std::wstring& Name, const std::wstring& Ext)
{
    size_t Dot = Name.find_last_of(L".\\:");
    if (Dot == std::wstring::npos || Name[Dot] != L'.')
        return Name + Ext;
    return Name.substr(0, Dot) + Ext;
}

bool IsFormExt(const std::wstring& Ext) { return Ext == L".dfm" || Ext == L".nfm" || Ext == L".xfm"; }

bool FileExists(const std::wstring& Name)
{
    DWORD A = ::GetFileAttributesW(Name.c_str());
    return A != INVALID_FILE_ATTRIBUTES && !(A & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring FullName(const std::wstring& Name)
{
    if (Name.empty())
        return Name;
    wchar_t Buf[MAX_PATH * 4];
    DWORD N = ::GetFullPathNameW(Name.c_str(), static_cast<DWORD>(std::size(Buf)), Buf, nullptr);
    if (N == 0 || N >= std::size(Buf))
        return Name;
    return std::wstring(Buf, N);
}

std::string Num(long long V) { return std::to_string(V); }

std::string Hex(const void* P)
{
    char Buf[32];
    std::snprintf(Buf, sizeof Buf, "0x%08lx", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(P)));
    return Buf;
}

} // namespace

std::string ZTStandInUtf8(const std::wstring& Text)
{
    if (Text.empty())
        return std::string();
    int N = ::WideCharToMultiByte(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()), nullptr, 0, nullptr, nullptr);
    std::string R(static_cast<size_t>(N > 0 ? N : 0), '\0');
    if (N > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()), R.data(), N, nullptr, nullptr);
    return R;
}

std::wstring ZTStandInWide(const std::string& Utf8)
{
    if (Utf8.empty())
        return std::wstring();
    int N = ::MultiByteToWideChar(CP_UTF8, 0, Utf8.data(), static_cast<int>(Utf8.size()), nullptr, 0);
    std::wstring R(static_cast<size_t>(N > 0 ? N : 0), L'\0');
    if (N > 0)
        ::MultiByteToWideChar(CP_UTF8, 0, Utf8.data(), static_cast<int>(Utf8.size()), R.data(), N);
    return R;
}

std::string ZTStandInQuote(const std::wstring& Text)
{
    std::string U = ZTStandInUtf8(Text);
    std::string R = "\"";
    for (unsigned char C : U) {
        switch (C) {
        case '\\': R += "\\\\"; break;
        case '"': R += "\\\""; break;
        case '\n': R += "\\n"; break;
        case '\r': R += "\\r"; break;
        case '\t': R += "\\t"; break;
        default:
            if (C < 0x20 || C == 0x7F) {
                char Buf[8];
                std::snprintf(Buf, sizeof Buf, "\\x%02X", C);
                R += Buf;
            } else {
                R += static_cast<char>(C);
            }
        }
    }
    return R + "\"";
}

namespace {

std::string Q(const std::wstring& S) { return ZTStandInQuote(S); }

void Emit(const std::string& Line);
int Gen();
bool Offered(uint32_t Service);
void CountQuery(TZTHostInterface Kind);

bool Is(REFIID Iid, TZTHostInterface Kind) { return Iid == ZTHostIID(Kind, Gen()); }

#define ZT_QI_BEGIN                                                          \
    HRESULT __stdcall QueryInterface(REFIID Iid, void** Out) override       \
    {                                                                        \
        if (!Out)                                                            \
            return E_POINTER;                                                \
        *Out = nullptr;
#define ZT_QI_UNKNOWN(I)                                                     \
        if (Iid == IID_IUnknown) {                                           \
            *Out = static_cast<IZTUnknown*>(static_cast<I*>(this));          \
            AddRef();                                                        \
            return S_OK;                                                     \
        }
#define ZT_QI(I)                                                             \
        if (Is(Iid, I::Kind)) {                                              \
            *Out = static_cast<I*>(this);                                    \
            AddRef();                                                        \
            return S_OK;                                                     \
        }
#define ZT_QI_END                                                            \
        return E_NOINTERFACE;                                                \
    }

#define ZT_REFCOUNT                                                          \
    ULONG FRef = 1;                                                          \
    ULONG __stdcall AddRef() override { return ++FRef; }                     \
    ULONG __stdcall Release() override                                       \
    {                                                                        \
        ULONG R = --FRef;                                                    \
        if (R == 0)                                                          \
            delete this;                                                     \
        return R;                                                            \
    }

// The live objects of a host class: an interface pointer that comes back
// from the plug-in is taken as one of ours only when it is one of these.
template <typename T>
class TLive {
public:
    TLive() { Objects().insert(static_cast<T*>(this)); }
    TLive(const TLive&) = delete;
    TLive& operator=(const TLive&) = delete;
    ~TLive() { Objects().erase(static_cast<T*>(this)); }
    template <typename I>
    static T* Find(I* Ptr)
    {
        for (T* Obj : Objects())
            if (static_cast<I*>(Obj) == Ptr)
                return Obj;
        return nullptr;
    }

private:
    static std::set<T*>& Objects()
    {
        static std::set<T*> Set;
        return Set;
    }
};

template <typename T>
HRESULT GiveOut(T* Obj, T** Result)
{
    if (!Result)
        return E_POINTER;
    *Result = Obj;
    if (!Obj)
        return S_FALSE;
    Obj->AddRef();
    return S_OK;
}

// ---------------------------------------------------------------------------
// Components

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
        FOwned.erase(std::remove_if(FOwned.begin(), FOwned.end(), [C](auto& P) { return P.Get() == C; }),
            FOwned.end());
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
    IZTWinControl* FParentCtl = nullptr;  // not owned
    std::vector<TZTIntf<IZTControl>> FControls;

    void __stdcall GetBoundsRect(RECT* Bounds) override
    {
        if (!Bounds)
            return;
        *Bounds = RECT{0, 0, 0, 0};
        if (!FHandle)
            return;
        ::GetWindowRect(FHandle, Bounds);
        if (HWND P = ::GetParent(FHandle); P && (::GetWindowLongW(FHandle, GWL_STYLE) & WS_CHILD))
            ::MapWindowPoints(nullptr, P, reinterpret_cast<POINT*>(Bounds), 2);
    }
    void __stdcall SetBoundsRect(const RECT* Bounds) override
    {
        if (Bounds && FHandle)
            ::SetWindowPos(FHandle, nullptr, Bounds->left, Bounds->top, Bounds->right - Bounds->left,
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
    void __stdcall SetLeft(int32_t V) override { RECT B = R(); Place(V, B.top, B.right - B.left, B.bottom - B.top); }
    int32_t __stdcall GetTop() override { return R().top; }
    void __stdcall SetTop(int32_t V) override { RECT B = R(); Place(B.left, V, B.right - B.left, B.bottom - B.top); }
    int32_t __stdcall GetWidth() override { RECT B = R(); return B.right - B.left; }
    void __stdcall SetWidth(int32_t V) override { RECT B = R(); Place(B.left, B.top, V, B.bottom - B.top); }
    int32_t __stdcall GetHeight() override { RECT B = R(); return B.bottom - B.top; }
    void __stdcall SetHeight(int32_t V) override { RECT B = R(); Place(B.left, B.top, B.right - B.left, V); }
    HRESULT __stdcall GetParent(IZTWinControl** Result) override { return GiveOut(FParentCtl, Result); }
    BOOL __stdcall GetVisible() override { return FHandle && (::GetWindowLongW(FHandle, GWL_STYLE) & WS_VISIBLE); }
    HWND __stdcall GetHandle() override { return FHandle; }
    int32_t __stdcall GetControlCount() override { return static_cast<int32_t>(FControls.size()); }
    HRESULT __stdcall GetControl(int32_t Index, IZTControl** Result) override
    {
        if (Index < 0 || static_cast<size_t>(Index) >= FControls.size())
            return Result ? (*Result = nullptr, ZT_E_INDEX) : E_POINTER;
        return GiveOut<IZTControl>(FControls[static_cast<size_t>(Index)].Get(), Result);
    }
};

class TWinControlObj : public TWinBase<IZTWinControl> {
public:
    ZT_REFCOUNT
    ZT_QI_BEGIN
    ZT_QI_UNKNOWN(IZTWinControl)
    ZT_QI(IZTComponent)
    ZT_QI(IZTControl)
    ZT_QI(IZTWinControl)
    ZT_QI_END
    ~TWinControlObj() override
    {
        if (FHandle && ::IsWindow(FHandle))
            ::DestroyWindow(FHandle);
    }
};

class TFormObj : public TWinBase<IZTForm> {
public:
    ZT_REFCOUNT
    ZT_QI_BEGIN
    ZT_QI_UNKNOWN(IZTForm)
    ZT_QI(IZTComponent)
    ZT_QI(IZTControl)
    ZT_QI(IZTWinControl)
    ZT_QI(IZTForm)
    ZT_QI_END

    TZTWindowState FState = wsNormal;
    TZTNotifyEvent FOnShow{nullptr, nullptr};
    TZTNotifyEvent FOnDestroy{nullptr, nullptr};
    bool FDestroyed = false;
    int FShowCount = 0;  // show notifications so far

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
        if (FHandle && ::IsWindowVisible(FHandle))
            return ::IsIconic(FHandle) ? wsMinimized : ::IsZoomed(FHandle) ? wsMaximized : wsNormal;
        return FState;
    }
    void __stdcall SetWindowState(TZTWindowState Value) override
    {
        FState = Value;
        if (FHandle && ::IsWindowVisible(FHandle))
            ::ShowWindow(FHandle, Value == wsMinimized ? SW_MINIMIZE : Value == wsMaximized ? SW_MAXIMIZE : SW_RESTORE);
        Emit("form state " + ZTStandInUtf8(FName) + " " +
            (Value == wsMinimized ? "minimized" : Value == wsMaximized ? "maximized" : "normal"));
    }
    BOOL __stdcall GetActive() override { return FHandle && ::GetActiveWindow() == FHandle; }
    void __stdcall BringToFront() override
    {
        if (FHandle)
            ::SetWindowPos(FHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        Emit("form front " + ZTStandInUtf8(FName));
    }
    void __stdcall GetOnShow(TZTNotifyEvent* H) override { if (H) *H = FOnShow; }
    void __stdcall SetOnShow(const TZTNotifyEvent* H) override { FOnShow = H ? *H : TZTNotifyEvent{nullptr, nullptr}; }
    void __stdcall GetOnDestroy(TZTNotifyEvent* H) override { if (H) *H = FOnDestroy; }
    void __stdcall SetOnDestroy(const TZTNotifyEvent* H) override
    {
        FOnDestroy = H ? *H : TZTNotifyEvent{nullptr, nullptr};
    }
    HMONITOR __stdcall GetMonitor() override
    {
        return FHandle ? ::MonitorFromWindow(FHandle, MONITOR_DEFAULTTONEAREST)
                       : ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    }

    // Fires the destroy notification, then destroys the window.
    void Destroy()
    {
        if (FDestroyed)
            return;
        FDestroyed = true;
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

class TMenuItemObj : public TComponentBase<IZTMenuItem>, public TLive<TMenuItemObj> {
public:
    ZT_REFCOUNT
    ZT_QI_BEGIN
    ZT_QI_UNKNOWN(IZTMenuItem)
    ZT_QI(IZTComponent)
    ZT_QI(IZTMenuItem)
    ZT_QI_END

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
    TMenuItemObj* FParent = nullptr;  // not owned: the parent holds a reference to us
    std::vector<TZTIntf<IZTMenuItem>> FItems;
    bool FHostItem = false;  // one of the IDE's own menus

    void Changed();

    BSTR __stdcall GetCaption() override { return ZTAllocBStr(FCaption); }
    void __stdcall SetCaption(const wchar_t* C) override { FCaption = Str(C); Changed(); }
    TZTShortCut __stdcall GetShortCut() override { return FShortCut; }
    void __stdcall SetShortCut(TZTShortCut V) override { FShortCut = V; Changed(); }
    int32_t __stdcall GetTag() override { return FTag; }
    void __stdcall SetTag(int32_t V) override { FTag = V; }
    int32_t __stdcall GetImageIndex() override { return FImageIndex; }
    void __stdcall SetImageIndex(int32_t V) override { FImageIndex = V; }
    void __stdcall GetOnClick(TZTNotifyEvent* H) override { if (H) *H = FOnClick; }
    void __stdcall SetOnClick(const TZTNotifyEvent* H) override { FOnClick = H ? *H : TZTNotifyEvent{nullptr, nullptr}; }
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
    HRESULT __stdcall GetParent(IZTMenuItem** Result) override
    {
        return GiveOut<IZTMenuItem>(FParent, Result);
    }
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

TMenuItemObj* AsItem(IZTMenuItem* I) { return static_cast<TMenuItemObj*>(I); }

class TBitmapObj : public IZTBitmap, public TLive<TBitmapObj> {
public:
    ZT_REFCOUNT
    ZT_QI_BEGIN
    ZT_QI_UNKNOWN(IZTBitmap)
    ZT_QI(IZTBitmap)
    ZT_QI_END
    virtual ~TBitmapObj() { if (FBitmap) ::DeleteObject(FBitmap); }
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

class TImageListObj : public TComponentBase<IZTImageList> {
public:
    ZT_REFCOUNT
    ZT_QI_BEGIN
    ZT_QI_UNKNOWN(IZTImageList)
    ZT_QI(IZTComponent)
    ZT_QI(IZTImageList)
    ZT_QI_END
    TImageListObj()
    {
        FClassName = L"TImageList";
        FName = L"ImageList1";
        FList = ::ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 4, 4);
    }
    ~TImageListObj() override { if (FList) ::ImageList_Destroy(FList); }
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

class TActionObj : public TComponentBase<IZTAction> {
public:
    ZT_REFCOUNT
    ZT_QI_BEGIN
    ZT_QI_UNKNOWN(IZTAction)
    ZT_QI(IZTComponent)
    ZT_QI(IZTAction)
    ZT_QI_END
    TActionObj() { FClassName = L"TAction"; }
    std::wstring FCaption;
    int32_t FTag = 0;
    BSTR __stdcall GetCaption() override { return ZTAllocBStr(FCaption); }
    void __stdcall SetCaption(const wchar_t* C) override { FCaption = Str(C); }
    int32_t __stdcall GetTag() override { return FTag; }
    void __stdcall SetTag(int32_t V) override { FTag = V; }
};

class TMainMenuObj : public TComponentBase<IZTMainMenu> {
public:
    ZT_REFCOUNT
    ZT_QI_BEGIN
    ZT_QI_UNKNOWN(IZTMainMenu)
    ZT_QI(IZTComponent)
    ZT_QI(IZTMainMenu)
    ZT_QI_END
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

// ---------------------------------------------------------------------------
// Editor model

class TModuleObj;
class TSourceEditorObj;

class TEditViewObj : public IOTAEditView, public IOTAEditActions {
public:
    ZT_REFCOUNT
    ZT_QI_BEGIN
    ZT_QI_UNKNOWN(IOTAEditView)
    ZT_QI(IOTAEditView)
    ZT_QI(IOTAEditActions)
    ZT_QI_END
    virtual ~TEditViewObj() = default;
    TSourceEditorObj* FBuffer = nullptr;  // not owned
    TOTAEditPos FCursor{1, 1};
    TOTAEditPos FTop{1, 1};
    int32_t Rows() const;
    int32_t Cols() const;

    void __stdcall GetCursorPos(TOTAEditPos* P) override { if (P) *P = FCursor; }
    void __stdcall SetCursorPos(const TOTAEditPos* P) override
    {
        if (!P)
            return;
        FCursor = *P;
        Emit("view cursor line=" + Num(FCursor.Line) + " col=" + Num(FCursor.Col));
    }
    void __stdcall MoveViewToCursor() override
    {
        int32_t Top = FTop.Line;
        if (FCursor.Line < Top)
            Top = FCursor.Line;
        else if (FCursor.Line >= Top + Rows())
            Top = FCursor.Line - Rows() + 1;
        if (Top < 1)
            Top = 1;
        FTop.Line = Top;
        Emit("view move-view-to-cursor top=" + Num(FTop.Line));
    }
    void __stdcall MoveCursorToView() override
    {
        if (FCursor.Line < FTop.Line)
            FCursor.Line = FTop.Line;
        else if (FCursor.Line >= FTop.Line + Rows())
            FCursor.Line = FTop.Line + Rows() - 1;
        Emit("view move-cursor-to-view line=" + Num(FCursor.Line) + " col=" + Num(FCursor.Col));
    }
    void __stdcall GetViewSize(int32_t* C, int32_t* R) override
    {
        if (C)
            *C = Cols();
        if (R)
            *R = Rows();
    }
    void __stdcall GetTopPos(TOTAEditPos* P) override { if (P) *P = FTop; }
    void __stdcall SetTopPos(const TOTAEditPos* P) override
    {
        if (!P)
            return;
        FTop = *P;
        Emit("view top line=" + Num(FTop.Line) + " col=" + Num(FTop.Col));
    }
    void __stdcall Paint() override { Emit("view paint"); }
    HRESULT __stdcall GetBuffer(IOTAEditBuffer** Result) override;
    void __stdcall SwapSourceFormView() override;
};

class TModuleObj : public IOTAModule {
public:
    ZT_REFCOUNT
    ZT_QI_BEGIN
    ZT_QI_UNKNOWN(IOTAModule)
    ZT_QI(IOTAModule)
    ZT_QI_END
    virtual ~TModuleObj();
    std::wstring FFileName;
    std::vector<TZTIntf<IOTAEditor>> FEditors;  // source first, then form
    TSourceEditorObj* FSource = nullptr;
    IOTAEditor* FForm = nullptr;
    IOTAEditor* FFront = nullptr;
    BSTR __stdcall GetFileName() override { return ZTAllocBStr(FFileName); }
    int32_t __stdcall GetModuleFileCount() override { return static_cast<int32_t>(FEditors.size()); }
    HRESULT __stdcall GetModuleFileEditor(int32_t Index, IOTAEditor** Result) override
    {
        if (Index < 0 || static_cast<size_t>(Index) >= FEditors.size())
            return Result ? (*Result = nullptr, ZT_E_INDEX) : E_POINTER;
        return GiveOut<IOTAEditor>(FEditors[static_cast<size_t>(Index)].Get(), Result);
    }
};

void MakeCurrent(TModuleObj* Module, IOTAEditor* Front);

class TSourceEditorObj : public IOTAEditBuffer {
public:
    ZT_REFCOUNT
    ZT_QI_BEGIN
    ZT_QI_UNKNOWN(IOTAEditBuffer)
    ZT_QI(IOTAEditor)
    ZT_QI(IOTASourceEditor)
    ZT_QI(IOTAEditBuffer)
    ZT_QI_END
    TSourceEditorObj()
    {
        FView = TZTIntf<IOTAEditView>::Adopt(new TEditViewObj());
        static_cast<TEditViewObj*>(FView.Get())->FBuffer = this;
    }
    virtual ~TSourceEditorObj() { static_cast<TEditViewObj*>(FView.Get())->FBuffer = nullptr; }
    std::wstring FFileName;
    TModuleObj* FModule = nullptr;  // not owned
    TZTIntf<IOTAEditView> FView;
    BSTR __stdcall GetFileName() override { return ZTAllocBStr(FFileName); }
    void __stdcall Show() override
    {
        Emit("editor show " + Q(FFileName));
        if (FModule)
            MakeCurrent(FModule, this);
    }
    int32_t __stdcall GetEditViewCount() override { return 1; }
    HRESULT __stdcall GetEditView(int32_t Index, IOTAEditView** Result) override
    {
        if (Index != 0)
            return Result ? (*Result = nullptr, ZT_E_INDEX) : E_POINTER;
        return GiveOut(FView.Get(), Result);
    }
};

class TFormEditorObj : public IOTAFormEditor {
public:
    ZT_REFCOUNT
    ZT_QI_BEGIN
    ZT_QI_UNKNOWN(IOTAFormEditor)
    ZT_QI(IOTAEditor)
    ZT_QI(IOTAFormEditor)
    ZT_QI_END
    virtual ~TFormEditorObj() = default;
    std::wstring FFileName;
    TModuleObj* FModule = nullptr;  // not owned
    BSTR __stdcall GetFileName() override { return ZTAllocBStr(FFileName); }
    void __stdcall Show() override
    {
        Emit("editor show " + Q(FFileName));
        if (FModule)
            MakeCurrent(FModule, this);
    }
};

TModuleObj::~TModuleObj()
{
    if (FSource)
        FSource->FModule = nullptr;
    if (FForm)
        static_cast<TFormEditorObj*>(FForm)->FModule = nullptr;
}

HRESULT __stdcall TEditViewObj::GetBuffer(IOTAEditBuffer** Result)
{
    return GiveOut<IOTAEditBuffer>(FBuffer, Result);
}

void __stdcall TEditViewObj::SwapSourceFormView()
{
    TModuleObj* M = FBuffer ? FBuffer->FModule : nullptr;
    if (!M || !M->FForm || !M->FSource) {
        Emit("editor swap none");
        return;
    }
    IOTAEditor* Front = M->FFront == M->FForm ? static_cast<IOTAEditor*>(M->FSource) : M->FForm;
    MakeCurrent(M, Front);
    Emit("editor swap front=" + Q(ZTTakeBStr(Front->GetFileName())));
}

// ---------------------------------------------------------------------------
// Services

class TApplicationObj;

class TServicesObj : public IBorlandIDEServices,
                     public IOTAServices,
                     public IOTAModuleServices,
                     public IOTAEditorServices,
                     public IOTAActionServices,
                     public IOTADebuggerServices,
                     public IOTAMessageServices,
                     public INTAServices,
                     public IZTVCLServices {
public:
    ZT_REFCOUNT
    virtual ~TServicesObj() = default;
    HRESULT __stdcall QueryInterface(REFIID Iid, void** Out) override;

    HRESULT __stdcall CurrentModule(IOTAModule** Result) override;
    HRESULT __stdcall FindModule(const wchar_t* FileName, IOTAModule** Result) override;
    int32_t __stdcall GetModuleCount() override;
    HRESULT __stdcall GetModule(int32_t Index, IOTAModule** Result) override;
    HRESULT __stdcall GetTopBuffer(IOTAEditBuffer** Result) override;
    HRESULT __stdcall GetTopView(IOTAEditView** Result) override;
    BOOL __stdcall OpenFile(const wchar_t* FileName) override;
    int32_t __stdcall GetProcessCount() override;
    void __stdcall AddTitleMessage(const wchar_t* MessageStr) override;
    void __stdcall AddToolMessage(const wchar_t* FileName, const wchar_t* MessageStr, const wchar_t* PrefixStr,
        int32_t LineNumber, int32_t ColumnNumber) override;
    HRESULT __stdcall GetMainMenu(IZTMainMenu** Result) override;
    HRESULT __stdcall GetApplication(IZTApplication** Result) override;
    HRESULT __stdcall CreateMenuItem(IZTMenuItem** Result) override
    {
        if (!Result)
            return E_POINTER;
        *Result = new TMenuItemObj();
        return S_OK;
    }
    HRESULT __stdcall CreateBitmap(IZTBitmap** Result) override
    {
        if (!Result)
            return E_POINTER;
        *Result = new TBitmapObj();
        return S_OK;
    }
};

class TZTMessagesObj : public IZTOTAMessageServices {
public:
    ZT_REFCOUNT
    ZT_QI_BEGIN
    ZT_QI_UNKNOWN(IZTOTAMessageServices)
    ZT_QI(IZTOTAMessageServices)
    ZT_QI_END
    virtual ~TZTMessagesObj() = default;
    void __stdcall AddTitleMessage(const wchar_t* MessageStr) override;
    void __stdcall AddToolMessage(const wchar_t* FileName, const wchar_t* MessageStr, const wchar_t* PrefixStr,
        int32_t LineNumber, int32_t ColumnNumber) override;
};

class TApplicationObj : public TComponentBase<IZTApplication> {
public:
    ZT_REFCOUNT
    ZT_QI_BEGIN
    ZT_QI_UNKNOWN(IZTApplication)
    ZT_QI(IZTComponent)
    ZT_QI(IZTApplication)
    ZT_QI_END
    TApplicationObj()
    {
        FClassName = L"TApplication";
        FName = L"Application";
    }
    HWND __stdcall GetHandle() override;
    BOOL __stdcall GetActive() override;
    void __stdcall ProcessMessages() override;
    int32_t __stdcall MessageBox(const wchar_t* Text, const wchar_t* Caption, int32_t Flags) override;
    HRESULT __stdcall GetMainForm(IZTForm** Result) override;
    void __stdcall HandleError(
        const wchar_t* ErrorClass, const wchar_t* Message, const wchar_t* SourcePath, int32_t Line) override;
};

LRESULT CALLBACK FormWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
LRESULT CALLBACK CallWndRetHook(int Code, WPARAM WParam, LPARAM LParam);
LRESULT CALLBACK CbtHook(int Code, WPARAM WParam, LPARAM LParam);
LRESULT CALLBACK MouseHook(int Code, WPARAM WParam, LPARAM LParam);

} // namespace

// ---------------------------------------------------------------------------
// The host's state

struct TZTStandInHost::TState {
    TZTStandInOptions Options;
    uint32_t Services = ssvAll;
    std::vector<std::string> Events;
    std::vector<TZTStandInMessage> Messages;
    std::map<int, int> QueryCounts;

    TZTIntf<TServicesObj> ServicesObj;
    TZTIntf<TZTMessagesObj> ZTMessages;
    TZTIntf<TApplicationObj> App;
    TZTIntf<TFormObj> AppBuilder, Inspector, DockSite;
    TZTIntf<TWinControlObj> DockPanel;
    TZTIntf<TMainMenuObj> MainMenu;
    HMENU MenuBar = nullptr;
    std::map<UINT, TMenuItemObj*> MenuCommands;
    TZTInspectorDock InspectorDock = TZTInspectorDock::Floating;

    std::vector<TZTIntf<TModuleObj>> Modules;
    TModuleObj* Current = nullptr;

    bool Debugging = false;
    bool AppActive = true;
    int Answer = 0;
    // With AnswerAfterMs set, every box is a real one that stays open that
    // long before its answer is clicked (a click can answer it earlier).
    unsigned AnswerAfterMs = 0;
    struct THeldBox {
        HWND Box;
        UINT_PTR Timer;
        int Answer;
    };
    std::vector<THeldBox> HeldBoxes;
    // The application's box being shown as a real one, until it activates.
    struct TAppBox {
        bool Pending = false;
        std::wstring Text, Caption;
        int32_t Flags = 0;
    } AppBox;
    int RequestsServed = 0;
    bool MouseSeen = false;
    POINT MouseTarget{0, 0};
    HHOOK CallWndRet = nullptr, Cbt = nullptr, Mouse = nullptr;
    bool Destroying = false;

    void Emit(const std::string& Line)
    {
        Events.push_back(Line);
        if (Options.Transcript)
            Options.Transcript(Line);
    }

    int DefaultAnswer(UINT Flags) const
    {
        if (Answer)
            return Answer;
        switch (Flags & MB_TYPEMASK) {
        case MB_ABORTRETRYIGNORE: return IDABORT;
        case MB_YESNOCANCEL:
        case MB_YESNO: return IDYES;
        case MB_RETRYCANCEL: return IDRETRY;
        case MB_CANCELTRYCONTINUE: return IDCANCEL;
        default: return IDOK;
        }
    }

    void RebuildMenu();
    void BuildSubMenu(HMENU Menu, TMenuItemObj* Item, UINT& NextId);
    TFormObj* MakeForm(const wchar_t* Name, const wchar_t* ClassName, const wchar_t* Title, int L, int T, int W,
        int H);
    TMenuItemObj* FindPath(const std::wstring& Path) const;
};

namespace {

void Emit(const std::string& Line)
{
    if (GState)
        GState->Emit(Line);
}

int Gen() { return GState ? GState->Options.Generation : 0; }

bool Offered(uint32_t Service) { return GState && (GState->Services & Service); }

void CountQuery(TZTHostInterface Kind)
{
    if (GState)
        ++GState->QueryCounts[Kind];
}

int32_t TEditViewObj::Rows() const { return GState ? GState->Options.Rows : 40; }
int32_t TEditViewObj::Cols() const { return GState ? GState->Options.Cols : 80; }

void MakeCurrent(TModuleObj* Module, IOTAEditor* Front)
{
    Module->FFront = Front;
    if (GState)
        GState->Current = Module;
}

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
        return E_INVALIDARG;  // not an item of this host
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

HRESULT __stdcall TServicesObj::QueryInterface(REFIID Iid, void** Out)
{
    if (!Out)
        return E_POINTER;
    *Out = nullptr;
    struct TEntry {
        TZTHostInterface Kind;
        uint32_t Service;
        void* Ptr;
    };
    const TEntry Entries[] = {
        {hiBorlandIDEServices, 0, static_cast<IBorlandIDEServices*>(this)},
        {hiOTAServices, ssvOTAServices, static_cast<IOTAServices*>(this)},
        {hiOTAModuleServices, ssvModules, static_cast<IOTAModuleServices*>(this)},
        {hiOTAEditorServices, ssvEditors, static_cast<IOTAEditorServices*>(this)},
        {hiOTAActionServices, ssvActions, static_cast<IOTAActionServices*>(this)},
        {hiOTADebuggerServices, ssvDebugger, static_cast<IOTADebuggerServices*>(this)},
        {hiOTAMessageServices, ssvMessages, static_cast<IOTAMessageServices*>(this)},
        {hiNTAServices, ssvNTA, static_cast<INTAServices*>(this)},
        {hiZTVCLServices, ssvVCL, static_cast<IZTVCLServices*>(this)},
    };
    if (Iid == IID_IUnknown) {
        *Out = static_cast<IZTUnknown*>(static_cast<IBorlandIDEServices*>(this));
        AddRef();
        return S_OK;
    }
    for (const auto& E : Entries)
        if (Is(Iid, E.Kind)) {
            CountQuery(E.Kind);
            if (E.Service && !Offered(E.Service))
                return E_NOINTERFACE;
            *Out = E.Ptr;
            AddRef();
            return S_OK;
        }
    if (Is(Iid, hiZTOTAMessageServices)) {
        CountQuery(hiZTOTAMessageServices);
        if (!Offered(ssvZTMessages) || !GState)
            return E_NOINTERFACE;
        *Out = static_cast<IZTOTAMessageServices*>(GState->ZTMessages.Get());
        GState->ZTMessages->AddRef();
        return S_OK;
    }
    return E_NOINTERFACE;
}

HRESULT __stdcall TServicesObj::CurrentModule(IOTAModule** Result)
{
    return GiveOut<IOTAModule>(GState ? GState->Current : nullptr, Result);
}

TModuleObj* FindModuleObj(const std::wstring& Name)
{
    if (!GState || Name.empty())
        return nullptr;
    std::wstring Full = FullName(Name);
    for (auto& M : GState->Modules) {
        if (SameText(M->FFileName, Name) || SameText(M->FFileName, Full))
            return M.Get();
        for (auto& E : M->FEditors) {
            std::wstring F = ZTTakeBStr(E->GetFileName());
            if (SameText(F, Name) || SameText(F, Full))
                return M.Get();
        }
    }
    return nullptr;
}

HRESULT __stdcall TServicesObj::FindModule(const wchar_t* FileName, IOTAModule** Result)
{
    return GiveOut<IOTAModule>(FindModuleObj(Str(FileName)), Result);
}

int32_t __stdcall TServicesObj::GetModuleCount() { return GState ? static_cast<int32_t>(GState->Modules.size()) : 0; }

HRESULT __stdcall TServicesObj::GetModule(int32_t Index, IOTAModule** Result)
{
    if (!GState || Index < 0 || static_cast<size_t>(Index) >= GState->Modules.size())
        return Result ? (*Result = nullptr, ZT_E_INDEX) : E_POINTER;
    return GiveOut<IOTAModule>(GState->Modules[static_cast<size_t>(Index)].Get(), Result);
}

HRESULT __stdcall TServicesObj::GetTopBuffer(IOTAEditBuffer** Result)
{
    TModuleObj* M = GState ? GState->Current : nullptr;
    return GiveOut<IOTAEditBuffer>(M ? M->FSource : nullptr, Result);
}

HRESULT __stdcall TServicesObj::GetTopView(IOTAEditView** Result)
{
    TModuleObj* M = GState ? GState->Current : nullptr;
    return GiveOut<IOTAEditView>(M && M->FSource ? M->FSource->FView.Get() : nullptr, Result);
}

BOOL __stdcall TServicesObj::OpenFile(const wchar_t* FileName)
{
    return ZTStandInOpen(Str(FileName)) ? TRUE : FALSE;
}

int32_t __stdcall TServicesObj::GetProcessCount() { return GState && GState->Debugging ? 1 : 0; }

void RecordMessage(bool ZT, bool Tool, const wchar_t* FileName, const wchar_t* MessageStr, const wchar_t* PrefixStr,
    int32_t LineNumber, int32_t ColumnNumber)
{
    if (!GState)
        return;
    TZTStandInMessage M;
    M.ZTService = ZT;
    M.Tool = Tool;
    M.FileName = Str(FileName);
    M.Text = Str(MessageStr);
    M.Prefix = Str(PrefixStr);
    M.Line = LineNumber;
    M.Column = ColumnNumber;
    GState->Messages.push_back(M);
    std::string Tag = ZT ? "zt-message " : "message ";
    if (Tool)
        Emit(Tag + "tool file=" + Q(M.FileName) + " text=" + Q(M.Text) + " prefix=" + Q(M.Prefix) +
            " line=" + Num(LineNumber) + " col=" + Num(ColumnNumber));
    else
        Emit(Tag + "title " + Q(M.Text));
}

void __stdcall TServicesObj::AddTitleMessage(const wchar_t* MessageStr)
{
    RecordMessage(false, false, nullptr, MessageStr, nullptr, 0, 0);
}

void __stdcall TServicesObj::AddToolMessage(const wchar_t* FileName, const wchar_t* MessageStr,
    const wchar_t* PrefixStr, int32_t LineNumber, int32_t ColumnNumber)
{
    RecordMessage(false, true, FileName, MessageStr, PrefixStr, LineNumber, ColumnNumber);
}

void __stdcall TZTMessagesObj::AddTitleMessage(const wchar_t* MessageStr)
{
    RecordMessage(true, false, nullptr, MessageStr, nullptr, 0, 0);
}

void __stdcall TZTMessagesObj::AddToolMessage(const wchar_t* FileName, const wchar_t* MessageStr,
    const wchar_t* PrefixStr, int32_t LineNumber, int32_t ColumnNumber)
{
    RecordMessage(true, true, FileName, MessageStr, PrefixStr, LineNumber, ColumnNumber);
}

HRESULT __stdcall TServicesObj::GetMainMenu(IZTMainMenu** Result)
{
    return GiveOut<IZTMainMenu>(GState ? GState->MainMenu.Get() : nullptr, Result);
}

HRESULT __stdcall TServicesObj::GetApplication(IZTApplication** Result)
{
    return GiveOut<IZTApplication>(GState ? GState->App.Get() : nullptr, Result);
}

HWND __stdcall TApplicationObj::GetHandle() { return GState && GState->AppBuilder ? GState->AppBuilder->FHandle : nullptr; }

BOOL __stdcall TApplicationObj::GetActive() { return GState && GState->AppActive; }

void __stdcall TApplicationObj::ProcessMessages()
{
    Emit("app process-messages");
    MSG M;
    while (::PeekMessageW(&M, nullptr, 0, 0, PM_REMOVE)) {
        if (M.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(M.wParam));
            break;
        }
        ::TranslateMessage(&M);
        ::DispatchMessageW(&M);
    }
}

std::string AppBoxLine(const std::wstring& Text, const std::wstring& Caption, int32_t Flags, int Answer)
{
    return "messagebox caption=" + Q(Caption) + " text=" + Q(Text) + " flags=" + Num(Flags) + " answer=" + Num(Answer);
}

int32_t __stdcall TApplicationObj::MessageBox(const wchar_t* Text, const wchar_t* Caption, int32_t Flags)
{
    if (!GState || !GState->AnswerAfterMs) {
        int Answer = GState ? GState->DefaultAnswer(static_cast<UINT>(Flags)) : IDOK;
        Emit(AppBoxLine(Str(Text), Str(Caption), Flags, Answer));
        return Answer;
    }
    // A held box is a real modal box owned by the main window: its own loop
    // runs (requests get in meanwhile) until it is answered. The CBT hook
    // writes its line and arms its answer.
    GState->AppBox = TZTStandInHost::TState::TAppBox{true, Str(Text), Str(Caption), Flags};
    int Answer = ::MessageBoxW(GetHandle(), Text, Caption, static_cast<UINT>(Flags));
    if (GState && GState->AppBox.Pending) {  // the box never came up
        GState->AppBox.Pending = false;
        Emit(AppBoxLine(Str(Text), Str(Caption), Flags, Answer));
    }
    return Answer;
}

HRESULT __stdcall TApplicationObj::GetMainForm(IZTForm** Result)
{
    return GiveOut<IZTForm>(GState ? GState->AppBuilder.Get() : nullptr, Result);
}

void __stdcall TApplicationObj::HandleError(
    const wchar_t* ErrorClass, const wchar_t* Message, const wchar_t* SourcePath, int32_t Line)
{
    std::string L = "error class=" + Q(Str(ErrorClass)) + " message=" + Q(Str(Message));
    if (SourcePath)
        L += " source=" + Q(Str(SourcePath)) + " line=" + Num(Line);
    Emit(L);
}

TFormObj* FormOf(HWND Wnd) { return reinterpret_cast<TFormObj*>(::GetWindowLongPtrW(Wnd, GWLP_USERDATA)); }

LRESULT CALLBACK FormWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    switch (Msg) {
    case WM_SHOWWINDOW:
        if (WParam)
            if (TFormObj* F = FormOf(Wnd))
                F->NotifyShown();
        break;
    case WM_COMMAND:
        if (HIWORD(WParam) == 0 && GState) {
            auto It = GState->MenuCommands.find(LOWORD(WParam));
            if (It != GState->MenuCommands.end()) {
                TZTIntf<IZTMenuItem> Keep(It->second);
                Emit("menu click " + Q(It->second->Path()));
                It->second->Click();
                return 0;
            }
        }
        break;
    case WM_CLOSE:
        return 0;  // the script decides when the IDE ends
    default:
        break;
    }
    return ::DefWindowProcW(Wnd, Msg, WParam, LParam);
}

LRESULT CALLBACK CallWndRetHook(int Code, WPARAM WParam, LPARAM LParam)
{
    if (Code == HC_ACTION && GState) {
        const auto* S = reinterpret_cast<const CWPRETSTRUCT*>(LParam);
        if (S->message == WM_COPYDATA) {
            ++GState->RequestsServed;
            // Neither the block nor the answer of a request from another
            // process reaches this hook intact under Wine, so the line names
            // only the window; the sender sees the answer.
            Emit("request served window=" + Hex(S->hwnd) + " count=" + Num(GState->RequestsServed));
        }
    }
    return ::CallNextHookEx(nullptr, Code, WParam, LParam);
}

void PostAnswer(HWND Box, int Answer)
{
    ::PostMessageW(
        Box, WM_COMMAND, MAKEWPARAM(Answer, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(Box, Answer)));
}

// A held box's time is up: its answer is clicked.
void CALLBACK HeldBoxTimer(HWND, UINT, UINT_PTR Timer, DWORD)
{
    ::KillTimer(nullptr, Timer);
    if (!GState)
        return;
    for (auto& H : GState->HeldBoxes)
        if (H.Timer == Timer) {
            H.Timer = 0;
            PostAnswer(H.Box, H.Answer);
        }
}

// Answers a message box the moment it becomes active: its caption and text
// go to the transcript and a click on its answer button is posted (at once,
// or when the box's hold is over), which the box's own modal loop handles.
LRESULT CALLBACK CbtHook(int Code, WPARAM WParam, LPARAM LParam)
{
    HWND Wnd = reinterpret_cast<HWND>(WParam);
    if (Code == HCBT_DESTROYWND && GState) {
        auto& Held = GState->HeldBoxes;
        for (auto It = Held.begin(); It != Held.end(); ++It)
            if (It->Box == Wnd) {
                if (It->Timer)
                    ::KillTimer(nullptr, It->Timer);
                Held.erase(It);
                Emit("messagebox closed");
                break;
            }
    }
    if (Code == HCBT_ACTIVATE && GState) {
        wchar_t Class[32] = {};
        ::GetClassNameW(Wnd, Class, 32);
        if (std::wstring(Class) == L"#32770" && !::GetPropW(Wnd, L"ZTStandInAnswered")) {
            ::SetPropW(Wnd, L"ZTStandInAnswered", reinterpret_cast<HANDLE>(1));
            int Answer = GState->Answer;
            if (!Answer || !::GetDlgItem(Wnd, Answer)) {
                Answer = IDOK;
                for (int Id : {IDOK, IDYES, IDABORT, IDRETRY, IDCANCEL, IDNO, IDIGNORE, IDTRYAGAIN, IDCONTINUE})
                    if (::GetDlgItem(Wnd, Id)) {
                        Answer = Id;
                        break;
                    }
            }
            const unsigned Hold = GState->AnswerAfterMs;
            const std::string After = Hold ? " after=" + Num(Hold) : std::string();
            auto& App = GState->AppBox;
            if (App.Pending) {
                App.Pending = false;
                Emit(AppBoxLine(App.Text, App.Caption, App.Flags, Answer) + After);
            } else {
                wchar_t Caption[512] = {}, Text[4096] = {};
                ::GetWindowTextW(Wnd, Caption, 512);
                ::GetDlgItemTextW(Wnd, 0xFFFF, Text, 4096);
                Emit("messagebox system caption=" + Q(Caption) + " text=" + Q(Text) + " answer=" + Num(Answer) + After);
            }
            if (Hold)
                GState->HeldBoxes.push_back({Wnd, ::SetTimer(nullptr, 0, Hold, HeldBoxTimer), Answer});
            else
                PostAnswer(Wnd, Answer);
        }
    }
    return ::CallNextHookEx(nullptr, Code, WParam, LParam);
}

LRESULT CALLBACK MouseHook(int Code, WPARAM WParam, LPARAM LParam)
{
    if (Code == HC_ACTION && GState && (WParam == WM_MOUSEMOVE || WParam == WM_NCMOUSEMOVE)) {
        const auto* M = reinterpret_cast<const MOUSEHOOKSTRUCT*>(LParam);
        if (M->pt.x == GState->MouseTarget.x && M->pt.y == GState->MouseTarget.y)
            GState->MouseSeen = true;
    }
    return ::CallNextHookEx(nullptr, Code, WParam, LParam);
}

const wchar_t* const HostMenus[][3] = {
    {L"&File", L"&Open...", L"E&xit"},
    {L"&Edit", L"&Undo", L"Cu&t"},
    {L"&Search", L"&Find...", L"&Replace..."},
    {L"&View", L"&Project Manager", L"Object &Inspector"},
    {L"&Project", L"&Compile", L"&Options..."},
    {L"&Run", L"&Run", L"&Program Reset"},
    {L"&Component", L"&Install Component...", L"Install &Packages..."},
    {L"&Tools", L"&Environment Options...", L"&Editor Options..."},
    {L"&Window", L"&Next Window", L"&Window List..."},
    {L"&Help", L"&Contents", L"&About..."},
};

} // namespace

// ---------------------------------------------------------------------------
// TState

TFormObj* TZTStandInHost::TState::MakeForm(
    const wchar_t* Name, const wchar_t* ClassName, const wchar_t* Title, int L, int T, int W, int H)
{
    HINSTANCE Inst = ::GetModuleHandleW(nullptr);
    WNDCLASSEXW WC{};
    WC.cbSize = sizeof WC;
    if (!::GetClassInfoExW(Inst, ClassName, &WC)) {
        WC = WNDCLASSEXW{};
        WC.cbSize = sizeof WC;
        WC.lpfnWndProc = FormWndProc;
        WC.hInstance = Inst;
        WC.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        WC.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        WC.lpszClassName = ClassName;
        ::RegisterClassExW(&WC);
    }
    auto* F = new TFormObj();
    F->FName = Name;
    F->FClassName = ClassName;
    F->FHandle = ::CreateWindowExW(0, ClassName, Title, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, L, T, W, H, nullptr,
        nullptr, Inst, nullptr);
    ::SetWindowLongPtrW(F->FHandle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(F));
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
void TZTStandInHost::TState::RebuildMenu()
{
    if (!MainMenu || !AppBuilder || !AppBuilder->FHandle)
        return;
    HMENU Bar = ::CreateMenu();
    MenuCommands.clear();
    UINT NextId = 100;
    BuildSubMenu(Bar, AsItem(MainMenu->FItems.Get()), NextId);
    ::SetMenu(AppBuilder->FHandle, Bar);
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

bool ZTStandInOpen(const std::wstring& Name)
{
    if (!GState)
        return false;
    auto* S = GState;
    std::wstring Full = FullName(Name);
    if (Full.empty() || !FileExists(Full)) {
        S->Emit("open " + Q(Name) + " result=failed");
        return false;
    }
    std::wstring Ext = ExtOf(Full);
    if (TModuleObj* M = FindModuleObj(Full)) {
        IOTAEditor* Front = M->FEditors.front().Get();
        for (auto& E : M->FEditors)
            if (SameText(ZTTakeBStr(E->GetFileName()), Full))
                Front = E.Get();
        MakeCurrent(M, Front);
        S->Emit("open " + Q(Name) + " result=ok module=" + Q(M->FFileName) + " already-open");
        return true;
    }
    std::wstring Source, Form;
    if (IsFormExt(Ext)) {
        Form = Full;
        if (FileExists(ChangeExt(Full, L".pas")))
            Source = ChangeExt(Full, L".pas");
    } else {
        Source = Full;
        if (Ext == L".pas")
            for (const wchar_t* FE : {L".dfm", L".nfm", L".xfm"})
                if (FileExists(ChangeExt(Full, FE))) {
                    Form = ChangeExt(Full, FE);
                    break;
                }
    }
    auto* M = new TModuleObj();
    TZTIntf<TModuleObj> Module = TZTIntf<TModuleObj>::Adopt(M);
    M->FFileName = Source.empty() ? Form : Source;
    if (!Source.empty()) {
        auto* SE = new TSourceEditorObj();
        SE->FFileName = Source;
        SE->FModule = M;
        M->FSource = SE;
        M->FEditors.push_back(TZTIntf<IOTAEditor>::Adopt(SE));
    }
    if (!Form.empty()) {
        auto* FE = new TFormEditorObj();
        FE->FFileName = Form;
        FE->FModule = M;
        M->FForm = FE;
        M->FEditors.push_back(TZTIntf<IOTAEditor>::Adopt(FE));
    }
    S->Modules.push_back(Module);
    IOTAEditor* Front = IsFormExt(Ext) ? M->FForm : M->FEditors.front().Get();
    MakeCurrent(M, Front);
    S->Emit("open " + Q(Name) + " result=ok module=" + Q(M->FFileName) + " editors=" + Num(M->FEditors.size()));
    return true;
}

// ---------------------------------------------------------------------------
// TZTStandInHost

TZTStandInHost::TZTStandInHost(const TZTStandInOptions& Options) : FState(std::make_unique<TState>())
{
    auto& S = *FState;
    S.Options = Options;
    S.Services = Options.Services;
    GState = &S;

    INITCOMMONCONTROLSEX Icc{sizeof Icc, ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&Icc);

    S.ServicesObj = TZTIntf<TServicesObj>::Adopt(new TServicesObj());
    S.ZTMessages = TZTIntf<TZTMessagesObj>::Adopt(new TZTMessagesObj());
    S.App = TZTIntf<TApplicationObj>::Adopt(new TApplicationObj());

    std::wstring Title = L"Stand-in IDE " + std::to_wstring(Options.Generation);
    S.AppBuilder = TZTIntf<TFormObj>::Adopt(S.MakeForm(L"AppBuilder", L"TAppBuilder", Title.c_str(), 0, 0, 1024, 200));
    S.Inspector = TZTIntf<TFormObj>::Adopt(
        S.MakeForm(L"PropertyInspector", L"TPropertyInspector", L"Object Inspector", 0, 200, 250, 500));
    S.DockSite = TZTIntf<TFormObj>::Adopt(S.MakeForm(L"DockSite", L"TDockSite", L"Dock Site", 300, 250, 400, 400));
    for (TFormObj* F : {S.AppBuilder.Get(), S.Inspector.Get(), S.DockSite.Get()}) {
        bool Listed = true;
        for (const std::wstring& Name : Options.UnlistedForms)
            Listed = Listed && !SameText(Name, F->FName);
        if (Listed)
            S.App->Own(F);
    }

    // The bottom dock panel of the main window.
    auto* Panel = new TWinControlObj();
    Panel->FName = L"DockBottomPanel";
    Panel->FClassName = L"TPanel";
    Panel->FParentCtl = S.AppBuilder.Get();
    Panel->FHandle = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 120, 1000, 40,
        S.AppBuilder->FHandle, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    S.DockPanel = TZTIntf<TWinControlObj>::Adopt(Panel);
    S.AppBuilder->Own(Panel);
    S.AppBuilder->FControls.emplace_back(Panel);

    // The main menu with the IDE's own top-level menus.
    S.MainMenu = TZTIntf<TMainMenuObj>::Adopt(new TMainMenuObj());
    S.AppBuilder->Own(S.MainMenu.Get());
    S.Destroying = true;  // no rebuilds while filling
    TMenuItemObj* Root = AsItem(S.MainMenu->FItems.Get());
    for (const auto& Row : HostMenus) {
        TZTIntf<IZTMenuItem> Top = TZTIntf<IZTMenuItem>::Adopt(new TMenuItemObj());
        AsItem(Top.Get())->FCaption = Row[0];
        AsItem(Top.Get())->FHostItem = true;
        for (int I = 1; I < 3; ++I) {
            TZTIntf<IZTMenuItem> Sub = TZTIntf<IZTMenuItem>::Adopt(new TMenuItemObj());
            AsItem(Sub.Get())->FCaption = Row[I];
            AsItem(Sub.Get())->FHostItem = true;
            Top->Add(Sub.Get());
        }
        Root->Add(Top.Get());
    }
    S.Destroying = false;
    S.RebuildMenu();

    DWORD Thread = ::GetCurrentThreadId();
    S.CallWndRet = ::SetWindowsHookExW(WH_CALLWNDPROCRET, CallWndRetHook, nullptr, Thread);
    S.Cbt = ::SetWindowsHookExW(WH_CBT, CbtHook, nullptr, Thread);
    S.Mouse = ::SetWindowsHookExW(WH_MOUSE, MouseHook, nullptr, Thread);

    PublishServices(true);
    S.Emit("host start ide=" + Num(Options.Generation) + " rows=" + Num(Options.Rows));
}

TZTStandInHost::~TZTStandInHost()
{
    auto& S = *FState;
    S.Emit("host stop");
    // The forms go first, so that their destroy notifications still find
    // the whole IDE in place.
    if (S.Inspector)
        S.Inspector->Destroy();
    if (S.DockSite)
        S.DockSite->Destroy();
    if (S.AppBuilder)
        S.AppBuilder->Destroy();
    S.Destroying = true;
    PublishServices(false);
    for (HHOOK H : {S.CallWndRet, S.Cbt, S.Mouse})
        if (H)
            ::UnhookWindowsHookEx(H);
    S.Modules.clear();
    S.Current = nullptr;
    if (S.MenuBar)
        ::DestroyMenu(S.MenuBar);
    S.MenuCommands.clear();
    S.MainMenu.Reset();
    S.DockPanel.Reset();
    S.App.Reset();
    S.AppBuilder.Reset();
    S.Inspector.Reset();
    S.DockSite.Reset();
    S.ZTMessages.Reset();
    S.ServicesObj.Reset();
    GState = nullptr;
}

IBorlandIDEServices* TZTStandInHost::Services() const
{
    return static_cast<IBorlandIDEServices*>(FState->ServicesObj.Get());
}

void TZTStandInHost::PublishServices(bool Publish) { BorlandIDEServices = Publish ? Services() : nullptr; }

void TZTStandInHost::SetServices(uint32_t Services) { FState->Services = Services; }
uint32_t TZTStandInHost::OfferedServices() const { return FState->Services; }

int TZTStandInHost::QueryCount(TZTHostInterface Kind) const
{
    auto It = FState->QueryCounts.find(Kind);
    return It == FState->QueryCounts.end() ? 0 : It->second;
}

int TZTStandInHost::Generation() const { return FState->Options.Generation; }
const std::vector<std::string>& TZTStandInHost::Events() const { return FState->Events; }
void TZTStandInHost::ClearEvents() { FState->Events.clear(); }
void TZTStandInHost::Event(const std::string& Line) { FState->Emit(Line); }
const std::vector<TZTStandInMessage>& TZTStandInHost::Messages() const { return FState->Messages; }

bool TZTStandInHost::OpenFile(const std::wstring& FileName) { return ZTStandInOpen(FileName); }

bool TZTStandInHost::Front(TZTStandInFront& F) const
{
    TModuleObj* M = FState->Current;
    if (!M)
        return false;
    F = TZTStandInFront{};
    F.FileName = M->FFront ? ZTTakeBStr(M->FFront->GetFileName()) : M->FFileName;
    F.FormShown = M->FFront && M->FFront == M->FForm;
    if (M->FSource) {
        auto* V = static_cast<TEditViewObj*>(M->FSource->FView.Get());
        F.Line = V->FCursor.Line;
        F.Col = V->FCursor.Col;
        F.TopLine = V->FTop.Line;
    }
    return true;
}

std::vector<std::wstring> TZTStandInHost::ModuleFiles() const
{
    std::vector<std::wstring> R;
    for (auto& M : FState->Modules)
        R.push_back(M->FFileName);
    return R;
}

bool TZTStandInHost::MoveCaret(int32_t Line, int16_t Col)
{
    TZTIntf<IOTAEditorServices> Ed;
    if (FAILED(Services()->QueryInterface(ZTHostIID(hiOTAEditorServices, Generation()),
            reinterpret_cast<void**>(Ed.Put()))))
        return false;
    TZTIntf<IOTAEditView> View;
    Ed->GetTopView(View.Put());
    if (!View)
        return false;
    TOTAEditPos P{Col, Line};
    View->SetCursorPos(&P);
    View->MoveViewToCursor();
    View->Paint();
    return true;
}

void TZTStandInHost::SetDebugging(bool On)
{
    FState->Debugging = On;
    FState->Emit(std::string("debugger ") + (On ? "on" : "off"));
}

void TZTStandInHost::SetAppActive(bool Active)
{
    FState->AppActive = Active;
    FState->Emit(std::string("app ") + (Active ? "active" : "inactive"));
}

bool TZTStandInHost::AppActive() const { return FState->AppActive; }

TFormObj* FindForm(TZTStandInHost::TState& S, const std::wstring& Name)
{
    for (TFormObj* F : {S.AppBuilder.Get(), S.Inspector.Get(), S.DockSite.Get()})
        if (F && SameText(F->FName, Name))
            return F;
    return nullptr;
}

bool TZTStandInHost::ShowForm(const std::wstring& Name)
{
    TFormObj* F = FindForm(*FState, Name);
    if (!F || !F->FHandle)
        return false;
    const TZTWindowState State = F->GetWindowState();
    const bool WasVisible = ::IsWindowVisible(F->FHandle);
    const int Shown = F->FShowCount;
    ::ShowWindow(F->FHandle, State == wsMaximized ? SW_SHOWMAXIMIZED
            : State == wsMinimized                ? SW_SHOWMINIMIZED
                                                  : SW_SHOWNORMAL);
    // A window shown straight into its maximised or minimised state gets no
    // WM_SHOWWINDOW; the form is shown all the same.
    if (!WasVisible && F->FShowCount == Shown && ::IsWindowVisible(F->FHandle))
        F->NotifyShown();
    ::UpdateWindow(F->FHandle);
    return true;
}

bool TZTStandInHost::SetFormState(const std::wstring& Name, TZTWindowState State)
{
    TFormObj* F = FindForm(*FState, Name);
    if (!F)
        return false;
    F->SetWindowState(State);
    return true;
}

void TZTStandInHost::ActivateForm(const std::wstring& Name)
{
    TFormObj* F = FindForm(*FState, Name);
    ::SetActiveWindow(F ? F->FHandle : nullptr);
    ProcessPending();
    HWND Active = ::GetActiveWindow();
    TFormObj* Now = Active ? FormOf(Active) : nullptr;
    FState->Emit("activate " + (Now ? ZTStandInUtf8(Now->FName) : std::string("none")));
}

HWND TZTStandInHost::FormHandle(const std::wstring& Name) const
{
    TFormObj* F = FindForm(*FState, Name);
    return F ? F->FHandle : nullptr;
}

IZTForm* TZTStandInHost::Form(const std::wstring& Name) const { return FindForm(*FState, Name); }

void TZTStandInHost::SetDockedControls(int Count)
{
    auto& S = *FState;
    TWinControlObj* P = S.DockPanel.Get();
    if (Count < 0)
        Count = 0;
    while (static_cast<int>(P->FControls.size()) > Count)
        P->FControls.pop_back();
    while (static_cast<int>(P->FControls.size()) < Count) {
        auto* C = new TWinControlObj();
        C->FName = L"DockedControl" + std::to_wstring(P->FControls.size() + 1);
        C->FClassName = L"TPanel";
        C->FParentCtl = P;
        C->FHandle = ::CreateWindowExW(0, L"STATIC", C->FName.c_str(), WS_CHILD | WS_VISIBLE,
            static_cast<int>(P->FControls.size()) * 100, 0, 100, 40, P->FHandle, nullptr,
            ::GetModuleHandleW(nullptr), nullptr);
        P->FControls.push_back(TZTIntf<IZTControl>::Adopt(C));
    }
    S.Emit("dock controls=" + Num(Count));
}

void TZTStandInHost::DockInspector(TZTInspectorDock Where)
{
    auto& S = *FState;
    TFormObj* I = S.Inspector.Get();
    TFormObj* Site = Where == TZTInspectorDock::MainForm ? S.AppBuilder.Get()
        : Where == TZTInspectorDock::DockSite           ? S.DockSite.Get()
                                                        : nullptr;
    LONG Style = ::GetWindowLongW(I->FHandle, GWL_STYLE);
    bool Visible = Style & WS_VISIBLE;
    if (Site) {
        ::SetWindowLongW(I->FHandle, GWL_STYLE, (Style & ~(WS_OVERLAPPEDWINDOW | WS_POPUP)) | WS_CHILD);
        ::SetParent(I->FHandle, Site->FHandle);
        ::SetWindowPos(I->FHandle, nullptr, 0, 0, 250, 150, SWP_NOZORDER | SWP_FRAMECHANGED);
        if (Site == S.DockSite.Get())
            ::ShowWindow(Site->FHandle, SW_SHOWNORMAL);
    } else {
        ::SetParent(I->FHandle, nullptr);
        ::SetWindowLongW(I->FHandle, GWL_STYLE, (Style & ~WS_CHILD) | WS_OVERLAPPEDWINDOW);
        ::SetWindowPos(I->FHandle, nullptr, 0, 200, 250, 500, SWP_NOZORDER | SWP_FRAMECHANGED);
    }
    if (Visible)
        ::ShowWindow(I->FHandle, SW_SHOWNA);
    I->FParentCtl = Site;
    S.InspectorDock = Where;
    S.Emit(std::string("inspector dock ") +
        (Where == TZTInspectorDock::MainForm ? "main" : Where == TZTInspectorDock::DockSite ? "site" : "none"));
}

void TZTStandInHost::SetMessageBoxAnswer(int Answer, unsigned AfterMs)
{
    FState->Answer = Answer;
    FState->AnswerAfterMs = AfterMs;
}

std::vector<std::wstring> TZTStandInHost::MenuCaptions() const
{
    std::vector<std::wstring> R;
    for (auto& I : AsItem(FState->MainMenu->FItems.Get())->FItems)
        R.push_back(AsItem(I.Get())->FCaption);
    return R;
}

bool TZTStandInHost::ClickMenu(const std::wstring& Path)
{
    auto& S = *FState;
    TMenuItemObj* Item = S.FindPath(Path);
    if (!Item) {
        S.Emit("menu click " + Q(Path) + " not-found");
        return false;
    }
    for (auto& [Id, It] : S.MenuCommands)
        if (It == Item) {
            ::SendMessageW(S.AppBuilder->FHandle, WM_COMMAND, MAKEWPARAM(Id, 0), 0);
            return true;
        }
    S.Emit("menu click " + Q(Path) + " not-a-command");
    return false;
}

bool TZTStandInHost::ClickMenuViaAction(const std::wstring& Path, const std::wstring& Caption, int32_t Tag)
{
    auto& S = *FState;
    TMenuItemObj* Item = S.FindPath(Path);
    if (!Item) {
        S.Emit("menu click " + Q(Path) + " not-found");
        return false;
    }
    TZTIntf<TActionObj> Action = TZTIntf<TActionObj>::Adopt(new TActionObj());
    Action->FCaption = Caption;
    Action->FTag = Tag;
    TZTIntf<IZTMenuItem> Keep(Item);
    S.Emit("menu click " + Q(Item->Path()) + " action=" + Q(Caption) + " tag=" + Num(Tag));
    ZTCallNotify(Item->FOnClick, static_cast<IZTAction*>(Action.Get()));
    return true;
}

void TZTStandInHost::ProcessPending()
{
    MSG M;
    while (::PeekMessageW(&M, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&M);
        ::DispatchMessageW(&M);
    }
}

namespace {

// Pumps messages until Done() or the time is up; true when Done().
template <typename F>
bool PumpWhile(unsigned TimeoutMs, F Done)
{
    DWORD Start = ::GetTickCount();
    for (;;) {
        MSG M;
        while (::PeekMessageW(&M, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&M);
            ::DispatchMessageW(&M);
        }
        if (Done())
            return true;
        DWORD Elapsed = ::GetTickCount() - Start;
        if (Elapsed >= TimeoutMs)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, TimeoutMs - Elapsed, QS_ALLINPUT);
    }
}

} // namespace

bool TZTStandInHost::MoveMouse(int X, int Y)
{
    auto& S = *FState;
    S.MouseSeen = false;
    S.MouseTarget = POINT{X, Y};
    ::SetCursorPos(X, Y);
    bool Seen = PumpWhile(1000, [&S] { return S.MouseSeen; });
    S.Emit("mouse x=" + Num(X) + " y=" + Num(Y) + (Seen ? " delivered" : " not-delivered"));
    return Seen;
}

void TZTStandInHost::Pump(unsigned Milliseconds)
{
    PumpWhile(Milliseconds, [] { return false; });
    FState->Emit("pump ms=" + Num(Milliseconds));
}

bool TZTStandInHost::PumpUntilRequests(int Count, unsigned TimeoutMs)
{
    auto& S = *FState;
    bool Ok = PumpWhile(TimeoutMs, [&S, Count] { return S.RequestsServed >= Count; });
    S.Emit("pump requests=" + Num(Count) + " served=" + Num(S.RequestsServed) + (Ok ? "" : " timeout"));
    return Ok;
}

int TZTStandInHost::RequestsServed() const { return FState->RequestsServed; }

void TZTStandInHost::Dump()
{
    auto& S = *FState;
    TZTStandInFront F;
    if (Front(F))
        S.Emit("dump front file=" + Q(F.FileName) + " view=" + (F.FormShown ? "form" : "source") +
            " line=" + Num(F.Line) + " col=" + Num(F.Col) + " top=" + Num(F.TopLine));
    else
        S.Emit("dump front none");
    for (auto& M : S.Modules)
        S.Emit("dump module " + Q(M->FFileName) + " editors=" + Num(M->FEditors.size()));
    for (TFormObj* Form : {S.AppBuilder.Get(), S.Inspector.Get()}) {
        if (!Form || !Form->FHandle)
            continue;
        RECT B;
        Form->GetBoundsRect(&B);
        TZTWindowState St = Form->GetWindowState();
        S.Emit("dump form " + ZTStandInUtf8(Form->FName) + " left=" + Num(B.left) + " top=" + Num(B.top) +
            " right=" + Num(B.right) + " bottom=" + Num(B.bottom) + " state=" +
            (St == wsMinimized ? "minimized" : St == wsMaximized ? "maximized" : "normal") +
            " visible=" + Num(Form->GetVisible() ? 1 : 0));
    }
    std::string Menu = "dump menu";
    TMenuItemObj* Root = AsItem(S.MainMenu->FItems.Get());
    for (auto& I : Root->FItems)
        Menu += " " + Q(AsItem(I.Get())->FCaption);
    S.Emit(Menu);
    for (auto& I : Root->FItems) {
        TMenuItemObj* Top = AsItem(I.Get());
        if (Top->FHostItem)
            continue;
        std::string Sub = "dump submenu " + Q(Top->FCaption) + " index=" + Num(Top->GetMenuIndex());
        for (auto& C : Top->FItems)
            Sub += " " + Q(AsItem(C.Get())->FCaption);
        S.Emit(Sub);
    }
    S.Emit("dump requests served=" + Num(S.RequestsServed));
}
