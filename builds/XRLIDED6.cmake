# Plug-in for Delphi 6 (what each line means: cmake/ZTGenerations.cmake).
set(ZT_IDE_GENERATION "Delphi 6")
set(ZT_IDE_VERSION 6)
set(ZT_CHAR_BITS 8)
set(ZT_IDE_REGISTRY_BASE [[Software\Borland\Delphi\6.0]])
set(ZT_ADAPTER_DEFINE ZT_IDE6)
set(ZT_ADAPTER_UNIT_SCOPES "")
