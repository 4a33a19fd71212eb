zt_add_test(test_notifierdata NEUTRAL SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTIDENotifierDataTest.cpp)

if(CMAKE_CROSSCOMPILING)
    # The other process of the end point tests.
    # It waits with the tests' message pump.
    add_executable(notifier-peer ${CMAKE_CURRENT_LIST_DIR}/ZTNotifierPeer.cpp ${ZT_ROOT}/tests/support/WinTestDesktop.cpp)
    target_include_directories(notifier-peer PRIVATE ${ZT_ROOT}/tests/support)
    target_compile_options(notifier-peer PRIVATE ${ZT_WARNINGS})
    target_link_options(notifier-peer PRIVATE -municode)
    target_link_libraries(notifier-peer PRIVATE zt_core_w)

    zt_add_test(test_idenotifier SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTIDENotifierTest.cpp)
    foreach(width a w)
        add_dependencies(test_idenotifier_${width} notifier-peer)
        target_compile_definitions(test_idenotifier_${width} PRIVATE ZT_PEER_EXE="$<TARGET_FILE:notifier-peer>")
    endforeach()
endif()

zt_add_fuzzer(fuzz_idenotifier_data SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTIDENotifierDataFuzzer.cpp)
