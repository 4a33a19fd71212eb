// Version information read from real version resources under Wine: small
// fixture libraries built from resource scripts, the plug-ins themselves and
// this test program.
#include "ZTVerInfo.h"
#include "ZTTestSupport.h"
#include "ZTVerInfoPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TString Fixture(const std::string& Name) { return T(ZT_VERINFO_FIXTURES + Name + ".dll"); }

const char* const AllFixtures[] = {"VerInfoOne", "VerInfoTwoLanguages", "VerInfoLanguageZero", "VerInfoDebugMasked",
    "VerInfoNoTranslation", "VerInfoShortTranslation", "VerInfoNoFixedPart", "VerInfoNone"};

class TLoadedLibrary {
public:
    explicit TLoadedLibrary(const TString& Name) : FModule(::LoadLibrary(Name.c_str())) {}
    ~TLoadedLibrary()
    {
        if (FModule) {
            ::FreeLibrary(FModule);
        }
    }
    TLoadedLibrary(const TLoadedLibrary&) = delete;
    TLoadedLibrary& operator=(const TLoadedLibrary&) = delete;
    HMODULE Module() const { return FModule; }

private:
    HMODULE FModule;
};

#if defined(ZT_UNICODE)

std::vector<std::string> Ids(const TZTVersionInfo& Info)
{
    std::vector<std::string> Result;
    for (const TString& Id : Info.TranslationIDs()) {
        Result.push_back(U(Id));
    }
    return Result;
}

TEST(VersionInfo, OneLanguageAnswersEveryAccessor)
{
    const TZTVersionInfo Info(Fixture("VerInfoOne"));
    ASSERT_TRUE(Info.HasVersionInfo());
    EXPECT_EQ(Info.GetVersionInteger(), 1407379178717226LL);
    EXPECT_EQ(Ids(Info), (std::vector<std::string>{"040904B0\\", "040904B0\\"}));

    EXPECT_EQ(U(Info.CompanyName()), "Fixture Company");
    EXPECT_EQ(U(Info.FileDescription()), "One language");
    EXPECT_EQ(U(Info.FileVersion()), "5.1.3.42");
    EXPECT_EQ(U(Info.InternalName()), "VerInfoOne");
    EXPECT_EQ(U(Info.LegalCopyright()), "Copyright Fixture");
    EXPECT_EQ(U(Info.LegalTrademarks()), "Fixture(TM)");
    EXPECT_EQ(U(Info.OriginalFileName()), "VerInfoOne.dll");
    EXPECT_EQ(U(Info.ProductName()), "Fixture Product");
    EXPECT_EQ(U(Info.ProductVersion()), "5.1");
    EXPECT_EQ(U(Info.Commments()), "Fixture comments");
    EXPECT_EQ(U(Info.GetString(10)), "special");
    EXPECT_EQ(U(Info.GetString(11)), "");
    EXPECT_EQ(U(Info.GetString(-1)), "");

    EXPECT_FALSE(Info.IsDebug());
    EXPECT_TRUE(Info.IsPrerelease());
    EXPECT_FALSE(Info.IsPrivateBuild());
    EXPECT_TRUE(Info.IsSpecialBuild());
}

TEST(VersionInfo, FormatsTheFileVersionOfTheResource)
{
    const TZTVersionInfo Info(Fixture("VerInfoOne"));
    const struct {
        const char* Format;
        const char* Expected;
    } Cases[] = {
        {"%d.%d.%d.%d", "5.1.3.42"},
        {"%d.%.2d%a", "5.01c"},
        {"%d.%d%z build %d", "5.1 build 42"},
        {"%d.%d.%d.%d.%d", "5.1.3.42.0"},
        {"v%-3d|%3d|", "v5  |  1|"},
        {"%d%", "5%"},
    };
    for (const auto& Case : Cases) {
        EXPECT_EQ(U(Info.GetVersionString(T(Case.Format))), Case.Expected) << "format " << Case.Format;
    }
}

TEST(VersionInfo, LastLanguageWithTheValueWins)
{
    const TZTVersionInfo Info(Fixture("VerInfoTwoLanguages"));
    EXPECT_EQ(Ids(Info), (std::vector<std::string>{"040904B0\\", "040904B0\\", "040704B0\\", "040704B0\\"}));
    EXPECT_EQ(U(Info.ProductName()), "Deutsches Produkt");
    EXPECT_EQ(U(Info.CompanyName()), "English Company");
    EXPECT_EQ(U(Info.LegalTrademarks()), "");
}

TEST(VersionInfo, LanguageZeroReadsAsUSEnglishWithTheUTF16Companion)
{
    const TZTVersionInfo Info(Fixture("VerInfoLanguageZero"));
    EXPECT_EQ(Ids(Info), (std::vector<std::string>{"040904E4\\", "040904B0\\"}));
    EXPECT_EQ(U(Info.ProductName()), "Product 1200");
    EXPECT_EQ(U(Info.CompanyName()), "Only in 1252");
}

TEST(VersionInfo, TableShorterThanOneEntryGivesItsCodePage)
{
    const TZTVersionInfo Info(Fixture("VerInfoShortTranslation"));
    ASSERT_TRUE(Info.HasVersionInfo());
    EXPECT_EQ(Ids(Info), (std::vector<std::string>{"040904E4\\"}));
    EXPECT_EQ(U(Info.ProductName()), "Short table");
    EXPECT_EQ(U(Info.GetVersionString(T("%d.%d.%d.%d"))), "1.2.3.4");
}

TEST(VersionInfo, FixedPartShorterThanItsStructureCountsAsMissing)
{
    const TZTVersionInfo Info(Fixture("VerInfoNoFixedPart"));
    EXPECT_FALSE(Info.HasVersionInfo());
    EXPECT_EQ(Info.GetVersionInteger(), 0);
    EXPECT_FALSE(Info.GetFlag(0xFFFFFFFF));
    EXPECT_EQ(U(Info.GetVersionString(T("%d.%d"))), "");
    EXPECT_EQ(U(Info.ProductName()), "");
}

TEST(VersionInfo, FlagNeedsTheMaskToo)
{
    const TZTVersionInfo Info(Fixture("VerInfoDebugMasked"));
    EXPECT_FALSE(Info.IsDebug());
    EXPECT_TRUE(Info.IsPrerelease());
    EXPECT_TRUE(Info.IsPrivateBuild());
    EXPECT_FALSE(Info.IsSpecialBuild());
}

TEST(VersionInfo, WithoutTranslationTableOnlyTheFixedPartAnswers)
{
    const TZTVersionInfo Info(Fixture("VerInfoNoTranslation"));
    EXPECT_FALSE(Info.HasVersionInfo());
    EXPECT_EQ(U(Info.GetVersionString(T("%d.%d.%d.%d"))), "");
    EXPECT_EQ(Info.GetVersionInteger(), 0x0002000300040005LL);
    EXPECT_TRUE(Info.IsPrerelease());
    EXPECT_FALSE(Info.IsDebug());
    EXPECT_TRUE(Info.TranslationIDs().empty());
    EXPECT_EQ(U(Info.ProductName()), "");
}

TEST(VersionInfo, WithoutResourceOrFileEverythingIsEmpty)
{
    for (const TString& Name : {Fixture("VerInfoNone"), Fixture("NoSuchFile")}) {
        const TZTVersionInfo Info(Name);
        EXPECT_FALSE(Info.HasVersionInfo()) << U(Name);
        EXPECT_EQ(Info.GetVersionInteger(), 0);
        EXPECT_EQ(U(Info.GetVersionString(T("%d.%d"))), "");
        EXPECT_FALSE(Info.GetFlag(0xFFFFFFFF));
        for (int Index = 0; Index <= 10; ++Index) {
            EXPECT_EQ(U(Info.GetString(Index)), "") << "index " << Index;
        }
        EXPECT_TRUE(Info.TranslationIDs().empty());
    }
}

class PluginVersion : public testing::TestWithParam<TZTPluginBuild> {};

TEST_P(PluginVersion, CarriesTheValuesOfItsBuild)
{
    const TZTPluginBuild& Build = GetParam();
    const TZTVersionInfo Info(T(Build.Path));
    ASSERT_TRUE(Info.HasVersionInfo()) << Build.Path;
    const uint16_t Parts[] = {ZT_PROJECT_VERSION_PARTS};
    const int64_t Expected =
        (int64_t(Parts[0]) << 48) | (int64_t(Parts[1]) << 32) | (int64_t(Parts[2]) << 16) | int64_t(Parts[3]);
    EXPECT_EQ(Info.GetVersionInteger(), Expected);
    EXPECT_EQ(U(Info.GetVersionString(T("%d.%d.%d.%d"))), ZT_PROJECT_VERSION);
    EXPECT_EQ(U(Info.CompanyName()), "TAVOSW");
    EXPECT_EQ(U(Info.FileDescription()), std::string("TAVOSW IDE plug-in for ") + Build.Generation);
    EXPECT_EQ(U(Info.FileVersion()), ZT_PROJECT_VERSION);
    EXPECT_EQ(U(Info.InternalName()), Build.Name);
    EXPECT_EQ(U(Info.OriginalFileName()), std::string(Build.Name) + ".dll");
    EXPECT_EQ(U(Info.ProductName()), "TAVOSW IDE");
    EXPECT_EQ(U(Info.ProductVersion()), ZT_PROJECT_VERSION);
    EXPECT_FALSE(Info.IsDebug());
    EXPECT_FALSE(Info.IsPrerelease());
}

INSTANTIATE_TEST_SUITE_P(Builds, PluginVersion, testing::ValuesIn(ZTPluginBuilds),
    [](const testing::TestParamInfo<TZTPluginBuild>& Param) { return std::string(Param.param.Name); });

TEST(ModuleVersionInfo, StartUpReadsTheModuleOfTheLibrary)
{
    ZTVerInfoStartup();
    ASSERT_NE(ZTModuleVersionInfo(), nullptr);
    EXPECT_EQ(U(ZTModuleVersionInfo()->ProductName()), "Version information test program");
    EXPECT_EQ(U(ZTModuleVersionInfo()->GetVersionString(T("%d.%d.%d.%d"))), "7.6.5.4");
    ZTVerInfoShutdown();
    EXPECT_EQ(ZTModuleVersionInfo(), nullptr);
}

TEST(ModuleVersionInfo, StartUpReadsTheGivenModule)
{
    const TLoadedLibrary Library(Fixture("VerInfoOne"));
    ASSERT_NE(Library.Module(), nullptr);
    ZTVerInfoStartup(Library.Module());
    ASSERT_NE(ZTModuleVersionInfo(), nullptr);
    EXPECT_EQ(U(ZTModuleVersionInfo()->ProductName()), "Fixture Product");
    ZTVerInfoShutdown();
    EXPECT_EQ(ZTModuleVersionInfo(), nullptr);
}

TEST(ModuleVersionInfo, StartUpInProcessAttachReadsThatLibrary)
{
    const TLoadedLibrary Library(Fixture("VerInfoStartup"));
    ASSERT_NE(Library.Module(), nullptr);
    using TVersionInteger = int64_t (*)();
    using TProductName = void (*)(wchar_t*, int);
    const auto VersionInteger = reinterpret_cast<TVersionInteger>(
        reinterpret_cast<void*>(::GetProcAddress(Library.Module(), "StartupVersionInteger")));
    const auto ProductName = reinterpret_cast<TProductName>(
        reinterpret_cast<void*>(::GetProcAddress(Library.Module(), "StartupProductName")));
    ASSERT_NE(VersionInteger, nullptr);
    ASSERT_NE(ProductName, nullptr);
    EXPECT_EQ(VersionInteger(), 1407379178717226LL);
    wchar_t Name[64] = {};
    ProductName(Name, 64);
    EXPECT_EQ(U(Name), "Fixture Product");
}

#else

// The 8-bit builds carry only the constructor and the destructor: reading
// every kind of file must complete, and the start-up object must live from
// start-up to shutdown.
TEST(VersionInfo8Bit, ConstructsForEveryKindOfFile)
{
    std::vector<TString> Names;
    for (const char* Name : AllFixtures) {
        Names.push_back(Fixture(Name));
    }
    Names.push_back(Fixture("NoSuchFile"));
    for (const TZTPluginBuild& Build : ZTPluginBuilds) {
        Names.push_back(T(Build.Path));
    }
    for (const TString& Name : Names) {
        EXPECT_NO_THROW(TZTVersionInfo{Name}) << U(Name);
    }
}

TEST(ModuleVersionInfo8Bit, LivesFromStartUpToShutdown)
{
    const TLoadedLibrary Library(Fixture("VerInfoOne"));
    ASSERT_NE(Library.Module(), nullptr);
    ZTVerInfoStartup(Library.Module());
    EXPECT_NE(ZTModuleVersionInfo(), nullptr);
    ZTVerInfoShutdown();
    EXPECT_EQ(ZTModuleVersionInfo(), nullptr);
}

#endif

} // namespace
