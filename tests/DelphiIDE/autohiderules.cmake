zt_add_test(test_autohiderules NEUTRAL SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTAutoHideRulesTest.cpp)
