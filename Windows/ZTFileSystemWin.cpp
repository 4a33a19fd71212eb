// The file system of the Windows builds.
//
// Encoding of text files:
// - 8-bit builds: the text is the file's bytes in the system code page. A
//   file that starts with a UTF-8 or UTF-16 byte-order mark (written by a
//   UTF-16 build or an editor) is decoded and converted to the code page.
//   Writing puts the text's bytes, without a mark.
// - UTF-16 builds: a file with a UTF-8 or UTF-16 byte-order mark is decoded by
//   it, a file without one is read in the system code page. Writing uses the
//   system code page when it holds every character of the text exactly (so
//   the file stays readable by the 8-bit builds and plain editors), otherwise
//   UTF-16 little-endian with its byte-order mark, which Windows' own INI
//   functions read too; either form loads back to the same text.
//
// Writing replaces the file atomically: the text goes to a temporary file in
// the same folder, is flushed to disk, and the temporary file is renamed over
// the old one with MoveFileEx (MOVEFILE_REPLACE_EXISTING), a single rename
// (ReplaceFile is not atomic under Wine). A read-only file fails the update
// before anything is written; on any failure the temporary file is removed.
// The temporary file is named after the file and the writing process
// (ZTFileSystemTemp.h); a write first removes the temporary files of that
// file whose process has ended (a write that was killed), and nothing else.
#include "ZTErrors.h"
#include "ZTFileSystem.h"
#include "ZTFileSystemTemp.h"
#include "ZTHandle.h"
#include "ZTSysCalls.h"
#include "ZTTextCodec.h"
#include "ZTTextConv.h"
#include "ZTWinUtils.h"

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <new>
#include <string>

namespace {

std::wstring Utf16ToWide(const std::u16string& Text) { return std::wstring(Text.begin(), Text.end()); }

std::string Utf8Name(const TString& Name) { return ZTWideToUtf8(ZTToWide(Name)); }

// The system's text for Code, without the trailing line break.
std::string SystemMessage(DWORD Code)
{
    const std::wstring Text = ZTSystemErrorText(Code, L"\r\n .");
    if (Text.empty())
        return "System error " + std::to_string(Code);
    return ZTWideToUtf8(Text);
}

[[noreturn]] void RaiseFileError(const char* What, const TString& Name, DWORD Code)
{
    throw EZTError(std::string(What) + " \"" + Utf8Name(Name) + "\". " + SystemMessage(Code));
}

#if defined(ZT_UNICODE)
std::u16string WideToUtf16(const std::wstring& Text) { return std::u16string(Text.begin(), Text.end()); }

std::wstring DecodeToWide(const std::string& Bytes, UINT CodePage)
{
    if (Bytes.empty())
        return std::wstring();
    // A code page of the system never makes more UTF-16 units than bytes, so
    // one pass into a buffer of that size decodes it; the pass that measures
    // first is only the fallback.
    std::wstring Text(Bytes.size(), L'\0');
    const int Decoded = ::MultiByteToWideChar(
        CodePage, 0, Bytes.data(), static_cast<int>(Bytes.size()), Text.data(), static_cast<int>(Text.size()));
    if (Decoded > 0) {
        Text.resize(static_cast<size_t>(Decoded));
        return Text;
    }
    const int Size = ::MultiByteToWideChar(CodePage, 0, Bytes.data(), static_cast<int>(Bytes.size()), nullptr, 0);
    std::wstring Out(static_cast<size_t>(Size > 0 ? Size : 0), L'\0');
    if (Size > 0)
        ::MultiByteToWideChar(CodePage, 0, Bytes.data(), static_cast<int>(Bytes.size()), Out.data(), Size);
    return Out;
}
#endif

// The file's bytes as the build's text.
TString DecodeText(std::string Bytes)
{
    size_t MarkLength = 0;
    const TZTByteOrderMark Mark = ZTDetectByteOrderMark(Bytes, MarkLength);
    const std::string_view Body = std::string_view(Bytes).substr(MarkLength);
    switch (Mark) {
    case TZTByteOrderMark::bomUtf8:
        return ZTFromWide(Utf16ToWide(ZTUtf8ToUtf16(Body)));
    case TZTByteOrderMark::bomUtf16LE:
    case TZTByteOrderMark::bomUtf16BE:
        return ZTFromWide(Utf16ToWide(ZTUtf16FromBytes(Body, Mark == TZTByteOrderMark::bomUtf16BE)));
    case TZTByteOrderMark::bomNone:
        break;
    }
#if defined(ZT_UNICODE)
    return DecodeToWide(Bytes, CP_ACP);
#else
    return Bytes;
#endif
}

// The build's text as the file's bytes.
std::string EncodeText(const TString& Text)
{
#if defined(ZT_UNICODE)
    if (Text.empty())
        return std::string();
    BOOL UsedDefault = FALSE;
    const int Size = ::WideCharToMultiByte(
        CP_ACP, WC_NO_BEST_FIT_CHARS, Text.data(), static_cast<int>(Text.size()), nullptr, 0, nullptr, &UsedDefault);
    if (Size > 0 && !UsedDefault) {
        std::string Bytes(static_cast<size_t>(Size), '\0');
        ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, Text.data(), static_cast<int>(Text.size()), Bytes.data(),
            Size, nullptr, &UsedDefault);
        // Only a form that reads back to the same text will do.
        if (!UsedDefault && DecodeToWide(Bytes, CP_ACP) == Text)
            return Bytes;
    }
    return std::string("\xFF\xFE", 2) + ZTUtf16ToBytesLE(WideToUtf16(Text));
#else
    return Text;
#endif
}

// Name in the extended-length form ("\\?\" prefix, made from the full path
// name) when it is too long for the plain form, so that a temporary file
// beside a file with a long name can still be made; other names as they are.
std::wstring SystemName(const std::wstring& Name)
{
    if (Name.size() < MAX_PATH - 12 || Name.rfind(L"\\\\?\\", 0) == 0)
        return Name;
    const std::wstring Full = ZTFullPathName(Name);
    if (Full.empty())
        return Name;
    if (Full.size() > 2 && Full[1] == L':' && Full[2] == L'\\')
        return L"\\\\?\\" + Full;
    if (Full.rfind(L"\\\\", 0) == 0)
        return L"\\\\?\\UNC\\" + Full.substr(2);
    return Name;
}

std::uint64_t FileTimeValue(const FILETIME& Time)
{
    return (static_cast<std::uint64_t>(Time.dwHighDateTime) << 32) | Time.dwLowDateTime;
}

// This process as the writer of temporary files: its id and creation time.
const TZTWriterProcess& ThisWriter()
{
    static const TZTWriterProcess Writer = [] {
        TZTWriterProcess W;
        W.Id = ::GetCurrentProcessId();
        FILETIME Created{}, Exited{}, Kernel{}, User{};
        if (::GetProcessTimes(::GetCurrentProcess(), &Created, &Exited, &Kernel, &User))
            W.StartTime = FileTimeValue(Created);
        return W;
    }();
    return Writer;
}

// Whether Writer may still be writing: the process runs (the same id and
// creation time). A process that cannot be looked into counts as running.
bool IsRunning(const TZTWriterProcess& Writer)
{
    if (Writer.Id == ThisWriter().Id)
        return Writer.StartTime == ThisWriter().StartTime;
    TZTKernelHandle Process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, Writer.Id));
    if (!Process && ::GetLastError() == ERROR_ACCESS_DENIED)
        Process.reset(::OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, Writer.Id));
    if (!Process)
        return ::GetLastError() != ERROR_INVALID_PARAMETER; // no process of that id
    bool Running = true;
    DWORD ExitCode = 0;
    FILETIME Created{}, Exited{}, Kernel{}, User{};
    if (::GetExitCodeProcess(Process.get(), &ExitCode) && ExitCode != STILL_ACTIVE)
        Running = false;
    else if (::GetProcessTimes(Process.get(), &Created, &Exited, &Kernel, &User) &&
        FileTimeValue(Created) != Writer.StartTime)
        Running = false; // the id belongs to a later process
    return Running;
}

// Removes the temporary files of FileName (in Folder, with its delimiter)
// that writes of ended processes left behind.
void RemoveLeftoverTempFiles(const TString& FileName, const std::wstring& Folder)
{
    const std::wstring Pattern = SystemName(Folder + ZTToWide(ZTWriteTempFilePrefix(FileName)) + L"*.tmp");
    WIN32_FIND_DATAW Found;
    const TZTFindHandle Search(::FindFirstFileW(Pattern.c_str(), &Found));
    if (!Search)
        return;
    do {
        TZTWriterProcess Writer;
        if (!(Found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
            ZTIsWriteTempFileOf(FileName, ZTFromWide(Found.cFileName), Writer) && !IsRunning(Writer))
            ::DeleteFileW(SystemName(Folder + Found.cFileName).c_str());
    } while (::FindNextFileW(Search.get(), &Found));
}

// Creates a new temporary file for a write of FileName; its name in Temp.
// Without a file, the thread's last error says why.
TZTFileHandle CreateTempFile(const TString& FileName, std::wstring& Temp)
{
    static std::atomic<std::uint32_t> Serial{0};
    for (;;) {
        Temp = ZTToWide(ZTWriteTempFileName(FileName, ThisWriter(), ++Serial));
        TZTFileHandle File(::CreateFileW(
            SystemName(Temp).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (File || ::GetLastError() != ERROR_FILE_EXISTS)
            return File;
    }
}

class TWinFileSystem final : public IZTFileSystem {
public:
    bool ReadText(const TString& FileName, TString& Text) override
    {
        Text.clear();
        const std::wstring Name = SystemName(ZTToWide(FileName));
        const TZTFileHandle File(
            ::CreateFileW(Name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!File) {
            const DWORD Code = ::GetLastError();
            if (Code == ERROR_FILE_NOT_FOUND || Code == ERROR_PATH_NOT_FOUND)
                return false;
            RaiseFileError("Cannot open file", FileName, Code);
        }
        LARGE_INTEGER Size{};
        const bool SizeKnown = ::GetFileSizeEx(File.get(), &Size) && Size.QuadPart >= 0;
        if (SizeKnown && static_cast<std::uint64_t>(Size.QuadPart) > ZTMaxTextFileBytes)
            throw EZTError(ZTTextFileTooLargeText(Utf8Name(FileName), static_cast<std::uint64_t>(Size.QuadPart)));
        std::string Bytes;
        try {
            // Read in place in one piece when the size is known; what it did
            // not cover (a file that grew meanwhile) is read on to the end
            // below, up to the limit.
            if (SizeKnown && Size.QuadPart > 0) {
                Bytes.resize(static_cast<size_t>(Size.QuadPart));
                DWORD Read = 0;
                if (!::ReadFile(File.get(), Bytes.data(), static_cast<DWORD>(Bytes.size()), &Read, nullptr))
                    RaiseFileError("Cannot read file", FileName, ::GetLastError());
                Bytes.resize(Read);
            }
            char Buffer[16384];
            for (;;) {
                DWORD Read = 0;
                if (!::ReadFile(File.get(), Buffer, sizeof Buffer, &Read, nullptr))
                    RaiseFileError("Cannot read file", FileName, ::GetLastError());
                if (Read == 0)
                    break;
                if (Bytes.size() + Read > ZTMaxTextFileBytes)
                    throw EZTError(ZTTextFileTooLargeText(Utf8Name(FileName), Bytes.size() + Read));
                Bytes.append(Buffer, Read);
            }
            Text = DecodeText(std::move(Bytes));
        } catch (const std::bad_alloc&) {
            Text.clear();
            throw EZTError(ZTTextFileOutOfMemoryText(
                Utf8Name(FileName), SizeKnown ? static_cast<std::uint64_t>(Size.QuadPart) : Bytes.size()));
        }
        return true;
    }

    void WriteText(const TString& FileName, const TString& Text) override
    {
        const std::wstring Name = ZTToWide(FileName);
        const DWORD Attributes = ::GetFileAttributesW(SystemName(Name).c_str());
        if (Attributes != INVALID_FILE_ATTRIBUTES && (Attributes & FILE_ATTRIBUTE_DIRECTORY))
            RaiseFileError("Cannot create file", FileName, ERROR_ACCESS_DENIED);
        if (Attributes != INVALID_FILE_ATTRIBUTES && (Attributes & FILE_ATTRIBUTE_READONLY))
            RaiseFileError("Cannot create file", FileName, ERROR_ACCESS_DENIED);

        // The temporary file lies in the same folder, so the rename stays on one volume.
        const size_t Slash = Name.find_last_of(L"\\/:");
        const std::wstring Folder = Slash == std::wstring::npos ? std::wstring() : Name.substr(0, Slash + 1);
        RemoveLeftoverTempFiles(FileName, Folder);

        const std::string Bytes = EncodeText(Text);
        DWORD Code = ERROR_SUCCESS;
        std::wstring Temp;
        {
            TZTFileHandle File = CreateTempFile(FileName, Temp);
            if (!File)
                RaiseFileError("Cannot create file", FileName, ::GetLastError());
            DWORD Written = 0;
            if (!Bytes.empty() &&
                (!::WriteFile(File.get(), Bytes.data(), static_cast<DWORD>(Bytes.size()), &Written, nullptr) ||
                    Written != Bytes.size()))
                Code = ::GetLastError() ? ::GetLastError() : ERROR_WRITE_FAULT;
            if (Code == ERROR_SUCCESS && !ZTSys.FlushFileBuffers(File.get()))
                Code = ::GetLastError();
            // Closing is the write's last step: its failure fails the write.
            if (!::CloseHandle(File.release()) && Code == ERROR_SUCCESS)
                Code = ::GetLastError();
        }
        if (Code == ERROR_SUCCESS &&
            !::MoveFileExW(
                SystemName(Temp).c_str(), SystemName(Name).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            Code = ::GetLastError();
        if (Code != ERROR_SUCCESS) {
            ::DeleteFileW(SystemName(Temp).c_str());
            RaiseFileError("Cannot create file", FileName, Code);
        }
    }

    bool IsExistingFile(const TString& Name) override { return ::IsExistingFile(Name); }

    bool RemoveFile(const TString& Name) override { return ::DeleteFileW(SystemName(ZTToWide(Name)).c_str()) != 0; }

    bool RenameFile(const TString& OldName, const TString& NewName) override
    {
        return ::MoveFileW(SystemName(ZTToWide(OldName)).c_str(), SystemName(ZTToWide(NewName)).c_str()) != 0;
    }

    TString ModuleFileName() override { return ::ModuleFileName(); }
};

} // namespace

IZTFileSystem& ZTFileSystem()
{
    static TWinFileSystem FileSystem;
    return FileSystem;
}
