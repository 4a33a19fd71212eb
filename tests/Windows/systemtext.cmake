# This module's handle and the system's error texts.
zt_add_test(test_systemtext SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTSystemTextTest.cpp)
