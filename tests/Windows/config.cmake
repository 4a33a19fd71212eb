zt_add_test(test_config SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTConfigTest.cpp)
