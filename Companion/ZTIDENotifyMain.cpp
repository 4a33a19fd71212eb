// ide-notify.exe: see ZTIDENotifyTool.h and "ide-notify --help".
#include "ZTIDENotifyTool.h"

#include "ZTSysCalls.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace {

// A console tool reports the end point's system errors on stderr, not in a
// message box.
int WINAPI ConsoleMessageBox(HWND, const wchar_t* Text, const wchar_t* Caption, UINT)
{
    std::fwprintf(stderr, L"%ls: %ls\n", Caption ? Caption : L"", Text ? Text : L"");
    std::fflush(stderr);
    return IDOK;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    // Lines end in "\n" only and UTF-8 passes unchanged.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    ZTSys.MessageBox = &ConsoleMessageBox;
    std::vector<std::wstring> Args(argv + 1, argv + argc);
    return IDENotifyMain(Args, stdout, stderr);
}
