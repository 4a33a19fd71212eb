#include "ZTInstallTool.h"

#include "ZTHandle.h"
#include "ZTTextConv.h"
#include "ZTVerInfo.h"
#include "ZTWinUtils.h"

#include <windows.h>

#include <cwctype>
#include <optional>

namespace {

const wchar_t* const Usage =
    L"usage: xrlide-install install DLL [--adapter] [--ide N] [--base KEY]\n"
    L"       xrlide-install uninstall [DLL] [--ide N] [--base KEY]\n"
    L"       xrlide-install installed [--base KEY]\n"
    L"       xrlide-install --help\n"
    L"\n"
    L"install    registers DLL (a TAVOSW IDE plug-in) under HKCU\\<base>\\Experts as\n"
    L"           the value named after its build; the IDE loads it at its next start.\n"
    L"           A DLL built for another IDE version than the one named by --ide or\n"
    L"           --base is refused, so are an --ide and a default --base that differ.\n"
    L"uninstall  removes that value (of DLL's build, or of the build for --ide)\n"
    L"           and nothing else; the same contradictions are refused.\n"
    L"installed  lists the plug-in entries under every default base, or KEY.\n"
    L"--ide N    IDE version number: 6, 8, 10, 14, 16\n"
    L"--base KEY the IDE's registry base below HKCU (default: per IDE, listed by --help)\n"
    L"--adapter  install: registers XRLIDEAdapter.dll beside DLL instead, under the\n"
    L"           same value; inside a real IDE the adapter loads DLL. Build the\n"
    L"           adapter for the same IDE.\n";

const wchar_t* const DefaultBasesHeading =
    L"\n"
    L"Default bases (an assumption; name the base when your IDE uses another):\n";

struct TOptions {
    std::wstring Command;
    std::wstring Dll;
    std::optional<int> IDEVersion;
    std::wstring Base;
    bool Adapter = false;
};

void Print(std::FILE* File, const std::wstring& Text)
{
    const std::string Bytes = ZTWideToUtf8(Text);
    std::fwrite(Bytes.data(), 1, Bytes.size(), File);
    std::fflush(File);
}

const TZTInstallBuild* BuildOfVersion(int IDEVersion)
{
    for (const TZTInstallBuild& Build : ZTInstallBuilds())
        if (Build.IDEVersion == IDEVersion)
            return &Build;
    return nullptr;
}

bool SameText(const std::wstring& A, const std::wstring& B)
{
    return ::CompareStringOrdinal(A.c_str(), static_cast<int>(A.size()), B.c_str(), static_cast<int>(B.size()), TRUE) ==
        CSTR_EQUAL;
}

const TZTInstallBuild* BuildOfBase(const std::wstring& Base)
{
    for (const TZTInstallBuild& Build : ZTInstallBuilds())
        if (SameText(Base, Build.DefaultBase))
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
        if (SameText(First, Hive))
            return First;
    return std::wstring();
}

// A key below HKCU: "HKCU\" or "HKEY_CURRENT_USER\" in front is dropped; no
// empty component.
bool NormaliseBase(std::wstring& Base)
{
    for (const std::wstring Prefix : {L"HKCU\\", L"HKEY_CURRENT_USER\\"})
        if (Base.size() > Prefix.size() && SameText(Base.substr(0, Prefix.size()), Prefix)) {
            Base.erase(0, Prefix.size());
            break;
        }
    if (Base.empty() || Base.front() == L'\\' || Base.back() == L'\\' || Base.find(L"\\\\") != std::wstring::npos)
        return false;
    return true;
}

std::wstring ExpertsKey(const std::wstring& Base) { return Base + L"\\Experts"; }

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
            if (!Digits || !BuildOfVersion(Version)) {
                Print(Err, L"xrlide-install: no IDE version " + Value + L" (6, 8, 10, 14, 16)\n");
                return std::nullopt;
            }
            Options.IDEVersion = Version;
        } else if (Arg == L"--adapter") {
            Options.Adapter = true;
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
    if (Options.Command != L"install" && Options.Adapter) {
        Print(Err, L"xrlide-install: --adapter is an option of install\n");
        return std::nullopt;
    }
    if (Options.Command == L"installed" && Options.IDEVersion) {
        Print(Err, L"xrlide-install: installed takes no --ide\n");
        return std::nullopt;
    }
    return Options;
}

// What the library's version resource says about it.
struct TPluginFile {
    std::wstring FullPath;
    const TZTInstallBuild* Build = nullptr;
};

// The IDE version named in the version resource's comment "For IDE version N (...)".
std::optional<int> CommentIDEVersion(const std::wstring& Comment)
{
    const std::wstring Marker = L"IDE version ";
    const std::size_t At = Comment.find(Marker);
    if (At == std::wstring::npos)
        return std::nullopt;
    std::size_t End = At + Marker.size();
    int Version = 0;
    std::size_t Digits = 0;
    while (End < Comment.size() && std::iswdigit(Comment[End]) && Digits < 3) {
        Version = Version * 10 + (Comment[End] - L'0');
        ++End;
        ++Digits;
    }
    if (Digits == 0)
        return std::nullopt;
    return Version;
}

// Hint: appended to the message for a file that is not there.
std::optional<TPluginFile> ReadPluginFile(const std::wstring& Name, std::FILE* Err, const std::wstring& Hint = L"")
{
    TPluginFile Plugin;
    Plugin.FullPath = ZTFullPathName(Name);
    if (Plugin.FullPath.empty()) {
        Print(Err, L"xrlide-install: not a file name: " + Name + L"\n");
        return std::nullopt;
    }
    const DWORD Attributes = ::GetFileAttributesW(Plugin.FullPath.c_str());
    if (Attributes == INVALID_FILE_ATTRIBUTES || (Attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        Print(Err, L"xrlide-install: no such file: " + Plugin.FullPath + Hint + L"\n");
        return std::nullopt;
    }
    const TZTVersionInfo Info(Plugin.FullPath);
    const std::optional<int> Version = CommentIDEVersion(Info.Commments());
    const TZTInstallBuild* Build = Version ? BuildOfVersion(*Version) : nullptr;
    if (Info.ProductName() != L"TAVOSW IDE" || !Build || !SameText(Info.InternalName(), Build->Name)) {
        Print(Err,
            L"xrlide-install: refused: " + Plugin.FullPath +
                L" is not a TAVOSW IDE plug-in (its version resource names no build of it)\n");
        return std::nullopt;
    }
    Plugin.Build = Build;
    return Plugin;
}

// The adapter beside the plug-in library: XRLIDEAdapter.dll in its folder,
// an expert library with the IDE's entry and the services function through
// which the plug-in finds the adapter's services. Its exports are read
// without running any of its code.
std::optional<std::wstring> AdapterBeside(const TPluginFile& Plugin, std::FILE* Err)
{
    const std::wstring Path =
        Plugin.FullPath.substr(0, Plugin.FullPath.find_last_of(L"\\/") + 1) + L"XRLIDEAdapter.dll";
    const DWORD Attributes = ::GetFileAttributesW(Path.c_str());
    if (Attributes == INVALID_FILE_ATTRIBUTES || (Attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        Print(Err, L"xrlide-install: refused: no adapter beside the library: " + Path + L"\n");
        return std::nullopt;
    }
    const HMODULE Module = ::LoadLibraryExW(Path.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
    const bool IsAdapter =
        Module && ::GetProcAddress(Module, "INITWIZARD0001") && ::GetProcAddress(Module, "ZTHostServices");
    if (Module)
        ::FreeLibrary(Module);
    if (!IsAdapter) {
        Print(Err,
            L"xrlide-install: refused: " + Path +
                L" is not the XRLIDE adapter (it exports no INITWIZARD0001 and ZTHostServices)\n");
        return std::nullopt;
    }
    return Path;
}

std::wstring Describe(const TZTInstallBuild& Build)
{
    return L"IDE version " + std::to_wstring(Build.IDEVersion) + L" (" + Build.Generation + L")";
}

std::wstring SystemMessage(LSTATUS Status)
{
    const std::wstring Text = ZTSystemErrorText(static_cast<DWORD>(Status));
    return L"error " + std::to_wstring(Status) + (Text.empty() ? L"" : L": " + Text);
}

// The build the command acts on, named by the library (when given), by
// --ide and by a default base; any two of them that differ are refused with
// a message (false). Build stays nullptr when none names one.
bool AgreedBuild(const TOptions& Options, const TPluginFile* Plugin, const TZTInstallBuild*& Build, std::FILE* Err)
{
    const TZTInstallBuild* OfIDE = Options.IDEVersion ? BuildOfVersion(*Options.IDEVersion) : nullptr;
    const TZTInstallBuild* OfBase = Options.Base.empty() ? nullptr : BuildOfBase(Options.Base);
    if (OfIDE && OfBase && OfIDE != OfBase) {
        Print(Err,
            L"xrlide-install: refused: --ide " + std::to_wstring(OfIDE->IDEVersion) + L" names " + Describe(*OfIDE) +
                L", but HKCU\\" + Options.Base + L" is the default base of " + Describe(*OfBase) + L"\n");
        return false;
    }
    const TZTInstallBuild* Target = OfIDE ? OfIDE : OfBase;
    if (Plugin && Target && Target != Plugin->Build) {
        Print(Err,
            L"xrlide-install: refused: " + Plugin->FullPath + L" is built for " + Describe(*Plugin->Build) +
                L", not for " + Describe(*Target) + L"; " + Options.Command + L" " + Target->Name + L".dll instead\n");
        return false;
    }
    Build = Plugin ? Plugin->Build : Target;
    return true;
}

int Install(const TOptions& Options, std::FILE* Out, std::FILE* Err)
{
    const std::optional<TPluginFile> Plugin = ReadPluginFile(Options.Dll, Err);
    if (!Plugin)
        return 1;
    const TZTInstallBuild* Target = nullptr;
    if (!AgreedBuild(Options, &*Plugin, Target, Err))
        return 1;
    std::wstring Registered = Plugin->FullPath;
    if (Options.Adapter) {
        const std::optional<std::wstring> Adapter = AdapterBeside(*Plugin, Err);
        if (!Adapter)
            return 1;
        Registered = *Adapter;
    }
    const std::wstring Base = Options.Base.empty() ? std::wstring(Target->DefaultBase) : Options.Base;
    TZTRegKey Key;
    LSTATUS Status = ::RegCreateKeyExW(
        HKEY_CURRENT_USER, ExpertsKey(Base).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, Key.put(), nullptr);
    if (Status == ERROR_SUCCESS) {
        const DWORD Bytes = static_cast<DWORD>((Registered.size() + 1) * sizeof(wchar_t));
        Status = ::RegSetValueExW(
            Key.get(), Plugin->Build->Name, 0, REG_SZ, reinterpret_cast<const BYTE*>(Registered.c_str()), Bytes);
        Key.reset();
    }
    if (Status != ERROR_SUCCESS) {
        Print(Err, L"xrlide-install: cannot write HKCU\\" + ExpertsKey(Base) + L": " + SystemMessage(Status) + L"\n");
        return 1;
    }
    Print(Out,
        L"installed " + std::wstring(Plugin->Build->Name) + L" = " + Registered + L" in HKCU\\" + ExpertsKey(Base) +
            L" (" + Plugin->Build->Generation + (Options.Adapter ? L", adapter" : L"") + L")\n");
    return 0;
}

int Uninstall(const TOptions& Options, std::FILE* Out, std::FILE* Err)
{
    std::optional<TPluginFile> Plugin;
    if (!Options.Dll.empty()) {
        Plugin = ReadPluginFile(Options.Dll, Err,
            L"; to remove the entry of a library that is gone, name its IDE: "
            L"xrlide-install uninstall --ide N (see xrlide-install installed)");
        if (!Plugin)
            return 1;
    }
    const TZTInstallBuild* Build = nullptr;
    if (!AgreedBuild(Options, Plugin ? &*Plugin : nullptr, Build, Err))
        return 1;
    if (!Build) {
        Print(Err, L"xrlide-install: uninstall: name the DLL or --ide N\n");
        return 2;
    }
    const std::wstring Base = Options.Base.empty() ? std::wstring(Build->DefaultBase) : Options.Base;
    TZTRegKey Key;
    LSTATUS Status = ::RegOpenKeyExW(HKEY_CURRENT_USER, ExpertsKey(Base).c_str(), 0, KEY_SET_VALUE, Key.put());
    if (Status == ERROR_SUCCESS) {
        Status = ::RegDeleteValueW(Key.get(), Build->Name);
        Key.reset();
    }
    if (Status == ERROR_FILE_NOT_FOUND) {
        Print(Err,
            L"xrlide-install: " + std::wstring(Build->Name) + L" is not installed in HKCU\\" + ExpertsKey(Base) +
                L"\n");
        return 1;
    }
    if (Status != ERROR_SUCCESS) {
        Print(Err, L"xrlide-install: cannot change HKCU\\" + ExpertsKey(Base) + L": " + SystemMessage(Status) + L"\n");
        return 1;
    }
    Print(Out, L"uninstalled " + std::wstring(Build->Name) + L" from HKCU\\" + ExpertsKey(Base) + L"\n");
    return 0;
}

// The entries of the five builds under one base, one line each.
int ListBase(const std::wstring& Base, std::FILE* Out)
{
    TZTRegKey Key;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, ExpertsKey(Base).c_str(), 0, KEY_QUERY_VALUE, Key.put()) != ERROR_SUCCESS)
        return 0;
    int Found = 0;
    for (const TZTInstallBuild& Build : ZTInstallBuilds()) {
        // Every value of the build's name is listed, as uninstall removes
        // it whatever its type; an expandable one is checked expanded.
        DWORD Type = 0;
        DWORD Bytes = 0;
        if (::RegQueryValueExW(Key.get(), Build.Name, nullptr, &Type, nullptr, &Bytes) != ERROR_SUCCESS)
            continue;
        const std::wstring Entry = L"HKCU\\" + ExpertsKey(Base) + L": " + Build.Name + L" = ";
        if (Type != REG_SZ && Type != REG_EXPAND_SZ) {
            Print(Out, Entry + L"(a value of registry type " + std::to_wstring(Type) + L", not a file name)\n");
            ++Found;
            continue;
        }
        std::wstring Path(Bytes / sizeof(wchar_t) + 1, L'\0');
        Bytes = static_cast<DWORD>(Path.size() * sizeof(wchar_t));
        if (::RegQueryValueExW(Key.get(), Build.Name, nullptr, &Type, reinterpret_cast<BYTE*>(Path.data()), &Bytes) !=
            ERROR_SUCCESS)
            continue;
        Path.resize(Path.find(L'\0'));
        std::wstring File = Path;
        if (Type == REG_EXPAND_SZ) {
            const DWORD Length = ::ExpandEnvironmentStringsW(Path.c_str(), nullptr, 0);
            File.assign(Length, L'\0');
            File.resize(::ExpandEnvironmentStringsW(Path.c_str(), File.data(), Length) > 0 ? Length - 1 : 0);
        }
        const DWORD Attributes = ::GetFileAttributesW(File.c_str());
        const bool Missing = Attributes == INVALID_FILE_ATTRIBUTES || (Attributes & FILE_ATTRIBUTE_DIRECTORY);
        Print(Out, Entry + Path + (Missing ? L" (file missing)" : L"") + L"\n");
        ++Found;
    }
    return Found;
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
    static const std::vector<TZTInstallBuild> Builds = {
        {6, L"XRLIDED6", L"Delphi 6", L"Software\\Borland\\Delphi\\6.0"},
        {8, L"XRLIDEB2", L"BDS 2", L"Software\\Borland\\BDS\\2.0"},
        {10, L"XRLIDEB4", L"BDS 4", L"Software\\Borland\\BDS\\4.0"},
        {14, L"XRLIDEX1", L"BDS 8", L"Software\\Embarcadero\\BDS\\8.0"},
        {16, L"XRLIDEX3", L"BDS 10", L"Software\\Embarcadero\\BDS\\10.0"},
    };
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
    const std::optional<TOptions> Options = ParseOptions(Args, Err);
    if (!Options ||
        (Options->Command != L"install" && Options->Command != L"uninstall" && Options->Command != L"installed")) {
        Print(Err, Usage);
        return 2;
    }
    if (Options->Command == L"install")
        return Install(*Options, Out, Err);
    if (Options->Command == L"uninstall")
        return Uninstall(*Options, Out, Err);
    return Installed(*Options, Out);
}
