# Plug-in for BDS 8 (what each line means: cmake/ZTGenerations.cmake).
set(ZT_IDE_GENERATION "BDS 8")
set(ZT_IDE_VERSION 14)
set(ZT_CHAR_BITS 16)
set(ZT_IDE_REGISTRY_BASE [[Software\Embarcadero\BDS\8.0]])
set(ZT_ADAPTER_DEFINE ZT_IDE14)
set(ZT_ADAPTER_UNIT_SCOPES "")
