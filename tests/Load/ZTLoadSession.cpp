#include "ZTLoadSession.h"

#include "ZTTestFiles.h"
#include "ZTTestPaths.h"

#include <gtest/gtest.h>

#include <cstdio>

TIDESession::TIDESession(const std::string& Script, const std::string& Settings) : FFolder("load")
{
    const std::wstring Dll = FFolder.File(L"XRLIDEX3.dll");
    EXPECT_TRUE(::CopyFileW(ZTPluginFile(L"XRLIDEX3.dll").c_str(), Dll.c_str(), FALSE));
    if (!Settings.empty())
        ZTWriteFileBytes(SettingsFile(), Settings);
    EXPECT_TRUE(
        FHost.StartCommand(ZT_IDEHOST, L"--ide 16 \"" + Dll + L"\"", TZTChildOptions().WithInput().MergingErrors()));
    FHost.Write(Script);
    FHost.CloseInput();
    if (!FHost.WaitForLine("echo \"ready\"", 20000)) {
        ADD_FAILURE() << "the IDE did not start";
        for (const std::string& L : FHost.Lines())
            std::printf("idehost: %s\n", L.c_str());
    }
}
