// The public header alone, as C++: its checks of the record's size and
// offsets fail this compilation when the layout is wrong.
#include "tavosw_ide_request.h"

static_assert(sizeof(TIDENotifierData) == TAVOSW_IDE_REQUEST_SIZE, "record size");
static_assert(incReloadTranslation == 3 && infBringToForeground == 0, "command and flag values");

int tavosw_ide_request_size_cpp() { return static_cast<int>(sizeof(TIDENotifierData)); }
