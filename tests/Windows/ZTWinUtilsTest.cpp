#include "ZTWinUtils.h"

#include "ZTHandle.h"
#include "ZTSysCalls.h"
#include "ZTTestFiles.h"
#include "ZTTestSupport.h"
#include "ZTTextConv.h"
#include "ZTUtils.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

// A fresh folder under the system's temporary folder, removed afterwards.
class TTempFolder {
public:
    explicit TTempFolder(const std::string& Stem)
    {
        TChar Temp[MAX_PATH + 1] = {};
        ::GetTempPath(MAX_PATH + 1, Temp);
        static int Counter = 0;
        FPath = ExcludeTrailingDelimiters(TString(Temp)) + ZT_T("\\") +
            T(Stem + " " + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(++Counter));
        ::CreateDirectory(FPath.c_str(), nullptr);
    }
    ~TTempFolder()
    {
        std::error_code Ignored;
        std::filesystem::remove_all(std::filesystem::path(ZTToWide(FPath)), Ignored);
    }
    const TString& Path() const { return FPath; }
    TString operator/(const std::string& Name) const { return FPath + ZT_T("\\") + T(Name); }

private:
    TString FPath;
};

void WriteFile(const TString& Name)
{
    const TZTFileHandle File(::CreateFile(Name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    ASSERT_TRUE(File);
}

} // namespace

TEST(FileTests, FilesAndFoldersAreTellApart)
{
    TTempFolder Root("zt files");
    WriteFile(Root / "a file.txt");
    ::CreateDirectory((Root / "a folder").c_str(), nullptr);

    struct {
        TString Name;
        bool File;
        bool Folder;
    } const Cases[] = {
        {Root / "a file.txt", true, false},
        {Root / "a folder", false, true},
        {Root / "a folder\\", false, true},
        {Root / "missing", false, false},
        {Root / "missing\\x.txt", false, false},
    };
    for (const auto& Case : Cases) {
        EXPECT_EQ(IsExistingFile(Case.Name), Case.File) << U(Case.Name);
        EXPECT_EQ(IsExistingFolder(Case.Name), Case.Folder) << U(Case.Name);
    }
}

TEST(ForceFolders, CreatesMissingLevelsOutermostFirst)
{
    TTempFolder Root("zt force");
    // Each level is created on its own, so the inner ones can only follow the outer ones.
    EXPECT_TRUE(ForceFolders(Root / "one\\two\\three\\"));
    EXPECT_TRUE(IsExistingFolder(Root / "one"));
    EXPECT_TRUE(IsExistingFolder(Root / "one\\two"));
    EXPECT_TRUE(IsExistingFolder(Root / "one\\two\\three"));

    // Two levels exist: only the third is made.
    EXPECT_TRUE(ForceFolders(Root / "one\\two\\four"));
    EXPECT_TRUE(IsExistingFolder(Root / "one\\two\\four"));
    // Existing folders are fine as they are.
    EXPECT_TRUE(ForceFolders(Root / "one\\two"));
    EXPECT_TRUE(ForceFolders(Root.Path()));
}

TEST(ForceFolders, StopsAtTheFirstLevelThatCannotBeMade)
{
    TTempFolder Root("zt force fail");
    ::CreateDirectory((Root / "outer").c_str(), nullptr);
    WriteFile(Root / "outer\\middle"); // a file where the middle folder should go
    EXPECT_FALSE(ForceFolders(Root / "outer\\middle\\inner"));
    EXPECT_TRUE(IsExistingFile(Root / "outer\\middle"));
    EXPECT_FALSE(IsExistingFolder(Root / "outer\\middle\\inner"));

    EXPECT_FALSE(ForceFolders(TString()));
}

TEST(ForceFolders, ShortNamesCreateNothing)
{
    TTempFolder Root("zt force short");
    TChar Saved[MAX_PATH + 1] = {};
    ::GetCurrentDirectory(MAX_PATH + 1, Saved);
    ASSERT_TRUE(::SetCurrentDirectory(Root.Path().c_str()));
    EXPECT_TRUE(ForceFolders(ZT_T("ab")));
    EXPECT_TRUE(ForceFolders(ZT_T("ab\\")));
    EXPECT_FALSE(IsExistingFolder(ZT_T("ab")));
    ::SetCurrentDirectory(Saved);
}

TEST(GetEnvVar, ValueOrEmpty)
{
    const TString Name = ZT_T("ZT_WINUTILS_TEST_VAR");
    ::SetEnvironmentVariable(Name.c_str(), nullptr);
    EXPECT_EQ(GetEnvVar(Name), TString());
    ::SetEnvironmentVariable(Name.c_str(), ZT_T(""));
    EXPECT_EQ(GetEnvVar(Name), TString());
    ::SetEnvironmentVariable(Name.c_str(), ZT_T("C:\\Some Value"));
    EXPECT_EQ(GetEnvVar(Name), ZT_T("C:\\Some Value"));
    const TString Long(3000, ZT_T('x'));
    ::SetEnvironmentVariable(Name.c_str(), Long.c_str());
    EXPECT_EQ(GetEnvVar(Name), Long);
    ::SetEnvironmentVariable(Name.c_str(), nullptr);
}

namespace {

int GModuleNameCalls = 0;
DWORD(WINAPI* GRealGetModuleFileName)(HMODULE, TChar*, DWORD) = nullptr;

DWORD WINAPI CountingGetModuleFileName(HMODULE Module, TChar* Buffer, DWORD Size)
{
    ++GModuleNameCalls;
    return GRealGetModuleFileName(Module, Buffer, Size);
}

DWORD WINAPI FailingGetModuleFileName(HMODULE, TChar*, DWORD) { return 0; }

// A name longer than the buffer: the system fills it and reports it full.
DWORD WINAPI TruncatedGetModuleFileName(HMODULE, TChar* Buffer, DWORD Size)
{
    for (DWORD I = 0; I + 1 < Size; ++I)
        Buffer[I] = ZT_T('x');
    Buffer[Size - 1] = 0;
    return Size;
}

// A name of 300 characters, given whole only to a buffer that holds it.
const TString LongModuleName = ZT_T("C:\\zt no such folder\\") + TString(275, ZT_T('m')) + ZT_T(".dll");

DWORD WINAPI LongGetModuleFileName(HMODULE, TChar* Buffer, DWORD Size)
{
    const DWORD Copied = static_cast<DWORD>(std::min<size_t>(LongModuleName.size(), Size - 1));
    LongModuleName.copy(Buffer, Copied);
    Buffer[Copied] = 0;
    return Copied == LongModuleName.size() ? Copied : Size;
}

DWORD WINAPI MissingFileModuleName(HMODULE, TChar* Buffer, DWORD Size)
{
    const TString Name = ZT_T("C:\\zt no such folder\\NOSUCH~1.DLL");
    if (Size <= Name.size())
        return 0;
    Name.copy(Buffer, Name.size());
    Buffer[Name.size()] = 0;
    return static_cast<DWORD>(Name.size());
}

DWORD WINAPI FailingLongPathName(const TChar*, TChar*, DWORD) { return 0; }
DWORD WINAPI TooLongLongPathName(const TChar*, TChar*, DWORD) { return MAX_PATH + 40; }

TString RealModuleName(HMODULE Module)
{
    TChar Buffer[MAX_PATH + 1] = {};
    const DWORD Length = ::GetModuleFileName(Module, Buffer, MAX_PATH + 1);
    return TString(Buffer, Length);
}

TString LongName(const TString& Name)
{
    TChar Buffer[MAX_PATH + 1] = {};
    const DWORD Length = ::GetLongPathName(Name.c_str(), Buffer, MAX_PATH + 1);
    return TString(Buffer, Length);
}

TString ShortName(const TString& Name)
{
    TChar Buffer[MAX_PATH + 1] = {};
    const DWORD Length = ::GetShortPathName(Name.c_str(), Buffer, MAX_PATH + 1);
    return TString(Buffer, Length);
}

class ModuleFileNameTest : public ::testing::Test {
protected:
    void SetUp() override { ZTWinUtilsStartup(); }
    void TearDown() override
    {
        ZTWinUtilsShutdown();
        ZTWinUtilsStartup();
    }
};

// The test module, copied under long names into a long-named folder and
// loaded through the short form of its path.
class ShortNamedModuleTest : public ModuleFileNameTest {
protected:
    void SetUp() override
    {
        ModuleFileNameTest::SetUp();
        const TString Source = ExtractFilePath(RealModuleName(nullptr)) + ZT_T("zt_test_module.dll");
        ASSERT_TRUE(IsExistingFile(Source)) << U(Source);
        FLongPath = LongName(FFolder.Path()) + ZT_T("\\ZT Module With A Long Name.dll");
        ASSERT_TRUE(::CopyFile(Source.c_str(), FLongPath.c_str(), FALSE));
        FShortPath = ShortName(FLongPath);
        ASSERT_FALSE(FShortPath.empty());
        if (IsSameText(FShortPath, FLongPath))
            GTEST_SKIP() << "no short names on this file system";
        FModule = ::LoadLibrary(FShortPath.c_str());
        ASSERT_NE(FModule, nullptr);
        // The system names the module as it was loaded: by its short name.
        ASSERT_TRUE(IsSameText(RealModuleName(FModule), FShortPath)) << U(RealModuleName(FModule));
    }
    void TearDown() override
    {
        if (FModule)
            ::FreeLibrary(FModule);
        ModuleFileNameTest::TearDown();
    }

    TTempFolder FFolder{"ZT Tr\xC3\xA8s Long Folder Name For Modules"};
    TString FLongPath;
    TString FShortPath;
    HMODULE FModule = nullptr;
};

} // namespace

TEST_F(ModuleFileNameTest, AsksTheSystemOnce)
{
    GModuleNameCalls = 0;
    GRealGetModuleFileName = ZTSys.GetModuleFileName;
    ZTScopedSysCall Counting(ZTSys.GetModuleFileName, &CountingGetModuleFileName);

    const TString First = ModuleFileName();
    const TString Second = ModuleFileName();
    EXPECT_EQ(GModuleNameCalls, 1);
    EXPECT_EQ(First, Second);
    EXPECT_EQ(First, LongName(RealModuleName(nullptr)));
    EXPECT_TRUE(IsExistingFile(First)) << U(First);
}

TEST_F(ModuleFileNameTest, HostProgramNameWhenTheSystemGivesNoWholeName)
{
    int Count = 0;
    const TZTLocalMemory Args(::CommandLineToArgvW(::GetCommandLineW(), &Count));
    ASSERT_TRUE(Args);
    ASSERT_GE(Count, 1);
    const std::wstring First = static_cast<LPWSTR*>(Args.get())[0];

    // No name at all, or one cut short at the buffer's end.
    for (const auto Fault : {&FailingGetModuleFileName, &TruncatedGetModuleFileName}) {
        ZTScopedSysCall Failing(ZTSys.GetModuleFileName, Fault);
        SetModuleInstance(nullptr);
        EXPECT_EQ(U(ModuleFileName()), U(ZTFromWide(First)));
    }
}

TEST_F(ModuleFileNameTest, ANameLongerThan260CharactersIsTakenWhole)
{
    ASSERT_EQ(LongModuleName.size(), 300u);
    ZTScopedSysCall Name(ZTSys.GetModuleFileName, &LongGetModuleFileName);
    SetModuleInstance(nullptr);
    EXPECT_EQ(U(ModuleFileName()), U(LongModuleName));
}

// The test module copied into a folder whose path is longer than 260
// characters and loaded from there.
TEST_F(ModuleFileNameTest, ModuleInAFolderDeeperThan260Characters)
{
    TTempFolder Root("ZT deep module");
    // The levels below 260 characters are removed with the system's wide calls.
    struct TDeepRemoval {
        std::wstring Folder;
        ~TDeepRemoval() { ZTRemoveFolderTree(Folder); }
    } Removal{ZTToWide(Root.Path())};
    TString Folder = LongName(Root.Path());
    for (TChar Level = ZT_T('a'); Level < ZT_T('a') + 6; ++Level) {
        Folder += ZT_T("\\") + TString(45, Level);
        ASSERT_TRUE(::CreateDirectoryW(ZTToWide(Folder).c_str(), nullptr)) << U(Folder);
    }
    const TString Copy = Folder + ZT_T("\\ZT Deep Module.dll");
    ASSERT_GT(Copy.size(), 300u);
    const TString Source = ExtractFilePath(RealModuleName(nullptr)) + ZT_T("zt_test_module.dll");
    ASSERT_TRUE(::CopyFileW(ZTToWide(Source).c_str(), ZTToWide(Copy).c_str(), FALSE));
    const HMODULE Module = ::LoadLibraryW(ZTToWide(Copy).c_str());
    ASSERT_NE(Module, nullptr);
    SetModuleInstance(Module);
    const TString Name = ModuleFileName();
    ::FreeLibrary(Module);
    EXPECT_EQ(U(Name), U(Copy));
    EXPECT_TRUE(::DeleteFileW(ZTToWide(Copy).c_str())) << ::GetLastError();
}

// A folder named with a full-width P beside one named "Plugins" that holds a
// module of the same name: the 8-bit builds name the module by its short
// form (in the code page), never by the best-fit look-alike.
TEST_F(ModuleFileNameTest, AModuleInAFolderTheCodePageCannotHoldIsNeverNamedByALookAlike)
{
    TTempFolder Root("ZT look-alike module");
    const std::wstring Base = ZTToWide(LongName(Root.Path()));
    const std::wstring Source = ZTToWide(ExtractFilePath(RealModuleName(nullptr)) + ZT_T("zt_test_module.dll"));
    for (const wchar_t* Folder : {L"\\\uFF30lugins", L"\\Plugins"}) {
        ASSERT_TRUE(::CreateDirectoryW((Base + Folder).c_str(), nullptr));
        ASSERT_TRUE(::CopyFileW(Source.c_str(), (Base + Folder + L"\\m.dll").c_str(), FALSE));
    }
    const std::wstring Copy = Base + L"\\\uFF30lugins\\m.dll";
    wchar_t Short[MAX_PATH + 1] = {};
    const DWORD ShortLength = ::GetShortPathNameW(Copy.c_str(), Short, MAX_PATH + 1);
    ASSERT_GT(ShortLength, 0u);
    const HMODULE Module = ::LoadLibraryW(Copy.c_str());
    ASSERT_NE(Module, nullptr);
    SetModuleInstance(Module);
    const TString Name = ModuleFileName();
    ::FreeLibrary(Module);
#if defined(ZT_UNICODE)
    EXPECT_EQ(Name, Copy);
#else
    EXPECT_EQ(U(Name), U(ZTFromWide(std::wstring(Short, ShortLength))));
    EXPECT_NE(U(Name), U(ZTFromWide(Base) + "\\Plugins\\m.dll"));
    EXPECT_EQ(ZTToWide(Name).find(L"Plugins"), std::wstring::npos) << U(Name);
#endif
}

TEST_F(ModuleFileNameTest, NameKeptWhenNoFileIsFoundAndNoConversion)
{
    ZTScopedSysCall Name(ZTSys.GetModuleFileName, &MissingFileModuleName);
    ZTScopedSysCall NoConversion(ZTSys.GetLongPathName, decltype(ZTSys.GetLongPathName)(nullptr));
    SetModuleInstance(nullptr);
    EXPECT_EQ(U(ModuleFileName()), "C:\\zt no such folder\\NOSUCH~1.DLL");
}

TEST_F(ShortNamedModuleTest, LongNameOfAModuleLoadedByItsShortName)
{
    ASSERT_NE(ZTSys.GetLongPathName, nullptr) << "the start-up found no long-path conversion";
    SetModuleInstance(FModule);
    EXPECT_EQ(U(ModuleFileName()), U(FLongPath))
        << "loaded as " << U(FShortPath) << ", the system names it " << U(RealModuleName(FModule));
}

TEST_F(ShortNamedModuleTest, LongFileNameFoundWithoutTheConversion)
{
    using TLongPathFn = decltype(ZTSys.GetLongPathName);
    // Missing, failing, or answering with more than fits: the file's own long
    // name is looked up and joined to the folder as the system gave it.
    const TLongPathFn Variants[] = {nullptr, &FailingLongPathName, &TooLongLongPathName};
    const TString Expected = ExtractFilePath(RealModuleName(FModule)) + ZT_T("ZT Module With A Long Name.dll");
    for (TLongPathFn Variant : Variants) {
        ZTScopedSysCall Conversion(ZTSys.GetLongPathName, Variant);
        SetModuleInstance(FModule);
        EXPECT_EQ(U(ModuleFileName()), U(Expected));
    }
}

TEST_F(ShortNamedModuleTest, SetModuleInstanceKeepsTheNameOfThatModule)
{
    SetModuleInstance(FModule);
    const TString Name = ModuleFileName();
    // The cache is not recomputed for the plug-in's own module afterwards.
    EXPECT_EQ(ModuleFileName(), Name);
    EXPECT_NE(Name, LongName(RealModuleName(nullptr)));
    // A fresh start-up names the own module again.
    ZTWinUtilsStartup();
    EXPECT_EQ(ModuleFileName(), LongName(RealModuleName(nullptr)));
}
