// The few file operations that the INI document and the string table need,
// behind one interface so that their text processing stays platform-neutral.
// The Windows side works on real files in the build's width and code page;
// the native build has a small implementation on the standard library.
#pragma once

#include "ZTTypes.h"

#include <cstdint>
#include <string>

// The largest text file ReadText reads: 16 MiB. A settings file holds a few
// hundred bytes and a translation file a few dozen KiB; a file past this is
// no such file, and reading it whole (with its text and the document made
// of it, about three times its size) would take the IDE's memory.
constexpr std::uint64_t ZTMaxTextFileBytes = 16u * 1024 * 1024;

// The messages of a text file too large to read and of one that memory ran
// out for (FileName in UTF-8; Size in bytes).
inline std::string ZTTextFileTooLargeText(const std::string& FileName, std::uint64_t Size)
{
    return "File \"" + FileName + "\" is not read: it has " + std::to_string(Size) +
        " bytes, more than the limit of 16 MiB (" + std::to_string(ZTMaxTextFileBytes) + " bytes)";
}
inline std::string ZTTextFileOutOfMemoryText(const std::string& FileName, std::uint64_t Size)
{
    return "Not enough memory to read file \"" + FileName + "\" of " + std::to_string(Size) + " bytes";
}

class IZTFileSystem {
public:
    virtual ~IZTFileSystem() = default;

    // Reads the whole text file FileName into Text. False, with Text empty,
    // when there is no such file; a file that exists but cannot be read raises
    // EZTError with a message, as does one of more than ZTMaxTextFileBytes
    // (before it is read) and one that memory runs out for (with its size).
    virtual bool ReadText(const TString& FileName, TString& Text) = 0;
    // Replaces FileName with Text as a whole: the text goes to a temporary
    // file beside it, which is flushed and then renamed over the old file, so
    // that a failure never leaves a torn file behind. A failure (read-only
    // file, missing folder, full disk) raises EZTError with a message and
    // leaves the old file as it was.
    virtual void WriteText(const TString& FileName, const TString& Text) = 0;
    // True when Name is an existing file (a folder does not count).
    virtual bool IsExistingFile(const TString& Name) = 0;
    // Delete and rename; False on failure, nothing raised.
    virtual bool RemoveFile(const TString& Name) = 0;
    virtual bool RenameFile(const TString& OldName, const TString& NewName) = 0;
    // Full file name of the plug-in module.
    virtual TString ModuleFileName() = 0;
};

// The file system of the platform the library runs on.
IZTFileSystem& ZTFileSystem();
