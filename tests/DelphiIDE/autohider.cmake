zt_add_test(test_autohideform SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTAutoHideFormTest.cpp)
zt_add_test(test_autohider SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTAutoHiderTest.cpp)
if(CMAKE_CROSSCOMPILING)
    zt_add_test(test_autohider_standin SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTAutoHiderStandInTest.cpp LIBS zt_standin)
endif()

if(CMAKE_CROSSCOMPILING)
    # A plug-in that only auto-hides, run by idehost.exe from a script.
    add_library(zt_autohide_plugin SHARED ${CMAKE_CURRENT_LIST_DIR}/AutoHideTestPlugin.cpp
        ${ZT_ROOT}/builds/plugin.def)
    set_target_properties(zt_autohide_plugin PROPERTIES PREFIX "" OUTPUT_NAME zt_autohide_plugin
        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_compile_options(zt_autohide_plugin PRIVATE ${ZT_WARNINGS})
    target_link_libraries(zt_autohide_plugin PRIVATE zt_core_w)
    zt_add_test(test_autohide_script WIDTHS w SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTAutoHideScriptTest.cpp)
    add_dependencies(test_autohide_script_w zt_autohide_plugin idehost)
endif()
