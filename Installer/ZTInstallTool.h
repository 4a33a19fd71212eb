// The install tool: registers a plug-in library with the IDE the way the IDE
// finds expert libraries, a string value under HKCU\<base>\Experts whose
// data is the library's full path. The value is named after the build
// (XRLIDEX3 and so on), so uninstall removes exactly that entry. With
// --adapter the data is the path of the adapter beside the library, which
// loads the library inside a real IDE.
//
//   xrlide-install install DLL [--adapter] [--ide N] [--base KEY]
//   xrlide-install uninstall [DLL] [--ide N] [--base KEY]
//   xrlide-install installed [--base KEY]
//   xrlide-install --help
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// One of the five builds: its IDE version number, its name (the value name
// of its entry), the IDE generation and the registry base assumed for it.
struct TZTInstallBuild {
    int IDEVersion;
    const wchar_t* Name;
    const wchar_t* Generation;
    const wchar_t* DefaultBase;
};
const std::vector<TZTInstallBuild>& ZTInstallBuilds();

// Runs one command line (without the program name); the exit status: 0 done,
// 1 refused or failed, 2 usage error.
int InstallToolMain(const std::vector<std::wstring>& Args, std::FILE* Out, std::FILE* Err);
