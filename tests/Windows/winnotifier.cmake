if(CMAKE_CROSSCOMPILING)
    # One test has an end point of the real name "TAVOSW IDE", like ide-notify's tests.
    zt_add_test(test_winnotifier DESKTOP SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTWinNotifierTest.cpp)
    foreach(width a w)
        add_dependencies(test_winnotifier_${width} notifier-peer)
        target_compile_definitions(test_winnotifier_${width} PRIVATE ZT_PEER_EXE="$<TARGET_FILE:notifier-peer>")
    endforeach()
endif()
