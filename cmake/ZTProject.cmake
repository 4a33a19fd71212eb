# Helpers shared by the whole build: warnings, the two character widths, the
# deliverables and the test registration.

set(ZT_ROOT ${CMAKE_SOURCE_DIR})
set(ZT_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align)

if(CMAKE_CROSSCOMPILING)
    # Cross-built programs run under Wine, in the build tree's own prefix.
    set(CMAKE_CROSSCOMPILING_EMULATOR ${ZT_ROOT}/cmake/wine-run.sh ${CMAKE_BINARY_DIR}/wineprefix)
else()
    # The native build runs the platform-neutral code under the sanitizers;
    # the fuzz build (clang) also instruments it for libFuzzer.
    option(ZT_FUZZ "Build the libFuzzer targets (clang)" OFF)
    set(ZT_SANITIZE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    if(ZT_FUZZ)
        list(APPEND ZT_SANITIZE -fsanitize=fuzzer-no-link)
    endif()
    add_compile_options(${ZT_SANITIZE})
    add_link_options(${ZT_SANITIZE})
endif()

# Compile definitions of one character width: "a" (8-bit) or "w" (UTF-16).
function(zt_width_definitions width out)
    if(width STREQUAL "w")
        set(${out} ZT_UNICODE UNICODE _UNICODE PARENT_SCOPE)
    else()
        set(${out} "" PARENT_SCOPE)
    endif()
endfunction()

# Sources of the library. Platform-neutral code lives in Lib/, Platform/ and
# every Neutral/ subfolder; it never includes windows.h.
function(zt_core_sources out)
    file(GLOB neutral CONFIGURE_DEPENDS
        ${ZT_ROOT}/Lib/*.cpp ${ZT_ROOT}/Platform/*.cpp
        ${ZT_ROOT}/Windows/Neutral/*.cpp ${ZT_ROOT}/DelphiIDE/Neutral/*.cpp)
    set(sources ${neutral})
    if(CMAKE_CROSSCOMPILING)
        file(GLOB windows CONFIGURE_DEPENDS ${ZT_ROOT}/Windows/*.cpp ${ZT_ROOT}/DelphiIDE/*.cpp)
        # The wizard entry belongs to each deliverable, not to the library.
        list(FILTER windows EXCLUDE REGEX "/ZTWizardEntry\\.cpp$")
        list(APPEND sources ${windows})
    endif()
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

set(ZT_INCLUDE_DIRS ${ZT_ROOT}/Lib ${ZT_ROOT}/Platform ${ZT_ROOT}/Windows ${ZT_ROOT}/Windows/Neutral
    ${ZT_ROOT}/DelphiIDE ${ZT_ROOT}/DelphiIDE/Neutral ${ZT_ROOT}/Host)

function(zt_add_core_library width)
    zt_core_sources(sources)
    zt_width_definitions(${width} defs)
    add_library(zt_core_${width} STATIC ${sources})
    target_include_directories(zt_core_${width} PUBLIC ${ZT_INCLUDE_DIRS})
    target_compile_definitions(zt_core_${width} PUBLIC ${defs})
    target_compile_options(zt_core_${width} PRIVATE ${ZT_WARNINGS})
    if(CMAKE_CROSSCOMPILING)
        target_compile_definitions(zt_core_${width} PUBLIC WINVER=0x0601 _WIN32_WINNT=0x0601)
        target_link_libraries(zt_core_${width} PUBLIC user32 gdi32 kernel32 version oleaut32 ole32 uuid)
    endif()
endfunction()

# The five plug-in libraries, each from builds/<name>.cmake.
function(zt_add_deliverables)
    foreach(name ${ARGN})
        include(${ZT_ROOT}/builds/${name}.cmake)
        set(ZT_DELIVERABLE ${name})
        set(ZT_RESOURCES ${ZT_ROOT}/resources)
        string(REPLACE "." "," ZT_VERSION_COMMAS ${PROJECT_VERSION})
        set(gen ${CMAKE_BINARY_DIR}/builds/${name})
        configure_file(${ZT_ROOT}/builds/BuildInfo.cpp.in ${gen}/BuildInfo.cpp @ONLY)
        configure_file(${ZT_ROOT}/builds/version.rc.in ${gen}/version.rc @ONLY)
        if(ZT_CHAR_BITS EQUAL 16)
            set(width w)
        else()
            set(width a)
        endif()
        add_library(${name} SHARED
            ${ZT_ROOT}/DelphiIDE/ZTWizardEntry.cpp ${gen}/BuildInfo.cpp ${gen}/version.rc
            ${ZT_ROOT}/builds/plugin.def)
        set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${name}
            RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/plugins)
        target_compile_options(${name} PRIVATE ${ZT_WARNINGS})
        target_link_libraries(${name} PRIVATE zt_core_${width})
        set_property(GLOBAL APPEND PROPERTY ZT_DELIVERABLES ${name})
    endforeach()
endfunction()

# The resources of every program we ship (resources/program.rc.in): a
# manifest that runs it as the user who starts it (asInvoker; without one,
# Windows elevates a 32-bit program whose name says "install") on every
# system it names, and the version resource that its --version shows.
function(zt_add_program_resources target description)
    set(ZT_PROGRAM ${target})
    set(ZT_PROGRAM_DESCRIPTION ${description})
    string(REPLACE "." "," ZT_VERSION_COMMAS ${PROJECT_VERSION})
    set(ZT_PROGRAM_MANIFEST ${CMAKE_BINARY_DIR}/programs/${target}.manifest)
    configure_file(${ZT_ROOT}/resources/program.manifest.in ${ZT_PROGRAM_MANIFEST} @ONLY)
    set(rc ${CMAKE_BINARY_DIR}/programs/${target}.rc)
    configure_file(${ZT_ROOT}/resources/program.rc.in ${rc} @ONLY)
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${ZT_PROGRAM_MANIFEST})
    target_sources(${target} PRIVATE ${rc})
endfunction()

# Test programs.
#   zt_add_test(NAME SOURCES src... [WIDTHS a w] [NEUTRAL] [DESKTOP] [LIBS lib...])
# Builds one GoogleTest program per width (NAME_a, NAME_w). In the cross build
# they run under Wine; NEUTRAL tests build natively too, under the sanitizers.
# DESKTOP tests use state that the whole Wine desktop shares (the cursor, the
# foreground window, the active application): they never run at the same time.
function(zt_add_test name)
    cmake_parse_arguments(T "NEUTRAL;DESKTOP" "" "SOURCES;WIDTHS;LIBS" ${ARGN})
    if(NOT T_WIDTHS)
        set(T_WIDTHS a w)
    endif()
    if(ZT_FUZZ OR (NOT CMAKE_CROSSCOMPILING AND NOT T_NEUTRAL))
        return()
    endif()
    foreach(width ${T_WIDTHS})
        set(target ${name}_${width})
        add_executable(${target} ${T_SOURCES})
        target_compile_options(${target} PRIVATE ${ZT_WARNINGS})
        target_include_directories(${target} PRIVATE ${ZT_ROOT}/tests/support)
        target_link_libraries(${target} PRIVATE zt_core_${width} zt_test_support_${width} ${T_LIBS})
        add_test(NAME ${target} COMMAND ${target})
        if(CMAKE_CROSSCOMPILING)
            set_tests_properties(${target} PROPERTIES FIXTURES_REQUIRED wine)
        endif()
        if(T_DESKTOP)
            set_tests_properties(${target} PROPERTIES RESOURCE_LOCK desktop)
        endif()
    endforeach()
endfunction()

# GoogleTest from Debian's source package, built with the current compiler.
macro(zt_setup_googletest)
    set(ZT_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
    if(NOT EXISTS ${ZT_GTEST_SOURCE}/CMakeLists.txt)
        message(FATAL_ERROR "GoogleTest sources not found at ${ZT_GTEST_SOURCE}: apt-get install googletest")
    endif()
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    add_subdirectory(${ZT_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endmacro()

# libFuzzer targets (fuzz build only).
#   zt_add_fuzzer(NAME SOURCES src... [WIDTH a|w])
# The seed corpus is tests/fuzz/corpus/NAME.
function(zt_add_fuzzer name)
    cmake_parse_arguments(F "" "WIDTH" "SOURCES" ${ARGN})
    if(NOT ZT_FUZZ)
        return()
    endif()
    if(NOT F_WIDTH)
        set(F_WIDTH w)
    endif()
    add_executable(${name} ${F_SOURCES})
    target_compile_options(${name} PRIVATE ${ZT_WARNINGS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE zt_core_${F_WIDTH})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzzers)
    set_property(GLOBAL APPEND PROPERTY ZT_FUZZERS ${name})
endfunction()
