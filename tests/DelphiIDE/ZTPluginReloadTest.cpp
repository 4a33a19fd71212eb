// Reload requests from the companion tool: the settings file and the
// translation file changed on disk are read again and applied once the
// request has returned, in every build.
#include "ZTPluginSession.h"

#include "ZTTestDesktop.h"

#include "ZTIDENotifierData.h"

#include <gtest/gtest.h>

namespace {

const std::wstring DefaultMenu = L"TAV&O Software";

std::string Translation(const std::string& Text20002)
{
    return "[TAVOSW IDE Translation File]\r\nVersion=1\r\n[English]\r\n10001=Version\r\n20002=" + Text20002 + "\r\n";
}

// Tool messages of the session, in order.
std::vector<std::wstring> ToolTexts(TZTPluginSession& S)
{
    std::vector<std::wstring> Texts;
    for (const TZTStandInMessage& M : S.Host().Messages())
        if (M.Tool)
            Texts.push_back(M.Text);
    return Texts;
}

std::vector<std::wstring> TitleTexts(TZTPluginSession& S)
{
    std::vector<std::wstring> Texts;
    for (const TZTStandInMessage& M : S.Host().Messages())
        if (!M.Tool)
            Texts.push_back(M.Text);
    return Texts;
}

class PluginReload : public ::testing::TestWithParam<TZTDeliverable> {
protected:
    static void SetUpTestSuite() { ZTUseOwnTestDesktop(); }
    std::wstring IniName() const { return ZTStandInWide(GetParam().Name) + L".ini"; }
};

} // namespace

TEST_P(PluginReload, ChangedSettingsShowRenameAndHideTheMenuAndEndTheListener)
{
    TZTPluginSession S(GetParam(), {{IniName(), "[Main]\r\nShowMenu=0\r\n"}});
    ASSERT_TRUE(S.Enter());
    ASSERT_EQ(S.MenuIndex(DefaultMenu), -1);
    struct TStep {
        const char* What;
        std::string Settings;
        std::wstring Menu; // the plug-in's menu caption, empty when not shown
        int Listeners;
    };
    const TStep Steps[] = {
        {"menu shown", "[Main]\r\nShowMenu=1\r\n", DefaultMenu, 1},
        {"menu renamed", "[Main]\r\nShowMenu=1\r\n[IDE Menu]\r\nMenuCaption=&Analysis\r\n", L"&Analysis", 1},
        {"menu hidden", "[Main]\r\nShowMenu=0\r\n[IDE Menu]\r\nMenuCaption=&Analysis\r\n", L"", 1},
        {"listener off", "[Main]\r\nListenNotify=0\r\nShowMenu=1\r\n", DefaultMenu, 0},
    };
    for (const TStep& Step : Steps) {
        SCOPED_TRACE(Step.What);
        ZTWriteFileBytes(S.FileBeside(IniName()), Step.Settings);
        const TZTToolRun Run = S.RunTool(L"reload-config");
        EXPECT_EQ(Run.ExitCode, 0u) << "answered 1: " << Run.Output;
        EXPECT_EQ(S.MenuCount(DefaultMenu) + S.MenuCount(L"&Analysis"), Step.Menu.empty() ? 0 : 1);
        if (!Step.Menu.empty()) {
            EXPECT_EQ(S.MenuCount(Step.Menu), 1);
            EXPECT_EQ(S.MenuIndex(Step.Menu) + 1, S.MenuIndex(L"&Window"));
        }
        EXPECT_EQ(ZTListenerCount(), Step.Listeners);
    }
    // A later request finds no end point.
    const TZTToolRun Status = S.RunTool(L"status");
    EXPECT_EQ(Status.ExitCode, 1u) << Status.Output;

    // The file changed back by hand and the IDE restarted: the listener is back.
    ZTWriteFileBytes(S.FileBeside(IniName()), "[Main]\r\nListenNotify=1\r\n");
    S.Terminate();
    ASSERT_TRUE(S.Enter());
    EXPECT_EQ(ZTListenerCount(), 1);
    EXPECT_EQ(S.RunTool(L"status").ExitCode, 0u);
    S.Terminate();
    // The plug-in changed no setting and wrote nothing.
    std::string Content;
    ASSERT_TRUE(ZTReadFileBytes(S.FileBeside(IniName()), Content));
    EXPECT_EQ(Content, "[Main]\r\nListenNotify=1\r\n");
    EXPECT_TRUE(S.EventsStartingWith("error").empty());
}

TEST_P(PluginReload, AReplacedTranslationGivesTheNextFailureItsTextAndAnUnreadableOneKeepsIt)
{
    TZTPluginSession S(GetParam(), {{L"English.lng", Translation("First: %s")}});
    ASSERT_TRUE(S.Enter());
    const std::wstring Missing = ZTSampleFile(L"NoSuchUnit.pas");
    const std::wstring Edit = L"edit \"" + Missing + L"\"";
    EXPECT_EQ(S.RunTool(Edit).ExitCode, 0u);

    ZTWriteFileBytes(S.FileBeside(L"English.lng"), Translation("Second: %s"));
    EXPECT_EQ(S.RunTool(L"reload-translation").ExitCode, 0u);
    EXPECT_EQ(S.RunTool(Edit).ExitCode, 0u);
    EXPECT_TRUE(TitleTexts(S).empty());

    {
        ZTWriteFileBytes(S.FileBeside(L"English.lng"), Translation("Third: %s"));
        TZTLockedFile Lock(S.FileBeside(L"English.lng"));
        ASSERT_TRUE(Lock.Locked());
        const TZTToolRun Refused = S.RunTool(L"reload-translation");
        EXPECT_EQ(Refused.ExitCode, 0u) << "answered 1 whatever the reload finds: " << Refused.Output;
        EXPECT_EQ(S.RunTool(Edit).ExitCode, 0u);
    }
    EXPECT_EQ(
        ToolTexts(S), (std::vector<std::wstring>{L"First: " + Missing, L"Second: " + Missing, L"Second: " + Missing}));
    // Why the texts stayed, in the message view.
    const std::vector<std::wstring> Titles = TitleTexts(S);
    ASSERT_EQ(Titles.size(), 1u);
    EXPECT_EQ(Titles[0].rfind(L"The translation was not reloaded, the texts in use are kept: ", 0), 0u)
        << ZTStandInUtf8(Titles[0]);
    EXPECT_NE(Titles[0].find(L"English.lng"), std::wstring::npos) << ZTStandInUtf8(Titles[0]);
    EXPECT_TRUE(S.EventsStartingWith("error").empty());
}

TEST_P(PluginReload, AReloadStillPendingWhenThePluginTerminatesIsDropped)
{
    TZTPluginSession S(GetParam(), {{IniName(), "[Main]\r\nShowMenu=0\r\n"}});
    ASSERT_TRUE(S.Enter());
    const auto MenuBefore = S.Menu();
    ZTWriteFileBytes(S.FileBeside(IniName()), "[Main]\r\nShowMenu=1\r\n");
    // The request from this thread: answered at once, its reload left for
    // the message loop, which runs only after the terminate procedure.
    const HWND Listener = ::FindWindowW(L"TAVOSW.WinNotifier.TAVOSW IDE", nullptr);
    ASSERT_NE(Listener, nullptr);
    TIDENotifierData Data{};
    Data.Cmd = incReloadConfig;
    unsigned char Block[IDENotifierDataSize];
    EncodeIDENotifierData(Data, Block);
    COPYDATASTRUCT Cds{0, IDENotifierDataSize, Block};
    EXPECT_EQ(::SendMessageW(Listener, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&Cds)), 1);
    EXPECT_EQ(S.Menu(), MenuBefore) << "not inside the request";
    S.Terminate();
    S.Host().ProcessPending();
    EXPECT_EQ(S.Menu(), MenuBefore);
    EXPECT_EQ(ZTListenerCount(), 0);
    EXPECT_TRUE(S.EventsStartingWith("error").empty());
}

TEST_P(PluginReload, FilesAboveTheSizeLimitAreNotReadAndWhatIsInUseIsKept)
{
    TZTPluginSession S(
        GetParam(), {{IniName(), "[Main]\r\nShowMenu=1\r\n"}, {L"English.lng", Translation("First: %s")}});
    ASSERT_TRUE(S.Enter());
    ASSERT_EQ(S.MenuCount(DefaultMenu), 1);
    const std::wstring Missing = ZTSampleFile(L"NoSuchUnit.pas");
    const std::wstring Edit = L"edit \"" + Missing + L"\"";

    // 1.2 GB, and one byte past the limit: refused before they are read.
    constexpr std::uint64_t Limit = 16 * 1024 * 1024;
    size_t Seen = 0;
    for (const std::uint64_t Size : {std::uint64_t{1200000000}, Limit + 1}) {
        SCOPED_TRACE(Size);
        ZTWriteFileOfSize(S.FileBeside(IniName()), "[Main]\r\nShowMenu=0\r\n", Size);
        ZTWriteFileOfSize(S.FileBeside(L"English.lng"), Translation("Second: %s"), Size);
        EXPECT_EQ(S.RunTool(L"reload-config").ExitCode, 0u);
        EXPECT_EQ(S.RunTool(L"reload-translation").ExitCode, 0u);
        EXPECT_EQ(S.MenuCount(DefaultMenu), 1);
        const std::wstring TooLarge = L"\" is not read: it has " + std::to_wstring(Size) +
            L" bytes, more than the limit of 16 MiB (16777216 bytes)";
        // Why, in the message view: one line for each file.
        const std::vector<std::wstring> Titles = TitleTexts(S);
        ASSERT_EQ(Titles.size(), Seen + 2);
        const std::wstring& Settings = Titles[Seen];
        const std::wstring& Texts = Titles[Seen + 1];
        Seen = Titles.size();
        EXPECT_EQ(Settings.rfind(L"The settings were not reloaded, the settings in use are kept: File \"", 0), 0u)
            << ZTStandInUtf8(Settings);
        EXPECT_NE(Settings.find(IniName() + TooLarge), std::wstring::npos) << ZTStandInUtf8(Settings);
        EXPECT_EQ(Texts.rfind(L"The translation was not reloaded, the texts in use are kept: File \"", 0), 0u)
            << ZTStandInUtf8(Texts);
        EXPECT_NE(Texts.find(L"English.lng" + TooLarge), std::wstring::npos) << ZTStandInUtf8(Texts);
    }
    EXPECT_EQ(S.RunTool(Edit).ExitCode, 0u);
    EXPECT_EQ(ToolTexts(S), std::vector<std::wstring>{L"First: " + Missing});

    // At the limit a file is read.
    ZTWriteFileOfSize(S.FileBeside(IniName()), "[Main]\r\nShowMenu=0\r\n", Limit);
    EXPECT_EQ(S.RunTool(L"reload-config").ExitCode, 0u);
    EXPECT_EQ(S.MenuCount(DefaultMenu), 0);
    EXPECT_EQ(TitleTexts(S).size(), Seen);
    EXPECT_TRUE(S.EventsStartingWith("error").empty());
}

INSTANTIATE_TEST_SUITE_P(Deliverables, PluginReload, ::testing::ValuesIn(ZTDeliverables), TZTDeliverableName());
