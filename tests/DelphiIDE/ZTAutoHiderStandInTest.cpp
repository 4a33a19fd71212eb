// The auto-hider inside the stand-in IDE: its real forms, its application
// object, real cursor moves and the IDE's transcript.
#include "ZTAutoHider.h"
#include "ZTStandInHost.h"
#include "ZTTestDesktop.h"
#include "ZTTestRects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class AutoHiderInStandIn : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZTUseOwnTestDesktop();
        TZTStandInOptions Options;
        Options.Generation = 16;
        Host = std::make_unique<TZTStandInHost>(Options);
    }

    void TearDown() override
    {
        delete Hider;
        Host.reset();
    }

    RECT Bounds(const wchar_t* Name)
    {
        RECT R{};
        ::GetWindowRect(Host->FormHandle(Name), &R);
        return R;
    }

    // The transcript's dump line of a form.
    std::string DumpOf(const std::string& Form)
    {
        Host->ClearEvents();
        Host->Dump();
        for (const std::string& Line : Host->Events())
            if (Line.rfind("dump form " + Form + " ", 0) == 0)
                return Line;
        return std::string();
    }

    std::unique_ptr<TZTStandInHost> Host;
    TAutoHider* Hider = nullptr;
};

// The stand-in's main window is 1024 x 200 at the top, its inspector 250 x 500
// at (0, 200), its dock site 400 x 400 at (300, 250).
const RECT MainSaved{0, 0, 1024, 200};
const RECT MainHidden{0, -197, 1024, 3};
const RECT InspectorSaved{0, 200, 250, 700};
const RECT InspectorShown{0, 0, 250, 768};
const RECT InspectorHidden{-247, 0, 3, 768};

} // namespace

TEST_F(AutoHiderInStandIn, RealMovesHideAndRevealBothWindows)
{
    Hider = GetAutoHider(Host->Generation(), true);
    ASSERT_TRUE(Host->ShowForm(L"DockSite"));
    ASSERT_TRUE(Host->ShowForm(L"PropertyInspector"));
    ASSERT_TRUE(Host->ShowForm(L"AppBuilder"));
    ASSERT_NE(Hider->LeftAutoHideForm(), nullptr);
    EXPECT_TRUE(Hider->LeftAutoHideForm()->Enabled());
    EXPECT_TRUE(ZTHasRect(Bounds(L"PropertyInspector"), InspectorShown));

    // Over the dock site, far from both.
    ASSERT_TRUE(Host->MoveMouse(500, 400));
    EXPECT_TRUE(ZTHasRect(Bounds(L"AppBuilder"), MainHidden));
    EXPECT_TRUE(ZTHasRect(Bounds(L"PropertyInspector"), InspectorHidden));
    EXPECT_EQ(DumpOf("AppBuilder"), "dump form AppBuilder left=0 top=-197 right=1024 bottom=3 state=normal visible=1");
    EXPECT_EQ(DumpOf("PropertyInspector"),
        "dump form PropertyInspector left=-247 top=0 right=3 bottom=768 state=normal visible=1");

    // The main window's strip, then the inspector's.
    ASSERT_TRUE(Host->MoveMouse(500, 1));
    EXPECT_TRUE(ZTHasRect(Bounds(L"AppBuilder"), MainSaved));
    EXPECT_TRUE(ZTHasRect(Bounds(L"PropertyInspector"), InspectorHidden));
    ASSERT_TRUE(Host->MoveMouse(1, 400));
    EXPECT_TRUE(ZTHasRect(Bounds(L"PropertyInspector"), InspectorShown));
    EXPECT_TRUE(ZTHasRect(Bounds(L"AppBuilder"), MainHidden));
    EXPECT_EQ(DumpOf("PropertyInspector"),
        "dump form PropertyInspector left=0 top=0 right=250 bottom=768 state=normal visible=1");

    // Inactive IDE: nothing moves.
    Host->SetAppActive(false);
    ASSERT_TRUE(Host->MoveMouse(500, 410));
    EXPECT_TRUE(ZTHasRect(Bounds(L"PropertyInspector"), InspectorShown));
    Host->SetAppActive(true);

    // Freed: both windows back where they were.
    delete Hider;
    Hider = nullptr;
    EXPECT_TRUE(ZTHasRect(Bounds(L"AppBuilder"), MainSaved));
    EXPECT_TRUE(ZTHasRect(Bounds(L"PropertyInspector"), InspectorSaved));
}

TEST_F(AutoHiderInStandIn, DockedBottomPanelAndDockedInspector)
{
    Host->SetDockedControls(1);
    Host->DockInspector(TZTInspectorDock::MainForm);
    Hider = GetAutoHider(Host->Generation(), true);
    ASSERT_TRUE(Host->ShowForm(L"DockSite"));
    ASSERT_TRUE(Host->ShowForm(L"AppBuilder"));
    ASSERT_NE(Hider->LeftAutoHideForm(), nullptr);
    EXPECT_FALSE(Hider->TopAutoHideForm()->Enabled());
    ASSERT_TRUE(Host->MoveMouse(500, 400));
    // The main window stays for the docked panel; the inspector docked into
    // it counts as hidden but moves nothing.
    EXPECT_TRUE(ZTHasRect(Bounds(L"AppBuilder"), MainSaved));
    EXPECT_TRUE(Hider->LeftAutoHideForm()->Hidden());

    Host->SetDockedControls(0);
    ASSERT_TRUE(Host->MoveMouse(500, 420));
    EXPECT_TRUE(ZTHasRect(Bounds(L"AppBuilder"), MainSaved));
    Hider->SetEnabled(false);
    Hider->SetEnabled(true);
    ASSERT_TRUE(Host->MoveMouse(500, 410));
    EXPECT_TRUE(ZTHasRect(Bounds(L"AppBuilder"), MainHidden));
}
