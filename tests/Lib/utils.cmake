zt_add_test(test_utils NEUTRAL SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTUtilsTest.cpp)
