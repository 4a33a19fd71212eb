# Plug-in for BDS 2 (what each line means: cmake/ZTGenerations.cmake).
set(ZT_IDE_GENERATION "BDS 2")
set(ZT_IDE_VERSION 8)
set(ZT_CHAR_BITS 8)
set(ZT_IDE_REGISTRY_BASE [[Software\Borland\BDS\2.0]])
set(ZT_ADAPTER_DEFINE ZT_IDE8)
set(ZT_ADAPTER_UNIT_SCOPES "")
