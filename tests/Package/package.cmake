# The release package: built by the dist target and checked as shipped; the
# stripped libraries run in the stand-in IDE, the template and the settings
# example load to the defaults.
if(CMAKE_CROSSCOMPILING)
    set(zt_package_out ${CMAKE_BINARY_DIR}/tests/package)
    set(zt_package_dir ${zt_package_out}/${ZT_DIST_NAME})
    add_test(NAME package_build COMMAND ${CMAKE_CURRENT_LIST_DIR}/package-setup.sh
        ${CMAKE_BINARY_DIR} ${ZT_DIST_NAME} ${zt_package_out})
    set_tests_properties(package_build PROPERTIES FIXTURES_SETUP package FIXTURES_REQUIRED wine)

    add_test(NAME package_contents COMMAND ${CMAKE_CURRENT_LIST_DIR}/check-package.sh
        ${ZT_DIST_DIR} ${ZT_DIST_NAME} ${ZT_ROOT}/tests/builds/check-deliverable.sh ${ZT_DIST_SHIPPED_FILES})
    set_tests_properties(package_contents PROPERTIES FIXTURES_REQUIRED package)

    # The manifests of the shipped programs, and of the two we build beside
    # them (the stand-in IDE, the example sender).
    add_test(NAME package_manifests COMMAND ${CMAKE_CURRENT_LIST_DIR}/check-manifests.sh
        ${zt_package_dir}/xrlide-install.exe ${zt_package_dir}/ide-notify.exe $<TARGET_FILE:idehost>
        $<TARGET_FILE:ide-request-send>)
    set_tests_properties(package_manifests PROPERTIES FIXTURES_REQUIRED package)

    # The shipped sources build from the package alone; the adapter built
    # from them runs the shipped library's main job in the mock IDE.
    set(zt_package_builds ${CMAKE_BINARY_DIR}/tests/package-sources)
    add_test(NAME package_sources COMMAND ${CMAKE_CURRENT_LIST_DIR}/check-package-sources.sh
        ${zt_package_dir} ${CMAKE_C_COMPILER} ${ZT_FPC_DIR}/bin/fpc-win32 ${ZT_ROOT}/Adapter/Stubs
        ${ZT_ROOT}/tests/Companion/check-pascal-layout.sh ${zt_package_builds})
    set_tests_properties(package_sources PROPERTIES FIXTURES_REQUIRED package FIXTURES_SETUP package_sources)
    add_test(NAME package_adapter_main_job COMMAND ${ZT_ROOT}/tests/Adapter/adapter-run.sh
        ${ZT_ROOT}/cmake/wine-run.sh ${CMAKE_BINARY_DIR}/wineprefix ${CMAKE_BINARY_DIR}/adapter/mock-w/mockide.exe
        ${zt_package_builds}/ide16/XRLIDEAdapter.dll ${zt_package_dir}/XRLIDEX3.dll ${zt_package_dir}/ide-notify.exe 16
        $<TARGET_FILE:notifier-peer>)
    set_tests_properties(package_adapter_main_job PROPERTIES
        FIXTURES_REQUIRED "wine;package;package_sources" RESOURCE_LOCK desktop)

    zt_add_test(test_package_files SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTPackageFilesTest.cpp)
    string(REPLACE "/" "\\" zt_package_dir_windows "Z:${zt_package_dir}")
    set_tests_properties(test_package_files_a test_package_files_w PROPERTIES
        FIXTURES_REQUIRED "wine;package" ENVIRONMENT "ZT_PACKAGE_DIR=${zt_package_dir_windows}")

    # Each stripped library in a scripted session of its generation.
    foreach(name ${ZT_GENERATIONS})
        zt_read_generation(${name})
        zt_generation_test_suffix(${name} lower)
        add_test(NAME package_idehost_${lower} COMMAND ${ZT_ROOT}/tests/StandInIDE/idehost-run.sh
            ${ZT_ROOT}/cmake/wine-run.sh ${CMAKE_BINARY_DIR}/wineprefix $<TARGET_FILE:idehost> ${ZT_IDE_VERSION}
            ${zt_package_dir}/${name}.dll)
        set_tests_properties(package_idehost_${lower} PROPERTIES FIXTURES_REQUIRED "wine;package" RESOURCE_LOCK desktop)
    endforeach()
endif()
