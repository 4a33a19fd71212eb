// The wizard entry of the plug-in library.
//
// Minimal for now: the plug-in core does not exist yet, so the entry installs
// nothing and returns false (the IDE then unloads the library).
#include <windows.h>

extern "C" BOOL __stdcall INITWIZARD0001(void* /*Services*/, void* /*RegisterProc*/, void* /*Terminate*/)
{
    return FALSE;
}
