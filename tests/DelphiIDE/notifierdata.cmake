zt_add_test(test_notifierdata NEUTRAL SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTIDENotifierDataTest.cpp)
