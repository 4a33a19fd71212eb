zt_add_fuzzer(fuzz_request_block SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTIDENotifierDataFuzzer.cpp)
