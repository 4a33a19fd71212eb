/* The public header alone, in strict C89: its checks of the record's size
   and offsets fail this compilation when the layout is wrong. */
#include "tavosw_ide_request.h"

int tavosw_ide_request_size_c(void) { return (int)sizeof(TIDENotifierData); }
