zt_add_fuzzer(fuzz_ini_document SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTMemIniFileFuzzer.cpp)
