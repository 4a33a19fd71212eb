#include "ZTVerInfo.h"

#include "ZTSysCalls.h"
#include "ZTWinUtils.h"
#if defined(ZT_UNICODE)
#include "ZTVersionFormat.h"
#endif

#include <cstring>

namespace {

constexpr WORD LanguageUSEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
constexpr WORD CodePageUTF16 = 1200;

// "LLLLCCCC\": language and code page as eight upper-case hexadecimal digits.
TString TranslationID(WORD Language, WORD CodePage)
{
    static const char Hex[] = "0123456789ABCDEF";
    const uint32_t Value = (static_cast<uint32_t>(Language) << 16) | CodePage;
    TString Id(9, ZT_T('\\'));
    for (int I = 0; I < 8; ++I) {
        Id[I] = static_cast<TChar>(Hex[(Value >> (28 - 4 * I)) & 0xF]);
    }
    return Id;
}

TZTVersionInfo* ModuleVersionInfo = nullptr;

} // namespace

TZTVersionInfo::TZTVersionInfo(const TString& szFileName)
{
    f_uTranslationIDIndex = 0;
    // Whatever goes wrong leaves an object without version information;
    // what was read before the failure stays.
    try {
        if (!ReadVersionInfo(szFileName)) {
            f_uVersionInfoSize = 0;
        }
    } catch (...) {
        f_uVersionInfoSize = 0;
    }
}

TZTVersionInfo::~TZTVersionInfo() = default;

std::size_t TZTVersionInfo::BytesInBlock(const void* Data) const
{
    const auto Begin = reinterpret_cast<uintptr_t>(f_pviVersionInfo.data());
    const auto End = Begin + f_pviVersionInfo.size();
    const auto At = reinterpret_cast<uintptr_t>(Data);
    return At >= Begin && At < End ? End - At : 0;
}

bool TZTVersionInfo::ReadVersionInfo(const TString& szFileName)
{
    DWORD Handle = 0;
    f_uVersionInfoSize = ::GetFileVersionInfoSize(szFileName.c_str(), &Handle);
    if (f_uVersionInfoSize == 0) {
        return true;
    }
    f_pviVersionInfo.assign(f_uVersionInfoSize, 0);
    if (!::GetFileVersionInfo(szFileName.c_str(), 0, f_uVersionInfoSize, f_pviVersionInfo.data())) {
        return false;
    }

    void* Fixed = nullptr;
    UINT FixedSize = 0;
    if (!::VerQueryValue(f_pviVersionInfo.data(), ZT_T("\\"), &Fixed, &FixedSize)) {
        return false;
    }
    // A fixed part shorter than the structure (or outside the block) would
    // be read past its end: treat it as missing.
    if (FixedSize < sizeof(VS_FIXEDFILEINFO) || BytesInBlock(Fixed) < sizeof(VS_FIXEDFILEINFO)) {
        return false;
    }
    f_pffiFixedFileInfo = static_cast<const VS_FIXEDFILEINFO*>(Fixed);
    f_uFixedInfoSize = FixedSize;

    void* Table = nullptr;
    UINT TableSize = 0;
    if (!::VerQueryValue(f_pviVersionInfo.data(), ZT_T("\\VarFileInfo\\Translation"), &Table, &TableSize)) {
        return false;
    }
    // Entries of 4 bytes (language id, code page), never read past the block.
    auto* Entries = static_cast<BYTE*>(Table);
    const std::size_t Available = BytesInBlock(Entries);
    const std::size_t Length = TableSize < Available ? TableSize : Available;
    const std::size_t Count = Length / 4;
    for (std::size_t I = 0; I < Count; ++I) {
        BYTE* Entry = Entries + 4 * I;
        WORD Language = 0;
        WORD CodePage = 0;
        std::memcpy(&Language, Entry, 2);
        std::memcpy(&CodePage, Entry + 2, 2);
        if (Language == 0) {
            Language = LanguageUSEnglish;
            std::memcpy(Entry, &Language, 2);
        }
        f_slTranslationIDs.push_back(TranslationID(Language, CodePage));
        f_slTranslationIDs.push_back(TranslationID(Language, CodePageUTF16));
    }
    if (Count == 0 && Length != 0) {
        // A table shorter than one entry: its first 16-bit value is taken
        // as the code page of US English.
        WORD CodePage = Entries[0];
        if (Available >= 2) {
            std::memcpy(&CodePage, Entries, 2);
        }
        f_slTranslationIDs.push_back(TranslationID(LanguageUSEnglish, CodePage));
    }
    return true;
}

#if defined(ZT_UNICODE)

bool TZTVersionInfo::HasVersionInfo() const { return f_uVersionInfoSize != 0; }

int64_t TZTVersionInfo::GetVersionInteger() const
{
    if (!f_pffiFixedFileInfo) {
        return 0;
    }
    return static_cast<int64_t>(
        (static_cast<uint64_t>(f_pffiFixedFileInfo->dwFileVersionMS) << 32) | f_pffiFixedFileInfo->dwFileVersionLS);
}

bool TZTVersionInfo::GetFlag(DWORD Mask) const
{
    return f_pffiFixedFileInfo && (Mask & f_pffiFixedFileInfo->dwFileFlagsMask) != 0 &&
        (Mask & f_pffiFixedFileInfo->dwFileFlags) != 0;
}

TString TZTVersionInfo::GetString(int Index) const
{
    static const TChar* const Keys[] = {
        ZT_T("CompanyName"),
        ZT_T("FileDescription"),
        ZT_T("FileVersion"),
        ZT_T("InternalName"),
        ZT_T("LegalCopyright"),
        ZT_T("LegalTrademarks"),
        ZT_T("OriginalFilename"),
        ZT_T("ProductName"),
        ZT_T("ProductVersion"),
        ZT_T("Comments"),
        ZT_T("BuildFlags"),
    };
    if (Index < 0 || Index >= static_cast<int>(sizeof(Keys) / sizeof(Keys[0]))) {
        return TString();
    }
    return QueryString(Keys[Index]);
}

TString TZTVersionInfo::QueryString(const TString& Key) const
{
    TString Result;
    for (const TString& Id : f_slTranslationIDs) {
        const TString Path = ZT_T("\\StringFileInfo\\") + Id + Key;
        void* Value = nullptr;
        UINT ValueLength = 0;
        // VerQueryValue takes a non-const block but does not change it.
        if (::VerQueryValue(const_cast<BYTE*>(f_pviVersionInfo.data()), Path.c_str(), &Value, &ValueLength)) {
            // A zero-terminated string, never read past the block.
            const auto* Text = static_cast<const TChar*>(Value);
            const std::size_t Limit = BytesInBlock(Text) / sizeof(TChar);
            std::size_t Size = 0;
            while (Size < Limit && Text[Size] != 0) {
                ++Size;
            }
            Result.assign(Text, Size);
        }
    }
    return Result;
}

uint16_t TZTVersionInfo::GetVersionPart(unsigned& Counter) const
{
    const unsigned Part = Counter++;
    if (!f_pffiFixedFileInfo || Part >= 4) {
        return 0;
    }
    const DWORD Half = Part < 2 ? f_pffiFixedFileInfo->dwFileVersionMS : f_pffiFixedFileInfo->dwFileVersionLS;
    return static_cast<uint16_t>(Part % 2 == 0 ? Half >> 16 : Half & 0xFFFF);
}

TString TZTVersionInfo::GetVersionString(const TString& szFormatString) const
{
    if (!HasVersionInfo()) {
        return TString();
    }
    unsigned Counter = 0;
    TZTVersionParts Parts;
    for (uint16_t& Part : Parts) {
        Part = GetVersionPart(Counter);
    }
    return ZTFormatVersion(szFormatString, Parts);
}

#endif

namespace {

// The full file name of Module, or empty.
TString ModuleFile(HMODULE Module)
{
    TString Name(MAX_PATH, 0);
    while (Name.size() <= 32768) {
        const DWORD Length = ZTSys.GetModuleFileName(Module, Name.data(), static_cast<DWORD>(Name.size()));
        if (Length == 0) {
            return TString();
        }
        if (Length < Name.size()) {
            Name.resize(Length);
            return Name;
        }
        Name.resize(Name.size() * 2);
    }
    return TString();
}

} // namespace

void ZTVerInfoStartup(HINSTANCE Instance)
{
    ZTVerInfoShutdown();
    // Without a module the file name stays empty (no version information),
    // rather than falling back to the process's executable.
    if (!Instance)
        Instance = ZTThisModule();
    ModuleVersionInfo = new TZTVersionInfo(Instance ? ModuleFile(Instance) : TString());
}

void ZTVerInfoShutdown()
{
    delete ModuleVersionInfo;
    ModuleVersionInfo = nullptr;
}

const TZTVersionInfo* ZTModuleVersionInfo() { return ModuleVersionInfo; }

#if defined(ZT_UNICODE)
TString ZTProgramVersionLine(const TString& Program)
{
    const TZTVersionInfo Info(ModuleFile(nullptr));
    if (!Info.HasVersionInfo())
        return Program + L" (no version information)\n";
    return Program + L" " + Info.GetVersionString(L"%d.%d.%d.%d") + L"\n";
}
#endif
