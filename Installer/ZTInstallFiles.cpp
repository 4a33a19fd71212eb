#include "ZTInstallFiles.h"

#include "ZTUtils.h"
#include "ZTVerInfo.h"
#include "ZTWinUtils.h"

#include <windows.h>

#include <cwctype>

namespace {

bool IsFile(const std::wstring& Path)
{
    const DWORD Attributes = ::GetFileAttributesW(Path.c_str());
    return Attributes != INVALID_FILE_ATTRIBUTES && !(Attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The IDE version named in a version resource's comment "For IDE version N (...)".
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

} // namespace

const TZTInstallBuild* ZTBuildOfVersion(int IDEVersion)
{
    for (const TZTInstallBuild& Build : ZTInstallBuilds())
        if (Build.IDEVersion == IDEVersion)
            return &Build;
    return nullptr;
}

const TZTInstallBuild* ZTBuildOfFileName(const std::wstring& Name)
{
    const std::wstring File = ExtractFileName(Name);
    for (const TZTInstallBuild& Build : ZTInstallBuilds())
        if (IsSameText(File, std::wstring(Build.Name) + L".dll"))
            return &Build;
    return nullptr;
}

std::wstring ZTDescribeBuild(const TZTInstallBuild& Build)
{
    return L"IDE version " + std::to_wstring(Build.IDEVersion) + L" (" + Build.Generation + L")";
}

std::optional<TZTPluginFile> ZTReadPluginFile(const std::wstring& Name, const std::wstring& Hint, std::wstring& Problem)
{
    TZTPluginFile Plugin;
    Plugin.FullPath = ZTFullPathName(Name);
    if (Plugin.FullPath.empty()) {
        Problem = L"not a file name: " + Name;
        return std::nullopt;
    }
    if (!IsFile(Plugin.FullPath)) {
        Problem = L"no such file: " + Plugin.FullPath + Hint;
        return std::nullopt;
    }
    const TZTVersionInfo Info(Plugin.FullPath);
    const std::optional<int> Version = CommentIDEVersion(Info.Commments());
    const TZTInstallBuild* Build = Version ? ZTBuildOfVersion(*Version) : nullptr;
    if (Info.ProductName() != L"TAVOSW IDE" || !Build || !IsSameText(Info.InternalName(), Build->Name)) {
        Problem = L"refused: " + Plugin.FullPath +
            L" is not a TAVOSW IDE plug-in (its version resource names no build of it)";
        return std::nullopt;
    }
    Plugin.Build = Build;
    return Plugin;
}

std::optional<std::wstring> ZTAdapterBeside(const TZTPluginFile& Plugin, std::wstring& Problem)
{
    const std::wstring Path =
        Plugin.FullPath.substr(0, Plugin.FullPath.find_last_of(L"\\/") + 1) + L"XRLIDEAdapter.dll";
    if (!IsFile(Path)) {
        Problem = L"refused: no adapter beside the library: " + Path + L" (build it for " + Plugin.Build->Generation +
            L" from the folder Adapter/, see Adapter/BUILDING.txt; " +
            L"to register the library itself for a host of the plug-in's host layer, add --host-layer)";
        return std::nullopt;
    }
    const HMODULE Module = ::LoadLibraryExW(Path.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
    const bool IsAdapter =
        Module && ::GetProcAddress(Module, "INITWIZARD0001") && ::GetProcAddress(Module, "ZTHostServices");
    if (Module)
        ::FreeLibrary(Module);
    if (!IsAdapter) {
        Problem = L"refused: " + Path + L" is not the XRLIDE adapter (it exports no INITWIZARD0001 and ZTHostServices)";
        return std::nullopt;
    }
    // The adapter loads the library of its own generation: a pair of two
    // generations would not load inside the IDE.
    const std::wstring Rebuild = std::wstring(L"build the adapter for ") + Plugin.Build->Generation +
        L" with the define " + Plugin.Build->AdapterDefine + L" (see Adapter/BUILDING.txt)";
    const std::optional<int> Version = CommentIDEVersion(TZTVersionInfo(Path).Commments());
    if (!Version) {
        Problem = L"refused: " + Path +
            L" does not say which IDE it was built for (its version resource names no IDE version; an adapter " +
            L"built before this release has none): " + Rebuild + L" from this release's folder Adapter/";
        return std::nullopt;
    }
    if (*Version != Plugin.Build->IDEVersion) {
        const TZTInstallBuild* Built = ZTBuildOfVersion(*Version);
        Problem = L"refused: " + Path + L" is built for " +
            (Built ? ZTDescribeBuild(*Built) : L"IDE version " + std::to_wstring(*Version)) + L", the library for " +
            ZTDescribeBuild(*Plugin.Build) + L": " + Rebuild;
        return std::nullopt;
    }
    return Path;
}
