zt_add_test(test_strings NEUTRAL SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTStringsTest.cpp)
