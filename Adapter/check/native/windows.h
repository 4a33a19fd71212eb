// The one type of <windows.h> that Host/ZTHostIIDs.h needs, for the native
// build of host_intf_matches.cpp (the checker runs on the build machine).
#pragma once

struct GUID {
    unsigned long Data1;
    unsigned short Data2;
    unsigned short Data3;
    unsigned char Data4[8];
};
