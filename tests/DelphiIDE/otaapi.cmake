# Editor navigation and the message view, against the stand-in IDE's host.
if(CMAKE_CROSSCOMPILING)
    zt_add_test(test_otaapi SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTOTAAPITest.cpp LIBS zt_standin)
endif()
