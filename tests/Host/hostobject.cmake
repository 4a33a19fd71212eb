# The host-object base: reference count and query over an interface list.
if(CMAKE_CROSSCOMPILING)
    zt_add_test(test_hostobject WIDTHS w SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTHostObjectTest.cpp)
endif()
