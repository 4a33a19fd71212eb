zt_add_test(test_waitbudget NEUTRAL WIDTHS a SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTWaitBudgetTest.cpp)
