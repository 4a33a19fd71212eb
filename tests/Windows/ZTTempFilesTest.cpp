// What interrupted settings writes leave behind, with real processes killed
// in the middle of a write, and what the next write of that file removes.
#include "ZTChildProcess.h"
#include "ZTFileSystemTemp.h"
#include "ZTHandle.h"
#include "ZTMemIniFile.h"
#include "ZTTempFolder.h"
#include "ZTTestFiles.h"
#include "ZTTestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

std::uint64_t FileTimeValue(const FILETIME& Time)
{
    return (static_cast<std::uint64_t>(Time.dwHighDateTime) << 32) | Time.dwLowDateTime;
}

TZTWriterProcess WriterOf(HANDLE Process, DWORD Id)
{
    FILETIME Created{}, Exited{}, Kernel{}, User{};
    EXPECT_TRUE(::GetProcessTimes(Process, &Created, &Exited, &Kernel, &User));
    return TZTWriterProcess{Id, FileTimeValue(Created)};
}

// The temporary files of FileName in the folder, with their writers.
std::vector<TZTWriterProcess> TempFilesOf(const TZTTempFolder& Folder, const TString& FileName)
{
    std::vector<TZTWriterProcess> Writers;
    for (const std::string& Name : ZTFolderContent(Folder.Path())) {
        TZTWriterProcess Writer;
        if (ZTIsWriteTempFileOf(FileName, T(Name), Writer))
            Writers.push_back(Writer);
    }
    return Writers;
}

std::string NamePart(const TString& Name) { return U(Name.substr(Name.find_last_of(ZT_T('\\')) + 1)); }

// A write of FileName in another process, held at its flush: the text is in
// its temporary file, the file itself not yet replaced. The process ends
// with the object at the latest (killed if it still runs).
class THeldWrite {
public:
    explicit THeldWrite(const TString& FileName)
    {
        const std::wstring EventName = ZTUniqueName(L"zt-held-write");
        FHeld.reset(::CreateEventW(nullptr, TRUE, FALSE, EventName.c_str()));
        if (!FHeld || !FChild.Start(ZTWinePath(ZT_INTERRUPTED_WRITER), {ZTNativePath(FileName).wstring(), EventName}))
            return;
        FProcess.reset(
            ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, FChild.ProcessId()));
        // The child either reaches the flush or ends with an error.
        const HANDLE Waits[2] = {FHeld.get(), FProcess.get()};
        FIsHeld = FProcess && ::WaitForMultipleObjects(2, Waits, FALSE, 30000) == WAIT_OBJECT_0;
        if (FIsHeld)
            FWriter = WriterOf(FProcess.get(), FChild.ProcessId());
    }
    ~THeldWrite() { Kill(); }
    THeldWrite(const THeldWrite&) = delete;
    THeldWrite& operator=(const THeldWrite&) = delete;

    bool IsHeld() const { return FIsHeld; }
    const TZTWriterProcess& Writer() const { return FWriter; }
    std::string Errors() { return FIsHeld ? std::string() : FChild.ErrorOutput(); }

    // Ends the process in the middle of its write; true once it has ended.
    bool Kill()
    {
        if (!FProcess)
            return false;
        ::TerminateProcess(FProcess.get(), 9);
        const bool Ended = ::WaitForSingleObject(FProcess.get(), 30000) == WAIT_OBJECT_0;
        FProcess.reset();
        return Ended;
    }

private:
    TZTChildProcess FChild;
    TZTKernelHandle FHeld;
    TZTKernelHandle FProcess;
    bool FIsHeld = false;
    TZTWriterProcess FWriter;
};

void WriteSettings(const TString& FileName, const TString& Value)
{
    TMemIniFile Ini(FileName, nullptr, true);
    Ini.WriteString(T("Main"), T("ShowMenu"), Value);
    Ini.UpdateFile();
}

const std::string Initial = "[Main]\r\nListenNotify=0\r\n";

} // namespace

TEST(InterruptedWrites, TheNextWriteRemovesWhatKilledWritesOfThatFileLeftAndNothingElse)
{
    TZTTempFolder Folder;
    const TString Settings = Folder.File("Settings.ini");
    ZTWriteFileBytes(Settings, Initial);

    // A write killed in the middle leaves its temporary file and the old file intact.
    THeldWrite First(Settings);
    ASSERT_TRUE(First.IsHeld()) << First.Errors();
    const TZTWriterProcess Dead = First.Writer();
    ASSERT_TRUE(First.Kill());
    ASSERT_EQ(TempFilesOf(Folder, Settings), std::vector<TZTWriterProcess>{Dead});
    EXPECT_EQ(ZTReadFileBytes(Settings), Initial);

    // Look-alikes that are not left-overs of Settings.ini, or whose writer runs.
    THeldWrite Running(Settings); // its own write removes the first one's file
    ASSERT_TRUE(Running.IsHeld()) << Running.Errors();
    EXPECT_EQ(TempFilesOf(Folder, Settings), std::vector<TZTWriterProcess>{Running.Writer()});
    const TZTWriterProcess ThisProcess = [] { return WriterOf(::GetCurrentProcess(), ::GetCurrentProcessId()); }();
    const std::vector<std::string> LookAlikes = {
        NamePart(ZTWriteTempFileName(Folder.File("Other.ini"), Dead, 1)),
        NamePart(ZTWriteTempFileName(Settings, Dead, 1)) + ".bak",
        "Settings.ini.tmp",
        "Settings.ini.~zt-zzzz.tmp",
        "ztA1B2.tmp",
        NamePart(ZTWriteTempFileName(Settings, ThisProcess, 0x7FFFFFF0)),
    };
    for (const std::string& Name : LookAlikes)
        ZTWriteFileBytes(Folder.File(Name), "keep");
    // A folder named as a left-over is not a file to remove.
    const std::string FolderLike = NamePart(ZTWriteTempFileName(Settings, Dead, 2));
    ASSERT_TRUE(std::filesystem::create_directory(ZTNativePath(Folder.File(FolderLike))));
    // Left-overs made the way the writer makes them: of the killed process,
    // and of a process whose id a later process now has.
    const TZTWriterProcess Reused{Running.Writer().Id, Running.Writer().StartTime - 1};
    for (const TString& Name : {ZTWriteTempFileName(Settings, Dead, 7), ZTWriteTempFileName(Settings, Reused, 1)})
        ZTWriteFileBytes(Name, "left over");
    const std::string RunningTemp = NamePart(ZTWriteTempFileName(Settings, Running.Writer(), 1));

    // This process writes the file while the other write is still held.
    WriteSettings(Settings, T("1"));
    EXPECT_EQ(ZTReadFileBytes(Settings), "[Main]\r\nListenNotify=0\r\nShowMenu=1\r\n\r\n");
    std::vector<std::string> Expected = LookAlikes;
    Expected.insert(Expected.end(), {"Settings.ini", FolderLike, RunningTemp});
    std::sort(Expected.begin(), Expected.end());
    EXPECT_EQ(ZTFolderContent(Folder.Path()), Expected);

    // Once that write is killed too, the next write removes its file.
    ASSERT_TRUE(Running.Kill());
    WriteSettings(Settings, T("2"));
    EXPECT_EQ(ZTReadFileBytes(Settings), "[Main]\r\nListenNotify=0\r\nShowMenu=2\r\n\r\n");
    Expected.erase(std::find(Expected.begin(), Expected.end(), RunningTemp));
    EXPECT_EQ(ZTFolderContent(Folder.Path()), Expected);
    for (const std::string& Name : LookAlikes)
        EXPECT_EQ(ZTReadFileBytes(Folder.File(Name)), "keep") << Name;
}

TEST(InterruptedWrites, RepeatedKillsLeaveAtMostTheLastWritesFile)
{
    TZTTempFolder Folder;
    const TString Settings = Folder.File("Settings.ini");
    ZTWriteFileBytes(Settings, Initial);
    for (int Kill = 0; Kill < 5; ++Kill) {
        SCOPED_TRACE(Kill);
        THeldWrite Write(Settings);
        ASSERT_TRUE(Write.IsHeld()) << Write.Errors();
        ASSERT_TRUE(Write.Kill());
        EXPECT_EQ(TempFilesOf(Folder, Settings), std::vector<TZTWriterProcess>{Write.Writer()});
        EXPECT_EQ(ZTReadFileBytes(Settings), Initial);
    }
    WriteSettings(Settings, T("1"));
    EXPECT_EQ(ZTFolderContent(Folder.Path()), std::vector<std::string>{"Settings.ini"});
}

// Folders and files below a test folder made and removed with long names.
class TDeepFolder {
public:
    TDeepFolder(const TString& Base, size_t Length)
    {
        std::wstring Path = ZTNativePath(Base).wstring();
        while (Path.size() + 1 < Length) {
            Path += L"\\" + std::wstring(std::min<size_t>(60, Length - Path.size() - 1), L'd');
            if (!::CreateDirectoryW((L"\\\\?\\" + Path).c_str(), nullptr))
                return;
            FFolders.push_back(Path);
        }
        FPath = Path;
    }
    ~TDeepFolder()
    {
        // The files written here first, then the folders, innermost first.
        for (const std::wstring& Folder : std::vector<std::wstring>(FFolders.rbegin(), FFolders.rend())) {
            WIN32_FIND_DATAW Found;
            if (const TZTFindHandle Search{::FindFirstFileW((L"\\\\?\\" + Folder + L"\\*").c_str(), &Found)}) {
                do
                    if (!(Found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                        ::DeleteFileW((L"\\\\?\\" + Folder + L"\\" + Found.cFileName).c_str());
                while (::FindNextFileW(Search.get(), &Found));
            }
            ::RemoveDirectoryW((L"\\\\?\\" + Folder).c_str());
        }
    }
    TDeepFolder(const TDeepFolder&) = delete;
    TDeepFolder& operator=(const TDeepFolder&) = delete;

    // The folder, empty when it could not be made.
    const std::wstring& Path() const { return FPath; }

private:
    std::vector<std::wstring> FFolders;
    std::wstring FPath;
};

TEST(InterruptedWrites, FilesWithLongNamesAreWrittenThroughTheirTemporaryFiles)
{
    // A settings file whose name is just short enough for the plain form
    // (its temporary file's is not), and one longer than that.
    for (size_t Length : {250u, 300u}) {
        SCOPED_TRACE(Length);
        TZTTempFolder Folder;
        TDeepFolder Deep(Folder.Path(), Length - 13);
        ASSERT_FALSE(Deep.Path().empty());
        const std::wstring Wide = Deep.Path() + L"\\Settings.ini";
        const TString Settings(Wide.begin(), Wide.end()); // ASCII
        WriteSettings(Settings, T("1"));
        WriteSettings(Settings, T("2"));
        const TMemIniFile Loaded(Settings, nullptr, true);
        EXPECT_EQ(U(Loaded.ReadString(T("Main"), T("ShowMenu"), T(""))), "2");
        // Nothing but the file itself in its folder.
        std::vector<std::wstring> Names;
        WIN32_FIND_DATAW Found;
        const TZTFindHandle Search{::FindFirstFileW((L"\\\\?\\" + Deep.Path() + L"\\*").c_str(), &Found)};
        ASSERT_TRUE(Search);
        do
            if (!(Found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                Names.push_back(Found.cFileName);
        while (::FindNextFileW(Search.get(), &Found));
        EXPECT_EQ(Names, std::vector<std::wstring>{L"Settings.ini"});
    }
}
