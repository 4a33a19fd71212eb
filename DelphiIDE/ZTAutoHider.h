// Auto-hiding of IDE windows: a window slides away against a screen edge and
// leaves a strip of a few pixels; the mouse brings it back and sends it away.
// TAutoHideForm moves one window; TAutoHider drives the IDE's main window
// (top edge) and its object inspector (left edge) from a thread-local mouse
// hook. The decisions themselves are in ZTAutoHideRules.
#pragma once

#include "ZTAutoHideRules.h"
#include "ZTHostFirewall.h"
#include "ZTHostPtr.h"
#include "ZTWinHooks.h"

#include <cstdint>
#include <memory>

// One window that hides against an edge. It watches the tracked form and
// moves that form, or (HideParent) the outermost window that holds it. Its
// owner hands it every mouse position. The tracked form is referenced, never
// owned; its destroy handler is chained and put back.
class TAutoHideForm {
public:
    // Records the form's bounds, window state and its monitor's work area and
    // chains its destroy handler; moves nothing. Form must not be null.
    TAutoHideForm(IZTForm* Form, TAutoHiderEdge Edge);
    // Disables (the form gets its saved window state and bounds back) and puts
    // back the previous destroy handler if the form's handler is still this
    // object's. Touches no window once the form is gone.
    virtual ~TAutoHideForm();
    TAutoHideForm(const TAutoHideForm&) = delete;
    TAutoHideForm& operator=(const TAutoHideForm&) = delete;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    // The tracked form; null once it has been destroyed.
    IZTForm* Form() const { return FForm.Get(); }
    bool Hidden() const { return FHidden; }
    int32_t HiddenWidth() const { return FHiddenWidth; }
    void SetHiddenWidth(int32_t Value);
    bool HideParent() const { return FHideParent; }
    void SetHideParent(bool Value) { FHideParent = Value; }
    int32_t HideThreshold() const { return FHideThreshold; }
    void SetHideThreshold(int32_t Value);
    bool HideWhenActive() const { return FHideWhenActive; }
    void SetHideWhenActive(bool Value) { FHideWhenActive = Value; }
    const TAutoHideRect& SavedRect() const { return FSavedRect; }
    TZTWindowState SavedWindowState() const { return FSavedWindowState; }
    bool StretchToEdge() const { return FStretchToEdge; }
    void SetStretchToEdge(bool Value);
    // The destroy handler that was the form's before this object took over.
    const TZTNotifyEvent& OldOnDestroy() const { return FOldOnDestroy; }

    // One mouse move, in screen coordinates. Integer comparisons; the window
    // library is called only when the hidden state changes.
    void HandleMouseMove(int32_t X, int32_t Y);
    // Moves the window into (true) or out of (false) its hidden position.
    void SetHidden(bool Value);
    // Stretches the window to move along the edge and returns it; null once
    // the tracked form is gone.
    TZTIntf<IZTWinControl> AdjustBounds();
    // The tracked form's destroy notification.
    void FormDestroy(IZTComponent* Sender);

private:
    static constexpr TZTNotifyProc FormDestroyHandler = ZTHostHandler<&TAutoHideForm::FormDestroy>;
    // Whether Window is the application's main form.
    static bool IsMainForm(IZTWinControl* Window);
    TAutoHideRules Rules() const;

    TAutoHiderEdge FEdge;
    bool FEnabled = false;
    TZTIntf<IZTForm> FForm;
    bool FHidden = false;
    int32_t FHiddenWidth = 3;
    bool FHideParent = true;
    int32_t FHideThreshold = 50;
    bool FHideWhenActive = false;
    TZTNotifyEvent FOldOnDestroy{};
    TAutoHideRect FSavedRect;
    TZTWindowState FSavedWindowState = wsNormal;
    bool FStretchToEdge = false;
    TAutoHideRect FWorkareaRect;
};

// Creates the object, then sets Enabled and StretchToEdge in that order. The
// caller owns the result.
std::unique_ptr<TAutoHideForm> NewAutoHideForm(IZTForm* Form, TAutoHiderEdge Edge, bool Enabled, bool StretchToEdge);

// The thread-local mouse hook procedure of the auto-hider: hands moves
// (client and non-client) to the single instance, passes every message on.
LRESULT CALLBACK MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam);

// Auto-hiding of the IDE's main window ("AppBuilder", top edge) and object
// inspector ("PropertyInspector", left edge). At most one instance exists.
class TAutoHider {
public:
    // Finds the main window and builds its auto-hide object (disabled);
    // takes over the main window's show handler until it is first shown.
    explicit TAutoHider(int32_t IDEVersion);
    // Disables (windows back at their saved bounds, hook removed), puts the
    // show handler back and frees both auto-hide objects.
    virtual ~TAutoHider();
    TAutoHider(const TAutoHider&) = delete;
    TAutoHider& operator=(const TAutoHider&) = delete;

    bool Enabled() const { return FEnabled; }
    // Switches auto-hiding of both windows and the mouse hook.
    void SetEnabled(bool Value);
    TAutoHideForm* LeftAutoHideForm() const { return FLeftAutoHideForm.get(); }
    TAutoHideForm* TopAutoHideForm() const { return FTopAutoHideForm.get(); }

    // One mouse move, ignored while the IDE is not the active application.
    void HandleMouseMove(int32_t X, int32_t Y);
    // The main window's show handler, run once at its first showing.
    void AppBarShow(IZTComponent* Sender);

    // The single instance, or null.
    static TAutoHider* Instance() { return FInstance; }

private:
    friend LRESULT CALLBACK MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam);
    static constexpr TZTNotifyProc AppBarShowHandler = ZTHostHandler<&TAutoHider::AppBarShow>;
    void RestoreOnShow();

    static TAutoHider* FInstance;

    TZTIntf<IZTApplication> FApplication;
    TZTIntf<IZTForm> FAppBar;
    bool FEnabled = false;
    int32_t FIDEVersion;
    std::unique_ptr<TAutoHideForm> FLeftAutoHideForm;
    std::unique_ptr<TStaticWndHook> FMouseHook;
    TZTIntf<IZTForm> FObjInspector;
    TZTNotifyEvent FOldOnShow{};
    std::unique_ptr<TAutoHideForm> FTopAutoHideForm;
};

// The single auto-hider: the existing one, else a new one for IDEVersion (a
// later call's IDEVersion is ignored); Enabled is applied in both cases. The
// caller owns the instance and frees it.
TAutoHider* GetAutoHider(int32_t IDEVersion, bool Enabled);
