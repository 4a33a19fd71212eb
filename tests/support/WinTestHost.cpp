#include "WinTestHost.h"

#include "ZTHostPtr.h"

#include <cwctype>

// The program's global services reference, read by the plug-in's code.
extern "C" {
__declspec(dllexport) IBorlandIDEServices* BorlandIDEServices = nullptr;
}

namespace {

template <typename I>
bool Is(REFIID Iid)
{
    GUID Wanted = ZTIIDOf<I>();
    return ::IsEqualGUID(Iid, Wanted) != FALSE;
}

bool SameName(const std::wstring& A, const wchar_t* B)
{
    std::wstring Other = B ? B : L"";
    if (A.size() != Other.size())
        return false;
    for (size_t I = 0; I < A.size(); ++I)
        if (std::towlower(A[I]) != std::towlower(Other[I]))
            return false;
    return true;
}

const wchar_t* FormClass()
{
    static ATOM Atom = 0;
    if (!Atom) {
        WNDCLASSW Class{};
        Class.lpfnWndProc = &::DefWindowProcW;
        Class.hInstance = ::GetModuleHandleW(nullptr);
        Class.lpszClassName = L"ZTTestForm";
        Atom = ::RegisterClassW(&Class);
    }
    return L"ZTTestForm";
}

// An object of the host whose lifetime the host keeps.
template <typename I, typename... Answers>
using TKept = TZTHostObject<I, TZTInterfaces<Answers...>, TZTBoundIdentifiers, TZTHostLifetime::Kept>;

} // namespace

struct TWinTestHost::TImpl {
    struct TApp : TKept<IZTApplication, IZTApplication, IZTComponent> {
        TWinTestHost* Host = nullptr;
        BSTR __stdcall GetName() override { return ::SysAllocString(L""); }
        void __stdcall SetName(const wchar_t*) override {}
        BSTR __stdcall GetClassName() override { return ::SysAllocString(L"TApplication"); }
        HRESULT __stdcall FindComponent(const wchar_t* Name, IZTComponent** Result) override
        {
            for (TWinTestControl* C : Host->FAppComponents)
                if (SameName(C->Name(), Name)) {
                    C->AddRef();
                    *Result = C;
                    return S_OK;
                }
            *Result = nullptr;
            return S_FALSE;
        }
        int32_t __stdcall GetComponentCount() override { return static_cast<int32_t>(Host->FAppComponents.size()); }
        HRESULT __stdcall GetComponent(int32_t Index, IZTComponent** Result) override
        {
            *Result = nullptr;
            if (Index < 0 || Index >= GetComponentCount())
                return ZT_E_INDEX;
            *Result = Host->FAppComponents[Index];
            (*Result)->AddRef();
            return S_OK;
        }
        HWND __stdcall GetHandle() override { return Host->FMainForm ? Host->FMainForm->Window() : nullptr; }
        BOOL __stdcall GetActive() override { return Host->FActive; }
        void __stdcall ProcessMessages() override {}
        int32_t __stdcall MessageBox(const wchar_t*, const wchar_t*, int32_t) override { return IDOK; }
        HRESULT __stdcall GetMainForm(IZTForm** Result) override
        {
            *Result = Host->FMainForm;
            if (!*Result)
                return S_FALSE;
            (*Result)->AddRef();
            return S_OK;
        }
        void __stdcall HandleError(
            const wchar_t* ErrorClass, const wchar_t* Message, const wchar_t* SourcePath, int32_t Line) override
        {
            Host->FErrors.push_back(
                {ErrorClass ? ErrorClass : L"", Message ? Message : L"", SourcePath ? SourcePath : L"", Line});
        }
    };
    struct TVcl : TKept<IZTVCLServices, IZTVCLServices> {
        TApp* App = nullptr;
        HRESULT __stdcall GetApplication(IZTApplication** Result) override
        {
            *Result = App;
            App->AddRef();
            return S_OK;
        }
        HRESULT __stdcall CreateMenuItem(IZTMenuItem** Result) override
        {
            *Result = nullptr;
            return E_NOTIMPL;
        }
        HRESULT __stdcall CreateBitmap(IZTBitmap** Result) override
        {
            *Result = nullptr;
            return E_NOTIMPL;
        }
    };
    // Offers the class library services only while the host lets it.
    struct TServices : TZTRefCounted<IBorlandIDEServices, TZTHostLifetime::Kept> {
        TWinTestHost* Host = nullptr;
        TVcl* Vcl = nullptr;
        HRESULT __stdcall QueryInterface(REFIID Iid, void** Result) override
        {
            if (Is<IBorlandIDEServices>(Iid) || ::IsEqualGUID(Iid, IID_IUnknown)) {
                *Result = this;
                AddRef();
                return S_OK;
            }
            if (Is<IZTVCLServices>(Iid) && Host->FVCLOffered) {
                *Result = Vcl;
                Vcl->AddRef();
                return S_OK;
            }
            *Result = nullptr;
            return E_NOINTERFACE;
        }
    };
    TApp App;
    TVcl Vcl;
    TServices Services;
};

TWinTestHost::TWinTestHost() : FImpl(std::make_unique<TImpl>())
{
    FImpl->App.Host = this;
    FImpl->Vcl.App = &FImpl->App;
    FImpl->Services.Host = this;
    FImpl->Services.Vcl = &FImpl->Vcl;
    BorlandIDEServices = &FImpl->Services;
}

TWinTestHost::~TWinTestHost()
{
    BorlandIDEServices = nullptr;
    // Children first, so that no window is destroyed twice.
    for (auto It = FForms.rbegin(); It != FForms.rend(); ++It)
        It->reset();
}

IZTApplication* TWinTestHost::Application() { return &FImpl->App; }

TWinTestControl* TWinTestHost::AddForm(const std::wstring& Name, TWinTestControl* Owner, bool IsForm)
{
    FForms.push_back(std::make_unique<TWinTestControl>(*this, Name, IsForm));
    TWinTestControl* Form = FForms.back().get();
    if (Owner)
        Owner->Own(Form);
    else
        FAppComponents.push_back(Form);
    return Form;
}

// ---------------------------------------------------------------------------

TWinTestControl::TWinTestControl(TWinTestHost& Host, std::wstring Name, bool IsForm)
    : FHost(Host),
      FName(std::move(Name)),
      FIsForm(IsForm)
{
}

TWinTestControl::~TWinTestControl()
{
    if (FHandle && ::IsWindow(FHandle))
        ::DestroyWindow(FHandle);
}

HRESULT __stdcall TWinTestControl::QueryInterface(REFIID Iid, void** Result)
{
    if (!FIsForm && Result && Is<IZTForm>(Iid)) {
        *Result = nullptr;
        return E_NOINTERFACE;
    }
    return TZTHostObject::QueryInterface(Iid, Result);
}

BSTR __stdcall TWinTestControl::GetName() { return ZTAllocBStr(FName); }
void __stdcall TWinTestControl::SetName(const wchar_t* Name) { FName = Name ? Name : L""; }
BSTR __stdcall TWinTestControl::GetClassName() { return ::SysAllocString(FIsForm ? L"TForm" : L"TPanel"); }

HRESULT __stdcall TWinTestControl::FindComponent(const wchar_t* Name, IZTComponent** Result)
{
    for (TWinTestControl* C : FComponents)
        if (SameName(C->Name(), Name)) {
            C->AddRef();
            *Result = C;
            return S_OK;
        }
    *Result = nullptr;
    return S_FALSE;
}

int32_t __stdcall TWinTestControl::GetComponentCount() { return static_cast<int32_t>(FComponents.size()); }

HRESULT __stdcall TWinTestControl::GetComponent(int32_t Index, IZTComponent** Result)
{
    *Result = nullptr;
    if (Index < 0 || Index >= GetComponentCount())
        return ZT_E_INDEX;
    *Result = FComponents[Index];
    (*Result)->AddRef();
    return S_OK;
}

bool TWinTestControl::Gone()
{
    if (FDestroyed || !FHandle) {
        ++FCallsAfterDestroy;
        return true;
    }
    return false;
}

RECT TWinTestControl::ScreenRect() const
{
    RECT R{};
    if (FHandle && !FDestroyed)
        ::GetWindowRect(FHandle, &R);
    return R;
}

RECT TWinTestControl::ClientBounds()
{
    RECT R = ScreenRect();
    if (FParent && FParent->FHandle)
        ::MapWindowPoints(nullptr, FParent->FHandle, reinterpret_cast<POINT*>(&R), 2);
    return R;
}

void __stdcall TWinTestControl::GetBoundsRect(RECT* Bounds)
{
    *Bounds = RECT{};
    if (!Gone())
        *Bounds = ClientBounds();
}

void __stdcall TWinTestControl::SetBoundsRect(const RECT* Bounds)
{
    if (Gone())
        return;
    ::SetWindowPos(FHandle, nullptr, Bounds->left, Bounds->top, Bounds->right - Bounds->left,
        Bounds->bottom - Bounds->top, SWP_NOZORDER | SWP_NOACTIVATE);
}

int32_t __stdcall TWinTestControl::GetLeft() { return Gone() ? 0 : ClientBounds().left; }
int32_t __stdcall TWinTestControl::GetTop() { return Gone() ? 0 : ClientBounds().top; }
int32_t __stdcall TWinTestControl::GetWidth()
{
    if (Gone())
        return 0;
    RECT R = ClientBounds();
    return R.right - R.left;
}
int32_t __stdcall TWinTestControl::GetHeight()
{
    if (Gone())
        return 0;
    RECT R = ClientBounds();
    return R.bottom - R.top;
}

void __stdcall TWinTestControl::SetLeft(int32_t Value)
{
    if (Gone())
        return;
    RECT R = ClientBounds();
    R.right += Value - R.left;
    R.left = Value;
    SetBoundsRect(&R);
}

void __stdcall TWinTestControl::SetTop(int32_t Value)
{
    if (Gone())
        return;
    RECT R = ClientBounds();
    R.bottom += Value - R.top;
    R.top = Value;
    SetBoundsRect(&R);
}

void __stdcall TWinTestControl::SetWidth(int32_t Value)
{
    if (Gone())
        return;
    RECT R = ClientBounds();
    R.right = R.left + Value;
    SetBoundsRect(&R);
}

void __stdcall TWinTestControl::SetHeight(int32_t Value)
{
    if (Gone())
        return;
    RECT R = ClientBounds();
    R.bottom = R.top + Value;
    SetBoundsRect(&R);
}

HRESULT __stdcall TWinTestControl::GetParent(IZTWinControl** Result)
{
    *Result = nullptr;
    if (Gone() || !FParent)
        return S_FALSE;
    FParent->AddRef();
    *Result = FParent;
    return S_OK;
}

BOOL __stdcall TWinTestControl::GetVisible() { return Gone() ? FALSE : ::IsWindowVisible(FHandle); }
HWND __stdcall TWinTestControl::GetHandle() { return Gone() ? nullptr : FHandle; }
int32_t __stdcall TWinTestControl::GetControlCount() { return FControlCount; }

HRESULT __stdcall TWinTestControl::GetControl(int32_t, IZTControl** Result)
{
    *Result = nullptr;
    return ZT_E_INDEX;
}

TZTWindowState __stdcall TWinTestControl::GetWindowState()
{
    if (Gone())
        return wsNormal;
    if (::IsIconic(FHandle))
        return wsMinimized;
    if (::IsZoomed(FHandle))
        return wsMaximized;
    return wsNormal;
}

void __stdcall TWinTestControl::SetWindowState(TZTWindowState Value)
{
    if (Gone() || Value == GetWindowState())
        return;
    ::ShowWindow(FHandle, Value == wsMinimized ? SW_SHOWMINNOACTIVE : Value == wsMaximized ? SW_MAXIMIZE : SW_RESTORE);
}

BOOL __stdcall TWinTestControl::GetActive() { return FActive; }

void __stdcall TWinTestControl::BringToFront()
{
    if (Gone())
        return;
    ++FBringToFront;
    ::SetWindowPos(FHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void __stdcall TWinTestControl::GetOnShow(TZTNotifyEvent* Handler)
{
    Gone();
    *Handler = FOnShow;
}
void __stdcall TWinTestControl::SetOnShow(const TZTNotifyEvent* Handler)
{
    Gone();
    FOnShow = *Handler;
}
void __stdcall TWinTestControl::GetOnDestroy(TZTNotifyEvent* Handler)
{
    Gone();
    *Handler = FOnDestroy;
}
void __stdcall TWinTestControl::SetOnDestroy(const TZTNotifyEvent* Handler)
{
    Gone();
    FOnDestroy = *Handler;
}

HMONITOR __stdcall TWinTestControl::GetMonitor()
{
    if (Gone() || FNoMonitor)
        return nullptr;
    return ::MonitorFromWindow(FHandle, MONITOR_DEFAULTTONEAREST);
}

void TWinTestControl::CreateWindowAt(const RECT& Bounds, TWinTestControl* Parent, bool Caption)
{
    FParent = Parent;
    DWORD Style = (Parent ? WS_CHILD : WS_POPUP) | WS_VISIBLE | (Caption ? WS_CAPTION : 0);
    FHandle = ::CreateWindowExW(0, FormClass(), FName.c_str(), Style, Bounds.left, Bounds.top,
        Bounds.right - Bounds.left, Bounds.bottom - Bounds.top, Parent ? Parent->FHandle : nullptr, nullptr,
        ::GetModuleHandleW(nullptr), nullptr);
}

void TWinTestControl::Show()
{
    if (Gone())
        return;
    ::ShowWindow(FHandle, SW_SHOWNOACTIVATE);
    ZTCallNotify(FOnShow, this);
}

void TWinTestControl::Destroy()
{
    if (FDestroyed)
        return;
    ZTCallNotify(FOnDestroy, this);
    if (FHandle)
        ::DestroyWindow(FHandle);
    FHandle = nullptr;
    FDestroyed = true;
}

void TWinTestControl::Own(TWinTestControl* Component) { FComponents.push_back(Component); }
