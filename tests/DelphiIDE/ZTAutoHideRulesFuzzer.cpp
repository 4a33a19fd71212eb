// Fuzz target of the auto-hide decisions: any coordinates, sizes, widths,
// thresholds and edge values (also outside the enumeration) must decide
// without overflow, and a decision only ever flips the hidden state.
#include "ZTAutoHideRules.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

struct TInput {
    const uint8_t* Data;
    size_t Size;
    int32_t Next()
    {
        int32_t V = 0;
        size_t N = Size < sizeof V ? Size : sizeof V;
        std::memcpy(&V, Data, N);
        Data += N;
        Size -= N;
        return V;
    }
};

struct TForm {
    int32_t W, H;
    bool IsActive;
    int32_t Width() { return W; }
    int32_t Height() { return H; }
    bool Active() { return IsActive; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    TInput In{Data, Size};
    TAutoHideRules Rules;
    int32_t Flags = In.Next();
    Rules.Edge = static_cast<TAutoHiderEdge>(In.Next() % 6);
    Rules.WorkArea = TAutoHideRect{In.Next(), In.Next(), In.Next(), In.Next()};
    Rules.HiddenWidth = In.Next();
    Rules.HideThreshold = In.Next();
    Rules.HideWhenActive = Flags & 1;
    bool Hidden = Flags & 2;
    TForm Form{In.Next(), In.Next(), (Flags & 4) != 0};
    int32_t X = In.Next();
    int32_t Y = In.Next();

    TAutoHideStep Step = AutoHideStep(Rules, Hidden, X, Y, Form);
    if ((Hidden && Step == TAutoHideStep::Hide) || (!Hidden && Step == TAutoHideStep::Show))
        std::abort();
    if (Step == TAutoHideStep::Hide && Form.IsActive && !Rules.HideWhenActive)
        std::abort();
    int32_t Pos = HiddenPosition(Rules.HiddenWidth, EdgeUsesHeight(Rules.Edge) ? Form.H : Form.W);
    if (int64_t(Pos) != int64_t(Rules.HiddenWidth) - (EdgeUsesHeight(Rules.Edge) ? Form.H : Form.W) &&
        Pos != INT32_MIN && Pos != INT32_MAX)
        std::abort();
    TAutoHideStretch Stretch = StretchAlongEdge(Rules.Edge, Rules.WorkArea);
    if ((Stretch.Axis == TAutoHideStretch::None) == (Rules.Edge >= aheTop && Rules.Edge <= aheRight))
        std::abort();
    return 0;
}
