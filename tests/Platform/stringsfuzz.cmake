# The string table with the plug-in's own texts (DelphiIDE/Neutral/ZTIDEConstants).
zt_add_fuzzer(fuzz_translation SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTStringsFuzzer.cpp WIDTH a LAYER DelphiIDE)
