zt_add_test(test_ideconfig SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTIDEConfigTest.cpp)
