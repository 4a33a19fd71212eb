# The adapter: the mock IDE loads it, it loads a real plug-in library and the
# companion tool drives the main job, for each generation's build.
if(CMAKE_CROSSCOMPILING)
    set(zt_adapter_tests)
    foreach(build D6:6:a B2:8:a B4:10:a X1:14:w X3:16:w)
        string(REPLACE ":" ";" parts ${build})
        list(GET parts 0 suffix)
        list(GET parts 1 ide)
        list(GET parts 2 width)
        string(TOLOWER ${suffix} lower)
        add_test(NAME adapter_main_job_${lower} COMMAND ${CMAKE_CURRENT_LIST_DIR}/adapter-run.sh
            ${ZT_ROOT}/cmake/wine-run.sh ${CMAKE_BINARY_DIR}/wineprefix ${CMAKE_BINARY_DIR}/adapter/mock-${width}/mockide.exe
            ${CMAKE_BINARY_DIR}/adapter/ide${ide}/XRLIDEAdapter.dll $<TARGET_FILE:XRLIDE${suffix}>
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
    # The cursor and the windows at the top left are the whole desktop's.
    set_tests_properties(${zt_adapter_tests} PROPERTIES FIXTURES_REQUIRED wine RESOURCE_LOCK desktop)
endif()
