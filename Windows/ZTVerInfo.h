// Version information of an executable or library file: the VERSIONINFO
// resource read once, by the constructor, and answered from memory.
//
// The UTF-16 builds carry the whole class; the 8-bit builds carry only the
// constructor and the destructor (with the ...A calls).
#pragma once

#include "ZTTypes.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

class TZTVersionInfo {
public:
    // Never fails: a file without readable version information gives an
    // object whose HasVersionInfo is false.
    explicit TZTVersionInfo(const TString& szFileName);
    virtual ~TZTVersionInfo();
    TZTVersionInfo(const TZTVersionInfo&) = delete;
    TZTVersionInfo& operator=(const TZTVersionInfo&) = delete;

#if defined(ZT_UNICODE)
    bool HasVersionInfo() const;
    // dwFileVersionMS in the high, dwFileVersionLS in the low 32 bits; 0
    // without a fixed part.
    int64_t GetVersionInteger() const;
    // The file version as text, after a format such as "%d.%d.%d.%d" (see
    // ZTVersionFormat.h); empty without version information.
    TString GetVersionString(const TString& szFormatString) const;

    // The string value of index 0 to 10 (the accessors below, then
    // "BuildFlags"); empty for any other index or a value no language has.
    TString GetString(int Index) const;
    // True when the fixed part exists and Mask meets both its flags mask and
    // its flags.
    bool GetFlag(DWORD Mask) const;

    TString CompanyName() const { return GetString(0); }
    TString FileDescription() const { return GetString(1); }
    TString FileVersion() const { return GetString(2); }
    TString InternalName() const { return GetString(3); }
    TString LegalCopyright() const { return GetString(4); }
    TString LegalTrademarks() const { return GetString(5); }
    TString OriginalFileName() const { return GetString(6); }
    TString ProductName() const { return GetString(7); }
    TString ProductVersion() const { return GetString(8); }
    TString Commments() const { return GetString(9); }

    bool IsDebug() const { return GetFlag(VS_FF_DEBUG); }
    bool IsPrerelease() const { return GetFlag(VS_FF_PRERELEASE); }
    bool IsPrivateBuild() const { return GetFlag(VS_FF_PRIVATEBUILD); }
    bool IsSpecialBuild() const { return GetFlag(VS_FF_SPECIALBUILD); }

    // The string sub-blocks tried, in order, each "LLLLCCCC\" (language,
    // code page, upper-case hexadecimal).
    const std::vector<TString>& TranslationIDs() const { return f_slTranslationIDs; }

private:
    // The value of Key under the last translation id that has one.
    TString QueryString(const TString& Key) const;
    // Part Counter (0 major, 1 minor, 2 release, 3 build; 0 beyond or
    // without a fixed part); Counter is incremented.
    uint16_t GetVersionPart(unsigned& Counter) const;
#endif

private:
    bool ReadVersionInfo(const TString& szFileName);
    // The number of bytes from Data to the end of the block (0 when Data
    // lies outside it).
    std::size_t BytesInBlock(const void* Data) const;

    std::vector<BYTE> f_pviVersionInfo;
    DWORD f_uVersionInfoSize = 0;
    const VS_FIXEDFILEINFO* f_pffiFixedFileInfo = nullptr;
    UINT f_uFixedInfoSize = 0;
    std::vector<TString> f_slTranslationIDs;
    DWORD f_uTranslationIDIndex = 0;
};

// The version information of the plug-in's own module, created by the
// library's start-up and freed by its shutdown (null outside).
//
// ZTVerInfoStartup reads the file of Instance; null means the module that
// holds this library.
void ZTVerInfoStartup(HINSTANCE Instance = nullptr);
void ZTVerInfoShutdown();
const TZTVersionInfo* ZTModuleVersionInfo();

#if defined(ZT_UNICODE)
// "<Program> <a.b.c.d>\n", the file version of the running program's
// executable, or "<Program> (no version information)\n": what a tool's
// --version prints.
TString ZTProgramVersionLine(const TString& Program);
#endif
