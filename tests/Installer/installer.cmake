# The install tool against the Wine prefix's registry. The adapters it checks
# are fixtures: the two exports of the adapter and a version resource naming
# IDE version 16 or 6, or none.
if(CMAKE_CROSSCOMPILING)
    set(zt_fixture_dir ${CMAKE_BINARY_DIR}/tests/install-fixtures)
    set(zt_fixture_adapters "")
    foreach(fixture "ide16:BDS 10" "ide6:Delphi 6" unversioned)
        set(sources ${CMAKE_CURRENT_LIST_DIR}/FixtureAdapter.c)
        if(fixture MATCHES "^ide([0-9]+):(.*)$")
            set(ZT_FIXTURE_IDE ${CMAKE_MATCH_1})
            set(ZT_FIXTURE_COMMENT "For IDE version ${CMAKE_MATCH_1} (${CMAKE_MATCH_2})")
            set(fixture ide${CMAKE_MATCH_1})
            configure_file(${CMAKE_CURRENT_LIST_DIR}/fixture-adapter.rc.in ${zt_fixture_dir}/${fixture}.rc @ONLY)
            list(APPEND sources ${zt_fixture_dir}/${fixture}.rc)
        endif()
        add_library(fixture-adapter-${fixture} SHARED ${sources})
        set_target_properties(fixture-adapter-${fixture} PROPERTIES PREFIX "" RUNTIME_OUTPUT_DIRECTORY ${zt_fixture_dir})
        list(APPEND zt_fixture_adapters $<TARGET_FILE:fixture-adapter-${fixture}>)
    endforeach()
    add_executable(reg-value ${CMAKE_CURRENT_LIST_DIR}/ZTRegValueTool.cpp)
    target_link_options(reg-value PRIVATE -municode)
    target_link_libraries(reg-value PRIVATE advapi32)

    add_test(NAME install_tool COMMAND ${CMAKE_CURRENT_LIST_DIR}/install-tool.sh ${ZT_ROOT}/cmake/wine-run.sh
        ${CMAKE_BINARY_DIR}/wineprefix $<TARGET_FILE:xrlide-install> ${CMAKE_BINARY_DIR}/plugins $<TARGET_FILE:ide-notify>
        $<TARGET_FILE:reg-value> ${PROJECT_VERSION} ${zt_fixture_adapters})
    # Both note and remove the keys they create in the tool's one record key.
    set_tests_properties(install_tool PROPERTIES FIXTURES_REQUIRED wine RESOURCE_LOCK install_record)

    add_test(NAME install_tool_real_adapters COMMAND ${CMAKE_CURRENT_LIST_DIR}/install-real-adapters.sh
        ${ZT_ROOT}/cmake/wine-run.sh ${CMAKE_BINARY_DIR}/wineprefix $<TARGET_FILE:xrlide-install>
        ${CMAKE_BINARY_DIR}/plugins ${CMAKE_BINARY_DIR}/adapter)
    set_tests_properties(install_tool_real_adapters PROPERTIES FIXTURES_REQUIRED wine RESOURCE_LOCK install_record)
endif()
