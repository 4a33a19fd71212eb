# The release package: built by the dist target and checked as shipped; the
# stripped libraries run in the stand-in IDE, the template and the settings
# example load to the defaults.
if(CMAKE_CROSSCOMPILING)
    set(zt_package_out ${CMAKE_BINARY_DIR}/tests/package)
    set(zt_package_dir ${zt_package_out}/${ZT_DIST_NAME})
    add_test(NAME package_build COMMAND ${CMAKE_CURRENT_LIST_DIR}/package-setup.sh
        ${CMAKE_BINARY_DIR} ${ZT_DIST_NAME} ${zt_package_out})
    set_tests_properties(package_build PROPERTIES FIXTURES_SETUP package FIXTURES_REQUIRED wine)

    set(zt_extra_names "")
    foreach(extra ${ZT_DIST_EXTRA_PATHS})
        get_filename_component(extra_name ${extra} NAME)
        list(APPEND zt_extra_names ${extra_name})
    endforeach()
    add_test(NAME package_contents COMMAND ${CMAKE_CURRENT_LIST_DIR}/check-package.sh
        ${ZT_DIST_DIR} ${ZT_DIST_NAME} ${ZT_ROOT}/tests/builds/check-deliverable.sh ${zt_extra_names})
    set_tests_properties(package_contents PROPERTIES FIXTURES_REQUIRED package)

    zt_add_test(test_package_files SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTPackageFilesTest.cpp)
    string(REPLACE "/" "\\" zt_package_dir_windows "Z:${zt_package_dir}")
    set_tests_properties(test_package_files_a test_package_files_w PROPERTIES
        FIXTURES_REQUIRED "wine;package" ENVIRONMENT "ZT_PACKAGE_DIR=${zt_package_dir_windows}")

    # Each stripped library in a scripted session of its generation.
    foreach(build D6:6 B2:8 B4:10 X1:14 X3:16)
        string(REPLACE ":" ";" parts ${build})
        list(GET parts 0 suffix)
        list(GET parts 1 ide)
        string(TOLOWER ${suffix} lower)
        add_test(NAME package_idehost_${lower} COMMAND ${ZT_ROOT}/tests/StandInIDE/idehost-run.sh
            ${ZT_ROOT}/cmake/wine-run.sh ${CMAKE_BINARY_DIR}/wineprefix $<TARGET_FILE:idehost> ${ide}
            ${zt_package_dir}/XRLIDE${suffix}.dll)
        set_tests_properties(package_idehost_${lower} PROPERTIES FIXTURES_REQUIRED "wine;package" RESOURCE_LOCK desktop)
    endforeach()
endif()
