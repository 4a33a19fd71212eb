# Plug-in for BDS 10 (what each line means: cmake/ZTGenerations.cmake).
set(ZT_IDE_GENERATION "BDS 10")
set(ZT_IDE_VERSION 16)
set(ZT_CHAR_BITS 16)
set(ZT_IDE_REGISTRY_BASE [[Software\Embarcadero\BDS\10.0]])
set(ZT_ADAPTER_DEFINE ZT_IDE16)
set(ZT_ADAPTER_UNIT_SCOPES "Vcl;Winapi;System;System.Win")
