// Writes the two text files of the release package with the library's own
// writers, so that they always match the built code:
//   zt-dist-files TEMPLATE SETTINGS
// TEMPLATE: a translation file ("English.lng") holding every text id of the
// library and the plug-in with its default text, version "1".
// SETTINGS: a settings file holding every key of the plug-in with its default.
// Both files are replaced if they exist. Exit status 0, 1 on a failure, 2 on
// a usage error.
#include "ZTConfig.h"
#include "ZTErrors.h"
#include "ZTFileSystem.h"
#include "ZTIDEConfig.h"
#include "ZTIDEConstants.h"
#include "ZTMemIniFile.h"
#include "ZTStrings.h"

#include <cstdio>
#include <cwchar>

namespace {

void WriteTemplate(const TString& FileName)
{
    TZTIDEStringTranslation Table;
    ZTFileSystem().RemoveFile(FileName);
    Table.OpenFile(FileName);
    Table.SetVersionNo();
    for (int Index = 0; Index < ZTLibraryStringCount; ++Index)
        Table.SetRawStringConstant(ZTLibraryDefault(Index), ZTLibraryStringBase + Index);
    for (int Index = 0; Index < ZTPluginStringCount; ++Index)
        Table.SetRawStringConstant(ZTPluginDefault(Index), ZTAppStringBase + Index);
    Table.CloseFile();
}

void WriteSettings(const TString& FileName)
{
    // The header and version that the settings store itself writes.
    TConfig Store;
    TMemIniFile File(FileName, nullptr, true);
    File.Clear();
    File.WriteString(Store.HeaderString(), ZT_T("Version"), Store.Version());
    for (const TConfigKeyDef& Key : ZTIDEConfigKeys)
        File.WriteString(Key.SectionName, Key.KeyName, Key.DefaultValue);
    File.UpdateFile();
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3) {
        std::fputws(L"usage: zt-dist-files TEMPLATE SETTINGS\n", stderr);
        return 2;
    }
    ZTIDEConstantsStartup();
    int Status = 0;
    try {
        WriteTemplate(argv[1]);
        WriteSettings(argv[2]);
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "zt-dist-files: %s\n", Error.what());
        Status = 1;
    }
    ZTIDEConstantsShutdown();
    ZTStringsShutdown();
    return Status;
}
