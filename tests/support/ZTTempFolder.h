// A fresh folder for one test's files, removed with everything in it at the
// end. Names use "\" as the delimiter in both builds (the native file system
// turns it into "/").
#pragma once

#include "ZTTypes.h"

#include <filesystem>
#include <string>

class TZTTempFolder {
public:
    TZTTempFolder();
    ~TZTTempFolder();
    TZTTempFolder(const TZTTempFolder&) = delete;
    TZTTempFolder& operator=(const TZTTempFolder&) = delete;

    // The folder, without a trailing delimiter.
    const TString& Path() const { return FName; }
    // Path + "\" + Name.
    TString File(const std::string& Name) const;

private:
    std::filesystem::path FPath;
    TString FName;
};

// The raw bytes of a file named in the build's text ("" when it is missing)
// and writing them; helpers for fixtures and byte-exact comparisons.
std::filesystem::path ZTNativePath(const TString& Name);
std::string ReadFileBytes(const TString& Name);
void WriteFileBytes(const TString& Name, const std::string& Bytes);
bool FileExists(const TString& Name);
