#include "ZTFileSystemTemp.h"
#include "ZTFileSystem.h"
#include "ZTTempFolder.h"
#include "ZTTestFiles.h"
#include "ZTTestSupport.h"

#include <gtest/gtest.h>

namespace {

const TZTWriterProcess Writer{0x1A4, 0x01DB2C3D4E5F6071};

} // namespace

TEST(WriteTempFiles, NamesCarryTheFileTheProcessAndASerialNumber)
{
    struct TCase {
        const char* FileName;
        TZTWriterProcess Writer;
        std::uint32_t Serial;
        const char* Expected;
    } const Cases[] = {
        {"D:\\Tools\\XRLIDEX3.ini", Writer, 3, "D:\\Tools\\XRLIDEX3.ini.~zt-000001a4-01db2c3d4e5f6071-3.tmp"},
        {"XRLIDEX3.ini", Writer, 0x2f, "XRLIDEX3.ini.~zt-000001a4-01db2c3d4e5f6071-2f.tmp"},
        {"C:\\A\\English.lng", {0xFFFFFFFF, 0}, 0, "C:\\A\\English.lng.~zt-ffffffff-0000000000000000-0.tmp"},
        {"C:\\A\\B", {7, ~std::uint64_t(0)}, 0xFFFFFFFF, "C:\\A\\B.~zt-00000007-ffffffffffffffff-ffffffff.tmp"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.FileName);
        const TString Name = ZTWriteTempFileName(T(Case.FileName), Case.Writer, Case.Serial);
        EXPECT_EQ(U(Name), Case.Expected);
        // Its name part is recognised as the file's, with the writer.
        const TString Part = Name.substr(Name.find_last_of(ZT_T('\\')) + 1);
        TZTWriterProcess Found;
        EXPECT_TRUE(ZTIsWriteTempFileOf(T(Case.FileName), Part, Found));
        EXPECT_EQ(Found, Case.Writer);
    }
}

TEST(WriteTempFiles, OnlyNamesMadeForThatFileAreRecognised)
{
    struct TCase {
        const char* Candidate;
        bool Recognised;
    } const Cases[] = {
        {"Settings.ini.~zt-000001a4-01db2c3d4e5f6071-3.tmp", true},
        {"SETTINGS.INI.~zt-000001a4-01db2c3d4e5f6071-3.tmp", true},
        {"Settings.ini.~zt-000001a4-01db2c3d4e5f6071-10.tmp", true},
        {"Other.ini.~zt-000001a4-01db2c3d4e5f6071-3.tmp", false},
        {"Settings.in.~zt-000001a4-01db2c3d4e5f6071-3.tmp", false},
        {"XSettings.ini.~zt-000001a4-01db2c3d4e5f6071-3.tmp", false},
        {"Settings.ini.~zt-000001a4-01db2c3d4e5f6071-3.tmp.bak", false},
        {"Settings.ini.~zt-000001a4-01db2c3d4e5f6071-3", false},
        {"Settings.ini.~zt-000001a4-01db2c3d4e5f6071-.tmp", false},
        {"Settings.ini.~zt-000001a4-01db2c3d4e5f6071-03.tmp", false},
        {"Settings.ini.~zt-000001a4-01db2c3d4e5f6071-123456789.tmp", false},
        {"Settings.ini.~zt-000001A4-01DB2C3D4E5F6071-3.tmp", false},
        {"Settings.ini.~zt-1a4-01db2c3d4e5f6071-3.tmp", false},
        {"Settings.ini.~zt-000001a4-1db2c3d4e5f6071-3.tmp", false},
        {"Settings.ini.~zt-000001a4-01db2c3d4e5f6071-3-4.tmp", false},
        {"Settings.ini.~zt-.tmp", false},
        {"Settings.ini.~zt-zzzzzzzz-01db2c3d4e5f6071-3.tmp", false},
        {"Settings.ini.tmp", false},
        {"Settings.tmp", false},
        {"ztA1B2.tmp", false},
        {"Settings.ini", false},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Candidate);
        TZTWriterProcess Found;
        EXPECT_EQ(ZTIsWriteTempFileOf(T("C:\\Cfg\\Settings.ini"), T(Case.Candidate), Found), Case.Recognised);
    }
}

TEST(WriteTempFiles, AWriteRemovesItsFilesLeftOverByEndedProcessesOnly)
{
    // No process has this id (beyond every system's process ids).
    const TZTWriterProcess Ended{0x7FFFFFF3, 0x1234};
    TZTTempFolder Folder;
    const TString Settings = Folder.File("Settings.ini");
    const TString LeftOver = ZTWriteTempFileName(Settings, Ended, 5);
    const TString OtherFiles = ZTWriteTempFileName(Folder.File("Other.ini"), Ended, 5);
    const TString Malformed = Settings + T(".~zt-7ffffff3-0000000000001234-05.tmp");
    for (const TString& Name : {LeftOver, OtherFiles, Malformed})
        ZTWriteFileBytes(Name, "x");
    ZTFileSystem().WriteText(Settings, T("[Main]\r\n"));
    EXPECT_FALSE(ZTFileExists(LeftOver));
    EXPECT_TRUE(ZTFileExists(OtherFiles));
    EXPECT_TRUE(ZTFileExists(Malformed));
    EXPECT_EQ(ZTReadFileBytes(Settings), "[Main]\r\n");
}
