#include "ZTAutoHideRules.h"

#include <limits>

namespace {

// Sums are taken in 64 bits so that extreme coordinates cannot overflow.
int32_t Clamp32(int64_t Value)
{
    if (Value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    if (Value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(Value);
}

} // namespace

int64_t RevealDistance(TAutoHiderEdge Edge, const TAutoHideRect& WorkArea, int32_t X, int32_t Y)
{
    switch (Edge) {
    case aheTop:
        return Y;
    case aheLeft:
        return X;
    case aheBottom:
        return int64_t(WorkArea.Bottom) - Y;
    case aheRight:
        return int64_t(WorkArea.Right) - X;
    }
    return 9999;
}

int64_t HideDistance(
    TAutoHiderEdge Edge, const TAutoHideRect& WorkArea, int32_t X, int32_t Y, int32_t FormWidth, int32_t FormHeight)
{
    switch (Edge) {
    case aheTop:
        return int64_t(Y) - FormHeight;
    case aheLeft:
        return int64_t(X) - FormWidth;
    case aheBottom:
        return int64_t(WorkArea.Bottom) - Y - FormHeight;
    case aheRight:
        return int64_t(WorkArea.Right) - X - FormWidth;
    }
    return 0;
}

int32_t HiddenPosition(int32_t HiddenWidth, int32_t Extent) { return Clamp32(int64_t(HiddenWidth) - Extent); }

TAutoHideStretch StretchAlongEdge(TAutoHiderEdge Edge, const TAutoHideRect& Source)
{
    TAutoHideStretch Result;
    switch (Edge) {
    case aheTop:
    case aheBottom:
        Result.Axis = TAutoHideStretch::Horizontal;
        Result.Position = Source.Left;
        Result.Extent = Clamp32(int64_t(Source.Right) - Source.Left);
        break;
    case aheLeft:
    case aheRight:
        Result.Axis = TAutoHideStretch::Vertical;
        Result.Position = Source.Top;
        Result.Extent = Clamp32(int64_t(Source.Bottom) - Source.Top);
        break;
    }
    return Result;
}
