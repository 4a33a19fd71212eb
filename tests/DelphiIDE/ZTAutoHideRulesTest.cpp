#include "ZTAutoHideRules.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// A tracked form that counts what the decision asks of it.
struct TFakeForm {
    int32_t FWidth = 300;
    int32_t FHeight = 200;
    bool FActive = false;
    int Asked = 0;
    int ActiveAsked = 0;
    int32_t Width()
    {
        ++Asked;
        return FWidth;
    }
    int32_t Height()
    {
        ++Asked;
        return FHeight;
    }
    bool Active()
    {
        ++ActiveAsked;
        return FActive;
    }
};

const TAutoHideRect WorkArea{0, 0, 1024, 768};

struct TMouseCase {
    const char* Name;
    TAutoHiderEdge Edge;
    bool Hidden;
    int32_t X, Y;
    bool Active;
    bool HideWhenActive;
    TAutoHideStep Expected;
};

const TMouseCase MouseCases[] = {
    // Hidden: top and left reveal below the strip's depth, absolute coordinates.
    {"top Y 2 reveals", aheTop, true, 500, 2, false, false, TAutoHideStep::Show},
    {"top Y 3 stays hidden", aheTop, true, 500, 3, false, false, TAutoHideStep::Stay},
    {"top Y 0 reveals", aheTop, true, 0, 0, false, false, TAutoHideStep::Show},
    {"top above the primary monitor reveals", aheTop, true, 10, -400, false, false, TAutoHideStep::Show},
    {"left X 2 reveals", aheLeft, true, 2, 500, false, false, TAutoHideStep::Show},
    {"left X 3 stays hidden", aheLeft, true, 3, 500, false, false, TAutoHideStep::Stay},
    {"left of the primary monitor reveals", aheLeft, true, -1280, 5, false, false, TAutoHideStep::Show},
    {"top ignores X", aheTop, true, 2, 300, false, false, TAutoHideStep::Stay},
    // Hidden: bottom and right measured from the work area.
    {"bottom 2 from work area reveals", aheBottom, true, 500, 766, false, false, TAutoHideStep::Show},
    {"bottom 3 from work area stays", aheBottom, true, 500, 765, false, false, TAutoHideStep::Stay},
    {"right 2 from work area reveals", aheRight, true, 1022, 10, false, false, TAutoHideStep::Show},
    {"right 3 from work area stays", aheRight, true, 1021, 10, false, false, TAutoHideStep::Stay},
    // Shown, height 200 / width 300, threshold 50.
    {"top Y 249 stays shown", aheTop, false, 500, 249, false, false, TAutoHideStep::Stay},
    {"top Y 250 hides", aheTop, false, 500, 250, false, false, TAutoHideStep::Hide},
    {"left X 349 stays shown", aheLeft, false, 349, 500, false, false, TAutoHideStep::Stay},
    {"left X 350 hides", aheLeft, false, 350, 500, false, false, TAutoHideStep::Hide},
    {"bottom 250 above work area bottom hides", aheBottom, false, 500, 768 - 250, false, false, TAutoHideStep::Hide},
    {"bottom 249 above work area bottom stays", aheBottom, false, 500, 768 - 249, false, false, TAutoHideStep::Stay},
    {"right 350 from work area right hides", aheRight, false, 1024 - 350, 10, false, false, TAutoHideStep::Hide},
    {"right 349 from work area right stays", aheRight, false, 1024 - 349, 10, false, false, TAutoHideStep::Stay},
    // The active form stays unless HideWhenActive.
    {"active top form stays far away", aheTop, false, 500, 700, true, false, TAutoHideStep::Stay},
    {"active top form hides with HideWhenActive", aheTop, false, 500, 700, true, true, TAutoHideStep::Hide},
    {"active left form stays far away", aheLeft, false, 1000, 10, true, false, TAutoHideStep::Stay},
    {"active left form hides with HideWhenActive", aheLeft, false, 1000, 10, true, true, TAutoHideStep::Hide},
    {"active hidden form reveals", aheTop, true, 500, 1, true, false, TAutoHideStep::Show},
};

class MouseRule : public ::testing::TestWithParam<TMouseCase> {};

} // namespace

TEST_P(MouseRule, Decides)
{
    const TMouseCase& C = GetParam();
    TAutoHideRules Rules;
    Rules.Edge = C.Edge;
    Rules.WorkArea = WorkArea;
    Rules.HideWhenActive = C.HideWhenActive;
    TFakeForm Form;
    Form.FActive = C.Active;
    EXPECT_EQ(AutoHideStep(Rules, C.Hidden, C.X, C.Y, Form), C.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MouseRule, ::testing::ValuesIn(MouseCases), [](const ::testing::TestParamInfo<TMouseCase>& Info) {
        std::string Name;
        for (const char* P = Info.param.Name; *P; ++P)
            Name += std::isalnum(static_cast<unsigned char>(*P)) ? *P : '_';
        return Name;
    });

TEST(MouseRuleCost, AsksTheFormOnlyWhatTheDecisionNeeds)
{
    TAutoHideRules Rules;
    Rules.WorkArea = WorkArea;
    TFakeForm Form;
    // Hidden: nothing is asked.
    AutoHideStep(Rules, true, 500, 400, Form);
    AutoHideStep(Rules, true, 500, 1, Form);
    EXPECT_EQ(Form.Asked + Form.ActiveAsked, 0);
    // Shown and near: one extent, no active state.
    AutoHideStep(Rules, false, 500, 220, Form);
    EXPECT_EQ(Form.Asked, 1);
    EXPECT_EQ(Form.ActiveAsked, 0);
    // Far enough: the active state as well; with HideWhenActive not even that.
    AutoHideStep(Rules, false, 500, 600, Form);
    EXPECT_EQ(Form.ActiveAsked, 1);
    Rules.HideWhenActive = true;
    AutoHideStep(Rules, false, 500, 600, Form);
    EXPECT_EQ(Form.ActiveAsked, 1);
}

TEST(MouseRuleSettings, HiddenWidthAndThresholdMoveTheLimits)
{
    TAutoHideRules Rules;
    Rules.WorkArea = WorkArea;
    Rules.HiddenWidth = 10;
    Rules.HideThreshold = 0;
    TFakeForm Form;
    EXPECT_EQ(AutoHideStep(Rules, true, 0, 9, Form), TAutoHideStep::Show);
    EXPECT_EQ(AutoHideStep(Rules, true, 0, 10, Form), TAutoHideStep::Stay);
    EXPECT_EQ(AutoHideStep(Rules, false, 0, 199, Form), TAutoHideStep::Stay);
    EXPECT_EQ(AutoHideStep(Rules, false, 0, 200, Form), TAutoHideStep::Hide);
}

TEST(MouseRuleSettings, EdgeOutsideTheEnumerationNeverMoves)
{
    TAutoHideRules Rules;
    Rules.Edge = static_cast<TAutoHiderEdge>(4);
    Rules.WorkArea = WorkArea;
    TFakeForm Form;
    EXPECT_EQ(RevealDistance(Rules.Edge, WorkArea, 0, 0), 9999);
    EXPECT_EQ(HideDistance(Rules.Edge, WorkArea, 900, 900, 1, 1), 0);
    EXPECT_EQ(AutoHideStep(Rules, true, -100, -100, Form), TAutoHideStep::Stay);
    EXPECT_EQ(AutoHideStep(Rules, false, 900, 900, Form), TAutoHideStep::Stay);
    // A threshold of 0 or less hides it at distance 0.
    Rules.HideThreshold = 0;
    EXPECT_EQ(AutoHideStep(Rules, false, 900, 900, Form), TAutoHideStep::Hide);
}

TEST(MouseRuleSettings, ExtremeCoordinatesDoNotOverflow)
{
    const int32_t Min = std::numeric_limits<int32_t>::min();
    const int32_t Max = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(RevealDistance(aheBottom, WorkArea, 0, Min), int64_t(768) - Min);
    EXPECT_EQ(HideDistance(aheRight, WorkArea, Min, 0, Max, 0), int64_t(1024) - Min - Max);
    EXPECT_EQ(HideDistance(aheTop, WorkArea, 0, Min, 0, Max), int64_t(Min) - Max);
    EXPECT_EQ(HiddenPosition(Min, Max), Min);
    EXPECT_EQ(HiddenPosition(Max, Min), Max);
}

TEST(HiddenPosition, LeavesTheStripOnScreen)
{
    EXPECT_EQ(HiddenPosition(3, 200), -197);
    EXPECT_EQ(HiddenPosition(10, 200), -190);
    EXPECT_EQ(ShownPosition, 0);
    EXPECT_TRUE(IsMovableEdge(aheTop));
    EXPECT_TRUE(IsMovableEdge(aheLeft));
    EXPECT_FALSE(IsMovableEdge(aheBottom));
    EXPECT_FALSE(IsMovableEdge(aheRight));
}

TEST(StretchAlongEdge, TopAndBottomSpanTheWidthLeftAndRightTheHeight)
{
    const TAutoHideRect R{-1280, 20, 600, 740};
    struct {
        TAutoHiderEdge Edge;
        TAutoHideStretch::TAxis Axis;
        int32_t Position, Extent;
    } const Cases[] = {
        {aheTop, TAutoHideStretch::Horizontal, -1280, 1880},
        {aheBottom, TAutoHideStretch::Horizontal, -1280, 1880},
        {aheLeft, TAutoHideStretch::Vertical, 20, 720},
        {aheRight, TAutoHideStretch::Vertical, 20, 720},
        {static_cast<TAutoHiderEdge>(9), TAutoHideStretch::None, 0, 0},
    };
    for (const auto& C : Cases) {
        TAutoHideStretch S = StretchAlongEdge(C.Edge, R);
        EXPECT_EQ(S.Axis, C.Axis) << C.Edge;
        EXPECT_EQ(S.Position, C.Position) << C.Edge;
        EXPECT_EQ(S.Extent, C.Extent) << C.Edge;
    }
}
