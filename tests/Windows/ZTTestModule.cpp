// A small module for the module file name tests: loaded under a short name.
#include <windows.h>

extern "C" __declspec(dllexport) int ZTTestModuleAnswer() { return 42; }
