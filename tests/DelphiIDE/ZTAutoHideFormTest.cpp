#include "WinTestHost.h"
#include "ZTAutoHider.h"
#include "ZTErrors.h"
#include "ZTTestAssertions.h"
#include "ZTTestDesktop.h"
#include "ZTTestRects.h"

#include <gtest/gtest.h>

namespace {

template <typename F>
void ExpectAssertion(F&& Action, const std::string& Message, int Line)
{
    ZTExpectAssertionFailure(Action, Message, "DelphiIDE\\ZTAutoHider", Line);
}

class AutoHideForm : public ::testing::Test {
protected:
    void SetUp() override { ZTUseOwnTestDesktop(); }

    // A top-level form at screen bounds R, owned by the application.
    TWinTestControl* NewForm(const RECT& R, const wchar_t* Name = L"Tool")
    {
        TWinTestControl* Form = Host.AddForm(Name);
        Form->CreateWindowAt(R);
        return Form;
    }

    TWinTestHost Host;
};

} // namespace

TEST_F(AutoHideForm, ConstructionRecordsTheFormAndMovesNothing)
{
    ExpectAssertion([] { TAutoHideForm Missing(nullptr, aheTop); }, "No form provided", 297);

    TWinTestControl* Form = NewForm(ZTRect(100, 50, 500, 250));
    TWinTestHandler Previous;
    TZTNotifyEvent PreviousEvent = Previous.Event();
    Form->SetOnDestroy(&PreviousEvent);
    {
        TAutoHideForm Hider(Form, aheTop);
        EXPECT_FALSE(Hider.Enabled());
        EXPECT_FALSE(Hider.Hidden());
        EXPECT_EQ(Hider.HiddenWidth(), 3);
        EXPECT_TRUE(Hider.HideParent());
        EXPECT_EQ(Hider.HideThreshold(), 50);
        EXPECT_FALSE(Hider.HideWhenActive());
        EXPECT_FALSE(Hider.StretchToEdge());
        EXPECT_EQ(Hider.Form(), static_cast<IZTForm*>(Form));
        EXPECT_EQ(Hider.SavedRect(), (TAutoHideRect{100, 50, 500, 250}));
        EXPECT_EQ(Hider.SavedWindowState(), wsNormal);
        EXPECT_TRUE(Hider.OldOnDestroy() == PreviousEvent);
        TZTNotifyEvent Now{};
        Form->GetOnDestroy(&Now);
        EXPECT_TRUE(Now != PreviousEvent);
        EXPECT_TRUE(ZTHasRect(Form->ScreenRect(), ZTRect(100, 50, 500, 250)));
        // Disabled: moves change nothing.
        Hider.HandleMouseMove(10, 700);
        EXPECT_FALSE(Hider.Hidden());
    }
    // The previous destroy handler is back.
    TZTNotifyEvent After{};
    Form->GetOnDestroy(&After);
    EXPECT_TRUE(After == PreviousEvent);
    EXPECT_TRUE(ZTHasRect(Form->ScreenRect(), ZTRect(100, 50, 500, 250)));
}

TEST_F(AutoHideForm, TopEdgeHidesBeyondTheThresholdAndRevealsInTheStrip)
{
    TWinTestControl* Other = NewForm(ZTRect(0, 300, 1024, 768), L"Editor");
    TWinTestControl* Form = NewForm(ZTRect(100, 50, 500, 250));
    auto Hider = NewAutoHideForm(Form, aheTop, true, true);
    // Enabling stretches across the work area; it does not move the window up.
    EXPECT_TRUE(ZTHasRect(Form->ScreenRect(), ZTRect(0, 50, 1024, 250)));
    Hider->HandleMouseMove(500, 249);
    EXPECT_FALSE(Hider->Hidden());
    Hider->HandleMouseMove(500, 250);
    EXPECT_TRUE(Hider->Hidden());
    EXPECT_TRUE(ZTHasRect(Form->ScreenRect(), ZTRect(0, -197, 1024, 3)));
    ::SetWindowPos(Other->Window(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Hider->HandleMouseMove(500, 3);
    EXPECT_TRUE(Hider->Hidden());
    EXPECT_EQ(Form->BringToFrontCount(), 0);
    Hider->HandleMouseMove(500, 2);
    EXPECT_FALSE(Hider->Hidden());
    EXPECT_TRUE(ZTHasRect(Form->ScreenRect(), ZTRect(0, 0, 1024, 200)));
    EXPECT_EQ(Form->BringToFrontCount(), 1);
    EXPECT_EQ(::GetTopWindow(nullptr), Form->Window());
}

TEST_F(AutoHideForm, LeftEdgeStretchesOverTheHeightAndUsesX)
{
    TWinTestControl* Form = NewForm(ZTRect(40, 100, 240, 400));
    auto Hider = NewAutoHideForm(Form, aheLeft, true, true);
    EXPECT_TRUE(ZTHasRect(Form->ScreenRect(), ZTRect(40, 0, 240, 768)));
    Hider->HandleMouseMove(249, 10);
    EXPECT_FALSE(Hider->Hidden());
    Hider->HandleMouseMove(250, 10);
    EXPECT_TRUE(Hider->Hidden());
    EXPECT_TRUE(ZTHasRect(Form->ScreenRect(), ZTRect(-197, 0, 3, 768)));
    Hider->HandleMouseMove(3, 10);
    EXPECT_TRUE(Hider->Hidden());
    Hider->HandleMouseMove(2, 10);
    EXPECT_TRUE(ZTHasRect(Form->ScreenRect(), ZTRect(0, 0, 200, 768)));

    // Without stretching the saved top and height come back.
    Hider->SetStretchToEdge(false);
    EXPECT_TRUE(ZTHasRect(Form->ScreenRect(), ZTRect(0, 100, 200, 400)));
}

TEST_F(AutoHideForm, ActiveFormStaysUnlessHideWhenActive)
{
    TWinTestControl* Form = NewForm(ZTRect(0, 0, 1024, 200));
    Form->SetActive(true);
    auto Hider = NewAutoHideForm(Form, aheTop, true, false);
    Hider->HandleMouseMove(500, 700);
    EXPECT_FALSE(Hider->Hidden());
    EXPECT_TRUE(ZTHasRect(Form->ScreenRect(), ZTRect(0, 0, 1024, 200)));
    Hider->SetHideWhenActive(true);
    Hider->HandleMouseMove(500, 701);
    EXPECT_TRUE(Hider->Hidden());
    EXPECT_TRUE(ZTHasRect(Form->ScreenRect(), ZTRect(0, -197, 1024, 3)));
}

TEST_F(AutoHideForm, DockedFormMovesItsOuterWindowWithItsOwnDistances)
{
    TWinTestControl* Outer = NewForm(ZTRect(100, 100, 600, 500), L"DockSite");
    TWinTestControl* Form = Host.AddForm(L"Tool");
    Form->CreateWindowAt(ZTRect(10, 20, 310, 120), Outer);
    auto Hider = NewAutoHideForm(Form, aheTop, true, true);
    // The outer window is stretched; the docked form keeps its place in it.
    EXPECT_TRUE(ZTHasRect(Outer->ScreenRect(), ZTRect(0, 100, 1024, 500)));
    EXPECT_TRUE(ZTHasRect(Form->ScreenRect(), ZTRect(10, 120, 310, 220)));
    // The distance uses the docked form's height (100), not the outer one's.
    Hider->HandleMouseMove(500, 149);
    EXPECT_FALSE(Hider->Hidden());
    Hider->HandleMouseMove(500, 150);
    EXPECT_TRUE(Hider->Hidden());
    EXPECT_TRUE(ZTHasRect(Outer->ScreenRect(), ZTRect(0, -397, 1024, 3)));
    Hider->HandleMouseMove(500, 0);
    EXPECT_TRUE(ZTHasRect(Outer->ScreenRect(), ZTRect(0, 0, 1024, 400)));
    EXPECT_EQ(Outer->BringToFrontCount(), 1);

    // Disabling restores the tracked form's own bounds (in its parent).
    Hider->SetEnabled(false);
    RECT Bounds{};
    Form->GetBoundsRect(&Bounds);
    EXPECT_TRUE(ZTHasRect(Bounds, ZTRect(10, 20, 310, 120)));
}

TEST_F(AutoHideForm, FormDockedIntoTheMainFormNeverMoves)
{
    TWinTestControl* Main = NewForm(ZTRect(0, 0, 800, 600), L"AppBuilder");
    Host.SetMainForm(Main);
    TWinTestControl* Form = Host.AddForm(L"PropertyInspector");
    Form->CreateWindowAt(ZTRect(0, 50, 200, 550), Main);
    auto Hider = NewAutoHideForm(Form, aheLeft, true, true);
    EXPECT_TRUE(ZTHasRect(Main->ScreenRect(), ZTRect(0, 0, 800, 600)));
    Hider->HandleMouseMove(700, 300);
    EXPECT_TRUE(Hider->Hidden());
    EXPECT_TRUE(ZTHasRect(Main->ScreenRect(), ZTRect(0, 0, 800, 600)));
    EXPECT_TRUE(ZTHasRect(Form->ScreenRect(), ZTRect(0, 50, 200, 550)));
    Hider->HandleMouseMove(1, 300);
    EXPECT_FALSE(Hider->Hidden());
    EXPECT_EQ(Main->BringToFrontCount(), 0);
    EXPECT_TRUE(ZTHasRect(Main->ScreenRect(), ZTRect(0, 0, 800, 600)));

    // Not following the parent, the docked form itself moves inside it.
    Hider->SetHideParent(false);
    Hider->HandleMouseMove(700, 301);
    EXPECT_TRUE(Hider->Hidden());
    RECT Bounds{};
    Form->GetBoundsRect(&Bounds);
    EXPECT_TRUE(ZTHasRect(Bounds, ZTRect(-197, 0, 3, 768)));
}

TEST_F(AutoHideForm, SetHiddenWidthWhileHiddenAndWhileShown)
{
    TWinTestControl* Form = NewForm(ZTRect(0, 0, 1024, 200));
    auto Hider = NewAutoHideForm(Form, aheTop, true, true);
    Hider->HandleMouseMove(500, 400);
    ASSERT_TRUE(Hider->Hidden());
    Hider->SetHiddenWidth(10);
    EXPECT_EQ(Hider->HiddenWidth(), 10);
    EXPECT_TRUE(Hider->Hidden());
#if defined(ZT_UNICODE)
    // Moved to the position for the new width at once.
    EXPECT_EQ(Form->ScreenRect().top, 10 - 200);
#else
    // Kept for the next hide.
    EXPECT_EQ(Form->ScreenRect().top, 3 - 200);
#endif
    Hider->HandleMouseMove(500, 9);
    EXPECT_FALSE(Hider->Hidden());
    EXPECT_EQ(Form->ScreenRect().top, 0);
    Hider->SetHiddenWidth(5);
    EXPECT_EQ(Form->ScreenRect().top, 0);
    Hider->HandleMouseMove(500, 300);
    EXPECT_EQ(Form->ScreenRect().top, 5 - 200);
    Hider->SetHideThreshold(500);
    EXPECT_EQ(Hider->HideThreshold(), 500);
    EXPECT_EQ(Form->ScreenRect().top, 5 - 200);
}

TEST_F(AutoHideForm, DisablingWhileHiddenRestoresStateAndBoundsAndEnablingAgainHidesAsAtStart)
{
    TWinTestControl* Form = NewForm(ZTRect(100, 50, 500, 250));
    auto Hider = NewAutoHideForm(Form, aheTop, false, true);
    Form->SetWindowState(wsMaximized);
    ASSERT_EQ(Form->GetWindowState(), wsMaximized);
    Hider->SetEnabled(true);
    // Maximised, the form is as high as the work area.
    Hider->HandleMouseMove(500, 768 + 50);
    ASSERT_TRUE(Hider->Hidden());
    Hider->SetEnabled(false);
    EXPECT_EQ(Form->GetWindowState(), wsNormal);
    EXPECT_TRUE(ZTHasRect(Form->ScreenRect(), ZTRect(100, 50, 500, 250)));
    // In view again, so no longer counted as hidden.
    EXPECT_FALSE(Hider->Hidden());

    // Enabled again: shown at its place (stretched), hidden once the mouse is away.
    Hider->SetEnabled(true);
    EXPECT_TRUE(ZTHasRect(Form->ScreenRect(), ZTRect(0, 50, 1024, 250)));
    Hider->HandleMouseMove(500, 249);
    EXPECT_FALSE(Hider->Hidden());
    EXPECT_TRUE(ZTHasRect(Form->ScreenRect(), ZTRect(0, 50, 1024, 250)));
    Hider->HandleMouseMove(500, 700);
    EXPECT_TRUE(Hider->Hidden());
    EXPECT_TRUE(ZTHasRect(Form->ScreenRect(), ZTRect(0, -197, 1024, 3)));
    Hider->HandleMouseMove(500, 1);
    EXPECT_FALSE(Hider->Hidden());
    EXPECT_TRUE(ZTHasRect(Form->ScreenRect(), ZTRect(0, 0, 1024, 200)));
}

TEST_F(AutoHideForm, BottomAndRightEdgesFailToMove)
{
    struct {
        TAutoHiderEdge Edge;
        int HideX, HideY, ShowX, ShowY;
        RECT Stretched;
    } const Cases[] = {
        {aheBottom, 500, 100, 500, 767, ZTRect(0, 500, 1024, 700)},
        {aheRight, 100, 600, 1023, 600, ZTRect(700, 0, 900, 768)},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Edge);
        TWinTestControl* Form = NewForm(C.Edge == aheBottom ? ZTRect(100, 500, 400, 700) : ZTRect(700, 100, 900, 400));
        auto Hider = NewAutoHideForm(Form, C.Edge, true, true);
        EXPECT_TRUE(ZTHasRect(Form->ScreenRect(), C.Stretched));
        ExpectAssertion([&] { Hider->HandleMouseMove(C.HideX, C.HideY); }, "Invalid Edge", 463);
        EXPECT_TRUE(Hider->Hidden());
        EXPECT_TRUE(ZTHasRect(Form->ScreenRect(), C.Stretched));
        ExpectAssertion([&] { Hider->HandleMouseMove(C.ShowX, C.ShowY); }, "Invalid Edge", 476);
        EXPECT_FALSE(Hider->Hidden());
        EXPECT_TRUE(ZTHasRect(Form->ScreenRect(), C.Stretched));
        EXPECT_EQ(Form->BringToFrontCount(), 0);
    }
}

TEST_F(AutoHideForm, DestroyedFormDetachesTheObject)
{
    TWinTestControl* Form = NewForm(ZTRect(0, 0, 1024, 200));
    TWinTestHandler Previous;
    TZTNotifyEvent PreviousEvent = Previous.Event();
    Form->SetOnDestroy(&PreviousEvent);
    auto Hider = NewAutoHideForm(Form, aheTop, true, true);
    Hider->HandleMouseMove(500, 400);
    ASSERT_TRUE(Hider->Hidden());
    ULONG RefsBefore = Form->RefCount();

    Form->Destroy();
    EXPECT_EQ(Previous.Calls, 1);
    EXPECT_EQ(Previous.LastSender, static_cast<IZTComponent*>(Form));
    EXPECT_EQ(Hider->Form(), nullptr);
    EXPECT_EQ(Form->RefCount(), RefsBefore - 1);

    Hider->HandleMouseMove(500, 1);
    EXPECT_TRUE(Hider->Hidden());
#if defined(ZT_UNICODE)
    ExpectAssertion([&] { Hider->SetHiddenWidth(8); }, "Form no longer exists", 435);
#endif
    ExpectAssertion([&] { Hider->SetHidden(false); }, "Form no longer exists", 435);
    Hider->SetStretchToEdge(false);
    Hider->SetEnabled(false);
    EXPECT_EQ(Hider->AdjustBounds().Get(), nullptr);
    Hider.reset();
    EXPECT_EQ(Form->CallsAfterDestroy(), 0);
}

TEST_F(AutoHideForm, DestroyNotificationForAnotherFormIsAnAssertion)
{
    TWinTestControl* Form = NewForm(ZTRect(0, 0, 400, 200));
    TWinTestControl* Stranger = NewForm(ZTRect(0, 300, 400, 500), L"Stranger");
    TWinTestHandler Previous;
    TZTNotifyEvent PreviousEvent = Previous.Event();
    Form->SetOnDestroy(&PreviousEvent);
    TAutoHideForm Hider(Form, aheTop);
    ExpectAssertion([&] { Hider.FormDestroy(Stranger); }, "Assertion failure", 351);
    EXPECT_EQ(Hider.Form(), static_cast<IZTForm*>(Form));
    EXPECT_EQ(Previous.Calls, 0);

    // Through the installed handler the error goes to the host's error report.
    TZTNotifyEvent Installed{};
    Form->GetOnDestroy(&Installed);
    ZTCallNotify(Installed, Stranger);
    ASSERT_EQ(Host.Errors().size(), 1u);
    EXPECT_EQ(Host.Errors()[0].ErrorClass, L"EAssertionFailed");
    EXPECT_EQ(Host.Errors()[0].Message, L"Assertion failure");
    EXPECT_EQ(Host.Errors()[0].SourcePath, L"DelphiIDE\\ZTAutoHider");
    EXPECT_EQ(Host.Errors()[0].Line, 351);
}

TEST_F(AutoHideForm, DestructorLeavesAForeignDestroyHandlerInPlace)
{
    TWinTestControl* Form = NewForm(ZTRect(0, 0, 400, 200));
    TWinTestHandler Later;
    TZTNotifyEvent LaterEvent = Later.Event();
    {
        TAutoHideForm Hider(Form, aheTop);
        Form->SetOnDestroy(&LaterEvent);
    }
    TZTNotifyEvent After{};
    Form->GetOnDestroy(&After);
    EXPECT_TRUE(After == LaterEvent);
}

TEST_F(AutoHideForm, WorkAreaFallsBackToThePrimaryMonitorWhenTheQueryFails)
{
    TWinTestControl* Form = NewForm(ZTRect(100, 50, 500, 250));
    Form->SetNoMonitor(true);
    auto Hider = NewAutoHideForm(Form, aheTop, true, true);
    RECT Primary{};
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETWORKAREA, 0, &Primary, 0));
    EXPECT_TRUE(ZTHasRect(Form->ScreenRect(), ZTRect(Primary.left, 50, Primary.right, 250)));
}
