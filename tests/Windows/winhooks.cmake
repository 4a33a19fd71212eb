zt_add_test(test_winhooks SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTWinHooksTest.cpp)
