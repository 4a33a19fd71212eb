zt_add_test(test_autohiderules NEUTRAL SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTAutoHideRulesTest.cpp)
zt_add_fuzzer(fuzz_autohide_rules SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTAutoHideRulesFuzzer.cpp)
