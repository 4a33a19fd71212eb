// The decisions of an auto-hide form as plain integer logic: when the mouse
// reveals or hides the window, where the hidden and shown positions are, and
// how the window is stretched along its edge. The part that moves windows
// (ZTAutoHider) only carries these decisions out.
#pragma once

#include <cstdint>

// The screen edge a window hides against. The mouse rules exist for all four;
// moving a window into and out of its hidden position exists for aheTop and
// aheLeft only.
enum TAutoHiderEdge : int32_t { aheTop = 0, aheLeft = 1, aheBottom = 2, aheRight = 3 };

// A rectangle in screen pixels.
struct TAutoHideRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    bool operator==(const TAutoHideRect&) const = default;
};

// What a mouse move asks of the window.
enum class TAutoHideStep { Stay, Show, Hide };

// How far the cursor is inside the reveal strip's edge while hidden: top d = Y,
// left d = X, bottom and right measured from the work area; 9999 for an edge
// value outside the enumeration. The window comes back when d < HiddenWidth.
int64_t RevealDistance(TAutoHiderEdge Edge, const TAutoHideRect& WorkArea, int32_t X, int32_t Y);

// How far the cursor is beyond the shown window, whose own size is FormWidth
// by FormHeight; 0 for an edge value outside the enumeration. The window
// hides when this reaches HideThreshold.
int64_t HideDistance(
    TAutoHiderEdge Edge, const TAutoHideRect& WorkArea, int32_t X, int32_t Y, int32_t FormWidth, int32_t FormHeight);

// Whether the distance along Edge from the shown window needs the form's
// height (top, bottom) rather than its width (left, right).
inline bool EdgeUsesHeight(TAutoHiderEdge Edge) { return Edge == aheTop || Edge == aheBottom; }

// The settings a mouse decision depends on.
struct TAutoHideRules {
    TAutoHiderEdge Edge = aheTop;
    TAutoHideRect WorkArea;
    int32_t HiddenWidth = 3;
    int32_t HideThreshold = 50;
    bool HideWhenActive = false;
};

// The step for one mouse move at (X, Y). Form gives Width(), Height() and
// Active() of the tracked form; each is asked only when the decision needs it:
// nothing while hidden, one extent while shown, and the active state only
// once the cursor is far enough away to hide (and HideWhenActive is clear).
template <typename TForm>
TAutoHideStep AutoHideStep(const TAutoHideRules& Rules, bool Hidden, int32_t X, int32_t Y, TForm& Form)
{
    if (Hidden)
        return RevealDistance(Rules.Edge, Rules.WorkArea, X, Y) < Rules.HiddenWidth ? TAutoHideStep::Show
                                                                                    : TAutoHideStep::Stay;
    int32_t Width = 0;
    int32_t Height = 0;
    if (EdgeUsesHeight(Rules.Edge))
        Height = Form.Height();
    else if (Rules.Edge == aheLeft || Rules.Edge == aheRight)
        Width = Form.Width();
    if (HideDistance(Rules.Edge, Rules.WorkArea, X, Y, Width, Height) < Rules.HideThreshold)
        return TAutoHideStep::Stay;
    if (!Rules.HideWhenActive && Form.Active())
        return TAutoHideStep::Stay;
    return TAutoHideStep::Hide;
}

// Whether windows can be moved into and out of their hidden position at Edge.
inline bool IsMovableEdge(TAutoHiderEdge Edge) { return Edge == aheTop || Edge == aheLeft; }

// The coordinate along the edge's normal (Top for aheTop, Left for aheLeft)
// of a window whose extent along it is Extent: hidden, only HiddenWidth
// pixels stay on screen; shown, it is 0. Clamped to the 32-bit range.
int32_t HiddenPosition(int32_t HiddenWidth, int32_t Extent);
constexpr int32_t ShownPosition = 0;

// The stretch along the edge: for aheTop and aheBottom, Left and Width; for
// aheLeft and aheRight, Top and Height; nothing for other values. Taken from
// the work area when stretching to the edge, else from the saved bounds.
struct TAutoHideStretch {
    enum TAxis { None, Horizontal, Vertical } Axis = None;
    int32_t Position = 0; // Left (Horizontal) or Top (Vertical)
    int32_t Extent = 0; // Width (Horizontal) or Height (Vertical)
};
TAutoHideStretch StretchAlongEdge(TAutoHiderEdge Edge, const TAutoHideRect& Source);
