/* A stand-in for the adapter in the install tool's tests: it exports the two
   functions the tool looks for (never called) and, built with
   fixture-adapter.rc.in, a version resource whose comment names the IDE
   version chosen for it; without it, none, as an adapter built before it
   had one. */
__declspec(dllexport) int INITWIZARD0001(void) { return 0; }
__declspec(dllexport) void* ZTHostServices(void) { return 0; }
