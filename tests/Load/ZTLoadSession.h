// One session of the stand-in IDE with a private copy of XRLIDEX3 (and its
// settings file, when given) and a script on its standard input.
#pragma once

#include "ZTChildProcess.h"
#include "ZTTempFolder.h"

#include <windows.h>

#include <string>

class TIDESession {
public:
    explicit TIDESession(const std::string& Script, const std::string& Settings = "");
    TZTChildProcess& Host() { return FHost; }
    HWND MainWindow() const { return ::FindWindowW(L"TAppBuilder", nullptr); }
    // The plug-in's settings file.
    std::wstring SettingsFile() const { return FFolder.File(L"XRLIDEX3.ini"); }

private:
    TZTTempFolder FFolder;
    TZTChildProcess FHost;
};
