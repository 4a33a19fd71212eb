#include "ZTConfig.h"
#include "ZTErrors.h"
#include "ZTIDEConfig.h"
#include "ZTLists.h"
#include "ZTMemIniFile.h"
#include "ZTObserverRecorder.h"
#include "ZTStrings.h"
#include "ZTSysCalls.h"
#include "ZTTempFolder.h"
#include "ZTTestFiles.h"
#include "ZTTestSupport.h"
#include "ZTUtils.h"
#include "ZTWinUtils.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace {

// Message boxes are recorded and answered, never shown.
struct TBox {
    std::string Caption;
    std::string Text;
    UINT Flags;
};
std::vector<TBox> Boxes;

int WINAPI RecordMessageBox(HWND, const TChar* Text, const TChar* Caption, UINT Flags)
{
    Boxes.push_back({U(Caption), U(Text), Flags});
    return IDOK;
}

// A store with the plug-in's key table on a file of the test's folder.
class TTestConfig : public TConfig {
public:
    explicit TTestConfig(const TString& FileName, const TConfigKeyDef* Keys = ZTIDEConfigKeys, int High = 3)
        : FKeys(Keys),
          FHigh(High)
    {
        SetFileName(FileName);
        Reload();
    }
    void Reload() override
    {
        Init(FKeys, FHigh);
        TConfig::Reload();
    }

private:
    const TConfigKeyDef* FKeys;
    int FHigh;
};

void SetReadOnly(const TString& Name, bool ReadOnly)
{
    const std::wstring Wide = ZTNativePath(Name).wstring();
    ASSERT_TRUE(::SetFileAttributesW(Wide.c_str(), ReadOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL));
}

class Config : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppName() = T("TAVOSW IDE");
        Boxes.clear();
    }
    void TearDown() override { ZTStringsShutdown(); }

    TString Ini() const { return Folder.File("XRLIDE.ini"); }

    TZTTempFolder Folder;
    ZTScopedSysCall<decltype(ZTSys.MessageBox)> NoBoxes{ZTSys.MessageBox, &RecordMessageBox};
};

const std::string SixLines = "[TAVOSW IDE]\r\nVersion=1.0\r\n\r\n[Main]\r\nAutoHide=1\r\n\r\n";

} // namespace

TEST_F(Config, TheSettingsFileLiesBesideTheModuleWithTheExtensionIni)
{
    TConfig Store;
    const TString Module = ModuleFileName();
    const TString Dir = ExtractFilePath(Module);
    EXPECT_EQ(U(Store.DefaultFolder()), U(Dir.substr(0, Dir.size() - 1)));
    const TString Name = ExtractFileName(Module);
    EXPECT_EQ(U(Store.FileName()), U(Dir + Name.substr(0, Name.rfind(ZT_T('.'))) + T(".ini")));
    EXPECT_EQ(U(Store.HeaderString()), "TAVOSW IDE");
    EXPECT_EQ(U(Store.Version()), "1.0");
}

TEST_F(Config, ThePluginStoreWithoutAFileWritesTheSixLineFile)
{
    TZTIDEConfig Store;
    Store.SetFileName(Ini()); // the document so far goes to this file
    EXPECT_TRUE(Store.Write(false));
    EXPECT_FALSE(ZTFileExists(Ini()));
    Store.SetValue(ickAutoHide, true);
    EXPECT_TRUE(Store.Modified());
    EXPECT_TRUE(Store.Write(false));
    EXPECT_FALSE(Store.Modified());
    EXPECT_EQ(ZTReadFileBytes(Ini()), SixLines);
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(Config, DefaultsOfThePluginKeysWithoutAFile)
{
    TTestConfig Store(Ini());
    EXPECT_EQ(U(Store.GetString(ickListenNotify)), "1");
    EXPECT_TRUE(Store.GetBoolean(ickListenNotify));
    EXPECT_FALSE(Store.GetBoolean(ickAutoHide));
    EXPECT_FALSE(Store.GetBoolean(ickShowMenu));
    EXPECT_EQ(U(Store.GetString(ickMenuCaption)), "TAV&O Software");
    EXPECT_EQ(U(Store.IniFile()->GetText()), "[TAVOSW IDE]\r\nVersion=1.0\r\n\r\n");
    EXPECT_TRUE(Store.Write(true));
    EXPECT_EQ(ZTReadFileBytes(Ini()), "[TAVOSW IDE]\r\nVersion=1.0\r\n\r\n");
}

TEST_F(Config, ReadersTakeTextsAsDecimalNumbers)
{
    struct TCase {
        const char* Entry; // the AutoHide line, or null for none
        int Integer;
        bool Boolean;
    };
    const TCase Cases[] = {
        {nullptr, 0, false},
        {"AutoHide=1", 1, true},
        {"AutoHide=2", 2, true},
        {"AutoHide=-1", -1, true},
        {"AutoHide=0", 0, false},
        {"AutoHide=", 0, false},
        {"AutoHide=yes", 0, false},
        {"AutoHide=true", 0, false},
        {"AutoHide=99999999999", 0, false},
        {"AutoHide=+7", 7, true},
    };
    for (const TCase& Case : Cases) {
        ZTWriteFileBytes(Ini(), std::string("[Main]\r\n") + (Case.Entry ? Case.Entry : "") + "\r\n");
        TTestConfig Store(Ini());
        EXPECT_EQ(Store.GetInteger(ickAutoHide), Case.Integer) << (Case.Entry ? Case.Entry : "none");
        EXPECT_EQ(Store.GetBoolean(ickAutoHide), Case.Boolean) << (Case.Entry ? Case.Entry : "none");
        EXPECT_FALSE(Store.GetBooleanDefault(ickAutoHide));
        EXPECT_TRUE(Store.GetBooleanDefault(ickListenNotify));
    }
}

TEST_F(Config, QuotedPathsAndDeclaredVersions)
{
    ZTWriteFileBytes(Ini(), "[TAVOSW IDE]\r\nVersion=2.5\r\n[IDE Menu]\r\nMenuCaption=\"D:\\Tools\"\r\n");
    TTestConfig Store(Ini());
    EXPECT_EQ(U(Store.GetPathString(ickMenuCaption)), "D:\\Tools");
    EXPECT_EQ(U(Store.GetString(ickMenuCaption)), "\"D:\\Tools\"");
    EXPECT_EQ(U(Store.Version()), "2.5");

    TConfig Fresh;
    Fresh.SetFileName(Folder.File("absent.ini"));
    Fresh.SetVersionField(T("3.0"));
    Fresh.Init(ZTIDEConfigKeys, 3);
    EXPECT_EQ(U(Fresh.IniFile()->ReadString(T("TAVOSW IDE"), T("Version"), T(""))), "3.0");
}

TEST_F(Config, WriteStoresOnlyChangedKeysAndRemovesDefaults)
{
    ZTWriteFileBytes(Ini(),
        "[TAVOSW IDE]\r\nVersion=1.0\r\n\r\n[Main]\r\nAutoHide=1\r\nListenNotify=0\r\nOwn=x\r\n\r\n"
        "[Other]\r\nK=V\r\n\r\n");
    TZTObserverRecorder Recorder; // outlives the store, which tells it sonDestroy
    TTestConfig Store(Ini());
    Store.AddObserver(Recorder.Observer());
    Store.SetValue(ickAutoHide, false); // back at the default: entry removed
    Store.SetValue(ickShowMenu, std::int32_t(1)); // new entry
    Store.SetValue(ickMenuCaption, T("TAV&O Software")); // unchanged: nothing
    EXPECT_FALSE(Store.HasChanged(ickMenuCaption));
    EXPECT_TRUE(Store.HasChanged(ickShowMenu));
    EXPECT_TRUE(Store.Write(false));
    EXPECT_EQ(ZTReadFileBytes(Ini()),
        "[TAVOSW IDE]\r\nVersion=1.0\r\n\r\n[Main]\r\nListenNotify=0\r\nOwn=x\r\nShowMenu=1\r\n\r\n"
        "[Other]\r\nK=V\r\n\r\n");
    EXPECT_EQ(Recorder.Heard, (std::vector<TZTObserverNotification>{sonAdd, sonSave, sonChange}));
    EXPECT_EQ(Recorder.Contexts.back(), static_cast<TZTObject*>(&Store));
    EXPECT_FALSE(Store.HasChanged(ickShowMenu));
}

TEST_F(Config, SetAndResetStillUpdatesTheFileAndSendsChange)
{
    TZTObserverRecorder Recorder; // outlives the store, which tells it sonDestroy
    TTestConfig Store(Ini());
    Store.AddObserver(Recorder.Observer());
    Store.SetValue(ickAutoHide, true);
    Store.SetValue(ickAutoHide, false);
    EXPECT_TRUE(Store.Write(false));
    EXPECT_FALSE(Store.Modified());
    EXPECT_EQ(ZTReadFileBytes(Ini()), "[TAVOSW IDE]\r\nVersion=1.0\r\n\r\n");
    EXPECT_EQ(Recorder.Heard, (std::vector<TZTObserverNotification>{sonAdd, sonSave, sonChange}));
}

TEST_F(Config, AWriteFromAnObserverDuringWriteDoesNothing)
{
    TZTObserverRecorder Recorder; // outlives the store, which tells it sonDestroy
    TTestConfig Store(Ini());
    std::vector<bool> Nested;
    Recorder.OnNotify = [&](TZTObserverNotification Action) {
        if (Action == sonSave) {
            Store.SetValue(ickShowMenu, true); // written in this run
            Nested.push_back(Store.Write(true));
        }
    };
    Store.AddObserver(Recorder.Observer());
    Store.SetValue(ickAutoHide, true);
    EXPECT_TRUE(Store.Write(false));
    EXPECT_EQ(Nested, std::vector<bool>{true});
    EXPECT_EQ(Recorder.Heard, (std::vector<TZTObserverNotification>{sonAdd, sonSave, sonChange}));
    EXPECT_EQ(ZTReadFileBytes(Ini()), "[TAVOSW IDE]\r\nVersion=1.0\r\n\r\n[Main]\r\nAutoHide=1\r\nShowMenu=1\r\n\r\n");
}

TEST_F(Config, NumberedKeysLiveInTheDocumentUntilAnUpdatingWrite)
{
    static const TConfigKeyDef Keys[] = {
        {ZT_T("Files"), ZT_T("File"), ZT_T("none")}, {ZT_T("Files"), ZT_T("Count"), ZT_T("0")}};
    ZTWriteFileBytes(Ini(), "[Files]\r\nFile5=none*\r\n");
    TTestConfig Store(Ini(), Keys, 1);
    Store.SetNumberedValue(0, 3, T("x"));
    EXPECT_TRUE(Store.Modified());
    EXPECT_EQ(U(Store.GetNumberedValue(0, 3)), "x");
    EXPECT_EQ(U(Store.GetNumberedValue(0, 4)), "none");
    Store.SetNumberedValue(0, 6, T("none")); // the default, entry absent: not written
    EXPECT_FALSE(Store.IniFile()->ValueExists(T("Files"), T("File6")));

    EXPECT_TRUE(Store.Write(false));
    EXPECT_FALSE(Store.Modified());
    EXPECT_EQ(ZTReadFileBytes(Ini()), "[Files]\r\nFile5=none*\r\n");

    Store.DeleteNumberedKey(0, 5); // holds the default followed by "*": counts as absent
    EXPECT_FALSE(Store.Modified());
    Store.SetValue(1, std::int32_t(2));
    EXPECT_TRUE(Store.Write(false));
    EXPECT_EQ(ZTReadFileBytes(Ini()),
        "[Files]\r\nFile5=none*\r\nFile3=x\r\nCount=2\r\n\r\n[TAVOSW IDE]\r\nVersion=1.0\r\n\r\n");

    Store.DeleteNumberedKey(0, 3);
    EXPECT_TRUE(Store.Modified());
    EXPECT_TRUE(Store.Write(true));
    EXPECT_EQ(ZTReadFileBytes(Ini()), "[Files]\r\nFile5=none*\r\nCount=2\r\n\r\n[TAVOSW IDE]\r\nVersion=1.0\r\n\r\n");
}

TEST_F(Config, AFailedUpdateShowsOneBoxKeepsEverythingAndRetries)
{
    const std::string Old = "[TAVOSW IDE]\r\nVersion=1.0\r\n\r\n[Main]\r\nShowMenu=1\r\n\r\n";
    ZTWriteFileBytes(Ini(), Old);
    SetReadOnly(Ini(), true);
    TZTObserverRecorder Recorder; // outlives the store, which tells it sonDestroy
    TTestConfig Store(Ini());
    Store.AddObserver(Recorder.Observer());
    Store.SetValue(ickListenNotify, false); // key 0 is never read

    EXPECT_FALSE(Store.Write(false));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Caption, "TAVOSW IDE");
    EXPECT_NE(Boxes[0].Text.find("XRLIDE.ini"), std::string::npos) << Boxes[0].Text;
    EXPECT_EQ(Boxes[0].Flags & 0xFF, static_cast<UINT>(MB_ICONERROR));
    EXPECT_TRUE(Store.Modified());
    EXPECT_EQ(Recorder.Heard, (std::vector<TZTObserverNotification>{sonAdd, sonSave, sonChange}));
    EXPECT_EQ(ZTReadFileBytes(Ini()), Old);
    EXPECT_EQ(ZTFolderContent(Folder.Path()), std::vector<std::string>{"XRLIDE.ini"});
    EXPECT_FALSE(Store.GetBoolean(ickListenNotify));
    EXPECT_TRUE(Store.IniFile()->ValueExists(T("Main"), T("ListenNotify")));

    SetReadOnly(Ini(), false);
    EXPECT_TRUE(Store.Write(false)); // no new change: the retry mark asks for the update
    EXPECT_EQ(Boxes.size(), 1u);
    EXPECT_FALSE(Store.Modified());
    EXPECT_EQ(
        ZTReadFileBytes(Ini()), "[TAVOSW IDE]\r\nVersion=1.0\r\n\r\n[Main]\r\nShowMenu=1\r\nListenNotify=0\r\n\r\n");
    EXPECT_EQ(ZTFolderContent(Folder.Path()), std::vector<std::string>{"XRLIDE.ini"});
}

TEST_F(Config, AFailedForcedWriteWithoutChangesMarksNothing)
{
    ZTWriteFileBytes(Ini(), SixLines);
    SetReadOnly(Ini(), true);
    TZTObserverRecorder Recorder; // outlives the store, which tells it sonDestroy
    TTestConfig Store(Ini());
    Store.AddObserver(Recorder.Observer());
    EXPECT_FALSE(Store.Write(true));
    EXPECT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Recorder.Heard, (std::vector<TZTObserverNotification>{sonAdd, sonSave}));
    EXPECT_TRUE(Store.Write(false));
    EXPECT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(ZTReadFileBytes(Ini()), SixLines);
    SetReadOnly(Ini(), false);
}

TEST_F(Config, DestroyingWithWriteOnDestroyAndNoChangeLeavesTheFile)
{
    ZTWriteFileBytes(Ini(), "[Main]\r\nAutoHide=1\r\n");
    TZTObserverRecorder Recorder;
    static std::vector<TZTObserverNotification> MainHeard;
    MainHeard.clear();
    {
        TTestConfig Store(Ini());
        Store.SetWriteOnDestroy(true);
        Store.SetMainObserver([](TZTObserverNotification Action, TZTObject*) {
            MainHeard.push_back(Action);
            return true;
        });
        Store.AddObserver(Recorder.Observer());
        EXPECT_TRUE(Store.GetBoolean(ickAutoHide));
    }
    EXPECT_EQ(Recorder.Heard, (std::vector<TZTObserverNotification>{sonAdd, sonSave, sonDestroy}));
    EXPECT_EQ(MainHeard, std::vector<TZTObserverNotification>{sonAdd}); // silenced before the final Write
    EXPECT_EQ(ZTReadFileBytes(Ini()), "[Main]\r\nAutoHide=1\r\n");

    {
        TTestConfig Store(Ini());
        Store.SetWriteOnDestroy(true);
        Store.SetValue(ickAutoHide, false);
    }
    EXPECT_EQ(ZTReadFileBytes(Ini()), "[Main]\r\n\r\n[TAVOSW IDE]\r\nVersion=1.0\r\n\r\n");
}

TEST_F(Config, InitDropsChangesAndDeleteKeyKeepsValuesInMemory)
{
    ZTWriteFileBytes(Ini(), "[Main]\r\nAutoHide=1\r\nShowMenu=1\r\n");
    TTestConfig Store(Ini());
    Store.SetValue(ickAutoHide, false);
    Store.Reload();
    EXPECT_TRUE(Store.GetBoolean(ickAutoHide));
    EXPECT_FALSE(Store.Modified());

    EXPECT_TRUE(Store.GetBoolean(ickAutoHide)); // read before the deletion
    Store.DeleteKey(ickAutoHide);
    Store.DeleteKey(ickShowMenu); // not read yet
    EXPECT_TRUE(Store.Modified());
    EXPECT_TRUE(Store.GetBoolean(ickAutoHide));
    EXPECT_FALSE(Store.GetBoolean(ickShowMenu));
}

TEST_F(Config, MisuseEndsInTheStoresAssertions)
{
    TConfig Store;
    Store.SetFileName(Ini());
    struct TCase {
        int Line;
        std::function<void()> Call;
    };
    const TCase Before[] = {
        {868, [&] { Store.Write(false); }},
        {527, [&] { Store.GetString(0); }},
        {813, [&] { Store.SetValue(0, true); }},
        {569, [&] { Store.HasChanged(0); }},
        {342, [&] { Store.DeleteKey(0); }},
        {496, [&] { Store.GetNumberedValue(0, 1); }},
        {745, [&] { Store.SetNumberedValue(0, 1, T("x")); }},
        {364, [&] { Store.DeleteNumberedKey(0, 1); }},
    };
    for (const TCase& Case : Before) {
        try {
            Case.Call();
            ADD_FAILURE() << "no assertion failure for line " << Case.Line;
        } catch (const EZTAssertionFailure& Failure) {
            EXPECT_EQ(Failure.Message(), "Assertion failure");
            EXPECT_EQ(Failure.SourcePath(), "Windows\\ZTConfig");
            EXPECT_EQ(Failure.Line(), Case.Line);
        }
    }
    Store.Init(ZTIDEConfigKeys, 3);
    EXPECT_THROW(Store.GetString(4), EZTAssertionFailure);
    EXPECT_THROW(Store.GetString(-1), EListError); // the key table's own index check
    EXPECT_THROW(Store.GetStringDefault(4), EListError);

    TConfig Unnamed;
    Unnamed.SetFileName(TString());
    try {
        Unnamed.Init(ZTIDEConfigKeys, 3);
        FAIL() << "no assertion failure";
    } catch (const EZTAssertionFailure& Failure) {
        EXPECT_EQ(Failure.Line(), 626);
    }
}

TEST_F(Config, TextsOutsideTheCodePageSurviveAWriteAndReload)
{
#if defined(ZT_UNICODE)
    const TString Caption = L"TAV&O \x03A9 \x65E5\x672C \xD83D\xDE00";
    const char* Lead = "\xFF\xFE"; // UTF-16 with its mark
#else
    const TString Caption = "TAV&O caf\xE9"; // in the code page
    const char* Lead = "[";
#endif
    {
        TTestConfig Store(Ini());
        Store.SetValue(ickMenuCaption, Caption);
        EXPECT_TRUE(Store.Write(false));
    }
    EXPECT_EQ(ZTReadFileBytes(Ini()).substr(0, std::string(Lead).size()), Lead);
    TTestConfig Store(Ini());
    EXPECT_EQ(Store.GetString(ickMenuCaption), Caption);
    EXPECT_EQ(ZTFolderContent(Folder.Path()), std::vector<std::string>{"XRLIDE.ini"});
}

TEST_F(Config, PlainTextsAreWrittenInTheCodePageWithoutAMark)
{
    TTestConfig Store(Ini());
#if defined(ZT_UNICODE)
    Store.SetValue(ickMenuCaption, TString(L"Caf\xE9")); // in the code page
#else
    Store.SetValue(ickMenuCaption, TString("Caf\xE9"));
#endif
    EXPECT_TRUE(Store.Write(false));
    EXPECT_EQ(ZTReadFileBytes(Ini()), "[TAVOSW IDE]\r\nVersion=1.0\r\n\r\n[IDE Menu]\r\nMenuCaption=Caf\xE9\r\n\r\n");
    TTestConfig Loaded(Ini());
    EXPECT_EQ(Loaded.GetString(ickMenuCaption), Store.GetString(ickMenuCaption));
}

TEST_F(Config, TextsWithLineBreaksAreRefusedAndNoOtherSettingChanges)
{
    const std::string Initial =
        "[TAVOSW IDE]\r\nVersion=1.0\r\n\r\n[Main]\r\nListenNotify=0\r\n\r\n"
        "[IDE Menu]\r\nMenuCaption=Mine\r\n\r\n";
    // Each text would open a section or add an entry on the next load.
    const char* const Texts[] = {"x\r\n[Main]\r\nAutoHide=1", "x\nAutoHide=1", "x\r[Main]", "\r\n", "x\n"};
    struct TWriter {
        const char* Name;
        const char* KeyInMessage; // the entry the refusal names
        std::function<void(TConfig&, const TString&)> Write;
    } const Writers[] = {
        {"SetValue", "\"MenuCaption\" of section \"IDE Menu\"",
            [](TConfig& Store, const TString& V) { Store.SetValue(ickMenuCaption, V); }},
        {"SetNumberedValue", "\"MenuCaption2\" of section \"IDE Menu\"",
            [](TConfig& Store, const TString& V) { Store.SetNumberedValue(ickMenuCaption, 2, V); }},
        {"SetVersion", "\"Version\" of section \"TAVOSW IDE\"",
            [](TConfig& Store, const TString& V) { Store.SetVersion(V); }},
    };
    for (const TWriter& Writer : Writers) {
        for (const char* Text : Texts) {
            SCOPED_TRACE(std::string(Writer.Name) + " " + testing::PrintToString(std::string(Text)));
            ZTWriteFileBytes(Ini(), Initial);
            {
                TTestConfig Store(Ini());
                Store.SetValue(ickShowMenu, true); // a pending change of another key
                try {
                    Writer.Write(Store, T(Text));
                    ADD_FAILURE() << "the text was taken";
                } catch (const EZTIniEntryError& Error) {
                    EXPECT_NE(std::string(Error.what()).find(Writer.KeyInMessage), std::string::npos) << Error.what();
                }
                EXPECT_EQ(U(Store.GetString(ickMenuCaption)), "Mine");
                EXPECT_FALSE(Store.HasChanged(ickMenuCaption));
                EXPECT_EQ(U(Store.Version()), "1.0");
                EXPECT_EQ(U(Store.GetNumberedValue(ickMenuCaption, 2)), "TAV&O Software");
                EXPECT_EQ(ZTReadFileBytes(Ini()), Initial) << "nothing is written at once";
                EXPECT_TRUE(Store.Write(false));
            }
            EXPECT_EQ(ZTReadFileBytes(Ini()),
                "[TAVOSW IDE]\r\nVersion=1.0\r\n\r\n[Main]\r\nListenNotify=0\r\nShowMenu=1\r\n\r\n"
                "[IDE Menu]\r\nMenuCaption=Mine\r\n\r\n");
            TTestConfig Loaded(Ini());
            EXPECT_FALSE(Loaded.GetBoolean(ickAutoHide));
            EXPECT_FALSE(Loaded.GetBoolean(ickListenNotify));
            EXPECT_TRUE(Loaded.GetBoolean(ickShowMenu));
            EXPECT_EQ(U(Loaded.GetString(ickMenuCaption)), "Mine");
            EXPECT_TRUE(Boxes.empty());
        }
    }
}

TEST_F(Config, BlanksAroundAValueAreWrittenAndTrimmedWhenTheFileIsRead)
{
    {
        TTestConfig Store(Ini());
        Store.SetValue(ickMenuCaption, T("  Padded\t"));
        EXPECT_EQ(U(Store.GetString(ickMenuCaption)), "  Padded\t");
        EXPECT_TRUE(Store.Write(false));
    }
    EXPECT_EQ(
        ZTReadFileBytes(Ini()), "[TAVOSW IDE]\r\nVersion=1.0\r\n\r\n[IDE Menu]\r\nMenuCaption=  Padded\t\r\n\r\n");
    TTestConfig Loaded(Ini());
    EXPECT_EQ(U(Loaded.GetString(ickMenuCaption)), "Padded");
}
