zt_add_test(test_textconv SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTTextConvTest.cpp)
