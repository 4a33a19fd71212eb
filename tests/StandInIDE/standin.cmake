# The stand-in IDE: its host driven directly, and idehost.exe run from scripts.
if(CMAKE_CROSSCOMPILING)
    zt_add_test(test_standin WIDTHS a DESKTOP SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTStandInHostTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/StandInTestImages.rc LIBS zt_standin)
endif()

# idehost.exe from a script, without a plug-in and with one (each generation
# played by the build made for it).
if(CMAKE_CROSSCOMPILING)
    set(zt_idehost_run ${CMAKE_CURRENT_LIST_DIR}/idehost-run.sh ${ZT_ROOT}/cmake/wine-run.sh
        ${CMAKE_BINARY_DIR}/wineprefix $<TARGET_FILE:idehost>)
    add_test(NAME idehost_script COMMAND ${zt_idehost_run} 16)
    set(zt_idehost_tests idehost_script idehost_help)
    foreach(name ${ZT_GENERATIONS})
        zt_read_generation(${name})
        zt_generation_test_suffix(${name} lower)
        add_test(NAME idehost_script_plugin_${lower} COMMAND ${zt_idehost_run} ${ZT_IDE_VERSION} $<TARGET_FILE:${name}>)
        list(APPEND zt_idehost_tests idehost_script_plugin_${lower})
    endforeach()
    add_test(NAME idehost_help COMMAND ${ZT_ROOT}/cmake/wine-run.sh ${CMAKE_BINARY_DIR}/wineprefix
        $<TARGET_FILE:idehost> --help)
    set_tests_properties(idehost_help PROPERTIES PASS_REGULAR_EXPRESSION "pump-requests N")
    add_test(NAME idehost_help_readme COMMAND ${CMAKE_CURRENT_LIST_DIR}/idehost-help.sh ${ZT_ROOT}/cmake/wine-run.sh
        ${CMAKE_BINARY_DIR}/wineprefix $<TARGET_FILE:idehost> ${ZT_ROOT}/doc/STAND-IN-IDE.md)
    list(APPEND zt_idehost_tests idehost_help_readme)
    set_tests_properties(${zt_idehost_tests} PROPERTIES FIXTURES_REQUIRED wine)
    # The cursor and the windows at the top left are the whole desktop's.
    list(REMOVE_ITEM zt_idehost_tests idehost_help idehost_help_readme)
    set_tests_properties(${zt_idehost_tests} PROPERTIES RESOURCE_LOCK desktop)
endif()

# A sample plug-in that uses the host layer from its own module.
if(CMAKE_CROSSCOMPILING)
    add_library(zt_sample_plugin SHARED ${CMAKE_CURRENT_LIST_DIR}/SamplePlugin.cpp ${ZT_ROOT}/builds/plugin.def)
    set_target_properties(zt_sample_plugin PROPERTIES PREFIX "" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/sample)
    target_compile_options(zt_sample_plugin PRIVATE ${ZT_WARNINGS})
    target_link_libraries(zt_sample_plugin PRIVATE zt_host_w)
    # The plug-in library type, holding the sample.
    zt_add_test(test_pluginlibrary WIDTHS w DESKTOP SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTPluginLibraryTest.cpp
        LIBS zt_standin)
    target_compile_definitions(test_pluginlibrary_w PRIVATE ZT_SAMPLE_PLUGIN="$<TARGET_FILE:zt_sample_plugin>")
    add_dependencies(test_pluginlibrary_w zt_sample_plugin)
    add_test(NAME idehost_sample_plugin COMMAND ${CMAKE_CURRENT_LIST_DIR}/idehost-sample.sh ${ZT_ROOT}/cmake/wine-run.sh
        ${CMAKE_BINARY_DIR}/wineprefix $<TARGET_FILE:idehost> $<TARGET_FILE:zt_sample_plugin>)
    set_tests_properties(idehost_sample_plugin PROPERTIES FIXTURES_REQUIRED wine RESOURCE_LOCK desktop)
endif()

# The plug-in's reactions to the IDE states the stand-in reaches, a copy of
# XRLIDEX3 in idehost.exe (the line counts of the load tests).
if(CMAKE_CROSSCOMPILING)
    zt_add_test(test_standin_states WIDTHS w SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTStandInStatesTest.cpp
        ${ZT_ROOT}/tests/Load/ZTLoadLines.cpp)
    target_include_directories(test_standin_states_w PRIVATE ${ZT_ROOT}/tests/Load)
    get_property(deliverables GLOBAL PROPERTY ZT_DELIVERABLES)
    add_dependencies(test_standin_states_w ${deliverables} idehost ide-notify)
endif()
