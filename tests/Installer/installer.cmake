# The install tool against the Wine prefix's registry.
if(CMAKE_CROSSCOMPILING)
    add_test(NAME install_tool COMMAND ${CMAKE_CURRENT_LIST_DIR}/install-tool.sh ${ZT_ROOT}/cmake/wine-run.sh
        ${CMAKE_BINARY_DIR}/wineprefix $<TARGET_FILE:xrlide-install> ${CMAKE_BINARY_DIR}/plugins $<TARGET_FILE:ide-notify>
        ${CMAKE_BINARY_DIR}/adapter/ide16/XRLIDEAdapter.dll)
    set_tests_properties(install_tool PROPERTIES FIXTURES_REQUIRED wine)
endif()
