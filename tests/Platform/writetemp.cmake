zt_add_test(test_writetemp NEUTRAL SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTFileSystemTempTest.cpp)
