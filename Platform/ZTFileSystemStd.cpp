// The file system of the native build (tests and fuzzing on Linux): standard
// library files, texts as UTF-8 (a byte-order mark is honoured when read).
// The Windows build has its own, in Windows/ZTFileSystemWin.cpp.
#if !defined(_WIN32)

#include "ZTErrors.h"
#include "ZTFileSystem.h"
#include "ZTFileSystemTemp.h"
#include "ZTTextCodec.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <system_error>

#include <unistd.h>

namespace {

// Texts of the build as UTF-16 and back (UTF-32 for wchar_t natively).
std::u16string ToUtf16(const TString& Text)
{
#if defined(ZT_UNICODE)
    std::u16string Out;
    for (wchar_t C : Text)
        ZTAppendUtf16(Out, static_cast<char32_t>(C));
    return Out;
#else
    return ZTUtf8ToUtf16(Text);
#endif
}

TString FromUtf16(const std::u16string& Text)
{
#if defined(ZT_UNICODE)
    // An unpaired surrogate has no UTF-8 form to be written back in: U+FFFD.
    TString Out;
    for (size_t I = 0; I < Text.size();)
        Out.push_back(static_cast<wchar_t>(ZTNextUtf16CodePoint(Text, I)));
    return Out;
#else
    return ZTUtf16ToUtf8(Text);
#endif
}

std::string Utf8Of(const TString& Name) { return ZTUtf16ToUtf8(ToUtf16(Name)); }

std::filesystem::path PathOf(const TString& Name)
{
    // File names use "\" as the delimiter; natively that is "/".
    std::string Utf8 = Utf8Of(Name);
    for (char& C : Utf8)
        if (C == '\\')
            C = '/';
    return std::filesystem::path(Utf8);
}

// A process's start time in clock ticks after boot (field 22 of its stat
// line); 0 when it cannot be read.
std::uint64_t ProcessStartTime(const std::string& StatFile)
{
    std::ifstream In(StatFile);
    const std::string Line((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    const size_t Name = Line.rfind(')');
    if (Name == std::string::npos)
        return 0;
    // The fields after the name start with field 3.
    size_t Pos = Name + 1;
    for (int Field = 3; Field < 22 && Pos != std::string::npos; ++Field)
        Pos = Line.find(' ', Pos + 1);
    return Pos == std::string::npos ? 0 : std::strtoull(Line.c_str() + Pos + 1, nullptr, 10);
}

const TZTWriterProcess& ThisWriter()
{
    static const TZTWriterProcess Writer{static_cast<std::uint32_t>(::getpid()), ProcessStartTime("/proc/self/stat")};
    return Writer;
}

// Whether Writer may still be writing: its process runs (same id and start
// time); one that cannot be looked into counts as running.
bool IsRunning(const TZTWriterProcess& Writer)
{
    if (Writer.Id == ThisWriter().Id)
        return Writer.StartTime == ThisWriter().StartTime;
    // 0 and ids beyond pid_t's range name no single process.
    if (Writer.Id == 0 || Writer.Id > 0x7FFFFFFFu)
        return false;
    if (::kill(static_cast<pid_t>(Writer.Id), 0) != 0 && errno == ESRCH)
        return false;
    const std::uint64_t Start = ProcessStartTime("/proc/" + std::to_string(Writer.Id) + "/stat");
    return Start == 0 || Start == Writer.StartTime;
}

// Removes the temporary files of FileName that writes of ended processes left.
void RemoveLeftoverTempFiles(const TString& FileName)
{
    std::error_code Ec;
    for (std::filesystem::directory_iterator It(PathOf(FileName).parent_path(), Ec), End; !Ec && It != End;
         It.increment(Ec)) {
        TZTWriterProcess Writer;
        std::error_code Ignored;
        if (It->is_regular_file(Ignored) &&
            ZTIsWriteTempFileOf(FileName, FromUtf16(ZTUtf8ToUtf16(It->path().filename().string())), Writer) &&
            !IsRunning(Writer))
            std::filesystem::remove(It->path(), Ignored);
    }
}

class TStdFileSystem final : public IZTFileSystem {
public:
    bool ReadText(const TString& FileName, TString& Text) override
    {
        Text.clear();
        const auto Path = PathOf(FileName);
        std::error_code Ec;
        if (!std::filesystem::exists(Path, Ec))
            return false;
        std::ifstream In(Path, std::ios::binary);
        if (!In || std::filesystem::is_directory(Path, Ec))
            throw EZTError("Cannot open file \"" + Utf8Of(FileName) + "\"");
        const std::uintmax_t Size = std::filesystem::file_size(Path, Ec);
        if (!Ec && Size > ZTMaxTextFileBytes)
            throw EZTError(ZTTextFileTooLargeText(Utf8Of(FileName), Size));
        try {
            // Read on to the end, up to the limit (a file may grow meanwhile).
            std::string Bytes;
            char Buffer[65536];
            while (In.read(Buffer, sizeof Buffer) || In.gcount() > 0) {
                Bytes.append(Buffer, static_cast<size_t>(In.gcount()));
                if (Bytes.size() > ZTMaxTextFileBytes)
                    throw EZTError(ZTTextFileTooLargeText(Utf8Of(FileName), Bytes.size()));
            }
            size_t MarkLength = 0;
            const TZTByteOrderMark Mark = ZTDetectByteOrderMark(Bytes, MarkLength);
            const std::string_view Body = std::string_view(Bytes).substr(MarkLength);
            if (Mark == TZTByteOrderMark::bomUtf16LE || Mark == TZTByteOrderMark::bomUtf16BE)
                Text = FromUtf16(ZTUtf16FromBytes(Body, Mark == TZTByteOrderMark::bomUtf16BE));
            else
                Text = FromUtf16(ZTUtf8ToUtf16(Body));
        } catch (const std::bad_alloc&) {
            Text.clear();
            throw EZTError(ZTTextFileOutOfMemoryText(Utf8Of(FileName), Ec ? 0 : Size));
        }
        return true;
    }

    void WriteText(const TString& FileName, const TString& Text) override
    {
        static std::atomic<std::uint32_t> Serial{0};
        const auto Path = PathOf(FileName);
        RemoveLeftoverTempFiles(FileName);
        const auto Temp = PathOf(ZTWriteTempFileName(FileName, ThisWriter(), ++Serial));
        const std::string Bytes = ZTUtf16ToUtf8(ToUtf16(Text));
        std::error_code Ec;
        bool Ok = false;
        if (::access(Path.c_str(), F_OK) != 0 || ::access(Path.c_str(), W_OK) == 0) {
            std::ofstream Out(Temp, std::ios::binary | std::ios::trunc);
            Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
            Out.flush();
            Ok = static_cast<bool>(Out);
            Out.close();
            Ok = Ok && !Out.fail();
            if (Ok) {
                std::filesystem::rename(Temp, Path, Ec);
                Ok = !Ec;
            }
        }
        if (!Ok) {
            std::filesystem::remove(Temp, Ec);
            throw EZTError("Cannot create file \"" + Utf8Of(FileName) + "\"");
        }
    }

    bool IsExistingFile(const TString& Name) override
    {
        std::error_code Ec;
        return std::filesystem::is_regular_file(PathOf(Name), Ec);
    }

    bool RemoveFile(const TString& Name) override
    {
        std::error_code Ec;
        return IsExistingFile(Name) && std::filesystem::remove(PathOf(Name), Ec);
    }

    bool RenameFile(const TString& OldName, const TString& NewName) override
    {
        std::error_code Ec;
        if (std::filesystem::exists(PathOf(NewName), Ec))
            return false;
        std::filesystem::rename(PathOf(OldName), PathOf(NewName), Ec);
        return !Ec;
    }

    TString ModuleFileName() override
    {
        std::error_code Ec;
        const auto Exe = std::filesystem::read_symlink("/proc/self/exe", Ec);
        std::string Utf8 = Ec ? std::string("module") : Exe.string();
        for (char& C : Utf8)
            if (C == '/')
                C = '\\';
        return FromUtf16(ZTUtf8ToUtf16(Utf8));
    }
};

} // namespace

IZTFileSystem& ZTFileSystem()
{
    static TStdFileSystem FileSystem;
    return FileSystem;
}

#endif
