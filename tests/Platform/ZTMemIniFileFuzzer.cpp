// Fuzz target of the INI document over real files: a file of any content is
// loaded, saved and loaded again, and the second load has the same sections,
// keys and values as the first; saving it again writes the same text. An
// entry written into the document is either refused, and the document stays
// as it was, or reads back after the next save and load under its own key
// with its value trimmed, and no other entry changes. A value with a line
// break is always refused; any other value under a plain key is written.
// Each input runs with names apart from letter case (the default) and with
// case-sensitive names (the settings file and the translation file).
//
// Input: the entry to write, a 0xFF byte, then the file's bytes. The entry is
// the value, or the key, a 0xFE byte and the value (else the key is
// "FuzzKey"). Without a 0xFF byte the whole input is the file and nothing is
// written.
#include "ZTMemIniFile.h"

#include "ZTTextCodec.h"

#include "../fuzz/ZTFuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

struct TSection {
    TString Name;
    std::vector<std::pair<TString, TString>> Entries;
    bool operator==(const TSection&) const = default;
};

// What the document shows through its reading operations.
std::vector<TSection> Snapshot(const TMemIniFile& Ini)
{
    std::vector<TSection> Sections;
    for (const TString& Name : Ini.ReadSections()) {
        TSection S{Name, {}};
        ZT_FUZZ_CHECK(Ini.SectionExists(Name));
        for (const TString& Key : Ini.ReadSection(Name)) {
            ZT_FUZZ_CHECK(Ini.ValueExists(Name, Key));
            S.Entries.emplace_back(Key, Ini.ReadString(Name, Key, ZT_T("\x01")));
        }
        Sections.push_back(std::move(S));
    }
    return Sections;
}

bool IsBlank(TChar C) { return C == ZT_T(' ') || C == ZT_T('\t'); }

bool IsTrimmed(const TString& S) { return S.empty() || (!IsBlank(S.front()) && !IsBlank(S.back())); }

bool SameAsciiText(const TString& A, const TString& B)
{
    auto Fold = [](TChar C) { return (C >= ZT_T('a') && C <= ZT_T('z')) ? static_cast<TChar>(C - 32) : C; };
    if (A.size() != B.size())
        return false;
    for (size_t I = 0; I < A.size(); ++I)
        if (Fold(A[I]) != Fold(B[I]))
            return false;
    return true;
}

bool HasLineBreak(const TString& S) { return S.find_first_of(ZT_T("\r\n")) != TString::npos; }

TString Trimmed(const TString& S)
{
    size_t First = 0;
    size_t Last = S.size();
    while (First < Last && IsBlank(S[First]))
        ++First;
    while (Last > First && IsBlank(S[Last - 1]))
        --Last;
    return S.substr(First, Last - First);
}

// UTF-8 bytes as a text of the build's width, as the file system reads them.
TString TextOf(std::string_view Bytes)
{
    const std::u16string Units = ZTUtf8ToUtf16(Bytes);
#if defined(ZT_UNICODE)
    TString Out;
    for (size_t I = 0; I < Units.size(); ++I) {
        uint32_t C = Units[I];
        if (C >= 0xD800 && C <= 0xDBFF && I + 1 < Units.size() && Units[I + 1] >= 0xDC00 && Units[I + 1] <= 0xDFFF) {
            C = 0x10000 + ((C - 0xD800) << 10) + (Units[I + 1] - 0xDC00);
            ++I;
        }
        Out.push_back(static_cast<wchar_t>(C));
    }
    return Out;
#else
    return ZTUtf16ToUtf8(Units);
#endif
}

const std::string& FilePath()
{
    static const std::string Path = [] {
        const char* Dir = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        return std::string(Dir) + "/zt-fuzz-ini-" + std::to_string(::getpid()) + ".ini";
    }();
    return Path;
}

void CheckLoaded(const std::vector<TSection>& Sections)
{
    for (const TSection& S : Sections) {
        ZT_FUZZ_CHECK(IsTrimmed(S.Name) && !HasLineBreak(S.Name));
        for (const auto& [Key, Value] : S.Entries) {
            ZT_FUZZ_CHECK(!Key.empty() && IsTrimmed(Key) && !HasLineBreak(Key));
            ZT_FUZZ_CHECK(Key.find(ZT_T('=')) == TString::npos);
            ZT_FUZZ_CHECK(IsTrimmed(Value) && !HasLineBreak(Value));
        }
    }
}

// Opened as the settings store and the string table open their files: with
// the rule for names set before the file is read.
std::unique_ptr<TMemIniFile> Open(const TString& Name, bool CaseSensitive)
{
    return std::make_unique<TMemIniFile>(Name, nullptr, CaseSensitive);
}

void RoundTrip(std::string_view Input, bool CaseSensitive)
{
    const size_t Mark = Input.find('\xFF');
    const std::string_view File = Mark == std::string_view::npos ? Input : Input.substr(Mark + 1);
    {
        std::ofstream Out(FilePath(), std::ios::binary | std::ios::trunc);
        Out.write(File.data(), static_cast<std::streamsize>(File.size()));
        ZT_FUZZ_CHECK(static_cast<bool>(Out));
    }
    const TString Name = TextOf(FilePath());

    const auto First = Open(Name, CaseSensitive);
    const std::vector<TSection> Loaded = Snapshot(*First);
    CheckLoaded(Loaded);
    const TString Saved = First->GetText();
    First->UpdateFile();

    const auto Second = Open(Name, CaseSensitive);
    ZT_FUZZ_CHECK(Snapshot(*Second) == Loaded);
    ZT_FUZZ_CHECK(Second->GetText() == Saved);

    if (Mark == std::string_view::npos)
        return;
    const std::string_view Entry = Input.substr(0, Mark);
    const size_t KeyMark = Entry.find('\xFE');
    const bool OwnKey = KeyMark != std::string_view::npos;
    const TString Key = OwnKey ? TextOf(Entry.substr(0, KeyMark)) : TString(ZT_T("FuzzKey"));
    const TString Value = TextOf(OwnKey ? Entry.substr(KeyMark + 1) : Entry);
    const TString Section = Loaded.empty() ? TString(ZT_T("Fuzz")) : Loaded.front().Name;
    bool Refused = false;
    try {
        Second->WriteString(Section, Key, Value);
    } catch (const EZTIniEntryError&) {
        Refused = true;
    }
    // A line break in the value is always refused, a plain key with a value
    // without one never; a refused entry leaves the document as it was.
    if (HasLineBreak(Value))
        ZT_FUZZ_CHECK(Refused);
    else if (!OwnKey)
        ZT_FUZZ_CHECK(!Refused);
    if (Refused) {
        ZT_FUZZ_CHECK(Second->GetText() == Saved);
        return;
    }
    Second->UpdateFile();
    const auto Third = Open(Name, CaseSensitive);
    ZT_FUZZ_CHECK(Third->ReadString(Section, Key, ZT_T("\x01")) == Trimmed(Value));
    // Every other entry as it was, in its place; the key (by the document's
    // rule for names) holds the new value, or is added at the end.
    std::vector<TSection> Expected = Loaded;
    if (Expected.empty())
        Expected.push_back(TSection{Section, {}});
    bool Found = false;
    for (auto& [K, V] : Expected.front().Entries)
        if (CaseSensitive ? K == Key : SameAsciiText(K, Key)) {
            V = Trimmed(Value);
            Found = true;
        }
    if (!Found)
        Expected.front().Entries.emplace_back(Key, Trimmed(Value));
    ZT_FUZZ_CHECK(Snapshot(*Third) == Expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const std::string_view Input(reinterpret_cast<const char*>(Data), Size);
    RoundTrip(Input, false);
    RoundTrip(Input, true);
    return 0;
}
