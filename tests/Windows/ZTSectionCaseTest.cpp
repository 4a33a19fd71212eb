// The settings file and the translation file have case-sensitive section
// names: a section whose name differs only in letter case is a section of its
// own, not the continuation of an earlier one.
#include "ZTConfig.h"
#include "ZTIDEConfig.h"
#include "ZTStrings.h"
#include "ZTSysCalls.h"
#include "ZTTempFolder.h"
#include "ZTTestFiles.h"
#include "ZTTestSupport.h"

#include <gtest/gtest.h>

namespace {

int WINAPI NoMessageBox(HWND, const TChar*, const TChar*, UINT) { return IDOK; }

class SectionCase : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppName() = T("TAVOSW IDE");
        LanguageName() = T("English");
    }
    void TearDown() override { ZTStringsShutdown(); }

    TZTTempFolder Folder;
    ZTScopedSysCall<decltype(ZTSys.MessageBox)> NoBoxes{ZTSys.MessageBox, &NoMessageBox};
};

} // namespace

TEST_F(SectionCase, SettingsFileReadsTheSectionOfExactlyThatName)
{
    const TString Ini = Folder.File("XRLIDE.ini");
    ZTWriteFileBytes(
        Ini, "[main]\r\nAutoHide=0\r\n\r\n[Main]\r\nAutoHide=1\r\n\r\n[ide menu]\r\nMenuCaption=lower\r\n");
    TConfig Store;
    Store.SetFileName(Ini);
    Store.Init(ZTIDEConfigKeys, 3);
    EXPECT_TRUE(Store.GetBoolean(ickAutoHide));
    EXPECT_EQ(U(Store.GetString(ickMenuCaption)), "TAV&O Software"); // the default: no "[IDE Menu]"
}

TEST_F(SectionCase, TranslationFileReadsTheLanguageSectionOfExactlyThatName)
{
    const TString Lng = Folder.File("English.lng");
    ZTWriteFileBytes(Lng, "[english]\r\n10001=x\r\n10003=lower\r\n\r\n[English]\r\n10001=Common\r\n10003=Fine\r\n");
    TStringTranslation Table;
    Table.OpenFile(Lng);
    EXPECT_TRUE(Table.ReadFromFile());
    EXPECT_EQ(U(Table.GetRawStringConstant(10003, T("default"))), "Fine");
    Table.CloseFile();
}
