# The release package: `cmake --build --preset cross --target dist` writes
# build/cross/dist/ with
#   XRLIDE-<version>.zip        the five plug-in libraries and the programs,
#                               stripped, each linked to its debug file; the
#                               install guide, the translation template and a
#                               settings file example; ZT_DIST_EXTRA_FILES
#   XRLIDE-<version>-debug.zip  the debug information split off (<file>.debug)
#   SHA256SUMS                  the checksums of both zips
# Package/make-dist.sh does the work from a list of files written here.

# The file generator runs under Wine at package time.
add_executable(zt-dist-files ${ZT_ROOT}/Package/ZTDistFiles.cpp)
target_compile_options(zt-dist-files PRIVATE ${ZT_WARNINGS})
target_link_options(zt-dist-files PRIVATE -municode)
target_link_libraries(zt-dist-files PRIVATE zt_core_w)

# Further files that ship as they are (paths relative to the source root; a
# path that does not exist is left out), for example public headers.
set(ZT_DIST_EXTRA_FILES "" CACHE STRING "Further files for the release package (;-separated, relative to the source root)")

set(ZT_DIST_DIR ${CMAKE_BINARY_DIR}/dist)
set(ZT_DIST_NAME XRLIDE-${PROJECT_VERSION})
get_property(zt_dist_dlls GLOBAL PROPERTY ZT_DELIVERABLES)
set(zt_dist_lines "")
foreach(target ${zt_dist_dlls} ide-notify xrlide-install)
    string(APPEND zt_dist_lines "binary $<TARGET_FILE:${target}>\n")
endforeach()
string(APPEND zt_dist_lines "file ${ZT_ROOT}/Package/INSTALL.txt\n")
set(ZT_DIST_EXTRA_PATHS "")
foreach(extra ${ZT_DIST_EXTRA_FILES})
    if(EXISTS ${ZT_ROOT}/${extra})
        string(APPEND zt_dist_lines "file ${ZT_ROOT}/${extra}\n")
        list(APPEND ZT_DIST_EXTRA_PATHS ${ZT_ROOT}/${extra})
    else()
        message(STATUS "Release package: ${extra} does not exist and is left out")
    endif()
endforeach()
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/dist-files.txt CONTENT "${zt_dist_lines}")

add_custom_target(dist
    COMMAND ${ZT_ROOT}/Package/make-dist.sh ${ZT_DIST_DIR} ${ZT_DIST_NAME}
        ${CMAKE_BINARY_DIR}/dist-files.txt ${CMAKE_OBJCOPY}
        ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:zt-dist-files>
    DEPENDS ${zt_dist_dlls} ide-notify xrlide-install zt-dist-files
    COMMENT "Release package in ${ZT_DIST_DIR}"
    VERBATIM)
