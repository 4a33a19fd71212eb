#include "ZTInstallTool.h"

#include "ZTInstallFiles.h"
#include "ZTInstallRegistry.h"
#include "ZTTextConv.h"
#include "ZTUtils.h"
#include "ZTVerInfo.h"
#include "ZTWinUtils.h"

#include <windows.h>

#include <optional>

namespace {

const wchar_t* const Usage =
    L"usage: xrlide-install install DLL [--host-layer] [--ide N] [--base KEY]\n"
    L"       xrlide-install uninstall [DLL] [--ide N] [--base KEY]\n"
    L"       xrlide-install disable [DLL] [--ide N] [--base KEY]\n"
    L"       xrlide-install enable [DLL] [--ide N] [--base KEY]\n"
    L"       xrlide-install installed [--base KEY]\n"
    L"       xrlide-install --help | --version\n"
    L"\n"
    L"install    registers the adapter XRLIDEAdapter.dll beside DLL (a TAVOSW IDE\n"
    L"           plug-in library) under HKCU\\<base>\\Experts as the value named\n"
    L"           after DLL's build; the IDE loads the adapter at its next start, the\n"
    L"           adapter loads DLL. The adapter must be built for DLL's IDE. Without\n"
    L"           --base the IDE's default base must exist (the IDE has run).\n"
    L"           A DLL built for another IDE version than the one named by --ide or\n"
    L"           --base is refused, so are an --ide and a default --base that differ.\n"
    L"uninstall  removes that value (of DLL's build, or of the build for --ide), and\n"
    L"           the keys install created for it once they are empty; nothing else.\n"
    L"           The same contradictions are refused.\n"
    L"disable    moves the value to HKCU\\<base>\\Experts (disabled by xrlide-install),\n"
    L"           which the IDE does not read; enable puts it back as it was.\n"
    L"installed  lists the plug-in entries, disabled ones too, under every default\n"
    L"           base, or KEY.\n"
    L"--ide N    IDE version number: " ZT_IDE_VERSIONS_LISTED
    "\n"
    L"--base KEY the IDE's registry base below HKCU (default: per IDE, listed by --help)\n"
    L"--host-layer\n"
    L"           install: registers DLL itself instead of the adapter, for a host of\n"
    L"           the plug-in's own host layer (the stand-in IDE); no real IDE loads it.\n"
    L"--adapter  install: registers the adapter (the default).\n";

const wchar_t* const DefaultBasesHeading =
    L"\n"
    L"Default bases (an assumption; name the base when your IDE uses another):\n";

struct TOptions {
    std::wstring Command;
    std::wstring Dll;
    std::optional<int> IDEVersion;
    // Given with --base (normalised); empty for the default base.
    std::wstring Base;
    bool Adapter = false;
    bool HostLayer = false;
};

void Print(std::FILE* File, const std::wstring& Text)
{
    const std::string Bytes = ZTWideToUtf8(Text);
    std::fwrite(Bytes.data(), 1, Bytes.size(), File);
    std::fflush(File);
}

int Refuse(std::FILE* Err, const std::wstring& Problem)
{
    Print(Err, L"xrlide-install: " + Problem + L"\n");
    return 1;
}

bool IsEntryCommand(const std::wstring& Command)
{
    return Command == L"uninstall" || Command == L"disable" || Command == L"enable";
}

const TZTInstallBuild* BuildOfBase(const std::wstring& Base)
{
    for (const TZTInstallBuild& Build : ZTInstallBuilds())
        if (IsSameText(Base, Build.DefaultBase))
            return &Build;
    return nullptr;
}

// The first component of Base when it names a registry hive other than the
// current user's (HKLM, HKEY_USERS, ...), else empty.
std::wstring OtherHive(const std::wstring& Base)
{
    const std::wstring First = Base.substr(0, Base.find(L'\\'));
    for (const wchar_t* Hive : {L"HKLM", L"HKEY_LOCAL_MACHINE", L"HKU", L"HKEY_USERS", L"HKCR", L"HKEY_CLASSES_ROOT",
             L"HKCC", L"HKEY_CURRENT_CONFIG", L"HKPD", L"HKEY_PERFORMANCE_DATA", L"HKEY_DYN_DATA"})
        if (IsSameText(First, Hive))
            return First;
    return std::wstring();
}

// A key below HKCU: "HKCU\" or "HKEY_CURRENT_USER\" in front is dropped; no
// empty component.
bool NormaliseBase(std::wstring& Base)
{
    for (const std::wstring Prefix : {L"HKCU\\", L"HKEY_CURRENT_USER\\"})
        if (Base.size() > Prefix.size() && IsSameText(Base.substr(0, Prefix.size()), Prefix)) {
            Base.erase(0, Prefix.size());
            break;
        }
    if (Base.empty() || Base.front() == L'\\' || Base.back() == L'\\' || Base.find(L"\\\\") != std::wstring::npos)
        return false;
    return true;
}

// The key the IDE reads its expert libraries from, and the one beside it
// where disable keeps an entry.
std::wstring ExpertsKey(const std::wstring& Base) { return Base + L"\\Experts"; }
std::wstring DisabledKey(const std::wstring& Base) { return Base + L"\\Experts (disabled by xrlide-install)"; }

std::optional<TOptions> ParseOptions(const std::vector<std::wstring>& Args, std::FILE* Err)
{
    TOptions Options;
    if (Args.empty())
        return std::nullopt;
    Options.Command = Args[0];
    for (std::size_t Index = 1; Index < Args.size(); ++Index) {
        const std::wstring& Arg = Args[Index];
        if (Arg == L"--ide" || Arg == L"--base") {
            if (Index + 1 >= Args.size()) {
                Print(Err, L"xrlide-install: " + Arg + L" needs a value\n");
                return std::nullopt;
            }
            const std::wstring& Value = Args[++Index];
            if (Arg == L"--base") {
                const std::wstring Hive = OtherHive(Value);
                if (!Hive.empty()) {
                    Print(Err,
                        L"xrlide-install: --base " + Value + L" names the hive " + Hive +
                            L"; only HKCU is written: give the key below HKCU\n");
                    return std::nullopt;
                }
                Options.Base = Value;
                if (!NormaliseBase(Options.Base)) {
                    Print(Err, L"xrlide-install: not a registry key below HKCU: " + Value + L"\n");
                    return std::nullopt;
                }
                continue;
            }
            int Version = 0;
            const bool Digits =
                !Value.empty() && Value.size() <= 3 && Value.find_first_not_of(L"0123456789") == std::wstring::npos;
            if (Digits)
                Version = std::stoi(Value);
            if (!Digits || !ZTBuildOfVersion(Version)) {
                Print(Err, L"xrlide-install: no IDE version " + Value + L" (" ZT_IDE_VERSIONS_LISTED ")\n");
                return std::nullopt;
            }
            Options.IDEVersion = Version;
        } else if (Arg == L"--adapter") {
            Options.Adapter = true;
        } else if (Arg == L"--host-layer") {
            Options.HostLayer = true;
        } else if (Arg.size() > 1 && Arg[0] == L'-') {
            Print(Err, L"xrlide-install: unknown option " + Arg + L"\n");
            return std::nullopt;
        } else if (Options.Dll.empty() && Options.Command != L"installed") {
            Options.Dll = Arg;
        } else {
            Print(Err, L"xrlide-install: unexpected argument " + Arg + L"\n");
            return std::nullopt;
        }
    }
    if (Options.Command == L"install" && Options.Dll.empty()) {
        Print(Err, L"xrlide-install: install needs the DLL to register\n");
        return std::nullopt;
    }
    if (Options.Command != L"install" && (Options.Adapter || Options.HostLayer)) {
        Print(Err,
            std::wstring(L"xrlide-install: ") + (Options.Adapter ? L"--adapter" : L"--host-layer") +
                L" is an option of install\n");
        return std::nullopt;
    }
    if (Options.Adapter && Options.HostLayer) {
        Print(Err, L"xrlide-install: --adapter and --host-layer exclude each other\n");
        return std::nullopt;
    }
    if (Options.Command == L"installed" && Options.IDEVersion) {
        Print(Err, L"xrlide-install: installed takes no --ide\n");
        return std::nullopt;
    }
    return Options;
}

std::wstring SystemMessage(LSTATUS Status)
{
    const std::wstring Text = ZTSystemErrorText(static_cast<DWORD>(Status));
    return L"error " + std::to_wstring(Status) + (Text.empty() ? L"" : L": " + Text);
}

// The build the command acts on, named by the library (when given), by
// --ide and by a default base; any two of them that differ are refused with
// a message (false). Build stays nullptr when none names one.
bool AgreedBuild(const TOptions& Options, const TZTPluginFile* Plugin, const TZTInstallBuild*& Build, std::FILE* Err)
{
    const TZTInstallBuild* OfIDE = Options.IDEVersion ? ZTBuildOfVersion(*Options.IDEVersion) : nullptr;
    const TZTInstallBuild* OfBase = Options.Base.empty() ? nullptr : BuildOfBase(Options.Base);
    if (OfIDE && OfBase && OfIDE != OfBase) {
        Print(Err,
            L"xrlide-install: refused: --ide " + std::to_wstring(OfIDE->IDEVersion) + L" names " +
                ZTDescribeBuild(*OfIDE) + L", but HKCU\\" + Options.Base + L" is the default base of " +
                ZTDescribeBuild(*OfBase) + L"\n");
        return false;
    }
    const TZTInstallBuild* Target = OfIDE ? OfIDE : OfBase;
    if (Plugin && Target && Target != Plugin->Build) {
        Print(Err,
            L"xrlide-install: refused: " + Plugin->FullPath + L" is built for " + ZTDescribeBuild(*Plugin->Build) +
                L", not for " + ZTDescribeBuild(*Target) + L"; " + Options.Command + L" " + Target->Name +
                L".dll instead\n");
        return false;
    }
    Build = Plugin ? Plugin->Build : Target;
    return true;
}

std::wstring BaseOf(const TOptions& Options, const TZTInstallBuild& Build)
{
    return Options.Base.empty() ? std::wstring(Build.DefaultBase) : Options.Base;
}

// The build's value under HKCU\Key removed: ERROR_FILE_NOT_FOUND when there
// is none.
LSTATUS DeleteEntry(const std::wstring& Key, const wchar_t* Name)
{
    TZTRegKey Opened;
    const LSTATUS Status = ZTOpenUserKey(Key, KEY_SET_VALUE, Opened);
    return Status == ERROR_SUCCESS ? ::RegDeleteValueW(Opened.get(), Name) : Status;
}

// The keys install created for an entry under HKCU\Key, deleted once they
// are empty, each named on Out.
void DeleteCreatedKeys(const std::wstring& Key, std::FILE* Out)
{
    const std::wstring Outermost = ZTCreatedKeysOf(Key);
    if (Outermost.empty())
        return;
    for (const std::wstring& Deleted : ZTDeleteEmptyUserKeys(Key, Outermost))
        Print(Out, L"removed the empty key HKCU\\" + Deleted + L", which install created\n");
    // While another entry keeps the key, the record stays for the last one.
    if (!ZTUserKeyExists(Key))
        ZTForgetCreatedKeys(Key);
}

int Install(const TOptions& Options, std::FILE* Out, std::FILE* Err)
{
    std::wstring Problem;
    const std::optional<TZTPluginFile> Plugin = ZTReadPluginFile(Options.Dll, L"", Problem);
    if (!Plugin)
        return Refuse(Err, Problem);
    const TZTInstallBuild* Target = nullptr;
    if (!AgreedBuild(Options, &*Plugin, Target, Err))
        return 1;
    std::wstring Registered = Plugin->FullPath;
    if (!Options.HostLayer) {
        const std::optional<std::wstring> Adapter = ZTAdapterBeside(*Plugin, Problem);
        if (!Adapter)
            return Refuse(Err, Problem);
        Registered = *Adapter;
    }
    const std::wstring Base = BaseOf(Options, *Target);
    // An IDE that has run for this user has its key; without one the entry
    // would lie where no IDE reads it.
    if (Options.Base.empty() && !ZTUserKeyExists(Base))
        return Refuse(Err,
            L"refused: HKCU\\" + Base + L" does not exist: " + Target->Generation +
                L" has not run for this user, or it uses another key. Start the IDE once and install again, or "
                L"name its key with --base KEY");
    const std::wstring Key = ExpertsKey(Base);
    TZTRegKey Experts;
    std::wstring Created;
    LSTATUS Status = ZTCreateUserKeyPath(Key, KEY_SET_VALUE, Experts, Created);
    if (Status == ERROR_SUCCESS) {
        const DWORD Bytes = static_cast<DWORD>((Registered.size() + 1) * sizeof(wchar_t));
        Status = ::RegSetValueExW(
            Experts.get(), Target->Name, 0, REG_SZ, reinterpret_cast<const BYTE*>(Registered.c_str()), Bytes);
        Experts.reset();
        if (Status != ERROR_SUCCESS && !Created.empty())
            ZTDeleteEmptyUserKeys(Key, Created);
    }
    if (Status != ERROR_SUCCESS)
        return Refuse(Err, L"cannot write HKCU\\" + Key + L": " + SystemMessage(Status));
    if (!Created.empty() && ZTRememberCreatedKeys(Key, Created) != ERROR_SUCCESS)
        Print(Err,
            L"xrlide-install: could not note in HKCU\\" + std::wstring(ZTCreatedKeysRecord) + L" that HKCU\\" +
                Created + L" was created: uninstall will leave it\n");
    // The new entry replaces a disabled one of the same build.
    if (DeleteEntry(DisabledKey(Base), Target->Name) == ERROR_SUCCESS)
        ZTDeleteEmptyUserKeys(DisabledKey(Base), DisabledKey(Base));
    Print(Out,
        L"installed " + std::wstring(Target->Name) + L" = " + Registered + L" in HKCU\\" + Key + L" (" +
            Target->Generation + (Options.HostLayer ? L", the library itself" : L", adapter") + L")\n");
    return 0;
}

// For a library that is gone: the same command with the IDE named instead.
std::wstring GoneHint(const TOptions& Options)
{
    const TZTInstallBuild* Build = ZTBuildOfFileName(Options.Dll);
    const std::wstring Base = Options.Base.empty() ? L"" : L" --base " + Options.Base;
    const std::wstring Hint = L"; to " + (Options.Command == L"uninstall" ? L"remove" : Options.Command) +
        L" the entry of a library that is gone, name its IDE: xrlide-install " + Options.Command + L" --ide ";
    if (Build)
        return Hint + std::to_wstring(Build->IDEVersion) + Base;
    return Hint + L"N" + Base + L" (N: " ZT_IDE_VERSIONS_TEXT "; xrlide-install installed lists the entries)";
}

// The build and base an entry command acts on; nullopt after a message,
// with the exit status in Status.
std::optional<std::pair<const TZTInstallBuild*, std::wstring>> EntryOf(
    const TOptions& Options, std::FILE* Err, int& Status)
{
    Status = 1;
    std::optional<TZTPluginFile> Plugin;
    if (!Options.Dll.empty()) {
        std::wstring Problem;
        Plugin = ZTReadPluginFile(Options.Dll, GoneHint(Options), Problem);
        if (!Plugin) {
            Refuse(Err, Problem);
            return std::nullopt;
        }
    }
    const TZTInstallBuild* Build = nullptr;
    if (!AgreedBuild(Options, Plugin ? &*Plugin : nullptr, Build, Err))
        return std::nullopt;
    if (!Build) {
        Print(Err, L"xrlide-install: " + Options.Command + L": name the DLL or --ide N\n");
        Status = 2;
        return std::nullopt;
    }
    return std::make_pair(Build, BaseOf(Options, *Build));
}

int Uninstall(const TOptions& Options, std::FILE* Out, std::FILE* Err)
{
    int Failed = 1;
    const auto Entry = EntryOf(Options, Err, Failed);
    if (!Entry)
        return Failed;
    const auto& [Build, Base] = *Entry;
    const std::wstring Key = ExpertsKey(Base);
    const std::wstring Disabled = DisabledKey(Base);
    const LSTATUS Removed = DeleteEntry(Key, Build->Name);
    const LSTATUS RemovedDisabled = DeleteEntry(Disabled, Build->Name);
    if (Removed == ERROR_FILE_NOT_FOUND && RemovedDisabled == ERROR_FILE_NOT_FOUND)
        return Refuse(Err, std::wstring(Build->Name) + L" is not installed in HKCU\\" + Key);
    for (const auto& [Status, From] : {std::pair{Removed, Key}, std::pair{RemovedDisabled, Disabled}}) {
        if (Status == ERROR_SUCCESS)
            Print(Out, L"uninstalled " + std::wstring(Build->Name) + L" from HKCU\\" + From + L"\n");
        else if (Status != ERROR_FILE_NOT_FOUND)
            Print(Err, L"xrlide-install: cannot change HKCU\\" + From + L": " + SystemMessage(Status) + L"\n");
    }
    ZTDeleteEmptyUserKeys(Disabled, Disabled);
    DeleteCreatedKeys(Key, Out);
    const bool Failure = (Removed != ERROR_SUCCESS && Removed != ERROR_FILE_NOT_FOUND) ||
        (RemovedDisabled != ERROR_SUCCESS && RemovedDisabled != ERROR_FILE_NOT_FOUND);
    return Failure ? 1 : 0;
}

// disable and enable: the build's value moved from HKCU\From to HKCU\To with
// its type and bytes unchanged.
int MoveEntry(const TOptions& Options, std::FILE* Out, std::FILE* Err)
{
    int Failed = 1;
    const auto Entry = EntryOf(Options, Err, Failed);
    if (!Entry)
        return Failed;
    const auto& [Build, Base] = *Entry;
    const bool Disable = Options.Command == L"disable";
    const std::wstring From = Disable ? ExpertsKey(Base) : DisabledKey(Base);
    const std::wstring To = Disable ? DisabledKey(Base) : ExpertsKey(Base);
    const std::wstring Name = Build->Name;
    std::optional<TZTRegValue> Value;
    std::optional<TZTRegValue> AtTarget;
    {
        TZTRegKey Key;
        if (ZTOpenUserKey(From, KEY_QUERY_VALUE, Key) == ERROR_SUCCESS)
            Value = ZTReadRegValue(Key.get(), Name.c_str());
        if (ZTOpenUserKey(To, KEY_QUERY_VALUE, Key) == ERROR_SUCCESS)
            AtTarget = ZTReadRegValue(Key.get(), Name.c_str());
    }
    if (!Value) {
        if (!AtTarget)
            return Refuse(Err, Name + L" is not installed in HKCU\\" + ExpertsKey(Base));
        Print(Out, Name + L" is already " + Options.Command + L"d (HKCU\\" + To + L")\n");
        return 0;
    }
    if (!Disable && AtTarget)
        return Refuse(Err,
            L"refused: HKCU\\" + To + L" holds an entry " + Name + L" already (installed again?); the disabled one " +
                L"in HKCU\\" + From + L" is left as it is (uninstall removes both)");
    TZTRegKey Target;
    std::wstring Created;
    LSTATUS Status = ZTCreateUserKeyPath(To, KEY_SET_VALUE, Target, Created);
    // A move that fails halfway leaves the entry where it was.
    const auto Undo = [&](const std::wstring& Problem) {
        if (Target)
            ::RegDeleteValueW(Target.get(), Name.c_str());
        Target.reset();
        if (!Created.empty())
            ZTDeleteEmptyUserKeys(To, Created);
        return Refuse(Err, Problem + L": " + SystemMessage(Status));
    };
    if (Status != ERROR_SUCCESS)
        return Undo(L"cannot create HKCU\\" + To);
    Status = ZTWriteRegValue(Target.get(), Name.c_str(), *Value);
    if (Status != ERROR_SUCCESS)
        return Undo(L"cannot write HKCU\\" + To);
    Status = DeleteEntry(From, Name.c_str());
    if (Status != ERROR_SUCCESS)
        return Undo(L"cannot change HKCU\\" + From);
    Target.reset();
    if (Disable) {
        Print(Out,
            L"disabled " + Name + L": its entry is kept in HKCU\\" + To + L", which the IDE does not read; " +
                L"enable puts it back\n");
        return 0;
    }
    // An Experts key made again here is the tool's to remove, as install's is.
    if (!Created.empty() && ZTCreatedKeysOf(To).empty())
        ZTRememberCreatedKeys(To, Created);
    ZTDeleteEmptyUserKeys(From, From);
    Print(Out, L"enabled " + Name + L" in HKCU\\" + To + L"\n");
    return 0;
}

// The entries of the five builds under HKCU\Key, one line each (Suffix at
// the end); the number of lines.
int ListKey(const std::wstring& Key, const std::wstring& Suffix, std::FILE* Out)
{
    TZTRegKey Opened;
    if (ZTOpenUserKey(Key, KEY_QUERY_VALUE, Opened) != ERROR_SUCCESS)
        return 0;
    int Found = 0;
    for (const TZTInstallBuild& Build : ZTInstallBuilds()) {
        // Every value of the build's name is listed, as uninstall removes
        // it whatever its type or size; an expandable one is checked
        // expanded.
        const std::optional<TZTRegValue> Value = ZTReadRegValue(Opened.get(), Build.Name);
        if (!Value)
            continue;
        ++Found;
        const std::wstring Entry = L"HKCU\\" + Key + L": " + Build.Name + L" = ";
        if (Value->Type != REG_SZ && Value->Type != REG_EXPAND_SZ) {
            Print(Out,
                Entry + L"(a value of registry type " + std::to_wstring(Value->Type) + L", not a file name)" + Suffix +
                    L"\n");
            continue;
        }
        bool OddLength = false;
        const std::wstring Path = ZTRegValueText(*Value, OddLength);
        std::wstring File = Path;
        if (Value->Type == REG_EXPAND_SZ) {
            const DWORD Length = ::ExpandEnvironmentStringsW(Path.c_str(), nullptr, 0);
            File.assign(Length, L'\0');
            File.resize(::ExpandEnvironmentStringsW(Path.c_str(), File.data(), Length) > 0 ? Length - 1 : 0);
        }
        const DWORD Attributes = File.empty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(File.c_str());
        const bool Missing = Attributes == INVALID_FILE_ATTRIBUTES || (Attributes & FILE_ATTRIBUTE_DIRECTORY);
        Print(Out,
            Entry + Path +
                (OddLength ? L" (an odd number of bytes, " + std::to_wstring(Value->Data.size()) +
                            L": the last one left out)"
                           : L"") +
                (Missing ? L" (file missing)" : L"") + Suffix + L"\n");
    }
    return Found;
}

int ListBase(const std::wstring& Base, std::FILE* Out)
{
    return ListKey(ExpertsKey(Base), L"", Out) + ListKey(DisabledKey(Base), L" (disabled)", Out);
}

int Installed(const TOptions& Options, std::FILE* Out)
{
    int Found = 0;
    if (!Options.Base.empty())
        Found = ListBase(Options.Base, Out);
    else
        for (const TZTInstallBuild& Build : ZTInstallBuilds())
            Found += ListBase(Build.DefaultBase, Out);
    if (Found == 0)
        Print(Out, L"no plug-in entry found\n");
    return Found > 0 ? 0 : 1;
}

} // namespace

const std::vector<TZTInstallBuild>& ZTInstallBuilds()
{
    static const std::vector<TZTInstallBuild> Builds(std::begin(ZTIDEGenerations), std::end(ZTIDEGenerations));
    return Builds;
}

int InstallToolMain(const std::vector<std::wstring>& Args, std::FILE* Out, std::FILE* Err)
{
    if (Args.size() == 1 && (Args[0] == L"--help" || Args[0] == L"-h")) {
        std::wstring Text = std::wstring(Usage) + DefaultBasesHeading;
        for (const TZTInstallBuild& Build : ZTInstallBuilds())
            Text += (Build.IDEVersion < 10 ? L"   " : L"  ") + std::to_wstring(Build.IDEVersion) + L"  " + Build.Name +
                L"  HKCU\\" + Build.DefaultBase + L"\n";
        Print(Out, Text);
        return 0;
    }
    if (Args.size() == 1 && Args[0] == L"--version") {
        Print(Out, ZTProgramVersionLine(L"xrlide-install"));
        return 0;
    }
    const std::optional<TOptions> Options = ParseOptions(Args, Err);
    if (!Options ||
        (Options->Command != L"install" && Options->Command != L"installed" && !IsEntryCommand(Options->Command))) {
        Print(Err, Usage);
        return 2;
    }
    if (Options->Command == L"install")
        return Install(*Options, Out, Err);
    if (Options->Command == L"uninstall")
        return Uninstall(*Options, Out, Err);
    if (Options->Command == L"installed")
        return Installed(*Options, Out);
    return MoveEntry(*Options, Out, Err);
}
