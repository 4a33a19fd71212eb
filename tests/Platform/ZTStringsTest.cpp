#include "ZTStrings.h"
#include "ZTErrors.h"
#include "ZTMemIniFile.h"
#include "ZTObserverRecorder.h"
#include "ZTTempFolder.h"
#include "ZTTestFiles.h"
#include "ZTTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class StringTranslation : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppName() = T("TAVOSW IDE");
        LanguageName() = T("English");
        StringTable = nullptr;
    }
    void TearDown() override
    {
        StringTable = nullptr;
        ZTStringsShutdown();
    }

    // A table on "English.lng" in the test folder, with the file's content
    // when given.
    void UseFile(TStringTranslation& Table, const std::string& Content = std::string(), bool Create = true)
    {
        if (Create)
            ZTWriteFileBytes(Folder.File("English.lng"), Content);
        ASSERT_TRUE(Table.SetFileName(Folder.File("English.lng")));
    }

    std::string Lib(int Index) { return U(LibraryStrings()[static_cast<size_t>(Index)]); }

    TZTTempFolder Folder;
};

void ExpectAssertion(const std::function<void()>& Call, int Line)
{
    try {
        Call();
        ADD_FAILURE() << "no assertion failure";
    } catch (const EZTAssertionFailure& Failure) {
        EXPECT_EQ(Failure.Message(), "Assertion failure");
        EXPECT_EQ(Failure.SourcePath(), "Lib\\ZTStrings");
        EXPECT_EQ(Failure.Line(), Line);
    }
}

const std::string TranslatedHeader = "[TAVOSW IDE Translation File]\r\nVersion=3\r\n\r\n[English]\r\n10001=x\r\n";

} // namespace

TEST_F(StringTranslation, WithoutAFileEveryTextIsItsProcessedDefault)
{
    TStringTranslation Table;
    UseFile(Table, std::string(), false);
    Table.Reload();
    EXPECT_FALSE(Table.ReadFromFile());
    EXPECT_EQ(U(Table.VersionNo()), "0");
    EXPECT_FALSE(ZTFileExists(Folder.File("English.lng")));
    EXPECT_EQ(Lib(0), "*");
    EXPECT_EQ(Lib(1), "Common Controls %d.%.2d");
    EXPECT_EQ(Lib(2), "Version %d.%d.%d (Build %d)");
    EXPECT_EQ(Lib(7), "Apply Changes|Save and apply any changes to these option settings");
    EXPECT_EQ(Lib(12),
        "The user is attempting to log off from the system.\r\n"
        "Please confirm that you wish to save your work and log off.");
    EXPECT_EQ(Lib(22), "An error occurred while opening file '%s'");
    EXPECT_EQ(Lib(61), "TAVOSW IDE is currently unable to find the update information on our Web site.");
    EXPECT_EQ(Lib(71), "Press Enter or click on the Next button to proceed with the Wizard.");
    for (int Index = 0; Index < ZTLibraryStringCount; ++Index) {
        TString Expected = ZTLibraryDefault(Index);
        Table.TranslateString(Expected, ZTLibraryStringBase + Index);
        EXPECT_EQ(Lib(Index), U(Expected)) << Index;
        EXPECT_EQ(U(Table.GetStringConstantXRL(Index)), U(Expected));
    }
}

TEST_F(StringTranslation, AFileWithTheMarkerIdReplacesTextsAndQuotedValuesKeepTheirBlanks)
{
    TStringTranslation Table;
    UseFile(Table,
        TranslatedHeader +
            "10003=\" Okay\"\r\n"
            "10004=\"Abbrechen \"\r\n"
            "10005=\"\r\n"
            "10006=%A and %A\r\n"
            "10012=Line one\\nLine two\\nLine three\r\n");
    Table.Reload();
    EXPECT_TRUE(Table.ReadFromFile());
    EXPECT_EQ(U(Table.VersionNo()), "3");
    EXPECT_EQ(Lib(1), "x");
    EXPECT_EQ(Lib(3), " Okay");
    EXPECT_EQ(Lib(4), "Abbrechen ");
    EXPECT_EQ(Lib(5), "");
    EXPECT_EQ(Lib(6), "TAVOSW IDE and TAVOSW IDE");
    EXPECT_EQ(Lib(12), "Line one\r\nLine two\r\nLine three");
    EXPECT_EQ(Lib(7), "Apply Changes|Save and apply any changes to these option settings");
    EXPECT_FALSE(Table.IsFileOpen());
}

TEST_F(StringTranslation, WithoutTheMarkerIdTheFileCountsAsNotRead)
{
    TStringTranslation Table;
    UseFile(Table, "[TAVOSW IDE Translation File]\r\nVersion=3\r\n\r\n[English]\r\n10003=Okay\r\n");
    Table.Reload();
    EXPECT_FALSE(Table.ReadFromFile());
    EXPECT_EQ(Lib(3), "OK");
}

TEST_F(StringTranslation, HighlightMarksFollowTheProcessWideTable)
{
    TStringTranslation Table;
    UseFile(Table, std::string(), false);
    StringTable = &Table;
    Table.SetHighlightStrings(true);
    EXPECT_EQ(Lib(7), "[**Apply Changes**]|[**Save and apply any changes to these option settings**]");
    EXPECT_EQ(Lib(3), "[**OK**]");
    EXPECT_EQ(Lib(0), "[*****]");

    TString Long = T("Short|") + TString(1500, ZT_T('x'));
    Table.TranslateString(Long, 0);
    EXPECT_EQ(U(Long), "[**Short**]|[**" + std::string(999, 'x') + "**]");

    // Another table's flag does not count.
    TStringTranslation Other;
    TString S = T("a|b");
    StringTable = nullptr;
    Table.TranslateString(S, 0);
    EXPECT_EQ(U(S), "a|b");
    StringTable = &Table;
    Other.TranslateString(S, 0);
    EXPECT_EQ(U(S), "[**a**]|[**b**]");

    Table.SetHighlightStrings(false);
    EXPECT_EQ(Lib(7), "Apply Changes|Save and apply any changes to these option settings");
}

TEST_F(StringTranslation, SetFileNameSelectsTheLanguageFileBesideTheGivenName)
{
    ZTWriteFileBytes(Folder.File("German.lng"), "");
    std::filesystem::create_directory(ZTNativePath(Folder.File("Dutch.lng")));
    struct TCase {
        std::string Name;
        bool Result;
        std::string FileName;
        std::string Language;
    };
    const std::string Dir = U(Folder.Path()) + "\\";
    const TCase Cases[] = {
        {Dir + "German.txt", true, Dir + "German.lng", "German"},
        {Dir + "German", true, Dir + "German.lng", "German"},
        {Dir + "French.lng", false, "", ""},
        {Dir + "Dutch.xyz", false, "", ""}, // a folder does not count
        {Dir + "english.dat", true, Dir + "english.lng", "english"},
        {"", false, "", ""},
    };
    for (const TCase& Case : Cases) {
        TStringTranslation Table;
        LanguageName() = T("English");
        const std::string Before = U(Table.FileName());
        EXPECT_EQ(Table.SetFileName(T(Case.Name)), Case.Result) << Case.Name;
        EXPECT_EQ(U(Table.FileName()), Case.Result ? Case.FileName : Before) << Case.Name;
        EXPECT_EQ(U(LanguageName()), Case.Result ? Case.Language : "English") << Case.Name;
    }
}

TEST_F(StringTranslation, TheLanguageSectionFollowsLanguageName)
{
    ZTWriteFileBytes(Folder.File("German.lng"),
        "[TAVOSW IDE Translation File]\r\nVersion=1\r\n\r\n[German]\r\n10001=x\r\n10003=Jawohl\r\n");
    TStringTranslation Table;
    ASSERT_TRUE(Table.SetFileName(Folder.File("German.ini")));
    Table.Reload();
    EXPECT_EQ(Lib(3), "Jawohl");
}

TEST_F(StringTranslation, WritingTextsQuotesBlanksAndCloseFileSavesThem)
{
    TStringTranslation Table;
    Table.OpenFile(Folder.File("Out.lng"));
    Table.SetRawStringConstant(T(" lead"), 10002);
    Table.SetRawStringConstant(T("trail "), 10003);
    Table.SetRawStringConstant(T("plain"), 10004);
    Table.SetRawStringConstant(T(""), 10005);
    Table.SetRawStringConstant(T("\"Quoted\" start"), 10006);
    Table.SetRawStringConstant(T("\ttab"), 10007);
    EXPECT_TRUE(Table.Modified());
    Table.CloseFile();
    EXPECT_TRUE(Table.Modified());
    EXPECT_EQ(ZTReadFileBytes(Folder.File("Out.lng")),
        "[English]\r\n10002=\" lead\"\r\n10003=\"trail \"\r\n10004=plain\r\n10005=\r\n"
        "10006=\"\"Quoted\" start\"\r\n10007=\"\ttab\"\r\n\r\n");
    // Every text reads back as it was written.
    Table.OpenFile(Folder.File("Out.lng"));
    const char* const Texts[] = {" lead", "trail ", "plain", "", "\"Quoted\" start", "\ttab"};
    for (int Index = 0; Index < 6; ++Index)
        EXPECT_EQ(U(Table.GetRawStringConstant(10002 + Index, T("d"))), Texts[Index]) << Index;
    Table.CloseFile();
}

TEST_F(StringTranslation, TextsWithLineBreaksAreRefusedAndTheFileKeepsItsTexts)
{
    const std::string Initial =
        "[TAVOSW IDE Translation File]\r\nVersion=1\r\n\r\n[English]\r\n10001=x\r\n"
        "20001=Own one\r\n\r\n";
    // Each text would add entries or a section on the next load; the
    // file's own form of a line break is backslash-n.
    const char* const Texts[] = {"a\r\n20001=Taken over", "a\n[English]\n20002=b", "a\rb", "\n", " a\r\n "};
    for (const char* Text : Texts) {
        SCOPED_TRACE(testing::PrintToString(std::string(Text)));
        ZTWriteFileBytes(Folder.File("Out.lng"), Initial);
        TStringTranslation Table;
        Table.OpenFile(Folder.File("Out.lng"));
        try {
            Table.SetRawStringConstant(T(Text), 20002);
            ADD_FAILURE() << "the text was taken";
        } catch (const EZTIniEntryError& Error) {
            EXPECT_NE(std::string(Error.what()).find("\"20002\" of section \"English\""), std::string::npos)
                << Error.what();
        }
        EXPECT_FALSE(Table.Modified());
        EXPECT_EQ(U(Table.GetRawStringConstant(20002, T("absent"))), "absent");
        Table.SetRawStringConstant(T("Two\\nlines"), 20003);
        Table.CloseFile();
        EXPECT_EQ(ZTReadFileBytes(Folder.File("Out.lng")),
            "[TAVOSW IDE Translation File]\r\nVersion=1\r\n\r\n[English]\r\n10001=x\r\n20001=Own one\r\n"
            "20003=Two\\nlines\r\n\r\n");
    }
}

TEST_F(StringTranslation, UpdateStringsMovesTextsToNewIdsAndKeepsTheBackup)
{
    const std::string Old =
        "[TAVOSW IDE Translation File]\r\nVersion=1\r\n\r\n[English]\r\n10001=x\r\n"
        "10005=Five\r\n10007=\" Seven\"\r\n20003=App three\r\n";
    ZTWriteFileBytes(Folder.File("English.lng"), Old);
    TStringTranslation Table;
    UseFile(Table, Old);
    Table.OpenFile(Table.FileName());

    const std::uint16_t Groups[] = {10005, 5, 10007, 0, 20003, 0, 0};
    Table.UpdateStrings(2, Groups);
    EXPECT_TRUE(Table.IsFileOpen());
    EXPECT_EQ(U(Table.VersionNo()), "2");
    EXPECT_EQ(U(Table.GetRawStringConstant(10001, T("<absent>"))), "Five");
    EXPECT_EQ(U(Table.GetRawStringConstant(10002, T("<absent>"))), "<absent>");
    EXPECT_EQ(U(Table.GetRawStringConstant(10003, T("<absent>"))), " Seven");
    EXPECT_EQ(U(Table.GetRawStringConstant(20001, T("<absent>"))), "App three");
    EXPECT_EQ(ZTReadFileBytes(Folder.File("English.~lng")), Old);
    EXPECT_EQ(ZTReadFileBytes(Folder.File("English.lng")),
        "[TAVOSW IDE Translation File]\r\nVersion=2\r\n\r\n[English]\r\n10001=Five\r\n10003=\" Seven\"\r\n"
        "20001=App three\r\n\r\n");
    EXPECT_FALSE(ZTFileExists(Folder.File("English.tmp")));
    Table.CloseFile();
}

TEST_F(StringTranslation, UpdateStringsToAVersionNotAboveTheCurrentOneChangesNothing)
{
    const std::string Old = "[TAVOSW IDE Translation File]\r\nVersion=2\r\n\r\n[English]\r\n10005=Five\r\n";
    TStringTranslation Table;
    UseFile(Table, Old);
    Table.OpenFile(Table.FileName());
    const std::uint16_t Groups[] = {10005, 0, 0, 0};
    Table.UpdateStrings(2, Groups);
    Table.UpdateStrings(1, Groups);
    Table.CloseFile();
    EXPECT_EQ(ZTReadFileBytes(Folder.File("English.lng")), Old);
    EXPECT_FALSE(ZTFileExists(Folder.File("English.~lng")));
    EXPECT_FALSE(ZTFileExists(Folder.File("English.tmp")));
}

TEST_F(StringTranslation, AssertionsOfTheTable)
{
    TStringTranslation Table;
    UseFile(Table, std::string(), false);
    Table.Reload();
    EXPECT_EQ(Lib(71), U(Table.GetStringConstantXRL(71)));
    ExpectAssertion([&] { Table.GetStringConstantXRL(72); }, 574);
    ExpectAssertion([&] { Table.GetStringConstantXRL(-1); }, 574);
    ExpectAssertion([&] { Table.GetStringConstantApp(0); }, 542);
    ExpectAssertion([&] { Table.GetStringConstantAppUI(0); }, 556);
    ExpectAssertion([&] { Table.OpenFile(TString()); }, 607);
}

TEST_F(StringTranslation, ObserversHearAddChangeAndDestroy)
{
    static std::vector<std::string> MainHeard;
    MainHeard.clear();
    TZTObserverRecorder Recorder;
    {
        TStringTranslation Table;
        UseFile(Table, std::string(), false);
        EXPECT_TRUE(Table.AddObserver(Recorder.Observer()));
        EXPECT_FALSE(Table.AddObserver(Recorder.Observer()));
        Table.SetMainObserver([](TZTObserverNotification Action, TZTObject* Context) {
            MainHeard.push_back(std::to_string(Action) + (Context ? "+ctx" : ""));
            return true;
        });
        Recorder.OnNotify = [&](TZTObserverNotification Action) {
            if (Action == sonChange) {
                EXPECT_EQ(MainHeard.size(), 2u); // the main observer goes first
            }
        };
        Table.Reload();
    }
    EXPECT_EQ(MainHeard, (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(Recorder.Heard, (std::vector<TZTObserverNotification>{sonAdd, sonChange, sonDestroy}));
    for (TZTObject* Context : Recorder.Contexts)
        EXPECT_EQ(Context, nullptr);
}

TEST_F(StringTranslation, ReloadAbsorbsErrorsWhileLoadingTextsButNotWhileReading)
{
    struct TFailing : TStringTranslation {
        void BeforeLoadStrings() override { throw EZTError("broken"); }
    };
    TZTObserverRecorder Recorder;
    TFailing Table;
    UseFile(Table, TranslatedHeader);
    Table.AddObserver(Recorder.Observer());
    LibraryStrings()[3] = T("previous");
    EXPECT_NO_THROW(Table.Reload());
    EXPECT_EQ(Lib(3), "previous");
    EXPECT_FALSE(Table.IsFileOpen());
    EXPECT_EQ(Recorder.Heard.back(), sonChange);

    // A translation file that cannot be read fails the reload.
    TStringTranslation Unreadable;
    std::filesystem::create_directory(ZTNativePath(Folder.File("Spanish.lng")));
    Unreadable.OpenFile(Folder.File("x.lng"));
    Unreadable.CloseFile();
    EXPECT_THROW(Unreadable.OpenFile(Folder.File("Spanish.lng")), EZTError);
}
