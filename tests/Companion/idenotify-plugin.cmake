# ide-notify.exe and the example sender in C against the plug-in in the
# stand-in IDE (in this process, and an idehost.exe of its own).
if(CMAKE_CROSSCOMPILING)
    zt_add_test(test_idenotify_plugin WIDTHS w DESKTOP
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTIDENotifyPluginTest.cpp ${ZT_ROOT}/tests/DelphiIDE/ZTPluginSession.cpp
        LIBS zt_standin)
    target_include_directories(test_idenotify_plugin_w PRIVATE ${ZT_ROOT}/tests/DelphiIDE)
    get_property(deliverables GLOBAL PROPERTY ZT_DELIVERABLES)
    add_dependencies(test_idenotify_plugin_w ${deliverables} ide-notify ide-request-send idehost)
    target_compile_definitions(test_idenotify_plugin_w PRIVATE
        ZT_REQUEST_SEND_EXE="$<TARGET_FILE:ide-request-send>" ZT_PROJECT_VERSION="${PROJECT_VERSION}")
endif()
