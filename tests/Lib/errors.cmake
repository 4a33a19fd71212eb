zt_add_test(test_errors NEUTRAL SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTErrorsTest.cpp)
