# Plug-in for Delphi 6.
set(ZT_IDE_GENERATION "Delphi 6")
set(ZT_IDE_VERSION 6)
set(ZT_CHAR_BITS 8)
