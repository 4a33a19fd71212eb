zt_add_test(test_sectioncase SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTSectionCaseTest.cpp)
