// The settings store: values of a key table, read from a settings file in INI
// layout the first time each is asked for, kept in memory, and written back
// by Write (only changed keys; a value back at its default removes its entry).
//
// The settings file lies beside the plug-in library and bears its name with
// the extension ".ini" (D:\Tools\XRLIDEX3.dll: D:\Tools\XRLIDEX3.ini). Its
// header section, named HeaderString (AppName at construction), holds
// "Version". Each key can also serve as the stem of numbered keys (the key
// name followed by a decimal number), read and written in the document only.
#pragma once

#include "ZTObject.h"
#include "ZTPatterns.h"
#include "ZTTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TMemIniFile;

// One row of a key table.
struct TConfigKeyDef {
    const TChar* SectionName;
    const TChar* KeyName;
    const TChar* DefaultValue;
};

// One key as the store keeps it.
struct TConfigKeyRec {
    TString DefaultValue;
    bool HasChanged = false;
    TString KeyName;
    TString SectionName;
};

class TConfig : public TZTObject {
public:
    TConfig();
    ~TConfig() override;

    // Builds the key table from Keys[0..High] and opens (or reloads) the document.
    void Init(const TConfigKeyDef* Keys, std::int32_t High);
    // Sends sonChange to the observers; derived classes call Init first.
    virtual void Reload();

    TString GetString(std::int32_t uKeyId);
    TString GetStringDefault(std::int32_t uKeyId) const;
    // GetString without any double quote.
    TString GetPathString(std::int32_t uKeyId);
    // Signed decimal; 0 when the text is not a valid 32-bit number.
    std::int32_t GetInteger(std::int32_t uKeyId);
    std::int32_t GetIntegerDefault(std::int32_t uKeyId) const;
    // True when the integer reading is not 0.
    bool GetBoolean(std::int32_t uKeyId);
    bool GetBooleanDefault(std::int32_t uKeyId) const;

    // Changes the value in memory ("1"/"0" for Booleans); Write stores it.
    // A text with a line break is refused with EZTIniEntryError naming the
    // key, and nothing changes; SetNumberedValue and SetVersion likewise.
    void SetValue(std::int32_t uKeyId, bool bValue);
    void SetValue(std::int32_t uKeyId, std::int32_t iValue);
    void SetValue(std::int32_t uKeyId, const TString& szValue);
    void SetValue(std::int32_t uKeyId, const TChar* szValue) { SetValue(uKeyId, TString(szValue)); }
    bool HasChanged(std::int32_t uKeyId) const;
    // Removes the key's entry from the document; the value in memory stays.
    void DeleteKey(std::int32_t uKeyId);

    TString GetNumberedValue(std::int32_t uKeyId, std::int32_t uKeyNumber) const;
    void SetNumberedValue(std::int32_t uKeyId, std::int32_t uKeyNumber, const TString& szValue);
    void DeleteNumberedKey(std::int32_t uKeyId, std::int32_t uKeyNumber);

    // Version and its "Version" entry in the document (after Init).
    void SetVersion(const TString& NewVersion);
    // Puts the changed keys into the file. True when nothing needed writing
    // or the file was updated; a failed update is reported in a message box.
    bool Write(bool ForceWrite);
    void ClearModified() { FModified = false; }

    // The store itself is the observers' context.
    bool AddObserver(const TZTObserverNotify& Observer);
    bool DeleteObserver(const TZTObserverNotify& Observer);
    void NotifyObservers(TZTObserverNotification Notification);

    const TString& DefaultFolder() const { return FDefaultFolder; }
    const TString& FileName() const { return FFileName; }
    void SetFileName(const TString& Value);
    const TString& HeaderString() const { return FHeaderString; }
    void SetHeaderString(const TString& Value) { FHeaderString = Value; }
    TZTObserverMainNotify MainObserver() const { return FMainObserver; }
    void SetMainObserver(TZTObserverMainNotify Value);
    bool Modified() const { return FModified; }
    const TString& Version() const { return FVersion; }
    void SetVersionField(const TString& Value) { FVersion = Value; }
    bool WriteOnDestroy() const { return FWriteOnDestroy; }
    void SetWriteOnDestroy(bool Value) { FWriteOnDestroy = Value; }
    std::int32_t StaticKeys() const { return FStaticKeys; }
    // The document, null before the first Init.
    TMemIniFile* IniFile() const { return FINIFile.get(); }

private:
    void AddKey(const TConfigKeyDef& Row);
    void ClearTables();
    const TConfigKeyRec& Key(std::int32_t uKeyId) const;
    TString NumberedName(std::int32_t uKeyId, std::int32_t uKeyNumber) const;

    TString FDefaultFolder;
    TString FFileName;
    TString FHeaderString;
    std::unique_ptr<TMemIniFile> FINIFile;
    std::vector<TConfigKeyRec> FKeyTable;
    TZTObserverMainNotify FMainObserver = nullptr;
    bool FModified = false;
    std::int32_t FStaticKeys = 0;
    std::unique_ptr<TZTObserverSubject> FSubject;
    std::vector<std::optional<TString>> FValueTable;
    TString FVersion;
    bool FWriting = false;
    bool FWriteOnDestroy = false;
};
