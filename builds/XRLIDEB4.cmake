# Plug-in for BDS 4 (what each line means: cmake/ZTGenerations.cmake).
set(ZT_IDE_GENERATION "BDS 4")
set(ZT_IDE_VERSION 10)
set(ZT_CHAR_BITS 8)
set(ZT_IDE_REGISTRY_BASE [[Software\Borland\BDS\4.0]])
set(ZT_ADAPTER_DEFINE ZT_IDE10)
set(ZT_ADAPTER_UNIT_SCOPES "")
