// The install tool: registers a plug-in library with the IDE the way the IDE
// finds expert libraries, a string value under HKCU\<base>\Experts. Inside a
// real IDE the adapter beside the library is what the IDE loads, so the
// value's data is the adapter's full path (with --host-layer, for a host of
// the plug-in's own host layer, the library's). The value is named after the
// build (XRLIDEX3 and so on), so uninstall, disable and enable act on
// exactly that entry.
//
//   xrlide-install install DLL [--host-layer] [--ide N] [--base KEY]
//   xrlide-install uninstall|disable|enable [DLL] [--ide N] [--base KEY]
//   xrlide-install installed [--base KEY]
//   xrlide-install --help | --version
#pragma once

#include "ZTIDEGenerations.h"

#include <cstdio>
#include <string>
#include <vector>

// One of the builds: its IDE version number, its name (the value name of its
// entry), the IDE generation and the registry base assumed for it.
using TZTInstallBuild = TZTIDEGeneration;
const std::vector<TZTInstallBuild>& ZTInstallBuilds();

// Runs one command line (without the program name); the exit status: 0 done,
// 1 refused or failed, 2 usage error.
int InstallToolMain(const std::vector<std::wstring>& Args, std::FILE* Out, std::FILE* Err);
