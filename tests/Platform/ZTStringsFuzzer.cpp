// Fuzz target of the string table over a translation file of any content:
//  - after a reload every library and plug-in text is its translation (or its
//    default), unquoted, with "%A" replaced by AppName, backslash-n turned
//    into CR LF and, while highlighting is on, the marks around the short and
//    the long form; TranslateString of any text and id does the same;
//  - the edit-module texts' formatter puts the module name in place of each
//    "%s" and "%" for each "%%", and changes nothing else;
//  - a text without a line break written into the file reads back the same
//    after the file is closed and opened again, and no other entry changes;
//    a text with one is refused and the file stays as it was.
// The expectations are computed here, independently of the library, from
// the file as the INI document reads it.
//
// Input: one control byte, then AppName, the text, the module name and the
// translation file, separated by zero bytes (the file may contain more).
//   bit 0     highlighting on
//   bit 1     the file gets a language section with 10001, so that it counts as a translation
//   bits 2-7  the string id: 10000 + n below 60, 20000 + n - 60 up to 62, 10071 for 63
#include "ZTFileSystem.h"
#include "ZTFormat.h"
#include "ZTIDEConstants.h"
#include "ZTMemIniFile.h"
#include "ZTStrings.h"

#include "../fuzz/ZTFuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

const TString Folder = ZT_T("C:\\fuzz\\");
const TString LngFile = Folder + ZT_T("English.lng");

// Files held in memory: the text processing is under test, not the disk.
class TMemoryFileSystem final : public IZTFileSystem {
public:
    std::map<TString, TString> Files;

    bool ReadText(const TString& FileName, TString& Text) override
    {
        auto It = Files.find(FileName);
        Text = It == Files.end() ? TString() : It->second;
        return It != Files.end();
    }
    void WriteText(const TString& FileName, const TString& Text) override { Files[FileName] = Text; }
    bool IsExistingFile(const TString& Name) override { return Files.count(Name) != 0; }
    bool RemoveFile(const TString& Name) override { return Files.erase(Name) != 0; }
    bool RenameFile(const TString& OldName, const TString& NewName) override
    {
        if (Files.count(NewName) || !Files.count(OldName))
            return false;
        Files[NewName] = Files[OldName];
        Files.erase(OldName);
        return true;
    }
    TString ModuleFileName() override { return Folder + ZT_T("XRLIDED6.dll"); }
};

TString Decimal(int Value)
{
    const std::string D = std::to_string(Value);
    return TString(D.begin(), D.end());
}

// What the table should hold for a text with the default Default under Id.
struct TModel {
    const TMemIniFile& Ini;
    bool Translated;
    TString App;
    bool Highlight;

    TString Raw(int Id, const TString& Default) const
    {
        if (!Translated)
            return Default;
        TString S = Ini.ReadString(ZT_T("English"), Decimal(Id), Default);
        if (!S.empty() && S[0] == ZT_T('"'))
            S = S.size() < 2 ? TString() : S.substr(1, S.size() - 2);
        return S;
    }

    TString Processed(const TString& In) const
    {
        TString A;
        for (size_t I = 0; I < In.size(); ++I) {
            if (In[I] == ZT_T('%') && I + 1 < In.size() && In[I + 1] == ZT_T('A')) {
                A += App;
                ++I;
            } else {
                A += In[I];
            }
        }
        TString B;
        for (size_t I = 0; I < A.size(); ++I) {
            if (A[I] == ZT_T('\\') && I + 1 < A.size() && A[I + 1] == ZT_T('n')) {
                B += ZT_T("\r\n");
                ++I;
            } else {
                B += A[I];
            }
        }
        if (!Highlight)
            return B;
        TString C = ZT_T("[**");
        size_t I = 0;
        while (I < B.size() && B[I] != ZT_T('|'))
            C += B[I++];
        if (I < B.size()) {
            C += ZT_T("**]|[**");
            for (size_t N = 0; ++I < B.size() && N < 999; ++N)
                C += B[I];
        }
        return C + ZT_T("**]");
    }

    TString Expected(int Id, const TString& Default) const { return Processed(Raw(Id, Default)); }
};

TString Formatted(const TString& Text, const TString& Name)
{
    TString Out;
    for (size_t I = 0; I < Text.size(); ++I) {
        if (Text[I] == ZT_T('%') && I + 1 < Text.size() && (Text[I + 1] == ZT_T('s') || Text[I + 1] == ZT_T('%'))) {
            Out += Text[I + 1] == ZT_T('s') ? Name : TString(1, ZT_T('%'));
            ++I;
        } else {
            Out += Text[I];
        }
    }
    return Out;
}

using TEntries = std::vector<std::pair<TString, std::vector<std::pair<TString, TString>>>>;

// Every section and entry of the file but the entries of Key in Section.
TEntries EntriesBut(const TMemIniFile& Ini, const TString& Section, const TString& Key)
{
    TEntries All;
    for (const TString& S : Ini.ReadSections()) {
        All.push_back({S, {}});
        for (const TString& K : Ini.ReadSection(S))
            if (!(S == Section && K == Key))
                All.back().second.emplace_back(K, Ini.ReadString(S, K, TString()));
    }
    return All;
}

int IdOf(std::uint8_t Control)
{
    const int N = Control >> 2;
    if (N < 60)
        return ZTLibraryStringBase + N;
    if (N < 63)
        return ZTAppStringBase + N - 60;
    return ZTLibraryStringBase + 71;
}

// The table's reference is process-wide: cleared whichever way the run ends.
struct TStringTableScope {
    explicit TStringTableScope(TStringTranslation* Table) { StringTable = Table; }
    ~TStringTableScope() { StringTable = nullptr; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    if (Size == 0)
        return 0;
    const std::uint8_t Control = Data[0];
    std::string_view Rest(reinterpret_cast<const char*>(Data) + 1, Size - 1);
    std::string Parts[4];
    for (int I = 0; I < 3; ++I) {
        const size_t Zero = Rest.find('\0');
        Parts[I] = std::string(Rest.substr(0, Zero));
        Rest = Zero == std::string_view::npos ? std::string_view() : Rest.substr(Zero + 1);
    }
    Parts[3] = std::string(Rest);
    const bool Highlight = Control & 1;
    const int Id = IdOf(Control);
    const TString App = Parts[0];
    const TString Text = Parts[1];
    const TString ModuleName = Parts[2];
    TString FileText = Parts[3];
    if (Control & 2)
        FileText += ZT_T("\r\n[English]\r\n10001=Common Controls\r\n");

    AppName() = App;
    LanguageName() = ZT_T("English");
    TMemoryFileSystem Files;
    Files.Files[LngFile] = FileText;

    const TMemIniFile Ini(LngFile, &Files, true);
    const TModel Model{Ini, !Ini.ReadString(ZT_T("English"), ZT_T("10001"), TString()).empty(), App, Highlight};

    TZTIDEStringTranslation Table(&Files);
    TStringTableScope Scope(&Table);
    if (Highlight)
        Table.SetHighlightStrings(true);
    else
        Table.Reload();
    ZT_FUZZ_CHECK(!Table.IsFileOpen());
    ZT_FUZZ_CHECK(Table.ReadFromFile() == Model.Translated);
    for (int I = 0; I < ZTLibraryStringCount; ++I)
        ZT_FUZZ_CHECK(LibraryStrings()[I] == Model.Expected(ZTLibraryStringBase + I, ZTLibraryDefault(I)));
    for (int I = 0; I < ZTPluginStringCount; ++I)
        ZT_FUZZ_CHECK(PluginStrings()[I] == Model.Expected(ZTAppStringBase + I, ZTPluginDefault(I)));

    // The edit-module texts and any other text through the formatter.
    for (int I = 0; I < ZTPluginStringCount; ++I)
        ZT_FUZZ_CHECK(FormatPluginString(I, ModuleName) == Formatted(PluginStrings()[I], ModuleName));
    ZT_FUZZ_CHECK(ZTFormatStr(Text, ModuleName) == Formatted(Text, ModuleName));
    if (Text.find(ZT_T('%')) == TString::npos)
        ZT_FUZZ_CHECK(ZTFormatStr(Text, ModuleName) == Text);

    // One text through the open file.
    Table.OpenFile(LngFile);
    TString S = Text;
    Table.TranslateString(S, Id);
    ZT_FUZZ_CHECK(S == Model.Expected(Id, Text));
    Table.CloseFile();
    ZT_FUZZ_CHECK(Files.Files[LngFile] == FileText);

    // Writing a text with a line break is refused and changes nothing.
    if (Text.find_first_of(ZT_T("\r\n")) != TString::npos) {
        Table.OpenFile(LngFile);
        bool Refused = false;
        try {
            Table.SetRawStringConstant(Text, Id);
        } catch (const EZTIniEntryError&) {
            Refused = true;
        }
        ZT_FUZZ_CHECK(Refused && !Table.Modified());
        Table.CloseFile();
        ZT_FUZZ_CHECK(Files.Files[LngFile] == FileText);
        return 0;
    }
    // Writing a text and reading it back.
    Table.OpenFile(LngFile);
    Table.SetRawStringConstant(Text, Id);
    Table.CloseFile();
    Table.OpenFile(LngFile);
    ZT_FUZZ_CHECK(Table.GetRawStringConstant(Id, ZT_T("\x01")) == Text);
    Table.CloseFile();
    const TMemIniFile After(LngFile, &Files, true);
    TEntries Before = EntriesBut(Ini, LanguageName(), Decimal(Id));
    if (!Ini.SectionExists(LanguageName()))
        Before.push_back({LanguageName(), {}});
    ZT_FUZZ_CHECK(EntriesBut(After, LanguageName(), Decimal(Id)) == Before);
    return 0;
}
