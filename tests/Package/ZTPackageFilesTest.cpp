// The release package's translation template and settings file example, read
// as the plug-in reads them. ZT_PACKAGE_DIR names the unpacked package folder.
#include "ZTIDEConfig.h"
#include "ZTIDEConstants.h"
#include "ZTMemIniFile.h"
#include "ZTTempFolder.h"
#include "ZTTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

namespace {

TString PackageFile(const char* Name)
{
    const char* Folder = std::getenv("ZT_PACKAGE_DIR");
    return T(std::string(Folder ? Folder : "") + "\\" + Name);
}

class PackageFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(std::getenv("ZT_PACKAGE_DIR"), nullptr) << "ZT_PACKAGE_DIR names the unpacked package";
        ZTIDEConstantsStartup();
        LanguageName() = T("English");
    }
    void TearDown() override
    {
        StringTable = nullptr;
        ZTIDEConstantsShutdown();
        ZTStringsShutdown();
    }
};

struct TLoadedTexts {
    std::array<TString, ZTLibraryStringCount> Library;
    std::array<TString, ZTPluginStringCount> Plugin;
    bool ReadFromFile = false;
    TString VersionNo;
};

TLoadedTexts Load(const TString& FileName)
{
    TZTIDEStringTranslation Table;
    EXPECT_TRUE(Table.SetFileName(FileName));
    Table.Reload();
    return {LibraryStrings(), PluginStrings(), Table.ReadFromFile(), Table.VersionNo()};
}

} // namespace

TEST_F(PackageFiles, TheTemplateLoadsToExactlyTheBuiltInTexts)
{
    TZTTempFolder Empty;
    const TLoadedTexts Defaults = Load(Empty.File("English.lng"));
    ASSERT_FALSE(Defaults.ReadFromFile);
    const TLoadedTexts Template = Load(PackageFile("English.lng"));
    EXPECT_TRUE(Template.ReadFromFile) << "the template counts as a translation (id 10001 present)";
    EXPECT_EQ(U(Template.VersionNo), "1");
    for (int Index = 0; Index < ZTLibraryStringCount; ++Index)
        EXPECT_EQ(U(Template.Library[Index]), U(Defaults.Library[Index])) << "id " << ZTLibraryStringBase + Index;
    for (int Index = 0; Index < ZTPluginStringCount; ++Index)
        EXPECT_EQ(U(Template.Plugin[Index]), U(Defaults.Plugin[Index])) << "id " << ZTAppStringBase + Index;
}

TEST_F(PackageFiles, TheTemplateHoldsEveryTextIdWithItsDefaultInOrder)
{
    TMemIniFile File(PackageFile("English.lng"), nullptr, true);
    ASSERT_EQ(File.ReadSections(), (std::vector<TString>{T("TAVOSW IDE Translation File"), T("English")}));
    EXPECT_EQ(U(File.ReadString(T("TAVOSW IDE Translation File"), T("Version"), T(""))), "1");
    std::vector<TString> Ids;
    std::vector<TString> Texts;
    for (int Index = 0; Index < ZTLibraryStringCount; ++Index) {
        Ids.push_back(ZTIntToStr(ZTLibraryStringBase + Index));
        Texts.push_back(ZTLibraryDefault(Index));
    }
    for (int Index = 0; Index < ZTPluginStringCount; ++Index) {
        Ids.push_back(ZTIntToStr(ZTAppStringBase + Index));
        Texts.push_back(ZTPluginDefault(Index));
    }
    ASSERT_EQ(File.ReadSection(T("English")), Ids);
    TZTIDEStringTranslation Table;
    Table.OpenFile(PackageFile("English.lng"));
    for (std::size_t Index = 0; Index < Ids.size(); ++Index)
        EXPECT_EQ(U(Table.GetRawStringConstant(std::stoi(U(Ids[Index])), T("(missing)"))), U(Texts[Index]))
            << "id " << U(Ids[Index]);
    Table.CloseFile();
}

TEST_F(PackageFiles, TheSettingsExampleHoldsEveryKeyWithItsDefault)
{
    TMemIniFile File(PackageFile("XRLIDE-settings-example.ini"), nullptr, true);
    EXPECT_EQ(File.ReadSections(), (std::vector<TString>{T("TAVOSW IDE"), T("Main"), T("IDE Menu")}));
    EXPECT_EQ(U(File.ReadString(T("TAVOSW IDE"), T("Version"), T(""))), "1.0");
    EXPECT_EQ(File.ReadSection(T("Main")), (std::vector<TString>{T("AutoHide"), T("ListenNotify"), T("ShowMenu")}));
    EXPECT_EQ(File.ReadSection(T("IDE Menu")), std::vector<TString>{T("MenuCaption")});
    for (const TConfigKeyDef& Key : ZTIDEConfigKeys)
        EXPECT_EQ(U(File.ReadString(Key.SectionName, Key.KeyName, T("(missing)"))), U(Key.DefaultValue))
            << U(Key.KeyName);
}
