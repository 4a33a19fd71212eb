// A fresh folder under the system's temporary folder for one test's files,
// removed with everything in it at the end. Names use "\" as the delimiter
// in both builds (the native file system turns it into "/").
#pragma once

#include "ZTTypes.h"

#include <filesystem>
#include <string>

class TZTTempFolder {
public:
    // Tag goes into the folder's name ("zt-Tag-..."), to tell whose it is.
    explicit TZTTempFolder(const std::string& Tag = "test");
    ~TZTTempFolder();
    TZTTempFolder(const TZTTempFolder&) = delete;
    TZTTempFolder& operator=(const TZTTempFolder&) = delete;

    // The folder, without a trailing delimiter.
    const TString& Path() const { return FName; }
    // Path + "\" + Name (Name in UTF-8).
    TString File(const std::string& Name) const;
#if defined(ZT_UNICODE)
    TString File(const std::wstring& Name) const { return FName + L"\\" + Name; }
#endif

private:
    std::filesystem::path FPath;
    TString FName;
};
