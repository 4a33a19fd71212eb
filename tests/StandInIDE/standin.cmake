# The stand-in IDE: its host driven directly, and idehost.exe run from scripts.
if(CMAKE_CROSSCOMPILING)
    zt_add_test(test_standin WIDTHS a SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTStandInHostTest.cpp LIBS zt_standin)
endif()
