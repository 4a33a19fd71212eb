// xrlide-install.exe: see ZTInstallTool.h and "xrlide-install --help".
#include "ZTInstallTool.h"

#include <fcntl.h>
#include <io.h>

int wmain(int argc, wchar_t** argv)
{
    // Lines end in "\n" only and UTF-8 passes unchanged.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    return InstallToolMain(std::vector<std::wstring>(argv + 1, argv + argc), stdout, stderr);
}
