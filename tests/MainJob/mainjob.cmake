# The main job beside a test run: it uses a Wine prefix of its own and leaves
# the test prefix's server and programs running.
if(CMAKE_CROSSCOMPILING)
    add_test(NAME main_job_beside_tests COMMAND ${CMAKE_CURRENT_LIST_DIR}/main-job-beside-tests.sh ${ZT_ROOT}
        ${ZT_ROOT}/cmake/wine-run.sh ${CMAKE_BINARY_DIR}/wineprefix)
    set_tests_properties(main_job_beside_tests PROPERTIES FIXTURES_REQUIRED wine)
endif()

# A bad command line is refused with its reason before anything is built.
if(CMAKE_CROSSCOMPILING)
    add_test(NAME main_job_usage COMMAND ${CMAKE_CURRENT_LIST_DIR}/main-job-usage.sh ${ZT_ROOT})
endif()
