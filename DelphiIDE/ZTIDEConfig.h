// The plug-in's four settings, in the settings file beside the plug-in.
#pragma once

#include "ZTConfig.h"

// Key ids of the plug-in's key table.
enum TIDEConfigKey {
    ickAutoHide = 0, // [Main] AutoHide, Boolean, default "0"
    ickListenNotify = 1, // [Main] ListenNotify, Boolean, default "1"
    ickShowMenu = 2, // [Main] ShowMenu, Boolean, default "0"
    ickMenuCaption = 3, // [IDE Menu] MenuCaption, text, default "TAV&O Software"
};

extern const TConfigKeyDef ZTIDEConfigKeys[4];

class TZTIDEConfig : public TConfig {
public:
    // Constructs the store and loads the plug-in's settings.
    TZTIDEConfig();
    // Gives the store the plug-in's key table, then notifies the observers.
    void Reload() override;
};
