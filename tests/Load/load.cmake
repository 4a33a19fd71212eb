# The plug-in under load and under faults, in the stand-in IDE with real
# sender processes.
if(CMAKE_CROSSCOMPILING)
    set(here ${CMAKE_CURRENT_LIST_DIR})
    get_property(deliverables GLOBAL PROPERTY ZT_DELIVERABLES)

    # One sender of the load: the sending side of the request end point.
    add_executable(zt-load-sender ${here}/ZTLoadSender.cpp)
    target_compile_options(zt-load-sender PRIVATE ${ZT_WARNINGS})
    target_link_options(zt-load-sender PRIVATE -municode)
    target_include_directories(zt-load-sender PRIVATE ${ZT_ROOT}/tests/support)
    target_link_libraries(zt-load-sender PRIVATE zt_core_w)
    set_target_properties(zt-load-sender PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)

    zt_add_test(test_load WIDTHS w SOURCES ${here}/ZTLoadTest.cpp ${here}/ZTMutualProbeTest.cpp
        ${here}/ZTHostileWindowsTest.cpp ${here}/ZTLoadLines.cpp ${here}/ZTLoadSession.cpp)
    add_dependencies(test_load_w ${deliverables} idehost zt-load-sender ide-notify notifier-peer)
    # The other process of the attacks on the plug-in's windows.
    target_compile_definitions(test_load_w PRIVATE ZT_PEER_EXE="$<TARGET_FILE:notifier-peer>")
endif()

# XRLIDEX3 as it would be built without its two bitmap resources: the same
# build info and version block, the bitmaps taken out of the resource script.
if(CMAKE_CROSSCOMPILING)
    set(nobmp ${CMAKE_BINARY_DIR}/tests/load-generated/nobitmaps)
    file(READ ${CMAKE_BINARY_DIR}/builds/XRLIDEX3/version.rc rc)
    string(REGEX REPLACE "XRLIDE_MENUOPTION[12] BITMAP [^\n]*\n" "" rc "${rc}")
    file(CONFIGURE OUTPUT ${nobmp}/version.rc CONTENT "${rc}" @ONLY)
    add_library(zt_xrlidex3_nobitmaps SHARED
        ${ZT_ROOT}/DelphiIDE/ZTWizardEntry.cpp ${CMAKE_BINARY_DIR}/builds/XRLIDEX3/BuildInfo.cpp ${nobmp}/version.rc
        ${ZT_ROOT}/builds/plugin.def)
    set_target_properties(zt_xrlidex3_nobitmaps PROPERTIES PREFIX "" OUTPUT_NAME XRLIDEX3
        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/nobitmaps)
    target_compile_options(zt_xrlidex3_nobitmaps PRIVATE ${ZT_WARNINGS})
    target_link_libraries(zt_xrlidex3_nobitmaps PRIVATE zt_core_w)

    zt_add_test(test_faults WIDTHS w SOURCES ${here}/ZTFaultTest.cpp ${here}/ZTLoadLines.cpp)
    add_dependencies(test_faults_w ${deliverables} idehost zt-load-sender zt_xrlidex3_nobitmaps)
endif()
