// The plug-in's code linked into a program that stands in for the IDE (the
// emulated host): the process-wide references, settings applied while the
// plug-in runs, the settings file at terminate, the message routing through
// IZTOTAMessageServices, highlighting and a missing menu bitmap.
#include "ZTAutoHider.h"
#include "ZTDelphiIDE.h"
#include "ZTHostQuery.h"
#include "ZTIDEConfig.h"
#include "ZTIDENotifier.h"
#include "ZTIDENotifierData.h"
#include "ZTStandInHost.h"
#include "ZTStrings.h"
#include "ZTTempFolder.h"
#include "ZTTestDesktop.h"
#include "ZTTestFiles.h"
#include "ZTTestSupport.h"
#include "ZTWinUtils.h"
#include "ZTWizardLifetime.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

#if defined(ZT_UNICODE)
constexpr int Generation = 16;
#else
constexpr int Generation = 10;
#endif

const std::wstring PluginMenu = L"TAV&O Software";

TString SettingsFile()
{
    TString Name = ModuleFileName();
    return Name.substr(0, Name.size() - 4) + ZT_T(".ini");
}

void WriteSettings(const std::string& Content) { ZTWriteFileBytes(SettingsFile(), Content); }

int ListenerCount() { return static_cast<int>(ZTTopLevelWindowsOfClass(L"TAVOSW.WinNotifier.TAVOSW IDE").size()); }

class PluginInProcess : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ZTUseOwnTestDesktop();
        ZTLibraryStartup(::GetModuleHandleW(nullptr), Generation);
    }

    void SetUp() override
    {
        ::DeleteFile(SettingsFile().c_str());
        TZTStandInOptions Options;
        Options.Generation = Generation;
        Host = std::make_unique<TZTStandInHost>(Options);
    }

    void TearDown() override
    {
        Terminate();
        Host.reset();
        ::DeleteFile(SettingsFile().c_str());
    }

    // The exported entry's frame: what escapes goes to the host's error report.
    BOOL Enter()
    {
        try {
            return ZTWizardEntry(Host->Services(), nullptr, &TerminateProc);
        } catch (...) {
            ZTReportCurrentException();
            return FALSE;
        }
    }

    void Terminate()
    {
        if (TZTWizardTerminateProc Proc = TerminateProc) {
            TerminateProc = nullptr;
            Proc();
        }
    }

    int MenuIndex(const std::wstring& Caption) const
    {
        const auto Captions = Host->MenuCaptions();
        for (size_t I = 0; I < Captions.size(); ++I)
            if (Captions[I] == Caption)
                return static_cast<int>(I);
        return -1;
    }

    std::vector<std::string> Errors() const
    {
        std::vector<std::string> Found;
        for (const std::string& Line : Host->Events())
            if (Line.compare(0, 5, "error") == 0)
                Found.push_back(Line);
        return Found;
    }

    // An edit-module request as the companion sends it, to the listener.
    LRESULT SendEditModule(const std::wstring& File, int32_t Line, int32_t Col)
    {
        auto Data = std::make_unique<TIDENotifierData>();
        *Data = TIDENotifierData{};
        for (size_t I = 0; I < File.size() && I < IDENotifierMaxModuleName; ++I)
            Data->FileName[I] = static_cast<char16_t>(File[I]);
        Data->Cmd = incEditModule;
        Data->LineNo = Line;
        Data->ColNo = Col;
        COPYDATASTRUCT Block{0, sizeof(TIDENotifierData), Data.get()};
        HWND Listener = ::FindWindowW(L"TAVOSW.WinNotifier.TAVOSW IDE", nullptr);
        EXPECT_NE(Listener, nullptr);
        return ::SendMessageW(Listener, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&Block));
    }

    std::unique_ptr<TZTStandInHost> Host;
    TZTWizardTerminateProc TerminateProc = nullptr;
};

} // namespace

TEST_F(PluginInProcess, TheProcessWideReferencesAreSetOnlyDuringAnInstallation)
{
    EXPECT_EQ(Config, nullptr);
    EXPECT_EQ(StringTable, nullptr);
    EXPECT_EQ(TDelphiIDE::TheIDE(), nullptr);
    for (int Round = 1; Round <= 2; ++Round) {
        SCOPED_TRACE("round " + std::to_string(Round));
        ASSERT_TRUE(Enter());
        ASSERT_NE(TDelphiIDE::TheIDE(), nullptr);
        EXPECT_NE(Config, nullptr);
        EXPECT_NE(StringTable, nullptr);
        EXPECT_TRUE(TDelphiIDE::TheIDE()->IsConfigured());
        EXPECT_TRUE(TDelphiIDE::TheIDE()->IsEmulated());
        EXPECT_EQ(TDelphiIDE::TheIDE()->IDEVersion(), Generation);
        EXPECT_EQ(TDelphiIDE::TheIDE()->RefCount(), 1);
        Terminate();
        EXPECT_EQ(Config, nullptr);
        EXPECT_EQ(StringTable, nullptr);
        EXPECT_EQ(TDelphiIDE::TheIDE(), nullptr);
        EXPECT_EQ(TAutoHider::Instance(), nullptr);
        EXPECT_EQ(ListenerCount(), 0);
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PluginInProcess, ASecondInstallationFailsAndLeavesTheFirstAsItWas)
{
    ASSERT_TRUE(Enter());
    TZTIDEConfig* Settings = Config;
    TStringTranslation* Strings = StringTable;
    TDelphiIDE* IDE = TDelphiIDE::TheIDE();
    TZTWizardTerminateProc First = TerminateProc;
    TerminateProc = nullptr;
    EXPECT_FALSE(Enter());
    EXPECT_EQ(Errors(),
        std::vector<std::string>{"error class=\"EAssertionFailed\" message=\"TDelphiIDE already "
                                 "installed\" source=\"DelphiIDE\\\\ZTDelphiIDE\" line=137"});
    EXPECT_EQ(TerminateProc, nullptr);
    EXPECT_EQ(Config, Settings);
    EXPECT_EQ(StringTable, Strings);
    EXPECT_EQ(TDelphiIDE::TheIDE(), IDE);
    EXPECT_EQ(ListenerCount(), 1);
    TerminateProc = First;
}

TEST_F(PluginInProcess, ChangedSettingsAreAppliedInPlace)
{
    WriteSettings("[Main]\r\nShowMenu=1\r\n");
    ASSERT_TRUE(Enter());
    const int Index = MenuIndex(PluginMenu);
    ASSERT_GE(Index, 0);
    EXPECT_EQ(Index + 1, MenuIndex(L"&Window"));
    EXPECT_EQ(ListenerCount(), 1);
    EXPECT_FALSE(TDelphiIDE::TheIDE()->AutoHider()->Enabled());

    struct TStep {
        const char* Settings;
        const wchar_t* Caption; // null: the menu is hidden
        int Listeners;
        bool AutoHide;
    };
    const TStep Steps[] = {
        {"[Main]\r\nShowMenu=1\r\n[IDE Menu]\r\nMenuCaption=&Renamed\r\n", L"&Renamed", 1, false},
        {"[Main]\r\nShowMenu=0\r\n", nullptr, 1, false},
        {"[Main]\r\nShowMenu=0\r\n", nullptr, 1, false},
        {"[Main]\r\nShowMenu=1\r\nListenNotify=0\r\n", L"TAV&O Software", 0, false},
        {"[Main]\r\nShowMenu=1\r\nListenNotify=1\r\nAutoHide=1\r\n", L"TAV&O Software", 1, true},
        {"[Main]\r\nShowMenu=1\r\nListenNotify=1\r\nAutoHide=0\r\n", L"TAV&O Software", 1, false},
    };
    for (const TStep& Step : Steps) {
        SCOPED_TRACE(Step.Settings);
        WriteSettings(Step.Settings);
        Config->Reload();
        if (Step.Caption)
            EXPECT_EQ(MenuIndex(Step.Caption), Index) << "in place";
        else
            EXPECT_EQ(MenuIndex(PluginMenu), -1);
        EXPECT_EQ(Host->MenuCaptions().size(), 10u + (Step.Caption ? 1 : 0));
        EXPECT_EQ(ListenerCount(), Step.Listeners);
        EXPECT_EQ(TDelphiIDE::TheIDE()->AutoHider()->Enabled(), Step.AutoHide);
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PluginInProcess, TheSettingsFileIsWrittenAtTerminateOnlyWhenAValueChanged)
{
    ASSERT_TRUE(Enter());
    Terminate();
    EXPECT_FALSE(ZTFileExists(SettingsFile()));

    ASSERT_TRUE(Enter());
    Config->SetValue(ickShowMenu, true);
    Terminate();
    ASSERT_TRUE(ZTFileExists(SettingsFile()));
    const std::string Content = ZTReadFileBytes(SettingsFile());
    EXPECT_NE(Content.find("ShowMenu=1"), std::string::npos) << Content;
}

TEST_F(PluginInProcess, TheEmulatingHostsMessageServicesReceiveBothOperations)
{
    for (const bool Offered : {true, false}) {
        SCOPED_TRACE(Offered ? "with IZTOTAMessageServices" : "without");
        if (!Offered) {
            Host.reset();
            TZTStandInOptions Options;
            Options.Generation = Generation;
            Options.Services = ssvAll & ~ssvZTMessages;
            Host = std::make_unique<TZTStandInHost>(Options);
        }
        WriteSettings("[Main]\r\nShowMenu=1\r\n");
        ASSERT_TRUE(Enter());
        ASSERT_TRUE(Host->ClickMenu(PluginMenu + L"|Pelkin's 1st thing"));
        const std::wstring Missing = L"C:\\NoSuchFolder\\Unit9.pas";
        EXPECT_EQ(SendEditModule(Missing, 3, 4), 1);
        ASSERT_EQ(Host->Messages().size(), 2u);
        EXPECT_FALSE(Host->Messages()[0].Tool);
        EXPECT_EQ(Host->Messages()[0].Text, L"** 1 ** TMenuItem");
        EXPECT_TRUE(Host->Messages()[1].Tool);
        EXPECT_EQ(Host->Messages()[1].FileName, Missing);
        for (const TZTStandInMessage& M : Host->Messages())
            EXPECT_EQ(M.ZTService, Offered);
        Terminate();
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PluginInProcess, TextsComeFromTheStringTableWhenShown)
{
    ASSERT_TRUE(Enter());
    const std::wstring Missing = L"C:\\NoSuchFolder\\Unit9.pas";
    const std::wstring Text = L"The IDE failed to edit the file \"" + Missing + L"\" for an unspecified reason.";
    EXPECT_EQ(SendEditModule(Missing, 1, 1), 1);
    StringTable->SetHighlightStrings(true);
    EXPECT_EQ(SendEditModule(Missing, 1, 1), 1);
    StringTable->SetHighlightStrings(false);
    EXPECT_EQ(SendEditModule(Missing, 1, 1), 1);
    ASSERT_EQ(Host->Messages().size(), 3u);
    EXPECT_EQ(Host->Messages()[0].Text, Text);
    EXPECT_EQ(Host->Messages()[1].Text, L"[**" + Text + L"**]");
    EXPECT_EQ(Host->Messages()[2].Text, Text);
}

TEST_F(PluginInProcess, AnOptionWhoseBitmapIsMissingHasNoImageAndMaskedStays)
{
    TZTIntf<INTAServices> NTA = TZTIntf<IBorlandIDEServices>(Host->Services()).Query<INTAServices>();
    ASSERT_TRUE(NTA);
    TZTIntf<IZTMainMenu> MainMenu;
    ASSERT_EQ(NTA->GetMainMenu(MainMenu.Put()), S_OK);
    TZTIntf<IZTImageList> Images;
    ASSERT_EQ(MainMenu->GetImages(Images.Put()), S_OK);
    const int32_t Count = Images->GetCount();
    const BOOL Masked = Images->GetMasked();

    ASSERT_TRUE(Enter());
    IZTMenuItem* Menu = TDelphiIDE::TheIDE()->TAVOMenu();
    ASSERT_NE(Menu, nullptr);
    TZTIntf<IZTMenuItem> Option1, Option2, Option3;
    ASSERT_EQ(Menu->GetItem(0, Option1.Put()), S_OK);
    ASSERT_EQ(Menu->GetItem(1, Option2.Put()), S_OK);
    ASSERT_EQ(Menu->GetItem(2, Option3.Put()), S_OK);
    EXPECT_EQ(Images->GetCount(), Count + 1);
    EXPECT_EQ(Option1->GetImageIndex(), Count);
    EXPECT_EQ(Option2->GetImageIndex(), -1);
    EXPECT_EQ(Option3->GetImageIndex(), -1);
    EXPECT_EQ(Images->GetMasked(), Masked);
    EXPECT_EQ(Option1->GetShortCut(), ZTShortCut(88, ssShift));
    EXPECT_EQ(Option2->GetShortCut(), ZTShortCut(65, ssCtrl));
    EXPECT_EQ(Option3->GetShortCut(), ZTShortCut(66, ssShift | ssCtrl));
    EXPECT_EQ(Option3.Get(), TDelphiIDE::TheIDE()->BookmarkMenuItem());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PluginInProcess, AnErrorEscapingTheRequestHandlerGoesToTheHostsErrorReport)
{
    ASSERT_TRUE(Enter());
    TIDENotifier* Listener = TDelphiIDE::TheIDE()->IDENotifier();
    ASSERT_NE(Listener, nullptr);
    const TIDENotiferEditModuleHandler Previous = Listener->OnEditModule();
    const TIDENotiferEditModuleHandler Failing(
        [](void*, const std::wstring&, int32_t, int32_t) { throw EZTError("handler failed"); }, nullptr);
    Listener->SetOnEditModule(Failing);

    // Not acknowledged, reported once, and the listener keeps serving.
    EXPECT_EQ(SendEditModule(L"C:\\NoSuch.pas", 1, 1), 0);
    const auto Reported = Errors();
    ASSERT_EQ(Reported.size(), 1u);
    EXPECT_NE(Reported[0].find("handler failed"), std::string::npos) << Reported[0];
    Listener->SetOnEditModule(Previous);
    EXPECT_EQ(SendEditModule(L"C:\\NoSuch.pas", 1, 1), 1);
}
