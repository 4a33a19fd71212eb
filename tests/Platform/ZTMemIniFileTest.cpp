#include "ZTMemIniFile.h"
#include "ZTErrors.h"
#include "ZTFileSystem.h"
#include "ZTTempFolder.h"
#include "ZTTestFiles.h"
#include "ZTTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Every section with its entries, in order, as "[S]" and "K=V" lines.
std::vector<std::string> Structure(const TMemIniFile& Ini)
{
    std::vector<std::string> Out;
    for (const TString& S : Ini.ReadSections()) {
        Out.push_back("[" + U(S) + "]");
        for (const TString& K : Ini.ReadSection(S))
            Out.push_back(U(K) + "=" + U(Ini.ReadString(S, K, T("<absent>"))));
    }
    return Out;
}

TMemIniFile Parsed(const std::string& Text)
{
    TMemIniFile Ini(T("\\nonexistent\\folder\\none.ini"));
    Ini.SetCaseSensitive(true);
    Ini.SetText(T(Text));
    return Ini;
}

} // namespace

TEST(MemIniFile, WritesSectionsEntriesAndOneEmptyLineEach)
{
    TMemIniFile Ini = Parsed("");
    Ini.WriteString(T("TAVOSW IDE"), T("Version"), T("1.0"));
    Ini.WriteString(T("Main"), T("AutoHide"), T("1"));
    Ini.WriteString(T("Main"), T("ShowMenu"), T("1"));
    Ini.WriteString(T("TAVOSW IDE"), T("Extra"), T("x"));
    Ini.WriteString(T("Main"), T("AutoHide"), T("0"));
    EXPECT_EQ(
        U(Ini.GetText()), "[TAVOSW IDE]\r\nVersion=1.0\r\nExtra=x\r\n\r\n[Main]\r\nAutoHide=0\r\nShowMenu=1\r\n\r\n");
}

TEST(MemIniFile, ReadsDefaultsForAbsentAndEmptyForEmptyValues)
{
    const TMemIniFile Ini = Parsed("[S]\nEmpty=\nKey=Value\n");
    EXPECT_EQ(U(Ini.ReadString(T("S"), T("Empty"), T("d"))), "");
    EXPECT_EQ(U(Ini.ReadString(T("S"), T("Key"), T("d"))), "Value");
    EXPECT_EQ(U(Ini.ReadString(T("S"), T("Missing"), T("d"))), "d");
    EXPECT_EQ(U(Ini.ReadString(T("Other"), T("Key"), T("d"))), "d");
}

TEST(MemIniFile, LoadingToleratesWhatTheWriterNeverProduces)
{
    const TMemIniFile Ini = Parsed(
        "; leading comment\r\n"
        "Orphan=1\r\n"
        "\r\n"
        "  [ Main ]  \r\n"
        "\tAutoHide = 2 \r\n"
        "; a comment = with equals\r\n"
        "# another comment\n"
        "\n"
        "not an entry\r"
        "Path=a=b\r\n"
        "=no key\r\n"
        "[Second]\n"
        "K=V\n"
        "[Main]\n"
        "Late=yes");
    EXPECT_EQ(
        Structure(Ini), (std::vector<std::string>{"[Main]", "AutoHide=2", "Path=a=b", "Late=yes", "[Second]", "K=V"}));
}

TEST(MemIniFile, KeepsUnknownLinesAndRoundTripsItsOwnText)
{
    const std::string Source =
        "; comment\r\n[Main]\r\nA=1\r\n; inner\r\nstray\r\nB=\r\n\r\n[X]\r\nC=three words\r\n\r\n";
    const TMemIniFile Ini = Parsed(Source);
    const TString Written = Ini.GetText();
    EXPECT_EQ(
        U(Written), "; comment\r\n\r\n[Main]\r\nA=1\r\n; inner\r\nstray\r\nB=\r\n\r\n[X]\r\nC=three words\r\n\r\n");
    const TMemIniFile Again = Parsed(U(Written));
    EXPECT_EQ(Structure(Again), Structure(Ini));
    EXPECT_EQ(U(Again.GetText()), U(Written));
}

TEST(MemIniFile, NewEntriesGoToTheEndOfTheirSectionBehindUnknownOnes)
{
    TMemIniFile Ini = Parsed("[A]\nOld=1\n[B]\nX=2\n");
    Ini.WriteString(T("A"), T("New"), T("3"));
    Ini.WriteString(T("C"), T("Y"), T("4"));
    EXPECT_EQ(U(Ini.GetText()), "[A]\r\nOld=1\r\nNew=3\r\n\r\n[B]\r\nX=2\r\n\r\n[C]\r\nY=4\r\n\r\n");
}

TEST(MemIniFile, DeleteKeyRemovesTheEntryAndIgnoresAbsentOnes)
{
    TMemIniFile Ini = Parsed("[A]\nK=1\nL=2\nK=3\n");
    Ini.DeleteKey(T("A"), T("K"));
    Ini.DeleteKey(T("A"), T("Missing"));
    Ini.DeleteKey(T("Missing"), T("K"));
    EXPECT_FALSE(Ini.ValueExists(T("A"), T("K")));
    EXPECT_EQ(U(Ini.GetText()), "[A]\r\nL=2\r\n\r\n");
}

TEST(MemIniFile, NamesCompareCaseSensitivelyOnlyWhenAsked)
{
    TMemIniFile Ini = Parsed("[Main]\nAutoHide=1\n");
    EXPECT_EQ(U(Ini.ReadString(T("main"), T("autohide"), T("d"))), "d");
    Ini.SetCaseSensitive(false);
    EXPECT_EQ(U(Ini.ReadString(T("main"), T("autohide"), T("d"))), "1");
    Ini.WriteString(T("MAIN"), T("AUTOHIDE"), T("0"));
    EXPECT_EQ(U(Ini.GetText()), "[Main]\r\nAutoHide=0\r\n\r\n");
}

TEST(MemIniFile, MissingFileIsAnEmptyDocumentAndUpdateFileWritesIt)
{
    TZTTempFolder Folder;
    const TString Name = Folder.File("Settings.ini");
    TMemIniFile Ini(Name);
    EXPECT_TRUE(Ini.ReadSections().empty());
    Ini.WriteString(T("Main"), T("AutoHide"), T("1"));
    Ini.UpdateFile();
    EXPECT_EQ(ZTReadFileBytes(Name), "[Main]\r\nAutoHide=1\r\n\r\n");

    TMemIniFile Loaded(Name);
    EXPECT_EQ(U(Loaded.ReadString(T("Main"), T("AutoHide"), T("d"))), "1");
}

TEST(MemIniFile, RenameWithAndWithoutReload)
{
    TZTTempFolder Folder;
    const TString First = Folder.File("First.ini");
    const TString Second = Folder.File("Second.ini");
    ZTWriteFileBytes(First, "[S]\r\nK=first\r\n");
    ZTWriteFileBytes(Second, "[S]\r\nK=second\r\n");

    TMemIniFile Ini(First);
    Ini.Rename(Second, false);
    EXPECT_EQ(U(Ini.FileName()), U(Second));
    EXPECT_EQ(U(Ini.ReadString(T("S"), T("K"), T("d"))), "first");
    Ini.Rename(Second, true);
    EXPECT_EQ(U(Ini.ReadString(T("S"), T("K"), T("d"))), "second");
    Ini.Rename(Folder.File("Absent.ini"), true);
    EXPECT_TRUE(Ini.ReadSections().empty());
    Ini.WriteString(T("S"), T("K"), T("new"));
    Ini.UpdateFile();
    EXPECT_EQ(ZTReadFileBytes(Folder.File("Absent.ini")), "[S]\r\nK=new\r\n\r\n");
    EXPECT_EQ(ZTReadFileBytes(Second), "[S]\r\nK=second\r\n");
}

TEST(MemIniFile, UpdateFileIntoAMissingFolderFailsWithAMessage)
{
    TZTTempFolder Folder;
    TMemIniFile Ini(Folder.File("no such folder\\x.ini"));
    Ini.WriteString(T("S"), T("K"), T("V"));
    try {
        Ini.UpdateFile();
        FAIL() << "UpdateFile succeeded";
    } catch (const EZTError& Error) {
        EXPECT_NE(std::string(Error.what()).find("x.ini"), std::string::npos) << Error.what();
    }
}

TEST(MemIniFile, ByteOrderMarksAreHonouredWhenReading)
{
    using namespace std::string_literals;
    TZTTempFolder Folder;
    struct TCase {
        const char* Name;
        std::string Bytes;
    };
    const TCase Cases[] = {
        {"utf8", std::string("\xEF\xBB\xBF[S]\r\nK=V\r\n")},
        {"utf16le", "\xFF\xFE[\0S\0]\0\r\0\n\0K\0=\0V\0"s},
        {"utf16be", "\xFE\xFF\0[\0S\0]\0\r\0\n\0K\0=\0V"s},
    };
    for (const TCase& Case : Cases) {
        const TString Name = Folder.File(Case.Name);
        ZTWriteFileBytes(Name, Case.Bytes);
        TMemIniFile Ini(Name);
        EXPECT_EQ(U(Ini.ReadString(T("S"), T("K"), T("d"))), "V") << Case.Name;
    }
}

TEST(MemIniFile, AFileAboveTheSizeLimitIsNotReadAndTheDocumentStays)
{
    TZTTempFolder Folder;
    const TString First = Folder.File("First.ini");
    const TString Large = Folder.File("Large.ini");
    ZTWriteFileBytes(First, "[S]\r\nK=first\r\n");
    TMemIniFile Ini(First, nullptr, true);
    for (const std::uint64_t Size : {ZTMaxTextFileBytes + 1, std::uint64_t{1} << 32}) {
        SCOPED_TRACE(Size);
        ZTWriteFileOfSize(Large, "[S]\r\nK=large\r\n", Size);
        try {
            Ini.Rename(Large, true);
            FAIL() << "a file of " << Size << " bytes was read";
        } catch (const EZTError& Error) {
            const std::string Message = Error.what();
            EXPECT_NE(Message.find("Large.ini\" is not read: it has " + std::to_string(Size) +
                          " bytes, more than the limit of 16 MiB (16777216 bytes)"),
                std::string::npos)
                << Message;
        }
        EXPECT_EQ(U(Ini.ReadString(T("S"), T("K"), T("d"))), "first");
    }
    // At the limit it is read.
    ZTWriteFileOfSize(Large, "[S]\r\nK=large\r\n", ZTMaxTextFileBytes);
    Ini.Rename(Large, true);
    EXPECT_EQ(U(Ini.ReadString(T("S"), T("K"), T("d"))), "large");
}

TEST(MemIniFile, EntriesTheFileWouldNotReadBackAreRefusedAndChangeNothing)
{
    struct TCase {
        const char* Name;
        std::string Section;
        std::string Key;
        std::string Value;
        const char* Reason;
    } const Cases[] = {
        {"CR LF in the value", "Main", "AutoHide", "0\r\n[IDE Menu]\r\nMenuCaption=x",
            "the value contains a line break"},
        {"LF in the value", "Main", "AutoHide", "0\nShowMenu=1", "the value contains a line break"},
        {"CR in the value", "Main", "AutoHide", "0\rShowMenu=1", "the value contains a line break"},
        {"a line break in the key", "Main", "Auto\nHide", "1", "the name contains a line break"},
        {"a line break in the section", "Main]\r\n[Other", "AutoHide", "1", "the name contains a line break"},
        {"an empty key", "Main", "", "1", "the key is empty"},
        {"an equals sign in the key", "Main", "ShowMenu=1\x01", "0", "the key contains \"=\""},
        {"a key like a section", "Main", "[Other", "]", "the key begins with \"[\", \";\" or \"#\""},
        {"a key like a comment", "Main", ";AutoHide", "1", "the key begins with \"[\", \";\" or \"#\""},
        {"a key like a hash comment", "Main", "#AutoHide", "1", "the key begins with \"[\", \";\" or \"#\""},
        {"a key with a leading blank", "Main", " AutoHide", "1", "the name begins or ends with a blank"},
        {"a key with a trailing tab", "Main", "AutoHide\t", "1", "the name begins or ends with a blank"},
        {"a section with a trailing blank", "Main ", "AutoHide", "1", "the name begins or ends with a blank"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TMemIniFile Ini =
            Parsed("[Main]\r\nAutoHide=1\r\nShowMenu=0\r\n\r\n[IDE Menu]\r\nMenuCaption=TAV&O Software\r\n");
        const TString Before = Ini.GetText();
        try {
            Ini.WriteString(T(Case.Section), T(Case.Key), T(Case.Value));
            ADD_FAILURE() << "the entry was written";
        } catch (const EZTIniEntryError& Error) {
            const std::string Message = Error.what();
            EXPECT_NE(Message.find(std::string(": ") + Case.Reason), std::string::npos) << Message;
            EXPECT_EQ(Message.find_first_of("\r\n"), std::string::npos) << Message;
            if (Case.Key.find_first_of("\r\n") == std::string::npos) {
                EXPECT_NE(Message.find("entry \"" + Case.Key + "\""), std::string::npos) << Message;
            }
        }
        EXPECT_EQ(U(Ini.GetText()), U(Before));
    }
}

TEST(MemIniFile, WrittenEntriesReadBackAfterSavingAndLoading)
{
    // Accepted entries, blanks at the ends of values included (they are
    // trimmed on loading, as documented), and look-alikes inside the value.
    struct TCase {
        const char* Key;
        const char* Value;
        const char* ReadBack;
    } const Cases[] = {
        {"Plain", "value", "value"},
        {"Padded", "  value\t", "value"},
        {"Brackets", "[Main]", "[Main]"},
        {"Equals", "a=b=c", "a=b=c"},
        {"Empty", "", ""},
        {"Inner]Bracket", "x", "x"},
        {"Inner Blank", "x;y#z", "x;y#z"},
    };
    TZTTempFolder Folder;
    const TString Name = Folder.File("entries.ini");
    {
        TMemIniFile Ini(Name, nullptr, true);
        for (const auto& Case : Cases)
            Ini.WriteString(T("S"), T(Case.Key), T(Case.Value));
        Ini.UpdateFile();
    }
    const TMemIniFile Loaded(Name, nullptr, true);
    std::vector<std::string> Expected{"[S]"};
    for (const auto& Case : Cases)
        Expected.push_back(std::string(Case.Key) + "=" + Case.ReadBack);
    EXPECT_EQ(Structure(Loaded), Expected);
}

TEST(MemIniFile, SectionsAreFoundByTheirNameUnderEachCaseRule)
{
    // Repeated sections, names that differ only in letter case, and letters
    // outside A to Z, which never compare apart from case.
    const std::string Source =
        "[Main]\nA=1\n[other]\nB=2\n[MAIN]\nC=3\n[OTHER]\nD=4\n[Main]\nE=5\n"
        "[\xC3\x84rger]\nF=6\n[\xC3\xA4rger]\nG=7\n";
    struct TCase {
        const char* Name;
        bool CaseSensitive;
        std::vector<std::string> Structure;
        std::string Text;
        size_t SectionsAfterWrite;
    } const Cases[] = {
        {"apart from case", false,
            {"[Main]", "A=1", "C=3", "E=5", "[other]", "B=2", "D=4", "[\xC3\x84rger]", "F=6", "[\xC3\xA4rger]", "G=7"},
            "[Main]\r\nA=1\r\nC=3\r\nE=5\r\n\r\n[other]\r\nB=2\r\nD=4\r\n\r\n[\xC3\x84rger]\r\nF=6\r\n\r\n"
            "[\xC3\xA4rger]\r\nG=7\r\n\r\n",
            4},
        {"case-sensitive", true,
            {"[Main]", "A=1", "E=5", "[other]", "B=2", "[MAIN]", "C=3", "[OTHER]", "D=4", "[\xC3\x84rger]", "F=6",
                "[\xC3\xA4rger]", "G=7"},
            "[Main]\r\nA=1\r\nE=5\r\n\r\n[other]\r\nB=2\r\n\r\n[MAIN]\r\nC=3\r\n\r\n[OTHER]\r\nD=4\r\n\r\n"
            "[\xC3\x84rger]\r\nF=6\r\n\r\n[\xC3\xA4rger]\r\nG=7\r\n\r\n",
            7},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TMemIniFile Ini(T("\\nonexistent\\folder\\none.ini"), nullptr, Case.CaseSensitive);
        Ini.SetText(T(Source));
        EXPECT_EQ(Structure(Ini), Case.Structure);
        EXPECT_EQ(U(Ini.GetText()), Case.Text);
        EXPECT_EQ(Ini.SectionExists(T("mAIN")), !Case.CaseSensitive);
        EXPECT_EQ(U(Ini.ReadString(T("OTHER"), T("B"), T("d"))), Case.CaseSensitive ? "d" : "2");
        EXPECT_EQ(U(Ini.ReadString(T("\xC3\xA4rger"), T("F"), T("d"))), "d");

        // Writing under another letter case: the section found, or a new one.
        Ini.WriteString(T("main"), T("H"), T("8"));
        EXPECT_EQ(Ini.ReadSections().size(), Case.SectionsAfterWrite);
        EXPECT_EQ(U(Ini.ReadString(T("MAIN"), T("H"), T("d"))), Case.CaseSensitive ? "d" : "8");
        EXPECT_EQ(U(Ini.ReadSections().back()), Case.CaseSensitive ? "main" : "\xC3\xA4rger");

        // A new text replaces every section, an empty one leaves none.
        Ini.SetText(T("[Fresh]\nK=V\n"));
        EXPECT_FALSE(Ini.SectionExists(T("Main")));
        EXPECT_EQ(U(Ini.ReadString(T("Fresh"), T("K"), T("d"))), "V");
        Ini.Clear();
        EXPECT_FALSE(Ini.SectionExists(T("Fresh")));
        Ini.WriteString(T("Fresh"), T("K"), T("W"));
        EXPECT_EQ(U(Ini.GetText()), "[Fresh]\r\nK=W\r\n\r\n");
    }
}

TEST(MemIniFile, ChangingTheCaseRuleFindsTheFirstSectionOfAName)
{
    TMemIniFile Ini = Parsed("[main]\nA=1\n[Main]\nB=2\n[MAIN]\nC=3\n");
    Ini.SetCaseSensitive(false);
    // The sections stay as loaded; a name finds the first of them.
    EXPECT_EQ(Ini.ReadSections().size(), 3u);
    EXPECT_EQ(U(Ini.ReadString(T("MAIN"), T("A"), T("d"))), "1");
    EXPECT_EQ(U(Ini.ReadString(T("MAIN"), T("C"), T("d"))), "d");
    Ini.WriteString(T("Main"), T("D"), T("4"));
    EXPECT_EQ(U(Ini.GetText()), "[main]\r\nA=1\r\nD=4\r\n\r\n[Main]\r\nB=2\r\n\r\n[MAIN]\r\nC=3\r\n\r\n");

    Ini.SetCaseSensitive(true);
    EXPECT_EQ(U(Ini.ReadString(T("MAIN"), T("C"), T("d"))), "3");
    EXPECT_EQ(U(Ini.ReadString(T("Main"), T("B"), T("d"))), "2");
    EXPECT_FALSE(Ini.SectionExists(T("mAin")));
}

TEST(MemIniFile, ManySectionsEachReadBackTheirOwnEntries)
{
    // Enough sections for the document's tables to grow many times over,
    // each also repeated later with a second entry.
    constexpr int Count = 5000;
    std::string Source;
    for (int I = 0; I < Count; ++I)
        Source += "[Section" + std::to_string(I) + "]\nFirst=" + std::to_string(I) + "\n";
    for (int I = Count - 1; I >= 0; --I)
        Source += "[SECTION" + std::to_string(I) + "]\nSecond=" + std::to_string(I * 2) + "\n";
    for (const bool CaseSensitive : {false, true}) {
        SCOPED_TRACE(CaseSensitive ? "case-sensitive" : "apart from case");
        TMemIniFile Ini(T("\\nonexistent\\folder\\none.ini"), nullptr, CaseSensitive);
        Ini.SetText(T(Source));
        ASSERT_EQ(Ini.ReadSections().size(), CaseSensitive ? 2u * Count : 1u * Count);
        int Wrong = 0;
        for (int I = 0; I < Count; ++I) {
            const TString Upper = T("SECTION" + std::to_string(I));
            const std::string Second = std::to_string(I * 2);
            Wrong += U(Ini.ReadString(T("Section" + std::to_string(I)), T("First"), T("d"))) != std::to_string(I);
            Wrong += U(Ini.ReadString(Upper, T("Second"), T("d"))) != Second;
            Wrong += U(Ini.ReadString(Upper, T("First"), T("d"))) != (CaseSensitive ? "d" : std::to_string(I));
        }
        EXPECT_EQ(Wrong, 0);
    }
}

TEST(MemIniFile, LoadedDocumentEditedManyTimesOverReadsBackExactly)
{
    // Values rewritten thousands of times, short and long, entries deleted
    // and added, new sections: checked against a plain model of the document
    // along the way, so that texts kept for replaced values never show.
    struct TModelLine {
        bool IsEntry;
        std::string Key;
        std::string Value; // or the verbatim line
    };
    struct TModelSection {
        std::string Name;
        std::vector<TModelLine> Lines;
    };
    std::vector<TModelSection> Model{
        {"A", {{true, "K1", "loaded one"}, {false, "", "; note"}, {true, "K2", "two"}}},
        {"B", {{true, "X", ""}}},
    };
    auto Find = [&](const std::string& Name) -> TModelSection* {
        for (TModelSection& S : Model)
            if (S.Name == Name)
                return &S;
        return nullptr;
    };
    auto Text = [&] {
        std::string Out = "; top\r\n\r\n";
        for (const TModelSection& S : Model) {
            Out += "[" + S.Name + "]\r\n";
            for (const TModelLine& L : S.Lines)
                Out += (L.IsEntry ? L.Key + "=" : std::string()) + L.Value + "\r\n";
            Out += "\r\n";
        }
        return Out;
    };

    TMemIniFile Ini = Parsed("; top\r\n[A]\r\nK1=loaded one\r\n; note\r\nK2 = two \r\n\r\n[B]\r\nX=\r\n");
    ASSERT_EQ(U(Ini.GetText()), Text());
    const char* const Sections[] = {"A", "B", "C"};
    uint32_t Seed = 12345;
    auto Next = [&](uint32_t Below) {
        Seed = Seed * 1103515245u + 12345u;
        return (Seed >> 8) % Below;
    };
    for (int Step = 1; Step <= 20000; ++Step) {
        const std::string Section = Sections[Next(3)];
        const std::string Key = "K" + std::to_string(Next(8));
        if (Next(10) == 0) {
            Ini.DeleteKey(T(Section), T(Key));
            if (TModelSection* S = Find(Section))
                std::erase_if(S->Lines, [&](const TModelLine& L) { return L.IsEntry && L.Key == Key; });
        } else {
            const size_t Length = Step % 97 == 0 ? 5000 + Next(3000) : Next(40);
            std::string Value(Length, static_cast<char>('a' + Step % 26));
            if (!Value.empty())
                Value += std::to_string(Step);
            Ini.WriteString(T(Section), T(Key), T(Value));
            TModelSection* S = Find(Section);
            if (!S)
                S = &Model.emplace_back(TModelSection{Section, {}});
            auto Entry = std::find_if(
                S->Lines.begin(), S->Lines.end(), [&](const TModelLine& L) { return L.IsEntry && L.Key == Key; });
            if (Entry == S->Lines.end())
                S->Lines.push_back({true, Key, Value});
            else
                Entry->Value = Value;
        }
        if (Step % 500 == 0) {
            ASSERT_EQ(U(Ini.GetText()), Text()) << "after step " << Step;
        }
    }
    for (const TModelSection& S : Model)
        for (const TModelLine& L : S.Lines)
            if (L.IsEntry) {
                EXPECT_EQ(U(Ini.ReadString(T(S.Name), T(L.Key), T("<absent>"))), L.Value) << S.Name << " " << L.Key;
            }
    const TMemIniFile Again = Parsed(U(Ini.GetText()));
    EXPECT_EQ(Structure(Again), Structure(Ini));
    EXPECT_EQ(U(Again.GetText()), Text());
}
