#include "ZTConfig.h"

#include "ZTErrors.h"
#include "ZTLists.h"
#include "ZTMemIniFile.h"
#include "ZTStrings.h"
#include "ZTTextConv.h"
#include "ZTUtils.h"
#include "ZTWinUtils.h"

namespace {

constexpr const char* SourcePath = "Windows\\ZTConfig";

// The fixed lines of this unit's assertion failures (see ZTErrors.h).
namespace ReportedLine {
constexpr int InitWithoutFileName = 626;
constexpr int GetStringKeyOutOfRange = 527;
constexpr int SetValueKeyOutOfRange = 813;
constexpr int HasChangedKeyOutOfRange = 569;
constexpr int DeleteKeyOutOfRange = 342;
constexpr int GetNumberedValueKeyOutOfRange = 496;
constexpr int SetNumberedValueKeyOutOfRange = 745;
constexpr int DeleteNumberedKeyOutOfRange = 364;
constexpr int WriteWithoutFile = 868;
} // namespace ReportedLine
const TString VersionKey = ZT_T("Version");

TString BoolText(bool Value) { return Value ? ZT_T("1") : ZT_T("0"); }

std::int32_t IntegerOf(const TString& Text)
{
    std::int32_t Value = 0;
    ZTTryStrToInt(Text, Value);
    return Value;
}

// FileName with its extension (from the last "." of the name part) replaced.
TString WithExtension(const TString& FileName, const TString& Extension)
{
    const TString Name = ExtractFileName(FileName);
    const size_t Dot = Name.rfind(ZT_T('.'));
    if (Dot == TString::npos)
        return FileName + Extension;
    return FileName.substr(0, FileName.size() - Name.size() + Dot) + Extension;
}

} // namespace

TConfig::TConfig() : FHeaderString(AppName()), FSubject(std::make_unique<TZTObserverSubject>()), FVersion(ZT_T("1.0"))
{
    const TString Module = ModuleFileName();
    FDefaultFolder = ExcludeTrailingDelimiters(ExtractFilePath(Module));
    FFileName = WithExtension(PathAndFileName(Module, FDefaultFolder), ZT_T(".ini"));
}

TConfig::~TConfig()
{
    FMainObserver = nullptr;
    // Only an initialised store has something to write; a destructor cannot
    // pass an error on (a failed update has shown its message box already).
    if (FWriteOnDestroy && FINIFile) {
        try {
            Write(false);
        } catch (const std::exception&) {
        }
    }
    FSubject.reset();
    ClearTables();
}

void TConfig::AddKey(const TConfigKeyDef& Row)
{
    TConfigKeyRec Rec;
    Rec.SectionName = Row.SectionName;
    Rec.KeyName = Row.KeyName;
    Rec.DefaultValue = Row.DefaultValue;
    FKeyTable.push_back(std::move(Rec));
}

void TConfig::ClearTables()
{
    FKeyTable.clear();
    FValueTable.clear();
}

const TConfigKeyRec& TConfig::Key(std::int32_t uKeyId) const
{
    // The key table's own index check (a negative id passes the assertions).
    if (uKeyId < 0 || static_cast<size_t>(uKeyId) >= FKeyTable.size())
        TList::ClassError(SListIndexError, uKeyId);
    return FKeyTable[static_cast<size_t>(uKeyId)];
}

void TConfig::Init(const TConfigKeyDef* Keys, std::int32_t High)
{
    ClearTables();
    FModified = false;
    FWriting = false;
    FKeyTable.reserve(static_cast<size_t>(High + 1 > 0 ? High + 1 : 0));
    for (std::int32_t Index = 0; Index <= High; ++Index)
        AddKey(Keys[Index]);
    FStaticKeys = static_cast<std::int32_t>(FKeyTable.size());
    FValueTable.assign(FKeyTable.size(), std::nullopt);
    if (FINIFile) {
        FINIFile->Rename(FFileName, true);
    } else {
        ZTAssert(!FFileName.empty(), SourcePath, ReportedLine::InitWithoutFileName);
        // Case-sensitive from the start: loading groups repeated sections by
        // the names' rule, and "[main]" does not continue "[Main]".
        FINIFile = std::make_unique<TMemIniFile>(FFileName, nullptr, true);
        const TString V = FVersion;
        FVersion = FINIFile->ReadString(FHeaderString, VersionKey, TString());
        if (FVersion.empty())
            SetVersion(V);
    }
}

void TConfig::Reload() { NotifyObservers(sonChange); }

TString TConfig::GetString(std::int32_t uKeyId)
{
    ZTAssert(uKeyId < static_cast<std::int32_t>(FKeyTable.size()), SourcePath, ReportedLine::GetStringKeyOutOfRange);
    const TConfigKeyRec& Rec = Key(uKeyId);
    std::optional<TString>& Cell = FValueTable[static_cast<size_t>(uKeyId)];
    if (!Cell)
        Cell = FINIFile->ReadString(Rec.SectionName, Rec.KeyName, Rec.DefaultValue);
    return *Cell;
}

TString TConfig::GetStringDefault(std::int32_t uKeyId) const { return Key(uKeyId).DefaultValue; }

TString TConfig::GetPathString(std::int32_t uKeyId)
{
    TString S = GetString(uKeyId);
    std::erase(S, ZT_T('"'));
    return S;
}

std::int32_t TConfig::GetInteger(std::int32_t uKeyId) { return IntegerOf(GetString(uKeyId)); }
std::int32_t TConfig::GetIntegerDefault(std::int32_t uKeyId) const { return IntegerOf(GetStringDefault(uKeyId)); }
bool TConfig::GetBoolean(std::int32_t uKeyId) { return GetInteger(uKeyId) != 0; }
bool TConfig::GetBooleanDefault(std::int32_t uKeyId) const { return GetIntegerDefault(uKeyId) != 0; }

void TConfig::SetValue(std::int32_t uKeyId, bool bValue) { SetValue(uKeyId, BoolText(bValue)); }
void TConfig::SetValue(std::int32_t uKeyId, std::int32_t iValue) { SetValue(uKeyId, ZTIntToStr(iValue)); }

void TConfig::SetValue(std::int32_t uKeyId, const TString& szValue)
{
    ZTAssert(uKeyId < static_cast<std::int32_t>(FKeyTable.size()), SourcePath, ReportedLine::SetValueKeyOutOfRange);
    // A value that the file would not read back (a line break) is refused
    // now, before anything changes, rather than by the next Write.
    const TConfigKeyRec& Rec = Key(uKeyId);
    TMemIniFile::CheckEntry(Rec.SectionName, Rec.KeyName, szValue);
    const TString Cur = GetString(uKeyId);
    if (szValue != Cur) {
        FValueTable[static_cast<size_t>(uKeyId)] = szValue;
        FKeyTable[static_cast<size_t>(uKeyId)].HasChanged = true;
        FModified = true;
    }
}

bool TConfig::HasChanged(std::int32_t uKeyId) const
{
    ZTAssert(uKeyId < static_cast<std::int32_t>(FKeyTable.size()), SourcePath, ReportedLine::HasChangedKeyOutOfRange);
    const TConfigKeyRec& Rec = Key(uKeyId);
    return FValueTable[static_cast<size_t>(uKeyId)].has_value() && Rec.HasChanged;
}

void TConfig::DeleteKey(std::int32_t uKeyId)
{
    ZTAssert(uKeyId < static_cast<std::int32_t>(FKeyTable.size()), SourcePath, ReportedLine::DeleteKeyOutOfRange);
    const TConfigKeyRec& Rec = Key(uKeyId);
    FINIFile->DeleteKey(Rec.SectionName, Rec.KeyName);
    FModified = true;
}

TString TConfig::NumberedName(std::int32_t uKeyId, std::int32_t uKeyNumber) const
{
    return Key(uKeyId).KeyName + ZTIntToStr(uKeyNumber);
}

TString TConfig::GetNumberedValue(std::int32_t uKeyId, std::int32_t uKeyNumber) const
{
    ZTAssert(
        uKeyId < static_cast<std::int32_t>(FKeyTable.size()), SourcePath, ReportedLine::GetNumberedValueKeyOutOfRange);
    const TConfigKeyRec& Rec = Key(uKeyId);
    return FINIFile->ReadString(Rec.SectionName, NumberedName(uKeyId, uKeyNumber), Rec.DefaultValue);
}

void TConfig::SetNumberedValue(std::int32_t uKeyId, std::int32_t uKeyNumber, const TString& szValue)
{
    ZTAssert(
        uKeyId < static_cast<std::int32_t>(FKeyTable.size()), SourcePath, ReportedLine::SetNumberedValueKeyOutOfRange);
    const TConfigKeyRec& Rec = Key(uKeyId);
    const TString Name = NumberedName(uKeyId, uKeyNumber);
    if (szValue != FINIFile->ReadString(Rec.SectionName, Name, Rec.DefaultValue)) {
        FINIFile->WriteString(Rec.SectionName, Name, szValue);
        FModified = true;
    }
}

void TConfig::DeleteNumberedKey(std::int32_t uKeyId, std::int32_t uKeyNumber)
{
    ZTAssert(
        uKeyId < static_cast<std::int32_t>(FKeyTable.size()), SourcePath, ReportedLine::DeleteNumberedKeyOutOfRange);
    const TConfigKeyRec& Rec = Key(uKeyId);
    const TString Name = NumberedName(uKeyId, uKeyNumber);
    const TString Absent = Rec.DefaultValue + ZT_T("*");
    if (FINIFile->ReadString(Rec.SectionName, Name, Absent) != Absent) {
        FINIFile->DeleteKey(Rec.SectionName, Name);
        FModified = true;
    }
}

void TConfig::SetVersion(const TString& NewVersion)
{
    if (NewVersion != FVersion) {
        ZTAssert(FINIFile != nullptr, "SetVersion needs an initialised store", SourcePath, __LINE__);
        FINIFile->WriteString(FHeaderString, VersionKey, NewVersion);
        FVersion = NewVersion;
    }
}

void TConfig::SetFileName(const TString& Value)
{
    if (Value != FFileName) {
        FFileName = Value;
        if (FINIFile)
            FINIFile->Rename(Value, false);
    }
}

void TConfig::SetMainObserver(TZTObserverMainNotify Value)
{
    if (Value != FMainObserver) {
        FMainObserver = Value;
        if (FMainObserver)
            FMainObserver(sonAdd, this);
    }
}

bool TConfig::AddObserver(const TZTObserverNotify& Observer) { return FSubject->AddObserver(Observer, this); }
bool TConfig::DeleteObserver(const TZTObserverNotify& Observer) { return FSubject->DeleteObserver(Observer, this); }

void TConfig::NotifyObservers(TZTObserverNotification Notification)
{
    if (FMainObserver)
        FMainObserver(Notification, this);
    FSubject->Notify(Notification);
}

bool TConfig::Write(bool ForceWrite)
{
    ZTAssert(FINIFile != nullptr, SourcePath, ReportedLine::WriteWithoutFile);
    if (FWriting)
        return true;
    struct TWritingGuard {
        bool& Flag;
        ~TWritingGuard() { Flag = false; }
    } Guard{FWriting};
    FWriting = true;

    NotifyObservers(sonSave);
    bool Changed = false;
    for (size_t Index = 0; Index < FKeyTable.size(); ++Index) {
        TConfigKeyRec& Rec = FKeyTable[Index];
        if (!Rec.HasChanged)
            continue;
        // A retry mark on a key whose value was never read only asks for the
        // update; there is no value in memory to compare.
        if (const std::optional<TString>& Cell = FValueTable[Index]) {
            const TString F = FINIFile->ReadString(Rec.SectionName, Rec.KeyName, Rec.DefaultValue);
            if (*Cell != F) {
                if (*Cell == Rec.DefaultValue)
                    FINIFile->DeleteKey(Rec.SectionName, Rec.KeyName);
                else
                    FINIFile->WriteString(Rec.SectionName, Rec.KeyName, *Cell);
            }
        }
        Rec.HasChanged = false;
        Changed = true;
    }

    bool Result = true;
    if (Changed || ForceWrite) {
        try {
            FINIFile->UpdateFile();
        } catch (const std::exception& Error) {
            TaskModalMessageBox(AppName(), ZTFromWide(ZTUtf8ToWide(Error.what())), MB_ICONERROR);
            if (Changed && !FKeyTable.empty())
                FKeyTable[0].HasChanged = true;
            Result = false;
        }
        if (Changed)
            NotifyObservers(sonChange);
    }
    if (Result)
        FModified = false;
    return Result;
}
