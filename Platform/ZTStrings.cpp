#include "ZTStrings.h"

#include "ZTErrors.h"
#include "ZTFileSystem.h"
#include "ZTMemIniFile.h"
#include "ZTUtils.h"

#include <limits>

namespace {

// The source name that this unit's error reports carry; callers compare it,
// so it stays as it was when the unit sat in Lib/.
constexpr const char* SourcePath = "Lib\\ZTStrings";

// The fixed lines of this unit's assertion failures (see ZTErrors.h).
namespace ReportedLine {
constexpr int OpenFileWithoutName = 607;
constexpr int AppStringsNotProvided = 542;
constexpr int AppUIStringsNotProvided = 556;
constexpr int LibraryStringIdOutOfRange = 574;
} // namespace ReportedLine

// The library's built-in texts, index 0 to 71 (string ids 10000 to 10071).
// "\\n" is the two-character sequence that loading turns into a line break.
const TChar* const LibraryDefaults[ZTLibraryStringCount] = {
    ZT_T("*"),
    ZT_T("Common Controls %d.%.2d"),
    ZT_T("Version %d.%d.%d (Build %d)"),
    ZT_T("OK"),
    ZT_T("Cancel"),
    ZT_T("&Help|Show help for this dialog"),
    ZT_T("&Close|Close this window"),
    ZT_T("Apply Changes|Save and apply any changes to these option settings"),
    ZT_T("&Yes"),
    ZT_T("&No"),
    ZT_T("&Retry"),
    ZT_T("&Ignore"),
    ZT_T("The user is attempting to log off from the system.\\nPlease confirm that you wish to save your work and log "
         "off."),
    ZT_T("&Abort"),
    ZT_T("&Browse...|Choose a file or folder"),
    ZT_T("Options|Change the option settings of %A"),
    ZT_T("About %A|Show version and copyright information"),
    ZT_T("Copyright %s"),
    ZT_T("Select Folder"),
    ZT_T("Open File"),
    ZT_T("Save File As"),
    ZT_T("The file '%s' does not exist."),
    ZT_T("An error occurred while opening file '%s'"),
    ZT_T("An error occurred while reading file '%s'"),
    ZT_T("An error occurred while writing file '%s'"),
    ZT_T("An error occurred while creating file '%s'"),
    ZT_T("An error occurred while deleting file '%s'"),
    ZT_T("An error occurred while renaming file '%s' to '%s'"),
    ZT_T("The file '%s' is read-only."),
    ZT_T("The file '%s' already exists.\\nDo you want to replace it?"),
    ZT_T("The folder '%s' does not exist."),
    ZT_T("The folder '%s' could not be created."),
    ZT_T("The disk is full."),
    ZT_T("Access to '%s' was denied."),
    ZT_T("The settings could not be saved."),
    ZT_T("The settings file '%s' is damaged; the default settings are used."),
    ZT_T("All Files (*.*)"),
    ZT_T("Text Files (*.txt)"),
    ZT_T("Untitled"),
    ZT_T("Information"),
    ZT_T("Warning"),
    ZT_T("Error"),
    ZT_T("Confirm"),
    ZT_T("Do you want to save the changes?"),
    ZT_T("%A has encountered a problem and needs to close."),
    ZT_T("Not enough memory to complete this operation."),
    ZT_T("'%s' is not a valid number."),
    ZT_T("The value must be between %d and %d."),
    ZT_T("Please enter a value."),
    ZT_T("Language|Choose the language of the user interface"),
    ZT_T("Restart %A for the change of language to take effect."),
    ZT_T("Check for Updates|Look for a newer version of %A on our Web site"),
    ZT_T("Checking for updates..."),
    ZT_T("Connecting to our Web site..."),
    ZT_T("Downloading the update information..."),
    ZT_T("A new version of %A is available: %s."),
    ZT_T("You are using the latest version of %A."),
    ZT_T("Do you want to download the new version now?"),
    ZT_T("The update information could not be read."),
    ZT_T("The connection to our Web site failed."),
    ZT_T("Updates are looked for every %d days."),
    ZT_T("%A is currently unable to find the update information on our Web site."),
    ZT_T("Visit our Web site|Open the %A home page in your Web browser"),
    ZT_T("Send E-mail|Write an e-mail to the %A support team"),
    ZT_T("Registered to: %s"),
    ZT_T("Unregistered version"),
    ZT_T("< &Back"),
    ZT_T("&Next >"),
    ZT_T("&Finish"),
    ZT_T("Welcome to the %A Wizard"),
    ZT_T("The Wizard has completed successfully."),
    ZT_T("Press Enter or click on the Next button to proceed with the Wizard."),
};

constexpr TStringView VersionKey = ZT_T("Version");
constexpr TStringView LngExtension = ZT_T(".lng");

// FileName with its extension (from the last "." of the name part) replaced by Extension.
TString ChangeFileExt(const TString& FileName, TStringView Extension)
{
    const TString Name = ExtractFileName(FileName);
    const size_t Dot = Name.rfind(ZT_T('.'));
    TString Result = FileName.substr(0, FileName.size() - Name.size());
    Result += Dot == TString::npos ? Name : Name.substr(0, Dot);
    Result += Extension;
    return Result;
}

TString ExtensionOf(const TString& FileName)
{
    const TString Name = ExtractFileName(FileName);
    const size_t Dot = Name.rfind(ZT_T('.'));
    return Dot == TString::npos ? TString() : Name.substr(Dot);
}

} // namespace

TStringTranslation* StringTable = nullptr;

TString& AppName()
{
    static TString Value;
    return Value;
}

TString& LanguageName()
{
    static TString Value = ZT_T("English");
    return Value;
}

const TChar* ZTLibraryDefault(int Index)
{
    ZTAssert(Index >= 0 && Index < ZTLibraryStringCount, SourcePath, __LINE__);
    return LibraryDefaults[Index];
}

std::array<TString, ZTLibraryStringCount>& LibraryStrings()
{
    static std::array<TString, ZTLibraryStringCount> Strings;
    return Strings;
}

void ZTStringsShutdown()
{
    AppName().clear();
    LanguageName().clear();
    for (TString& S : LibraryStrings())
        S.clear();
}

TString ZTReplaceAll(TStringView S, TStringView From, TStringView To)
{
    if (From.empty())
        return TString(S);
    TString Out;
    size_t Pos = 0;
    for (;;) {
        const size_t Hit = S.find(From, Pos);
        if (Hit == TStringView::npos)
            break;
        Out += S.substr(Pos, Hit - Pos);
        Out += To;
        Pos = Hit + From.size();
    }
    Out += S.substr(Pos);
    return Out;
}

bool ZTTryStrToInt(TStringView Text, std::int32_t& Value)
{
    Value = 0;
    size_t I = 0;
    bool Negative = false;
    if (I < Text.size() && (Text[I] == ZT_T('+') || Text[I] == ZT_T('-'))) {
        Negative = Text[I] == ZT_T('-');
        ++I;
    }
    if (I == Text.size())
        return false;
    std::int64_t Number = 0;
    for (; I < Text.size(); ++I) {
        if (Text[I] < ZT_T('0') || Text[I] > ZT_T('9'))
            return false;
        Number = Number * 10 + (Text[I] - ZT_T('0'));
        if (Number > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1)
            return false;
    }
    if (Negative)
        Number = -Number;
    if (Number < std::numeric_limits<std::int32_t>::min() || Number > std::numeric_limits<std::int32_t>::max())
        return false;
    Value = static_cast<std::int32_t>(Number);
    return true;
}

TString ZTIntToStr(std::int64_t Value)
{
    const std::string Digits = std::to_string(Value);
    return TString(Digits.begin(), Digits.end());
}

TStringTranslation::TStringTranslation(IZTFileSystem* FileSystem)
    : FFileSystem(FileSystem ? FileSystem : &ZTFileSystem()),
      FSubject(std::make_unique<TZTObserverSubject>())
{
    FFileName = ExtractFilePath(FFileSystem->ModuleFileName()) + ZT_T("English") + TString(LngExtension);
    FHeaderString = AppName() + ZT_T(" Translation File");
}

TStringTranslation::~TStringTranslation()
{
    FSubject.reset();
    try {
        CloseFile();
    } catch (const std::exception&) {
        // A destructor cannot report; writers close the file themselves.
    }
}

bool TStringTranslation::AddObserver(const TZTObserverNotify& Observer)
{
    return FSubject->AddObserver(Observer, nullptr);
}

bool TStringTranslation::DeleteObserver(const TZTObserverNotify& Observer)
{
    return FSubject->DeleteObserver(Observer, nullptr);
}

void TStringTranslation::SetHighlightStrings(bool Value)
{
    if (Value != FHighlightStrings) {
        FHighlightStrings = Value;
        Reload();
    }
}

void TStringTranslation::SetMainObserver(TZTObserverMainNotify Value)
{
    if (Value != FMainObserver) {
        FMainObserver = Value;
        if (FMainObserver)
            FMainObserver(sonAdd, nullptr);
    }
}

void TStringTranslation::OpenFile(const TString& FileName)
{
    ZTAssert(!FileName.empty(), SourcePath, ReportedLine::OpenFileWithoutName);
    FFileName = FileName;
    FStringFile.reset();
    // Case-sensitive from the start: loading groups repeated sections by the
    // names' rule, and "[english]" does not continue "[English]".
    FStringFile = std::make_unique<TMemIniFile>(FileName, FFileSystem, true);
    FVersionNo = FStringFile->ReadString(FHeaderString, TString(VersionKey), ZT_T("0"));
    FReadFromFile = !FStringFile->ReadString(LanguageName(), ZTIntToStr(ZTLibraryStringBase + 1), TString()).empty();
}

void TStringTranslation::CloseFile()
{
    if (!FStringFile)
        return;
    // The document is released also when writing it fails.
    std::unique_ptr<TMemIniFile> File = std::move(FStringFile);
    if (FModified)
        File->UpdateFile();
}

TString TStringTranslation::GetRawStringConstant(int IdValue, const TString& Default) const
{
    ZTAssert(FStringFile != nullptr, "No translation file is open", SourcePath, __LINE__);
    TString S = FStringFile->ReadString(LanguageName(), ZTIntToStr(IdValue), Default);
    if (!S.empty() && S.front() == ZT_T('"'))
        S = S.size() >= 2 ? S.substr(1, S.size() - 2) : TString();
    return S;
}

void TStringTranslation::SetRawStringConstant(const TString& Constant, int IdValue)
{
    ZTAssert(FStringFile != nullptr, "No translation file is open", SourcePath, __LINE__);
    // Blanks at either end would be trimmed when the file is read, and a text
    // that itself starts with a double quote would lose its first and last
    // characters: such texts are written quoted.
    auto IsBlank = [](TChar C) { return C == ZT_T(' ') || C == ZT_T('\t'); };
    TString Value = Constant;
    if (!Constant.empty() && (IsBlank(Constant.front()) || IsBlank(Constant.back()) || Constant.front() == ZT_T('"')))
        Value = ZT_T('"') + Constant + ZT_T('"');
    FStringFile->WriteString(LanguageName(), ZTIntToStr(IdValue), Value);
    FModified = true;
}

void TStringTranslation::WriteVersionNo(const TString& Value)
{
    ZTAssert(FStringFile != nullptr, "No translation file is open", SourcePath, __LINE__);
    FStringFile->WriteString(FHeaderString, TString(VersionKey), Value);
    FVersionNo = Value;
    FModified = true;
}

bool TStringTranslation::SetFileName(const TString& NewFileName)
{
    if (NewFileName.empty())
        return false;
    const TString Base = ChangeFileExt(ExtractFileName(NewFileName), TStringView());
    const TString Path = ExtractFilePath(NewFileName) + Base + TString(LngExtension);
    if (!FFileSystem->IsExistingFile(Path) && !IsSameText(Base, ZT_T("English")))
        return false;
    FFileName = Path;
    LanguageName() = Base;
    return true;
}

void TStringTranslation::UpdateStrings(int NewVersionNo, TStringUpdateTable UpdateTable)
{
    std::int32_t Current = 0;
    ZTTryStrToInt(FVersionNo, Current);
    if (Current >= NewVersionNo)
        return;
    // Without an open file there is nothing to copy from, and unsaved
    // changes would be lost when the file is replaced.
    ZTAssert(FStringFile != nullptr && !FModified,
        "UpdateStrings needs an open translation file without unsaved changes", SourcePath, __LINE__);
    ZTAssert(UpdateTable != nullptr, SourcePath, __LINE__);

    const TString TempName = ChangeFileExt(FFileName, ZT_T(".tmp"));
    const TString Extension = ExtensionOf(FFileName);
    const TString BackupName =
        ChangeFileExt(FFileName, ZT_T(".~") + (Extension.empty() ? TString() : Extension.substr(1)));
    {
        TStringTranslation Temp(FFileSystem);
        // The new file must carry the header this object reads.
        Temp.SetHeaderString(FHeaderString);
        if (FFileSystem->IsExistingFile(TempName))
            FFileSystem->RemoveFile(TempName);
        Temp.OpenFile(TempName);
        Temp.WriteVersionNo(ZTIntToStr(NewVersionNo));
        const int FirstIds[3] = {ZTLibraryStringBase + 1, ZTAppStringBase + 1, ZTAppUIStringBase + 1};
        const std::uint16_t* Word = UpdateTable;
        for (int Group = 0; Group < 3; ++Group) {
            int NewId = FirstIds[Group];
            for (; *Word != 0; ++Word) {
                if (*Word > ZTLibraryStringBase)
                    Temp.SetRawStringConstant(GetRawStringConstant(*Word, TString()), NewId);
                ++NewId;
            }
            ++Word;
        }
        Temp.CloseFile();
    }
    FFileSystem->RemoveFile(BackupName);
    FFileSystem->RenameFile(FFileName, BackupName);
    FFileSystem->RenameFile(TempName, FFileName);
    CloseFile();
    OpenFile(FFileName);
}

void TStringTranslation::Reload()
{
    OpenFile(FFileName);
    try {
        if (FReadFromFile)
            BeforeLoadStrings();
        LoadStrings();
    } catch (const std::exception&) {
        // Texts loaded so far stay; the others keep their previous values.
    }
    CloseFile();
    if (FMainObserver)
        FMainObserver(sonChange, nullptr);
    FSubject->Notify(sonChange);
}

void TStringTranslation::TranslateString(TString& S, int IdValue)
{
    // The file is open while Reload loads the texts.
    if (FReadFromFile && FStringFile)
        S = GetRawStringConstant(IdValue, S);
    if (S.find(ZT_T("%A")) != TString::npos)
        S = ZTReplaceAll(S, ZT_T("%A"), AppName());
    if (S.find(ZT_T("\\n")) != TString::npos)
        S = ZTReplaceAll(S, ZT_T("\\n"), ZT_T("\r\n"));
    if (StringTable && StringTable->HighlightStrings()) {
        const size_t Bar = S.find(ZT_T('|'));
        if (Bar != TString::npos)
            S = S.substr(0, Bar) + ZT_T("**]|[**") + S.substr(Bar + 1, 999);
        S = ZT_T("[**") + S + ZT_T("**]");
    }
}

void TStringTranslation::LoadStrings()
{
    auto& Strings = LibraryStrings();
    for (int Index = 0; Index < ZTLibraryStringCount; ++Index) {
        Strings[Index] = LibraryDefaults[Index];
        TranslateString(Strings[Index], ZTLibraryStringBase + Index);
    }
}

void TStringTranslation::BeforeLoadStrings() {}

TString TStringTranslation::GetStringConstantApp(int)
{
    ZTAssertionFailed(std::string(), SourcePath, ReportedLine::AppStringsNotProvided);
}

TString TStringTranslation::GetStringConstantAppUI(int)
{
    ZTAssertionFailed(std::string(), SourcePath, ReportedLine::AppUIStringsNotProvided);
}

TString TStringTranslation::GetStringConstantXRL(int IdValue)
{
    ZTAssert(IdValue >= 0 && IdValue < ZTLibraryStringCount, SourcePath, ReportedLine::LibraryStringIdOutOfRange);
    return LibraryStrings()[IdValue];
}
