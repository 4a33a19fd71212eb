// The plug-in libraries and the desktop: the foreground window and the mouse.
// Each test program runs alone on a desktop of its own.
#include "ZTPluginSession.h"

#include "ZTTestDesktop.h"
#include "ZTTestRects.h"

#include <gtest/gtest.h>

namespace {

class PluginDesktop : public ::testing::TestWithParam<TZTDeliverable> {
protected:
    static void SetUpTestSuite() { ZTUseOwnTestDesktop(); }
};

RECT Bounds(HWND Window)
{
    RECT R{};
    ::GetWindowRect(Window, &R);
    return R;
}

} // namespace

TEST_P(PluginDesktop, OnlyFailuresAndTheForegroundFlagBringTheIDEForward)
{
    TZTPluginSession S(GetParam());
    ASSERT_TRUE(S.Enter());
    const HWND IDEWindow = S.Host().FormHandle(L"AppBuilder");
    ASSERT_NE(IDEWindow, nullptr);
    TZTTestWindow Other(600, 500, 100, 100);
    const std::wstring Unit = ZTSampleFile(L"MainUnit.pas");
    const std::wstring Missing = ZTSampleFile(L"NoSuchUnit.pas");

    struct TCase {
        std::wstring Args;
        bool IDEForward;
    };
    const TCase Cases[] = {
        {L"edit \"" + Unit + L"\" --line 100 --col 10", false},
        {L"status", false},
        {L"edit \"" + Unit + L"\" --line 5 --col 1 --foreground", true},
        {L"status --foreground", true},
        {L"edit \"" + Missing + L"\" --line 1 --col 1", true},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(ZTStandInUtf8(Case.Args));
        ::SetForegroundWindow(Other.Handle());
        ASSERT_EQ(::GetForegroundWindow(), Other.Handle());
        const TZTToolRun Run = S.RunTool(Case.Args);
        EXPECT_EQ(Run.ExitCode, 0u) << Run.Output;
        EXPECT_EQ(::GetForegroundWindow(), Case.IDEForward ? IDEWindow : Other.Handle());
    }
}

TEST_P(PluginDesktop, AutoHideSettingSwitchesTheMainWindowsHiding)
{
    for (const bool AutoHide : {false, true}) {
        SCOPED_TRACE(AutoHide ? "AutoHide=1" : "AutoHide=0");
        TZTPluginSession S(GetParam(),
            {{ZTStandInWide(GetParam().Name) + L".ini",
                std::string("[Main]\r\nAutoHide=") + (AutoHide ? "1" : "0") + "\r\n"}});
        S.Host().ShowForm(L"PropertyInspector");
        S.Host().SetAppActive(true);
        IZTForm* Main = S.Host().Form(L"AppBuilder");
        ASSERT_NE(Main, nullptr);
        const int32_t Top = Main->GetTop();
        ASSERT_TRUE(S.Enter());
        // Far below the main window, over the object inspector.
        ASSERT_TRUE(S.Host().MoveMouse(100, 400));
        ASSERT_TRUE(S.Host().MoveMouse(110, 600));
        if (AutoHide)
            EXPECT_EQ(Main->GetTop(), Top - Main->GetHeight() + 3);
        else
            EXPECT_EQ(Main->GetTop(), Top);
        S.Terminate();
        EXPECT_EQ(Main->GetTop(), Top) << "back at its bounds after terminate";
        EXPECT_TRUE(S.EventsStartingWith("error").empty());
    }
}

TEST_P(PluginDesktop, AutoHidingSwitchedByAReloadWhileBothWindowsAreHidden)
{
    const std::wstring Ini = ZTStandInWide(GetParam().Name) + L".ini";
    TZTPluginSession S(GetParam(), {{Ini, "[Main]\r\nAutoHide=1\r\n"}});
    const HWND Main = S.Host().FormHandle(L"AppBuilder");
    const HWND Inspector = S.Host().FormHandle(L"PropertyInspector");
    // The windows' own bounds, and where they are hidden: a strip of 3
    // pixels at the top edge, and at the left edge over the work area's height.
    const RECT MainSaved = Bounds(Main);
    const RECT InspectorSaved = Bounds(Inspector);
    RECT Work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &Work, 0);
    const RECT MainHidden{MainSaved.left, 3 - (MainSaved.bottom - MainSaved.top), MainSaved.right, 3};
    const RECT InspectorHidden{3 - (InspectorSaved.right - InspectorSaved.left), Work.top, 3, Work.bottom};

    S.Host().SetAppActive(true);
    ASSERT_TRUE(S.Enter());
    ASSERT_TRUE(S.Host().ShowForm(L"DockSite"));
    ASSERT_TRUE(S.Host().ShowForm(L"PropertyInspector"));
    ASSERT_TRUE(S.Host().ShowForm(L"AppBuilder"));
    S.Host().ActivateForm(L"AppBuilder");
    // Over the dock site, far from both windows.
    ASSERT_TRUE(S.Host().MoveMouse(500, 400));
    ASSERT_TRUE(ZTHasRect(Bounds(Main), MainHidden));
    ASSERT_TRUE(ZTHasRect(Bounds(Inspector), InspectorHidden));

    ZTWriteFileBytes(S.FileBeside(Ini), "[Main]\r\nAutoHide=0\r\n");
    EXPECT_EQ(S.RunTool(L"reload-config").ExitCode, 0u);
    // Put back as at terminate, and no hiding while off.
    EXPECT_TRUE(ZTHasRect(Bounds(Main), MainSaved));
    EXPECT_TRUE(ZTHasRect(Bounds(Inspector), InspectorSaved));
    ASSERT_TRUE(S.Host().MoveMouse(510, 410));
    EXPECT_TRUE(ZTHasRect(Bounds(Main), MainSaved));
    EXPECT_TRUE(ZTHasRect(Bounds(Inspector), InspectorSaved));

    ZTWriteFileBytes(S.FileBeside(Ini), "[Main]\r\nAutoHide=1\r\n");
    EXPECT_EQ(S.RunTool(L"reload-config").ExitCode, 0u);
    // Hides again once the mouse is past the threshold.
    ASSERT_TRUE(S.Host().MoveMouse(500, 400));
    EXPECT_TRUE(ZTHasRect(Bounds(Main), MainHidden));
    EXPECT_TRUE(ZTHasRect(Bounds(Inspector), InspectorHidden));
    S.Terminate();
    EXPECT_TRUE(ZTHasRect(Bounds(Main), MainSaved));
    EXPECT_TRUE(ZTHasRect(Bounds(Inspector), InspectorSaved));
    EXPECT_TRUE(S.EventsStartingWith("error").empty());
}

INSTANTIATE_TEST_SUITE_P(Deliverables, PluginDesktop, ::testing::ValuesIn(ZTDeliverables), TZTDeliverableName());
