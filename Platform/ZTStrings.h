// The library's table of user-visible texts and its translation file.
//
// Every text has a built-in default and a numeric string id: the library's
// texts 10000 to 10071 (10000 plus the index), an application's own texts
// 20000 plus their index. Loading can replace each default by the text stored
// under its id in a translation file; every text then has "%A" replaced by
// AppName, the two characters backslash-n turned into a line break, and,
// while highlighting is on, highlight marks added.
//
// Translation file (INI layout, case-sensitive names): the header section
// (HeaderString, "<AppName> Translation File") with "Version", and the
// language section (LanguageName) with one entry per text, keyed by the id in
// decimal. A value that starts with a double quote is quoted: its first and
// last characters are dropped when read. Texts that begin or end with a
// blank or a tab, or begin with a double quote, are written quoted.
#pragma once

#include "ZTObject.h"
#include "ZTPatterns.h"
#include "ZTTypes.h"

#include <array>
#include <cstdint>
#include <memory>

class IZTFileSystem;
class TMemIniFile;

constexpr int ZTLibraryStringCount = 72;
constexpr int ZTLibraryStringBase = 10000;
constexpr int ZTAppStringBase = 20000;
constexpr int ZTAppUIStringBase = 30000;

// Process-wide state of the string module.
TString& AppName(); // the application's display name; empty at first
TString& LanguageName(); // the language section; "English" at first
// The library's built-in texts and their working copies (filled by LoadStrings).
const TChar* ZTLibraryDefault(int Index);
std::array<TString, ZTLibraryStringCount>& LibraryStrings();
// Clears AppName, LanguageName and the working copies (library unload).
void ZTStringsShutdown();

class TStringTranslation;
// The application's instance (created and freed by the application).
extern TStringTranslation* StringTable;

// A run of string ids in three groups, each ended by a 0 (see UpdateStrings).
using TStringUpdateTable = const std::uint16_t*;

class TStringTranslation : public TZTObject {
public:
    // The translation file is "English.lng" in the plug-in module's folder; no
    // file is opened yet. Files go through FileSystem (ZTFileSystem() when null).
    explicit TStringTranslation(IZTFileSystem* FileSystem = nullptr);
    ~TStringTranslation() override;

    const TString& FileName() const { return FFileName; }
    const TString& HeaderString() const { return FHeaderString; }
    void SetHeaderString(const TString& Value) { FHeaderString = Value; }
    bool HighlightStrings() const { return FHighlightStrings; }
    // A change reloads the table.
    void SetHighlightStrings(bool Value);
    TZTObserverMainNotify MainObserver() const { return FMainObserver; }
    // A new main observer hears sonAdd at once (null context).
    void SetMainObserver(TZTObserverMainNotify Value);
    const TString& VersionNo() const { return FVersionNo; }
    void SetVersionNoField(const TString& Value) { FVersionNo = Value; }
    bool Modified() const { return FModified; }
    bool ReadFromFile() const { return FReadFromFile; }
    bool IsFileOpen() const { return FStringFile != nullptr; }

    // Observers hear sonAdd when added, sonDestroy when removed, sonChange
    // after every Reload; the context is null. The result is the observer's
    // answer, or false when it was already (or not) registered.
    bool AddObserver(const TZTObserverNotify& Observer);
    bool DeleteObserver(const TZTObserverNotify& Observer);

    // Opens FileName (a missing file gives an empty one) and reads its version
    // and whether it holds a translation (the id 10001 present).
    void OpenFile(const TString& FileName);
    // Writes the file back when a text was written to it, and closes it.
    void CloseFile();
    // One text of the open file, unquoted; Default when absent.
    TString GetRawStringConstant(int IdValue, const TString& Default) const;
    // Writes one text into the open file, quoted when it begins or ends with a
    // blank or a tab or begins with a double quote, so that it reads back the same.
    // A text with a line break is refused with EZTIniEntryError naming the
    // id, and nothing changes (line breaks are written as backslash-n).
    void SetRawStringConstant(const TString& Constant, int IdValue);
    // Selects "<folder of NewFileName><base name>.lng" and the language of
    // that base name. False for an empty name, and for a language other than
    // English whose file does not exist. Does not reload.
    bool SetFileName(const TString& NewFileName);
    // Builds a newer translation file from the open one: the texts of the
    // old ids listed in the three groups of UpdateTable go to the new ids
    // 10001..., 20001..., 30001... in order. The previous file is kept with
    // the extension ".~" plus its own extension; the object is left open on
    // the new file. Needs an open file without unsaved changes.
    void UpdateStrings(int NewVersionNo, TStringUpdateTable UpdateTable);

    // Reads the translation file and loads every text; observers hear sonChange.
    virtual void Reload();
    // Translation and processing of one text (S in and out).
    virtual void TranslateString(TString& S, int IdValue);
    virtual void LoadStrings();
    virtual void BeforeLoadStrings();
    virtual TString GetStringConstantApp(int IdValue);
    virtual TString GetStringConstantAppUI(int IdValue);
    // The library's working text of index 0 to 71.
    virtual TString GetStringConstantXRL(int IdValue);

protected:
    // VersionNo := Value and the header's "Version" := Value in the open file.
    void WriteVersionNo(const TString& Value);
    IZTFileSystem& FileSystem() const { return *FFileSystem; }

private:
    IZTFileSystem* FFileSystem;
    TString FFileName;
    TString FHeaderString;
    bool FHighlightStrings = false;
    TZTObserverMainNotify FMainObserver = nullptr;
    bool FModified = false;
    bool FReadFromFile = false;
    std::unique_ptr<TMemIniFile> FStringFile;
    std::unique_ptr<TZTObserverSubject> FSubject;
    TString FVersionNo;
};

// S with every occurrence of From replaced by To (one pass, left to right).
TString ZTReplaceAll(TStringView S, TStringView From, TStringView To);
// Text as a signed 32-bit decimal number: optional sign, digits only; false
// (Value 0) when it is not one or is out of range.
bool ZTTryStrToInt(TStringView Text, std::int32_t& Value);
TString ZTIntToStr(std::int64_t Value);
