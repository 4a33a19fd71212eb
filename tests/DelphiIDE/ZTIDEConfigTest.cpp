#include "ZTIDEConfig.h"
#include "ZTObserverRecorder.h"
#include "ZTStrings.h"
#include "ZTTempFolder.h"
#include "ZTTestFiles.h"
#include "ZTTestSupport.h"

#include <gtest/gtest.h>

namespace {

class PluginSettings : public ::testing::Test {
protected:
    void SetUp() override { AppName() = T("TAVOSW IDE"); }
    void TearDown() override { ZTStringsShutdown(); }
    TZTTempFolder Folder;
};

} // namespace

TEST_F(PluginSettings, TheFourKeysWithTheirDefaults)
{
    TZTIDEConfig Store;
    EXPECT_EQ(Store.StaticKeys(), 4);
    struct TCase {
        TIDEConfigKey Key;
        const char* Default;
    };
    const TCase Cases[] = {
        {ickAutoHide, "0"}, {ickListenNotify, "1"}, {ickShowMenu, "0"}, {ickMenuCaption, "TAV&O Software"}};
    for (const TCase& Case : Cases)
        EXPECT_EQ(U(Store.GetStringDefault(Case.Key)), Case.Default) << Case.Key;
    EXPECT_EQ(U(ZTIDEConfigKeys[3].SectionName), "IDE Menu");
    EXPECT_EQ(U(ZTIDEConfigKeys[2].KeyName), "ShowMenu");
    EXPECT_EQ(U(Store.HeaderString()), "TAVOSW IDE");
}

TEST_F(PluginSettings, ReloadReadsTheFileAgainAndTellsTheObservers)
{
    const TString Ini = Folder.File("XRLIDEX3.ini");
    ZTWriteFileBytes(Ini, "[Main]\r\nShowMenu=2\r\nAutoHide=on\r\n[IDE Menu]\r\nMenuCaption=&Tools\r\n");
    TZTObserverRecorder Recorder;
    TZTIDEConfig Store;
    Store.SetFileName(Ini);
    Store.AddObserver(Recorder.Observer());
    Store.Reload();
    EXPECT_TRUE(Store.GetBoolean(ickShowMenu));
    EXPECT_FALSE(Store.GetBoolean(ickAutoHide));
    EXPECT_TRUE(Store.GetBoolean(ickListenNotify));
    EXPECT_EQ(U(Store.GetString(ickMenuCaption)), "&Tools");
    EXPECT_EQ(Recorder.Heard, (std::vector<TZTObserverNotification>{sonAdd, sonChange}));
    EXPECT_EQ(Recorder.Contexts.back(), static_cast<TZTObject*>(&Store));
}
