zt_add_test(test_autohideform SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTAutoHideFormTest.cpp)
