zt_add_test(test_patterns NEUTRAL WIDTHS a SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTPatternsTest.cpp)
# A deadlocked observer callback fails instead of hanging.
if(TARGET test_patterns_a)
    set_tests_properties(test_patterns_a PROPERTIES TIMEOUT 60)
endif()

# A singleton class that breaks a rule does not compile (native build only:
# the check runs the compiler, not the program).
if(NOT CMAKE_CROSSCOMPILING AND NOT ZT_FUZZ)
    foreach(rule NONE PUBLIC_DESTRUCTOR NO_KEY OWN_KEY DIRECT)
        add_test(NAME singleton_rule_${rule}
            COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -DRULE_${rule} -I${ZT_ROOT}/Lib
                ${CMAKE_CURRENT_LIST_DIR}/ZTSingletonRules.cpp)
        if(NOT rule STREQUAL "NONE")
            set_tests_properties(singleton_rule_${rule} PROPERTIES WILL_FAIL TRUE)
        endif()
    endforeach()
endif()
