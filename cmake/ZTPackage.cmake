# The release package: `cmake --build --preset cross --target dist` writes
# build/cross/dist/ with
#   XRLIDE-<version>.zip        the five plug-in libraries and the programs,
#                               stripped, each linked to its debug file; the
#                               install guide, the translation template and a
#                               settings file example; the protocol files and
#                               the adapter's sources; ZT_DIST_EXTRA_FILES
#   XRLIDE-<version>-debug.zip  the debug information split off (<file>.debug)
#   SHA256SUMS                  the checksums of both zips
# Package/make-dist.sh does the work from a list of files written here.

# The file generator runs under Wine at package time.
add_executable(zt-dist-files ${ZT_ROOT}/Package/ZTDistFiles.cpp)
target_compile_options(zt-dist-files PRIVATE ${ZT_WARNINGS})
target_link_options(zt-dist-files PRIVATE -municode)
target_link_libraries(zt-dist-files PRIVATE zt_core_w)

# Sources that ship as they are, under their paths relative to the source
# root: the request protocol for callers (the C header, the example sender,
# the Pascal unit and its layout check) and the adapter that a user compiles
# in the IDE (its own sources, without the stand-in units and the mock IDE),
# with a note on building it.
file(GLOB zt_dist_adapter_sources RELATIVE ${ZT_ROOT} CONFIGURE_DEPENDS
    ${ZT_ROOT}/Adapter/*.dpr ${ZT_ROOT}/Adapter/*.pas ${ZT_ROOT}/Adapter/*.inc ${ZT_ROOT}/Adapter/*.cfg)
set(ZT_DIST_SOURCE_FILES
    protocol/tavosw_ide_request.h protocol/ide_request_send.c
    protocol/TAVOSWIDERequest.pas protocol/check/CheckIDERequestLayout.pas
    ${zt_dist_adapter_sources})

# Further files that ship the same way (a path that does not exist is left
# out).
set(ZT_DIST_EXTRA_FILES "" CACHE STRING "Further files for the release package (;-separated, relative to the source root)")

set(ZT_DIST_DIR ${CMAKE_BINARY_DIR}/dist)
set(ZT_DIST_NAME XRLIDE-${PROJECT_VERSION})
get_property(zt_dist_dlls GLOBAL PROPERTY ZT_DELIVERABLES)
set(zt_dist_lines "")
foreach(target ${zt_dist_dlls} ide-notify xrlide-install)
    string(APPEND zt_dist_lines "binary $<TARGET_FILE:${target}>\n")
endforeach()
string(APPEND zt_dist_lines "file ${ZT_ROOT}/Package/INSTALL.txt INSTALL.txt\n")
string(APPEND zt_dist_lines "file ${ZT_ROOT}/Package/ADAPTER-BUILDING.txt Adapter/BUILDING.txt\n")
# Package paths of the files shipped as they are, for the package test.
set(ZT_DIST_SHIPPED_FILES INSTALL.txt Adapter/BUILDING.txt)
# The adapter's version resources, one per generation, built with the adapter,
# and its includes and compiler option files generated from builds/*.cmake.
foreach(res ${ZT_ADAPTER_RESOURCES} ${ZT_ADAPTER_GENERATED_FILES})
    get_filename_component(base ${res} NAME)
    string(APPEND zt_dist_lines "file ${res} Adapter/${base}\n")
    list(APPEND ZT_DIST_SHIPPED_FILES Adapter/${base})
endforeach()
foreach(shipped ${ZT_DIST_SOURCE_FILES} ${ZT_DIST_EXTRA_FILES})
    if(EXISTS ${ZT_ROOT}/${shipped})
        string(APPEND zt_dist_lines "file ${ZT_ROOT}/${shipped} ${shipped}\n")
        list(APPEND ZT_DIST_SHIPPED_FILES ${shipped})
    else()
        message(STATUS "Release package: ${shipped} does not exist and is left out")
    endif()
endforeach()
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/dist-files.txt CONTENT "${zt_dist_lines}")

add_custom_target(dist
    COMMAND ${ZT_ROOT}/Package/make-dist.sh ${ZT_DIST_DIR} ${ZT_DIST_NAME}
        ${CMAKE_BINARY_DIR}/dist-files.txt ${CMAKE_OBJCOPY}
        ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:zt-dist-files>
    DEPENDS ${zt_dist_dlls} ide-notify xrlide-install zt-dist-files zt_adapter
    COMMENT "Release package in ${ZT_DIST_DIR}"
    VERBATIM)
