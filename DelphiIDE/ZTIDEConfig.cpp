#include "ZTIDEConfig.h"

const TConfigKeyDef ZTIDEConfigKeys[4] = {
    {ZT_T("Main"), ZT_T("AutoHide"), ZT_T("0")},
    {ZT_T("Main"), ZT_T("ListenNotify"), ZT_T("1")},
    {ZT_T("Main"), ZT_T("ShowMenu"), ZT_T("0")},
    {ZT_T("IDE Menu"), ZT_T("MenuCaption"), ZT_T("TAV&O Software")},
};

TZTIDEConfig::TZTIDEConfig() { Reload(); }

void TZTIDEConfig::Reload()
{
    Init(ZTIDEConfigKeys, 3);
    TConfig::Reload();
}
