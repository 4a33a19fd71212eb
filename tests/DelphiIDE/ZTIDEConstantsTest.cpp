#include "ZTIDEConstants.h"
#include "ZTErrors.h"
#include "ZTTempFolder.h"
#include "ZTTestFiles.h"
#include "ZTTestSupport.h"

#include <gtest/gtest.h>

namespace {

class PluginStringTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZTIDEConstantsStartup();
        LanguageName() = T("English");
    }
    void TearDown() override
    {
        StringTable = nullptr;
        ZTIDEConstantsShutdown();
        ZTStringsShutdown();
    }
    void Load(TZTIDEStringTranslation& Table, const std::string* Content)
    {
        if (Content)
            ZTWriteFileBytes(Folder.File("English.lng"), *Content);
        ASSERT_TRUE(Table.SetFileName(Folder.File("English.lng")));
        Table.Reload();
    }
    std::string Plugin(int Index) { return U(PluginStrings()[static_cast<size_t>(Index)]); }

    TZTTempFolder Folder;
};

const char* const DebuggingDefault =
    "The IDE was unable to edit the file \"%s\" because an application is currently being debugged.";
const char* const FailedDefault = "The IDE failed to edit the file \"%s\" for an unspecified reason.";

} // namespace

TEST_F(PluginStringTable, AppNameAndDefaultsWithoutAFile)
{
    EXPECT_EQ(U(AppName()), "TAVOSW IDE");
    TZTIDEStringTranslation Table;
    EXPECT_EQ(U(Table.HeaderString()), "TAVOSW IDE Translation File");
    Load(Table, nullptr);
    EXPECT_FALSE(Table.ReadFromFile());
    EXPECT_EQ(U(Table.VersionNo()), "1");
    EXPECT_EQ(Plugin(0), "*");
    EXPECT_EQ(Plugin(1), DebuggingDefault);
    EXPECT_EQ(Plugin(2), FailedDefault);
    EXPECT_EQ(U(Table.GetStringConstantApp(2)), FailedDefault);
    EXPECT_EQ(U(Table.GetStringConstantXRL(3)), "OK");
}

TEST_F(PluginStringTable, ATranslationWith10001And20001ReplacesTheDebuggingText)
{
    const std::string File =
        "[TAVOSW IDE Translation File]\r\nVersion=4\r\n\r\n[English]\r\n10001=x\r\n"
        "20001=%A cannot open \"%s\" while debugging.\r\n";
    TZTIDEStringTranslation Table;
    Load(Table, &File);
    EXPECT_TRUE(Table.ReadFromFile());
    EXPECT_EQ(U(Table.VersionNo()), "4");
    EXPECT_EQ(Plugin(1), "TAVOSW IDE cannot open \"%s\" while debugging.");
    EXPECT_EQ(Plugin(2), FailedDefault);
    EXPECT_EQ(U(FormatPluginString(1, T("C:\\P\\Project1.DPR"))),
        "TAVOSW IDE cannot open \"C:\\P\\Project1.DPR\" while debugging.");
}

TEST_F(PluginStringTable, AFileWithout10001CountsAsNotRead)
{
    const std::string File = "[TAVOSW IDE Translation File]\r\nVersion=4\r\n\r\n[English]\r\n20001=Other\r\n";
    TZTIDEStringTranslation Table;
    Load(Table, &File);
    EXPECT_FALSE(Table.ReadFromFile());
    EXPECT_EQ(U(Table.VersionNo()), "1");
    EXPECT_EQ(Plugin(1), DebuggingDefault);
}

TEST_F(PluginStringTable, HighlightingWrapsTheDebuggingMessage)
{
    TZTIDEStringTranslation Table;
    StringTable = &Table;
    Load(Table, nullptr);
    Table.SetHighlightStrings(true);
    EXPECT_EQ(Plugin(1), std::string("[**") + DebuggingDefault + "**]");
}

TEST_F(PluginStringTable, StrayPercentSequencesAreShownAsTheyStand)
{
    const std::string File =
        "[TAVOSW IDE Translation File]\r\nVersion=4\r\n\r\n[English]\r\n10001=x\r\n"
        "20002=%n%x%d 100%% of \"%s\" failed %p %\r\n";
    TZTIDEStringTranslation Table;
    Load(Table, &File);
    EXPECT_EQ(U(FormatPluginString(2, T("D:\\Src\\Unit1.pas"))), "%n%x%d 100% of \"D:\\Src\\Unit1.pas\" failed %p %");
    EXPECT_EQ(U(FormatPluginString(1, T("U.pas"))),
        "The IDE was unable to edit the file \"U.pas\" because an application is currently being debugged.");
}

TEST_F(PluginStringTable, OtherAppIdsFailAndSetVersionNoRecordsVersionOne)
{
    TZTIDEStringTranslation Table;
    Load(Table, nullptr);
    try {
        Table.GetStringConstantApp(3);
        FAIL() << "no assertion failure";
    } catch (const EZTAssertionFailure& Failure) {
        EXPECT_EQ(Failure.SourcePath(), "Lib\\ZTStrings");
        EXPECT_EQ(Failure.Line(), 542);
    }
    Table.OpenFile(Folder.File("New.lng"));
    Table.SetVersionNo();
    Table.CloseFile();
    EXPECT_EQ(ZTReadFileBytes(Folder.File("New.lng")), "[TAVOSW IDE Translation File]\r\nVersion=1\r\n\r\n");
}
