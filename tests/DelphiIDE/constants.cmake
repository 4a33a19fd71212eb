zt_add_test(test_ideconstants NEUTRAL SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTIDEConstantsTest.cpp)
