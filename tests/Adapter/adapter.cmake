# The adapter: the mock IDE loads it, it loads a real plug-in library and the
# companion tool drives the main job, for each generation's build.
if(CMAKE_CROSSCOMPILING)
    set(zt_adapter_tests)
    foreach(name ${ZT_GENERATIONS})
        zt_read_generation(${name})
        zt_generation_test_suffix(${name} lower)
        set(ide ${ZT_IDE_VERSION})
        add_test(NAME adapter_main_job_${lower} COMMAND ${CMAKE_CURRENT_LIST_DIR}/adapter-run.sh
            ${ZT_ROOT}/cmake/wine-run.sh ${CMAKE_BINARY_DIR}/wineprefix ${CMAKE_BINARY_DIR}/adapter/mock-${ZT_WIDTH}/mockide.exe
            ${CMAKE_BINARY_DIR}/adapter/ide${ide}/XRLIDEAdapter.dll $<TARGET_FILE:${name}>
            $<TARGET_FILE:ide-notify> ${ide} $<TARGET_FILE:notifier-peer>)
        list(APPEND zt_adapter_tests adapter_main_job_${lower})
    endforeach()
    # The plug-in cannot install itself: its library is missing, or the IDE
    # lacks a service it needs.
    foreach(case missing-library without-nta)
        add_test(NAME adapter_refusal_${case} COMMAND ${CMAKE_CURRENT_LIST_DIR}/adapter-refusals.sh
            ${ZT_ROOT}/cmake/wine-run.sh ${CMAKE_BINARY_DIR}/wineprefix ${CMAKE_BINARY_DIR}/adapter/mock-w/mockide.exe
            ${CMAKE_BINARY_DIR}/adapter/ide16/XRLIDEAdapter.dll $<TARGET_FILE:XRLIDEX3> ${case})
        list(APPEND zt_adapter_tests adapter_refusal_${case})
    endforeach()
    # The stand-in units refuse what the IDE's own units refuse, for what the
    # adapter uses (NAME|SOURCE|DEFINES|EXPECTED MESSAGE, or "compiles" for
    # the control that the same construct compiles where it is allowed); a
    # missing or doubled generation define, or the width set by hand, stops
    # the adapter's compile with a message naming the generation defines.
    set(zt_refused ${CMAKE_CURRENT_LIST_DIR}/refused)
    set(zt_adapter_dpr ${ZT_ROOT}/Adapter/XRLIDEAdapter.dpr)
    set(zt_no_member "identifier idents no member")
    set(zt_not_found "Identifier not found")
    set(zt_generations "ZT_IDE6, ZT_IDE8, ZT_IDE10, ZT_IDE14, ZT_IDE16")
    foreach(case
            "form_event_protected|${zt_refused}/form_event_protected.pas|ZT_IDE6|${zt_no_member} \"OnShow\""
            "form_event_protected_x3|${zt_refused}/form_event_protected.pas|ZT_IDE16|${zt_no_member} \"OnShow\""
            "form_event_published|${zt_refused}/form_event_published.pas|ZT_IDE16|compiles"
            "module_files_on_40|${zt_refused}/module_files_on_40.pas|ZT_IDE10|${zt_no_member} \"ModuleFileCount\""
            "edit_actions_60_d6|${zt_refused}/edit_actions_60.pas|ZT_IDE6|${zt_not_found} \"IOTAEditActions60\""
            "edit_actions_60_b2|${zt_refused}/edit_actions_60.pas|ZT_IDE8|compiles"
            "edit_view_140_b4|${zt_refused}/edit_view_140.pas|ZT_IDE10|${zt_not_found} \"IOTAEditView140\""
            "edit_view_140_x1|${zt_refused}/edit_view_140.pas|ZT_IDE14|compiles"
            "register_takes_wizard|${zt_refused}/register_takes_wizard.pas|ZT_IDE16|got \"IUnknown\" expected \"IOTAWizard\""
            "application_active_read_only|${zt_refused}/application_active_read_only.pas|ZT_IDE6|No member is provided to access property"
            "no_generation|${zt_adapter_dpr}||No IDE generation: define one of ${zt_generations}"
            "two_generations|${zt_adapter_dpr}|ZT_IDE6 ZT_IDE16|More than one IDE generation: define only one of ${zt_generations}"
            "width_by_hand|${zt_adapter_dpr}|ZT_IDE16 ZT_UNICODE_IDE|ZT_UNICODE_IDE is not set by hand")
        string(REPLACE "|" ";" parts "${case}")
        list(GET parts 0 name)
        list(GET parts 1 source)
        list(GET parts 2 defines)
        list(GET parts 3 expect)
        add_test(NAME adapter_stubs_refuse_${name} COMMAND ${CMAKE_CURRENT_LIST_DIR}/compile-refusal.sh
            ${ZT_FPC_DIR}/bin/fpc-win32 ${ZT_ROOT}/Adapter ${ZT_ADAPTER_GENERATED_DIR} ${source} "${defines}" "${expect}")
    endforeach()

    # The cursor and the windows at the top left are the whole desktop's.
    set_tests_properties(${zt_adapter_tests} PROPERTIES FIXTURES_REQUIRED wine RESOURCE_LOCK desktop)
endif()
