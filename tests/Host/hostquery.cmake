# The lookup of the IDE's global services reference.
if(CMAKE_CROSSCOMPILING)
    zt_add_test(test_hostquery WIDTHS w DESKTOP SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTHostQueryTest.cpp LIBS zt_standin)
endif()
