// An INI document held in memory: our own stand-in for the platform's
// TMemIniFile.
//
// Layout: a line "[" Name "]" opens the section Name; a line Key "=" Value
// inside a section is an entry (the key is the text before the first "=",
// the value all that follows it). Writing puts each section as its "[Name]"
// line, then its lines in order, then one empty line.
//
// Loading is tolerant of what the writer never produces: empty lines are
// dropped; blanks around section names, keys and values are trimmed; lines
// that are neither a section nor an entry (comments, stray text, anything
// before the first section) are kept verbatim where they stand and written
// back unchanged. A repeated section continues the first one. A document
// written by UpdateFile loads back to the same sections and entries, apart
// from blanks at the start or end of a value, which loading trims.
#pragma once

#include "ZTErrors.h"
#include "ZTTypes.h"

#include <unordered_map>
#include <vector>

class IZTFileSystem;

// An entry that the document refuses to write, because the file would not
// read it back as that entry: the message names the key and its section.
class EZTIniEntryError : public EZTError {
public:
    explicit EZTIniEntryError(const std::string& Message) : EZTError(Message) {}
};

class TMemIniFile {
public:
    // Reads FileName into memory; a missing file gives an empty document.
    // Files go through FileSystem (ZTFileSystem() when null). CaseSensitive
    // is the rule for names from the start, so that loading already groups
    // repeated sections by it.
    explicit TMemIniFile(const TString& FileName, IZTFileSystem* FileSystem = nullptr, bool CaseSensitive = false);

    const TString& FileName() const { return FFileName; }

    // Names compare exactly when set, else apart from the case of A to Z
    // (the default). A change applies to lookups from then on; sections
    // already grouped when loading stay as they are.
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool Value);

    // The entry's value, or Default when the section or entry is absent.
    TString ReadString(const TString& Section, const TString& Key, const TString& Default) const;
    // The entry holds Value afterwards; a new entry goes to the end of its
    // section, a new section to the end of the document. An entry that
    // CheckEntry refuses raises its error and changes nothing.
    void WriteString(const TString& Section, const TString& Key, const TString& Value);
    // Raises EZTIniEntryError unless the file reads the entry back as
    // written: no line break in the section, key or value; a key that is not
    // empty, holds no "=" and does not begin with "[", ";" or "#"; section and
    // key without blanks at either end. (Blanks at either end of a value are
    // allowed; loading trims them.)
    static void CheckEntry(const TString& Section, const TString& Key, const TString& Value);
    // The entry is gone afterwards (every entry of that key in the section);
    // nothing happens when it is absent. The section line stays.
    void DeleteKey(const TString& Section, const TString& Key);
    bool SectionExists(const TString& Section) const;
    bool ValueExists(const TString& Section, const TString& Key) const;
    // Section names in document order; keys of one section in order.
    std::vector<TString> ReadSections() const;
    std::vector<TString> ReadSection(const TString& Section) const;
    void Clear();

    // Writes the whole document to its file name, replacing the file.
    // A failure raises EZTError with a message.
    void UpdateFile();
    // The document's file name becomes FileName; with Reload the content is
    // replaced by that file's (empty when the file is absent).
    void Rename(const TString& FileName, bool Reload);

    // The document as text (lines ended by CR LF), and parsing from text.
    TString GetText() const;
    void SetText(const TString& Text);

private:
    // A line refers to its characters by position: a position below the
    // loaded text's size lies in FLoaded, any other at that distance past
    // its end in FWritten (see Chars). Parsing thus copies no key, value or
    // kept line.
    struct TLine {
        size_t KeyPos;
        size_t KeyLength; // 0 for a verbatim line: an entry's key is never empty
        size_t ValuePos; // the entry's value, or the verbatim line
        size_t ValueLength;
        bool IsEntry() const { return KeyLength != 0; }
    };
    struct TSection {
        TString Name;
        std::vector<TLine> Lines;
    };

    TStringView Chars(size_t Pos, size_t Length) const;
    TStringView KeyOf(const TLine& Line) const { return Chars(Line.KeyPos, Line.KeyLength); }
    TStringView ValueOf(const TLine& Line) const { return Chars(Line.ValuePos, Line.ValueLength); }
    // Text appended to FWritten; its position.
    size_t Append(TStringView Text);
    // Characters that no line refers to any more; those in FWritten are
    // counted, and dropped by CompactWrittenIfWasteful once they outweigh
    // the rest.
    void Release(size_t Pos, size_t Length);
    void CompactWrittenIfWasteful();

    bool SameName(TStringView A, TStringView B) const;
    // The name as the section index holds it: as it is when names compare
    // exactly, else with a to z made capitals (SameName's rule).
    TString IndexKey(const TString& Name) const;
    const TSection* FindSection(const TString& Name) const;
    TSection* FindSection(const TString& Name);
    // The first section of that name, or a new one at the end of the
    // document, entered in the index.
    TSection& SectionNamed(TString Name);
    void RebuildSectionIndex();
    // Reads the lines of FLoaded into the (cleared) document.
    void Parse();
    void LoadFromFile();

    TString FFileName;
    IZTFileSystem* FFileSystem;
    bool FCaseSensitive = false;
    TString FLoaded; // the text the document was loaded from
    TString FWritten; // keys and values written since
    size_t FWrittenGarbage = 0; // characters of FWritten that no line refers to
    std::vector<TLine> FPreamble; // verbatim lines before the first section
    std::vector<TSection> FSections;
    // Each section name (its IndexKey) to the first section of that name in
    // FSections, so that a lookup does not walk the sections.
    std::unordered_map<TString, size_t> FSectionIndex;
};
