#include "ZTAutoHider.h"

#include "ZTErrors.h"
#include "ZTHostQuery.h"

namespace {

const char* const SourcePath = "DelphiIDE\\ZTAutoHider";

// The fixed lines of this unit's assertion failures (see ZTErrors.h).
namespace ReportedLine {
constexpr int NoForm = 297;
constexpr int DestroyOfAnotherForm = 351;
constexpr int FormGone = 435;
constexpr int InvalidEdgeHiding = 463;
constexpr int InvalidEdgeShowing = 476;
constexpr int SecondAutoHider = 645;
constexpr int NoAppBuilder = 656;
constexpr int NoPropertyInspector = 812;
} // namespace ReportedLine

// The hook type and messages of the auto-hider's mouse hook.
constexpr int MouseHookType = WH_MOUSE;
constexpr WPARAM MouseMoveMessage = WM_MOUSEMOVE;
constexpr WPARAM NCMouseMoveMessage = WM_NCMOUSEMOVE;
// IDE versions above this hide the object inspector even while it is active.
constexpr int32_t InspectorStaysActiveUpTo = 7;

TAutoHideRect FromRect(const RECT& R) { return TAutoHideRect{R.left, R.top, R.right, R.bottom}; }

RECT ToRect(const TAutoHideRect& R) { return RECT{R.Left, R.Top, R.Right, R.Bottom}; }

// The work area of Monitor. When the query fails, the primary monitor's.
TAutoHideRect MonitorWorkArea(HMONITOR Monitor)
{
    MONITORINFO Info{};
    Info.cbSize = sizeof(Info);
    static_assert(sizeof(MONITORINFO) == 40, "the monitor record is 40 bytes");
    if (Monitor && ::GetMonitorInfoW(Monitor, &Info))
        return FromRect(Info.rcWork);
    RECT Primary{};
    if (::SystemParametersInfoW(SPI_GETWORKAREA, 0, &Primary, 0))
        return FromRect(Primary);
    return TAutoHideRect{};
}

// The tracked form as the mouse rules see it.
struct TFormProbe {
    IZTForm* Form;
    int32_t Width() { return Form->GetWidth(); }
    int32_t Height() { return Form->GetHeight(); }
    bool Active() { return Form->GetActive() != FALSE; }
};

// A window that is a form goes to the front as a form; any other top-level
// windowed control by its window.
void BringWindowToFront(IZTWinControl* Window)
{
    if (TZTIntf<IZTForm> AsForm = TZTIntf<IZTWinControl>(Window).Query<IZTForm>()) {
        AsForm->BringToFront();
        return;
    }
    if (HWND Handle = Window->GetHandle())
        ::SetWindowPos(Handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

} // namespace

// ---------------------------------------------------------------------------
// TAutoHideForm

TAutoHideForm::TAutoHideForm(IZTForm* Form, TAutoHiderEdge Edge) : FEdge(Edge)
{
    ZTAssert(Form != nullptr, "No form provided", SourcePath, ReportedLine::NoForm);
    FForm = TZTIntf<IZTForm>(Form);
    RECT Bounds{};
    Form->GetBoundsRect(&Bounds);
    FSavedRect = FromRect(Bounds);
    FSavedWindowState = Form->GetWindowState();
    FWorkareaRect = MonitorWorkArea(Form->GetMonitor());
    Form->GetOnDestroy(&FOldOnDestroy);
    TZTNotifyEvent Own{FormDestroyHandler, this};
    Form->SetOnDestroy(&Own);
}

TAutoHideForm::~TAutoHideForm()
{
    if (!FForm)
        return;
    ZTReportingStep([this] {
        SetEnabled(false);
        TZTNotifyEvent Current{};
        FForm->GetOnDestroy(&Current);
        if (Current.Code == FormDestroyHandler)
            FForm->SetOnDestroy(&FOldOnDestroy);
    });
}

void TAutoHideForm::FormDestroy(IZTComponent* Sender)
{
    ZTAssert(FForm && ZTSameObject(Sender, FForm.Get()), SourcePath, ReportedLine::DestroyOfAnotherForm);
    FForm.Reset();
    ZTCallNotify(FOldOnDestroy, Sender);
}

TAutoHideRules TAutoHideForm::Rules() const
{
    TAutoHideRules R;
    R.Edge = FEdge;
    R.WorkArea = FWorkareaRect;
    R.HiddenWidth = FHiddenWidth;
    R.HideThreshold = FHideThreshold;
    R.HideWhenActive = FHideWhenActive;
    return R;
}

void TAutoHideForm::HandleMouseMove(int32_t X, int32_t Y)
{
    if (!FEnabled || !FForm)
        return;
    TFormProbe Probe{FForm.Get()};
    switch (AutoHideStep(Rules(), FHidden, X, Y, Probe)) {
    case TAutoHideStep::Show:
        SetHidden(false);
        break;
    case TAutoHideStep::Hide:
        SetHidden(true);
        break;
    case TAutoHideStep::Stay:
        break;
    }
}

bool TAutoHideForm::IsMainForm(IZTWinControl* Window)
{
    TZTIntf<IZTApplication> App = ZTGetApplication();
    TZTIntf<IZTForm> Main;
    if (!App || App->GetMainForm(Main.Put()) != S_OK)
        return false;
    return ZTSameObject(Window, Main.Get());
}

TZTIntf<IZTWinControl> TAutoHideForm::AdjustBounds()
{
    if (!FForm)
        return TZTIntf<IZTWinControl>();
    TZTIntf<IZTWinControl> Window(FForm.Get());
    if (FHideParent) {
        TZTIntf<IZTWinControl> Parent;
        while (Window->GetParent(Parent.Put()) == S_OK && Parent)
            Window = Parent;
    }
    if (!ZTSameObject(Window.Get(), FForm.Get()) && IsMainForm(Window.Get()))
        return Window;
    TAutoHideStretch Stretch = StretchAlongEdge(FEdge, FStretchToEdge ? FWorkareaRect : FSavedRect);
    if (Stretch.Axis == TAutoHideStretch::Horizontal) {
        Window->SetLeft(Stretch.Position);
        Window->SetWidth(Stretch.Extent);
    } else if (Stretch.Axis == TAutoHideStretch::Vertical) {
        Window->SetTop(Stretch.Position);
        Window->SetHeight(Stretch.Extent);
    }
    return Window;
}

void TAutoHideForm::SetHidden(bool Value)
{
    ZTAssert(static_cast<bool>(FForm), "Form no longer exists", SourcePath, ReportedLine::FormGone);
    if (Value == FHidden)
        return;
    FHidden = Value;
    TZTIntf<IZTWinControl> Window = AdjustBounds();
    if (!ZTSameObject(Window.Get(), FForm.Get()) && IsMainForm(Window.Get()))
        return;
    if (Value) {
        if (FEdge == aheTop)
            Window->SetTop(HiddenPosition(FHiddenWidth, Window->GetHeight()));
        else if (FEdge == aheLeft)
            Window->SetLeft(HiddenPosition(FHiddenWidth, Window->GetWidth()));
        else
            ZTAssertionFailed("Invalid Edge", SourcePath, ReportedLine::InvalidEdgeHiding);
    } else {
        if (FEdge == aheTop)
            Window->SetTop(ShownPosition);
        else if (FEdge == aheLeft)
            Window->SetLeft(ShownPosition);
        else
            ZTAssertionFailed("Invalid Edge", SourcePath, ReportedLine::InvalidEdgeShowing);
        BringWindowToFront(Window.Get());
    }
}

void TAutoHideForm::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    if (!FForm)
        return;
    if (Value) {
        AdjustBounds();
    } else {
        FForm->SetWindowState(FSavedWindowState);
        RECT Saved = ToRect(FSavedRect);
        FForm->SetBoundsRect(&Saved);
        // The window is in view again: enabled once more, it hides as at
        // start, once the mouse has moved away.
        FHidden = false;
    }
}

void TAutoHideForm::SetHiddenWidth(int32_t Value)
{
    if (Value == FHiddenWidth)
        return;
    FHiddenWidth = Value;
#if defined(ZT_UNICODE)
    // The UTF-16 builds move a hidden window to the position for the new width
    // at once; the 8-bit builds keep the value for the next hide.
    if (FHidden) {
        FHidden = false;
        SetHidden(true);
    }
#endif
}

void TAutoHideForm::SetHideThreshold(int32_t Value) { FHideThreshold = Value; }

void TAutoHideForm::SetStretchToEdge(bool Value)
{
    if (Value == FStretchToEdge)
        return;
    FStretchToEdge = Value;
    if (FEnabled)
        AdjustBounds();
}

std::unique_ptr<TAutoHideForm> NewAutoHideForm(IZTForm* Form, TAutoHiderEdge Edge, bool Enabled, bool StretchToEdge)
{
    auto Result = std::make_unique<TAutoHideForm>(Form, Edge);
    Result->SetEnabled(Enabled);
    Result->SetStretchToEdge(StretchToEdge);
    return Result;
}

// ---------------------------------------------------------------------------
// TAutoHider

TAutoHider* TAutoHider::FInstance = nullptr;

TAutoHider::TAutoHider(int32_t IDEVersion) : FIDEVersion(IDEVersion)
{
    ZTAssert(FInstance == nullptr, SourcePath, ReportedLine::SecondAutoHider);
    FInstance = this;
    try {
        FApplication = ZTGetApplication();
        FAppBar = ZTAs<IZTForm>(ZTFindComponent(FApplication.Get(), ZT_T("AppBuilder")).Get());
        ZTAssert(static_cast<bool>(FAppBar), "Unable to locate the AppBuilder toolbar", SourcePath,
            ReportedLine::NoAppBuilder);
        FTopAutoHideForm = NewAutoHideForm(FAppBar.Get(), aheTop, false, true);
        FTopAutoHideForm->SetHideWhenActive(true);
        // The top object is never told of the main window's destruction: the
        // host ends the plug-in before it destroys its forms.
        FAppBar->SetOnDestroy(&FTopAutoHideForm->OldOnDestroy());
        FAppBar->GetOnShow(&FOldOnShow);
        TZTNotifyEvent Own{AppBarShowHandler, this};
        FAppBar->SetOnShow(&Own);
    } catch (...) {
        FTopAutoHideForm.reset();
        FInstance = nullptr;
        throw;
    }
}

TAutoHider::~TAutoHider()
{
    ZTReportingStep([this] { SetEnabled(false); });
    RestoreOnShow();
    FLeftAutoHideForm.reset();
    FTopAutoHideForm.reset();
    FInstance = nullptr;
}

void TAutoHider::RestoreOnShow()
{
    // Put back only a handler that is still this object's, so that one
    // installed after the first showing stays in place.
    TZTNotifyEvent Current{};
    FAppBar->GetOnShow(&Current);
    if (Current.Code == AppBarShowHandler && Current.Data == this)
        FAppBar->SetOnShow(&FOldOnShow);
}

void TAutoHider::AppBarShow(IZTComponent* Sender)
{
    RestoreOnShow();
    ZTCallNotify(FOldOnShow, Sender);
    TZTIntf<IZTComponent> Found = ZTFindComponent(FApplication.Get(), ZT_T("PropertyInspector"));
    if (!Found)
        Found = ZTFindComponent(FAppBar.Get(), ZT_T("PropertyInspector"));
    FObjInspector = ZTAs<IZTForm>(Found.Get());
    ZTAssert(static_cast<bool>(FObjInspector), "Unable to locate the PropertyInspector window", SourcePath,
        ReportedLine::NoPropertyInspector);
    FLeftAutoHideForm = NewAutoHideForm(FObjInspector.Get(), aheLeft, FEnabled, true);
    if (FIDEVersion > InspectorStaysActiveUpTo)
        FLeftAutoHideForm->SetHideWhenActive(true);
}

void TAutoHider::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    bool TopAllowed = true;
    if (Value) {
        TZTIntf<IZTComponent> Panel = ZTFindComponent(FAppBar.Get(), ZT_T("DockBottomPanel"));
        if (Panel && ZTAs<IZTWinControl>(Panel.Get())->GetControlCount() > 0)
            TopAllowed = false;
    }
    FTopAutoHideForm->SetEnabled(Value && TopAllowed);
    if (FLeftAutoHideForm)
        FLeftAutoHideForm->SetEnabled(Value);
    if (Value) {
        FMouseHook = std::make_unique<TStaticWndHook>(MouseHookType);
        FMouseHook->SetHook(&MouseHookProc, false);
    } else {
        FMouseHook.reset();
    }
}

void TAutoHider::HandleMouseMove(int32_t X, int32_t Y)
{
    if (!FApplication || !FApplication->GetActive())
        return;
    if (FTopAutoHideForm)
        FTopAutoHideForm->HandleMouseMove(X, Y);
    if (FLeftAutoHideForm)
        FLeftAutoHideForm->HandleMouseMove(X, Y);
}

LRESULT CALLBACK MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    TAutoHider* Hider = TAutoHider::FInstance;
    if (nCode == HC_ACTION && (wParam == MouseMoveMessage || wParam == NCMouseMoveMessage) && Hider && lParam) {
        const POINT Pos = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam)->pt;
        ZTReportingStep([Hider, Pos] { Hider->HandleMouseMove(Pos.x, Pos.y); });
    }
    HHOOK Hook = Hider && Hider->FMouseHook ? Hider->FMouseHook->Handle() : nullptr;
    return ::CallNextHookEx(Hook, nCode, wParam, lParam);
}

TAutoHider* GetAutoHider(int32_t IDEVersion, bool Enabled)
{
    if (TAutoHider* Existing = TAutoHider::Instance()) {
        Existing->SetEnabled(Enabled);
        return Existing;
    }
    auto Created = std::make_unique<TAutoHider>(IDEVersion);
    Created->SetEnabled(Enabled);
    return Created.release();
}
