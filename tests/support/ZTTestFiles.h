// Whole files for tests: the raw bytes of a file named in the build's text,
// written and read in one call, for fixtures and byte-exact comparisons.
// Names use "\" as the delimiter in both builds (the native build turns it
// into "/").
#pragma once

#include "ZTTypes.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

std::filesystem::path ZTNativePath(const TString& Name);
// The file's bytes; "" when it cannot be read.
std::string ZTReadFileBytes(const TString& Name);
// The same, telling whether it could be read.
bool ZTReadFileBytes(const TString& Name, std::string& Bytes);
// Writes Bytes as the whole file; throws when it cannot.
void ZTWriteFileBytes(const TString& Name, const std::string& Bytes);
// Writes Start, then sets the file's size to Size (zeros after Start): a
// large file made at once, without writing its bytes; throws when it cannot.
void ZTWriteFileOfSize(const TString& Name, const std::string& Start, std::uint64_t Size);
bool ZTFileExists(const TString& Name);
// The names of what Folder holds, sorted.
std::vector<std::string> ZTFolderContent(const TString& Folder);

#if defined(_WIN32)
#include "ZTHandle.h"

// A file held open by another program that shares it with nobody (it cannot
// be read), until the object is destroyed.
class TZTLockedFile {
public:
    explicit TZTLockedFile(const std::wstring& Name)
        : FHandle(::CreateFileW(Name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr))
    {
    }
    bool Locked() const { return static_cast<bool>(FHandle); }

private:
    TZTFileHandle FHandle;
};

// Removes Folder with everything in it, read-only files and paths longer than
// MAX_PATH included (std::filesystem::remove_all gives up on those under Wine).
void ZTRemoveFolderTree(const std::wstring& Folder);
#endif
