# The complete plug-in: the five libraries end to end in the stand-in IDE
# with the companion tool as sender, and the plug-in's code linked into a
# program that stands in for the IDE.
if(CMAKE_CROSSCOMPILING)
    set(here ${CMAKE_CURRENT_LIST_DIR})
    set(gen ${CMAKE_BINARY_DIR}/tests/plugin-generated)
    # The in-process program carries only the first option's bitmap.
    file(CONFIGURE OUTPUT ${gen}/ZTPluginInProcess.rc CONTENT
"XRLIDE_MENUOPTION1 BITMAP \"${ZT_ROOT}/resources/XRLIDE_MENUOPTION1.bmp\"
")
    get_property(deliverables GLOBAL PROPERTY ZT_DELIVERABLES)

    zt_add_test(test_plugin_dll WIDTHS w
        SOURCES ${here}/ZTPluginDllTest.cpp ${here}/ZTPluginReentryTest.cpp ${here}/ZTPluginReloadTest.cpp
            ${here}/ZTPluginSession.cpp
        LIBS zt_standin)
    zt_add_test(test_plugin_desktop WIDTHS w DESKTOP
        SOURCES ${here}/ZTPluginDesktopTest.cpp ${here}/ZTPluginSession.cpp
        LIBS zt_standin)
    foreach(target test_plugin_dll_w test_plugin_desktop_w)
        add_dependencies(${target} ${deliverables} ide-notify notifier-peer)
        target_compile_definitions(${target} PRIVATE ZT_PEER_EXE="$<TARGET_FILE:notifier-peer>")
    endforeach()

    zt_add_test(test_plugin_inprocess
        SOURCES ${here}/ZTPluginInProcessTest.cpp ${gen}/ZTPluginInProcess.rc
        LIBS zt_standin)
endif()
