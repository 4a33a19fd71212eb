#include "ZTMemIniFile.h"

#include "ZTFileSystem.h"
#include "ZTTextCodec.h"

#include <new>
#include <type_traits>
#include <utility>

namespace {

bool IsBlank(TChar C) { return C == ZT_T(' ') || C == ZT_T('\t'); }

TStringView TrimmedView(TStringView Text)
{
    size_t First = 0;
    size_t Last = Text.size();
    while (First < Last && IsBlank(Text[First]))
        ++First;
    while (Last > First && IsBlank(Text[Last - 1]))
        --Last;
    return Text.substr(First, Last - First);
}

// "[" Name "]", the line already trimmed.
bool IsSectionLine(TStringView Line)
{
    return Line.size() >= 2 && Line.front() == ZT_T('[') && Line.back() == ZT_T(']');
}

// The lines of a text, each without its end: CR LF, LF and a lone CR all end
// a line.
class TLineReader {
public:
    explicit TLineReader(TStringView Text) : FPos(Text.data()), FEnd(Text.data() + Text.size()) {}

    // The next line, or null at the end of the text.
    const TStringView* Next()
    {
        if (FPos >= FEnd)
            return nullptr;
        const TChar* LineEnd = FPos;
        while (LineEnd < FEnd && !IsLineEnd(*LineEnd))
            ++LineEnd;
        FLine = TStringView(FPos, static_cast<size_t>(LineEnd - FPos));
        FPos = LineEnd;
        if (FPos < FEnd && *FPos == ZT_T('\r'))
            ++FPos;
        if (FPos < FEnd && *FPos == ZT_T('\n') && (FPos == LineEnd || FPos[-1] == ZT_T('\r')))
            ++FPos;
        return &FLine;
    }

private:
    // Most characters are above CR: one comparison rules them out.
    static bool IsLineEnd(TChar C)
    {
        return static_cast<std::make_unsigned_t<TChar>>(C) <= ZT_T('\r') && (C == ZT_T('\r') || C == ZT_T('\n'));
    }

    const TChar* FPos;
    const TChar* FEnd;
    TStringView FLine;
};

TChar FoldAsciiCase(TChar C) { return (C >= ZT_T('a') && C <= ZT_T('z')) ? static_cast<TChar>(C - 32) : C; }

} // namespace

TMemIniFile::TMemIniFile(const TString& FileName, IZTFileSystem* FileSystem, bool CaseSensitive)
    : FFileName(FileName),
      FFileSystem(FileSystem ? FileSystem : &ZTFileSystem()),
      FCaseSensitive(CaseSensitive)
{
    LoadFromFile();
}

bool TMemIniFile::SameName(TStringView A, TStringView B) const
{
    if (FCaseSensitive)
        return A == B;
    if (A.size() != B.size())
        return false;
    for (size_t I = 0; I < A.size(); ++I)
        if (FoldAsciiCase(A[I]) != FoldAsciiCase(B[I]))
            return false;
    return true;
}

TString TMemIniFile::IndexKey(const TString& Name) const
{
    if (FCaseSensitive)
        return Name;
    TString Key(Name);
    for (TChar& C : Key)
        C = FoldAsciiCase(C);
    return Key;
}

void TMemIniFile::SetCaseSensitive(bool Value)
{
    if (Value == FCaseSensitive)
        return;
    FCaseSensitive = Value;
    RebuildSectionIndex();
}

TStringView TMemIniFile::Chars(size_t Pos, size_t Length) const
{
    const TChar* Start = Pos < FLoaded.size() ? FLoaded.data() + Pos : FWritten.data() + (Pos - FLoaded.size());
    return TStringView(Start, Length);
}

size_t TMemIniFile::Append(TStringView Text)
{
    const size_t Pos = FLoaded.size() + FWritten.size();
    FWritten.append(Text);
    return Pos;
}

void TMemIniFile::Release(size_t Pos, size_t Length)
{
    if (Pos >= FLoaded.size())
        FWrittenGarbage += Length;
}

void TMemIniFile::CompactWrittenIfWasteful()
{
    // Compacting walks every line (fewer than the characters in use) and
    // copies what is still used: done only when the garbage outweighs both,
    // it costs O(1) per character released and keeps FWritten within about
    // twice the document's size.
    if (FWrittenGarbage <= (FWritten.size() - FWrittenGarbage) + FLoaded.size() + 4096)
        return;
    TString Kept;
    Kept.reserve(FWritten.size() - FWrittenGarbage);
    const size_t Base = FLoaded.size();
    auto Keep = [&](size_t& Pos, size_t Length) {
        if (Pos < Base)
            return;
        const size_t NewPos = Base + Kept.size();
        Kept.append(FWritten, Pos - Base, Length);
        Pos = NewPos;
    };
    // Verbatim lines are loaded ones: only entries can refer to FWritten.
    for (TSection& S : FSections)
        for (TLine& L : S.Lines)
            if (L.IsEntry()) {
                Keep(L.KeyPos, L.KeyLength);
                Keep(L.ValuePos, L.ValueLength);
            }
    FWritten = std::move(Kept);
    FWrittenGarbage = 0;
}

void TMemIniFile::RebuildSectionIndex()
{
    FSectionIndex.clear();
    FSectionIndex.reserve(FSections.size());
    // emplace keeps the first section of a name: sections grouped under the
    // other rule may now share one.
    for (size_t I = 0; I < FSections.size(); ++I)
        FSectionIndex.emplace(IndexKey(FSections[I].Name), I);
}

const TMemIniFile::TSection* TMemIniFile::FindSection(const TString& Name) const
{
    const auto Found = FSectionIndex.find(IndexKey(Name));
    return Found == FSectionIndex.end() ? nullptr : &FSections[Found->second];
}

TMemIniFile::TSection& TMemIniFile::SectionNamed(TString Name)
{
    const auto [Found, Added] = FSectionIndex.try_emplace(IndexKey(Name), FSections.size());
    if (!Added)
        return FSections[Found->second];
    FSections.push_back(TSection{std::move(Name), {}});
    return FSections.back();
}

TMemIniFile::TSection* TMemIniFile::FindSection(const TString& Name)
{
    return const_cast<TSection*>(static_cast<const TMemIniFile*>(this)->FindSection(Name));
}

TString TMemIniFile::ReadString(const TString& Section, const TString& Key, const TString& Default) const
{
    if (const TSection* S = FindSection(Section))
        for (const TLine& L : S->Lines)
            if (L.IsEntry() && SameName(KeyOf(L), Key))
                return TString(ValueOf(L));
    return Default;
}

// Writing: only entries that the file reads back as written.
namespace {

bool HasLineBreak(const TString& Text) { return Text.find_first_of(ZT_T("\r\n")) != TString::npos; }

bool HasOuterBlank(const TString& Text) { return !Text.empty() && (IsBlank(Text.front()) || IsBlank(Text.back())); }

// A name for an error message, UTF-8 (an 8-bit text goes as its bytes).
std::string MessageText(const TString& Text)
{
#if defined(ZT_UNICODE)
    std::u16string Units;
    for (wchar_t C : Text) {
        auto Code = static_cast<uint32_t>(C);
        if (Code >= 0x10000 && Code <= 0x10FFFF) {
            Code -= 0x10000;
            Units.push_back(static_cast<char16_t>(0xD800 + (Code >> 10)));
            Units.push_back(static_cast<char16_t>(0xDC00 + (Code & 0x3FF)));
        } else {
            Units.push_back(static_cast<char16_t>(Code));
        }
    }
    return ZTUtf16ToUtf8(Units);
#else
    return Text;
#endif
}

// The reason the file would not read the entry back, or null.
const char* RefusalOf(const TString& Section, const TString& Key, const TString& Value)
{
    if (HasLineBreak(Value))
        return "the value contains a line break";
    if (HasLineBreak(Key) || HasLineBreak(Section))
        return "the name contains a line break";
    if (Key.empty())
        return "the key is empty";
    if (Key.find(ZT_T('=')) != TString::npos)
        return "the key contains \"=\"";
    if (Key.front() == ZT_T('[') || Key.front() == ZT_T(';') || Key.front() == ZT_T('#'))
        return "the key begins with \"[\", \";\" or \"#\"";
    if (HasOuterBlank(Key) || HasOuterBlank(Section))
        return "the name begins or ends with a blank";
    return nullptr;
}

} // namespace

void TMemIniFile::CheckEntry(const TString& Section, const TString& Key, const TString& Value)
{
    if (const char* Reason = RefusalOf(Section, Key, Value)) {
        std::string Key8 = MessageText(Key);
        std::string Section8 = MessageText(Section);
        // A name's line breaks are shown as escapes, not as lines of the message.
        for (std::string* Name : {&Key8, &Section8})
            for (size_t Pos = Name->find_first_of("\r\n"); Pos != std::string::npos;
                 Pos = Name->find_first_of("\r\n", Pos))
                Name->replace(Pos, 1, (*Name)[Pos] == '\r' ? "\\r" : "\\n");
        throw EZTIniEntryError("Cannot write the entry \"" + Key8 + "\" of section \"" + Section8 + "\": " + Reason);
    }
}

void TMemIniFile::WriteString(const TString& Section, const TString& Key, const TString& Value)
{
    CheckEntry(Section, Key, Value);
    TSection& S = SectionNamed(Section);
    for (TLine& L : S.Lines)
        if (L.IsEntry() && SameName(KeyOf(L), Key)) {
            if (ValueOf(L) != Value) {
                const TLine Old = L;
                L.ValuePos = Append(Value);
                L.ValueLength = Value.size();
                Release(Old.ValuePos, Old.ValueLength);
                CompactWrittenIfWasteful();
            }
            return;
        }
    const size_t KeyPos = Append(Key);
    S.Lines.push_back(TLine{KeyPos, Key.size(), Append(Value), Value.size()});
}

void TMemIniFile::DeleteKey(const TString& Section, const TString& Key)
{
    TSection* S = FindSection(Section);
    if (!S)
        return;
    std::vector<TLine> Gone;
    std::erase_if(S->Lines, [&](const TLine& L) {
        const bool Match = L.IsEntry() && SameName(KeyOf(L), Key);
        if (Match)
            Gone.push_back(L);
        return Match;
    });
    for (const TLine& L : Gone) {
        Release(L.KeyPos, L.KeyLength);
        Release(L.ValuePos, L.ValueLength);
    }
    CompactWrittenIfWasteful();
}

bool TMemIniFile::SectionExists(const TString& Section) const { return FindSection(Section) != nullptr; }

bool TMemIniFile::ValueExists(const TString& Section, const TString& Key) const
{
    if (const TSection* S = FindSection(Section))
        for (const TLine& L : S->Lines)
            if (L.IsEntry() && SameName(KeyOf(L), Key))
                return true;
    return false;
}

std::vector<TString> TMemIniFile::ReadSections() const
{
    std::vector<TString> Names;
    for (const TSection& S : FSections)
        Names.push_back(S.Name);
    return Names;
}

std::vector<TString> TMemIniFile::ReadSection(const TString& Section) const
{
    std::vector<TString> Keys;
    if (const TSection* S = FindSection(Section))
        for (const TLine& L : S->Lines)
            if (L.IsEntry())
                Keys.emplace_back(KeyOf(L));
    return Keys;
}

void TMemIniFile::Clear()
{
    FPreamble.clear();
    FSections.clear();
    FSectionIndex.clear();
    TString().swap(FLoaded);
    TString().swap(FWritten);
    FWrittenGarbage = 0;
}

TString TMemIniFile::GetText() const
{
    const TStringView Eol = ZT_T("\r\n");
    TString Text;
    Text.reserve(FLoaded.size() + FWritten.size() - FWrittenGarbage + 64);
    // A kept line that starts with a character outside ASCII (U+FEFF, or the
    // bytes of a byte-order mark in an 8-bit text) could be read back as the
    // file's byte-order mark; the empty line before it is dropped on loading.
    if (!FPreamble.empty() && static_cast<std::make_unsigned_t<TChar>>(ValueOf(FPreamble.front()).front()) > 0x7F)
        Text += Eol;
    for (const TLine& Line : FPreamble) {
        Text += ValueOf(Line);
        Text += Eol;
    }
    if (!FPreamble.empty())
        Text += Eol;
    for (const TSection& S : FSections) {
        Text += ZT_T('[');
        Text += S.Name;
        Text += ZT_T(']');
        Text += Eol;
        for (const TLine& L : S.Lines) {
            if (L.IsEntry()) {
                Text += KeyOf(L);
                Text += ZT_T('=');
            }
            Text += ValueOf(L);
            Text += Eol;
        }
        Text += Eol;
    }
    return Text;
}

void TMemIniFile::SetText(const TString& Text)
{
    Clear();
    FLoaded = Text;
    Parse();
}

void TMemIniFile::Parse()
{
    TStringView All(FLoaded);
#if defined(ZT_UNICODE)
    // A byte-order mark that reached the text is not part of the first line.
    if (!All.empty() && All[0] == L'\xFEFF')
        All.remove_prefix(1);
#endif
    // Lines are looked at through views and refer to FLoaded: nothing of the
    // text is copied but section names.
    const TChar* const Base = FLoaded.data();
    auto PosOf = [Base](TStringView Part) { return static_cast<size_t>(Part.data() - Base); };
    TSection* Current = nullptr;
    for (TLineReader Reader(All); const TStringView* Raw = Reader.Next();) {
        const TStringView Line = TrimmedView(*Raw);
        if (Line.empty())
            continue;
        if (IsSectionLine(Line)) {
            Current = &SectionNamed(TString(TrimmedView(Line.substr(1, Line.size() - 2))));
            continue;
        }
        if (Current && Line.front() != ZT_T(';') && Line.front() != ZT_T('#')) {
            const size_t Eq = Line.find(ZT_T('='));
            if (Eq != TStringView::npos) {
                const TStringView Key = TrimmedView(Line.substr(0, Eq));
                if (!Key.empty()) {
                    const TStringView Value = TrimmedView(Line.substr(Eq + 1));
                    Current->Lines.push_back(TLine{PosOf(Key), Key.size(), PosOf(Value), Value.size()});
                    continue;
                }
            }
        }
        // Neither a section nor an entry: kept as it stands.
        (Current ? Current->Lines : FPreamble).push_back(TLine{0, 0, PosOf(*Raw), Raw->size()});
    }
}

void TMemIniFile::LoadFromFile()
{
    // Read whole before the document changes, so that a file that cannot be
    // read leaves it as it was; so does a file that memory runs out for while
    // it is parsed: the document in use is put aside until then.
    TString Text;
    const bool Exists = FFileSystem->ReadText(FFileName, Text);
    TString Loaded, Written;
    size_t WrittenGarbage = 0;
    std::vector<TLine> Preamble;
    std::vector<TSection> Sections;
    std::unordered_map<TString, size_t> SectionIndex;
    auto SwapDocument = [&] {
        FLoaded.swap(Loaded);
        FWritten.swap(Written);
        std::swap(FWrittenGarbage, WrittenGarbage);
        FPreamble.swap(Preamble);
        FSections.swap(Sections);
        FSectionIndex.swap(SectionIndex);
    };
    SwapDocument();
    if (!Exists)
        return;
    const size_t Length = Text.size();
    try {
        FLoaded = std::move(Text);
        Parse();
    } catch (const std::bad_alloc&) {
        Clear();
        SwapDocument();
        throw EZTError("Not enough memory to load file \"" + MessageText(FFileName) + "\" of " +
            std::to_string(Length) + " characters");
    }
}

void TMemIniFile::UpdateFile() { FFileSystem->WriteText(FFileName, GetText()); }

void TMemIniFile::Rename(const TString& FileName, bool Reload)
{
    FFileName = FileName;
    if (Reload)
        LoadFromFile();
}
