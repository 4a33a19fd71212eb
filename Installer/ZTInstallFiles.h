// The files the install tool registers, checked before anything is written:
// the plug-in library (its build, from its version resource) and the
// adapter beside it (its exports and the IDE version its version resource
// names), read without running any of their code.
#pragma once

#include "ZTInstallTool.h"

#include <optional>
#include <string>

// What the library's version resource says about it.
struct TZTPluginFile {
    std::wstring FullPath;
    const TZTInstallBuild* Build = nullptr;
};

const TZTInstallBuild* ZTBuildOfVersion(int IDEVersion);
// The build whose library bears Name's file name (XRLIDEX3.dll), else null.
const TZTInstallBuild* ZTBuildOfFileName(const std::wstring& Name);
// "IDE version 16 (BDS 10)".
std::wstring ZTDescribeBuild(const TZTInstallBuild& Build);

// The library Name as one of the five builds. Otherwise nullopt and Problem
// says why; Hint is appended to the message for a file that is not there.
std::optional<TZTPluginFile> ZTReadPluginFile(
    const std::wstring& Name, const std::wstring& Hint, std::wstring& Problem);

// The adapter beside Plugin, XRLIDEAdapter.dll in its folder: an expert
// library with the IDE's entry and the services function through which the
// plug-in finds the adapter's services, whose version resource names the
// library's IDE version. Otherwise nullopt and Problem says why and what
// to do.
std::optional<std::wstring> ZTAdapterBeside(const TZTPluginFile& Plugin, std::wstring& Problem);
