zt_add_test(test_memini NEUTRAL SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTMemIniFileTest.cpp)
zt_add_test(test_format NEUTRAL SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTFormatTest.cpp)
zt_add_test(test_textcodec NEUTRAL SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTTextCodecTest.cpp)
zt_add_fuzzer(fuzz_memini SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTMemIniFileFuzzer.cpp)
