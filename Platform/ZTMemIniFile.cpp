#include "ZTMemIniFile.h"

#include "ZTFileSystem.h"
#include "ZTTextCodec.h"

#include <algorithm>
#include <type_traits>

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
        while (LineEnd < FEnd && *LineEnd != ZT_T('\r') && *LineEnd != ZT_T('\n'))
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

bool TMemIniFile::SameName(const TString& A, const TString& B) const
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

TMemIniFile::TSection& TMemIniFile::AddSection(TString Name)
{
    FSectionIndex.emplace(IndexKey(Name), FSections.size());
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
            if (L.IsEntry && SameName(L.Key, Key))
                return L.Value;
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
    TSection* S = FindSection(Section);
    if (!S)
        S = &AddSection(Section);
    for (TLine& L : S->Lines)
        if (L.IsEntry && SameName(L.Key, Key)) {
            L.Value = Value;
            return;
        }
    S->Lines.push_back(TLine{true, Key, Value});
}

void TMemIniFile::DeleteKey(const TString& Section, const TString& Key)
{
    if (TSection* S = FindSection(Section))
        std::erase_if(S->Lines, [&](const TLine& L) { return L.IsEntry && SameName(L.Key, Key); });
}

bool TMemIniFile::SectionExists(const TString& Section) const { return FindSection(Section) != nullptr; }

bool TMemIniFile::ValueExists(const TString& Section, const TString& Key) const
{
    if (const TSection* S = FindSection(Section))
        for (const TLine& L : S->Lines)
            if (L.IsEntry && SameName(L.Key, Key))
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
            if (L.IsEntry)
                Keys.push_back(L.Key);
    return Keys;
}

void TMemIniFile::Clear()
{
    FPreamble.clear();
    FSections.clear();
    FSectionIndex.clear();
}

TString TMemIniFile::GetText() const
{
    const TStringView Eol = ZT_T("\r\n");
    TString Text;
    // A kept line that starts with a character outside ASCII (U+FEFF, or the
    // bytes of a byte-order mark in an 8-bit text) could be read back as the
    // file's byte-order mark; the empty line before it is dropped on loading.
    if (!FPreamble.empty() && !FPreamble.front().empty() &&
        static_cast<std::make_unsigned_t<TChar>>(FPreamble.front().front()) > 0x7F)
        Text += Eol;
    for (const TString& Line : FPreamble) {
        Text += Line;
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
            if (L.IsEntry) {
                Text += L.Key;
                Text += ZT_T('=');
            }
            Text += L.Value;
            Text += Eol;
        }
        Text += Eol;
    }
    return Text;
}

void TMemIniFile::SetText(const TString& Text)
{
    Clear();
    TStringView All(Text);
#if defined(ZT_UNICODE)
    // A byte-order mark that reached the text is not part of the first line.
    if (!All.empty() && All[0] == L'\xFEFF')
        All.remove_prefix(1);
#endif
    // First pass: the number of lines that follow each section line, so that
    // each section's line table is allocated once, at its size.
    std::vector<size_t> LinesAfterSection;
    for (TLineReader Reader(All); const TStringView* Raw = Reader.Next();) {
        const TStringView Line = TrimmedView(*Raw);
        if (IsSectionLine(Line))
            LinesAfterSection.push_back(0);
        else if (!Line.empty() && !LinesAfterSection.empty())
            ++LinesAfterSection.back();
    }
    FSectionIndex.reserve(LinesAfterSection.size());

    // Second pass: lines are looked at through views, and only what the
    // document keeps (names, keys, values, kept lines) is copied.
    TSection* Current = nullptr;
    size_t SectionLine = 0;
    for (TLineReader Reader(All); const TStringView* Raw = Reader.Next();) {
        const TStringView Line = TrimmedView(*Raw);
        if (Line.empty())
            continue;
        if (IsSectionLine(Line)) {
            TString Name(TrimmedView(Line.substr(1, Line.size() - 2)));
            Current = FindSection(Name);
            if (!Current)
                Current = &AddSection(std::move(Name));
            // A repeated section grows its table as usual (never by a little).
            const size_t Needed = Current->Lines.size() + LinesAfterSection[SectionLine++];
            if (Needed > Current->Lines.capacity())
                Current->Lines.reserve(std::max(Needed, Current->Lines.capacity() * 2));
            continue;
        }
        if (Current && Line.front() != ZT_T(';') && Line.front() != ZT_T('#')) {
            const size_t Eq = Line.find(ZT_T('='));
            if (Eq != TStringView::npos) {
                const TStringView Key = TrimmedView(Line.substr(0, Eq));
                if (!Key.empty()) {
                    Current->Lines.push_back(TLine{true, TString(Key), TString(TrimmedView(Line.substr(Eq + 1)))});
                    continue;
                }
            }
        }
        // Neither a section nor an entry: kept as it stands.
        if (Current)
            Current->Lines.push_back(TLine{false, TString(), TString(*Raw)});
        else
            FPreamble.emplace_back(*Raw);
    }
}

void TMemIniFile::LoadFromFile()
{
    TString Text;
    if (FFileSystem->ReadText(FFileName, Text))
        SetText(Text);
    else
        Clear();
}

void TMemIniFile::UpdateFile() { FFileSystem->WriteText(FFileName, GetText()); }

void TMemIniFile::Rename(const TString& FileName, bool Reload)
{
    FFileName = FileName;
    if (Reload)
        LoadFromFile();
}
