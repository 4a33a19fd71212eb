if(CMAKE_CROSSCOMPILING)
    # Uses the real end point name "TAVOSW IDE": never at the same time as
    # another test that has such an end point.
    zt_add_test(test_idenotify WIDTHS w DESKTOP SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTIDENotifyTest.cpp
        LIBS ide_notify_core)
    add_dependencies(test_idenotify_w ide-notify notifier-peer)
    target_compile_definitions(test_idenotify_w PRIVATE ZT_IDE_NOTIFY_EXE="$<TARGET_FILE:ide-notify>"
        ZT_PEER_EXE="$<TARGET_FILE:notifier-peer>" ZT_PROJECT_VERSION="${PROJECT_VERSION}")
endif()
