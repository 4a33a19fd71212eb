zt_add_test(test_lists NEUTRAL WIDTHS a SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTListsTest.cpp)
