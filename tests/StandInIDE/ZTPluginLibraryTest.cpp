// A plug-in library held as the IDE holds it: load, entry, terminate once,
// unload, with the sample plug-in in the stand-in host.
#include "ZTPluginLibrary.h"
#include "ZTStandInHost.h"

#include "ZTChildProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

BOOL __stdcall RefuseRegistration(IZTUnknown*) { return FALSE; }

class PluginLibrary : public ::testing::Test {
protected:
    void SetUp() override { FHost = std::make_unique<TZTStandInHost>(TZTStandInOptions{}); }
    void TearDown() override { FHost.reset(); }

    // How often the sample wrote Text to the message view.
    int Titles(const std::wstring& Text) const
    {
        const auto& M = FHost->Messages();
        return static_cast<int>(std::count_if(M.begin(), M.end(), [&Text](const auto& L) { return L.Text == Text; }));
    }

    std::unique_ptr<TZTStandInHost> FHost;
};

TEST_F(PluginLibrary, AMissingFileIsNotLoadedAndHasNoEntry)
{
    TZTPluginLibrary Library;
    EXPECT_FALSE(Library.Load(L"Z:\\no\\such\\plugin.dll"));
    EXPECT_FALSE(Library.Loaded());
    EXPECT_NE(Library.LoadError(), 0u);
    EXPECT_FALSE(Library.HasEntry());
    EXPECT_FALSE(Library.Enter(FHost->Services(), &RefuseRegistration));
    EXPECT_FALSE(Library.HasTerminate());
}

TEST_F(PluginLibrary, ALibraryWithoutTheWizardEntryIsLoadedButNotEntered)
{
    TZTPluginLibrary Library;
    ASSERT_TRUE(Library.Load(L"version.dll"));
    EXPECT_EQ(Library.LoadError(), 0u);
    EXPECT_FALSE(Library.HasEntry());
    EXPECT_FALSE(Library.Enter(FHost->Services(), &RefuseRegistration));
    Library.Unload();
    EXPECT_FALSE(Library.Loaded());
}

TEST_F(PluginLibrary, TheSampleIsEnteredAndTerminatedOnce)
{
    TZTPluginLibrary Library;
    ASSERT_TRUE(Library.Load(ZTWinePath(ZT_SAMPLE_PLUGIN))) << Library.LoadError();
    ASSERT_TRUE(Library.HasEntry());
    EXPECT_TRUE(Library.Enter(FHost->Services(), &RefuseRegistration));
    EXPECT_EQ(Titles(L"sample installed"), 1);
    EXPECT_TRUE(Library.HasTerminate());
    Library.Terminate();
    Library.Terminate();
    EXPECT_EQ(Titles(L"sample terminated"), 1);
    EXPECT_FALSE(Library.HasTerminate());
    Library.Unload();
    EXPECT_FALSE(Library.Loaded());
}

TEST_F(PluginLibrary, AnEntryThatHandsNoProcedureBackKeepsTheOneHeld)
{
    TZTPluginLibrary Library;
    ASSERT_TRUE(Library.Load(ZTWinePath(ZT_SAMPLE_PLUGIN)));
    EXPECT_TRUE(Library.Enter(FHost->Services(), &RefuseRegistration));
    // Services other than the global reference: refused before a procedure
    // is handed back.
    EXPECT_FALSE(Library.Enter(nullptr, &RefuseRegistration));
    EXPECT_TRUE(Library.HasTerminate());
    Library.Terminate();
    EXPECT_EQ(Titles(L"sample terminated"), 1);
}

TEST_F(PluginLibrary, TheLastStepsLeftAreTakenOnDestruction)
{
    {
        TZTPluginLibrary Library;
        ASSERT_TRUE(Library.Load(ZTWinePath(ZT_SAMPLE_PLUGIN)));
        EXPECT_TRUE(Library.Enter(FHost->Services(), &RefuseRegistration));
    }
    EXPECT_EQ(Titles(L"sample terminated"), 1);
}

} // namespace
