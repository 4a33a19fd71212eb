// A settings write that is held before it completes, so that a test can kill
// the process in the middle of it.
//
//     zt-interrupted-writer FILE EVENT
//
// Writes FILE as the settings store does (the INI document's whole-file
// update). When the text is in the temporary file, at the flush, it signals
// the named event EVENT and waits forever: the test that started it ends it.
#include "ZTMemIniFile.h"
#include "ZTSysCalls.h"

#include <windows.h>

#include <cstdio>
#include <exception>

namespace {

HANDLE Held = nullptr;

BOOL WINAPI HoldTheFlush(HANDLE)
{
    ::SetEvent(Held);
    ::Sleep(INFINITE);
    return FALSE;
}

} // namespace

int wmain(int Argc, wchar_t** Argv)
{
    if (Argc != 3) {
        std::fprintf(stderr, "usage: zt-interrupted-writer FILE EVENT\n");
        return 2;
    }
    Held = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, Argv[2]);
    if (!Held) {
        std::fprintf(stderr, "no event %ls\n", Argv[2]);
        return 1;
    }
    ZTSys.FlushFileBuffers = &HoldTheFlush;
    try {
        TMemIniFile Ini(Argv[1], nullptr, true);
        Ini.WriteString(L"Main", L"AutoHide", L"1");
        Ini.UpdateFile();
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "%s\n", Error.what());
        return 1;
    }
    return 0;
}
