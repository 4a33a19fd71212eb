if(CMAKE_CROSSCOMPILING)
    # One test has an end point of the real name "TAVOSW IDE", like ide-notify's tests;
    # some drive the end point through the plug-in's notifier (DelphiIDE/ZTIDENotifier).
    zt_add_test(test_winnotifier DESKTOP LAYER DelphiIDE SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTWinNotifierTest.cpp)
    foreach(width a w)
        add_dependencies(test_winnotifier_${width} notifier-peer)
        target_compile_definitions(test_winnotifier_${width} PRIVATE ZT_PEER_EXE="$<TARGET_FILE:notifier-peer>")
    endforeach()
endif()
