# Temporary files of whole-file writes: their names, and what a write removes
# after writes that were killed (real processes, cross build only).
if(CMAKE_CROSSCOMPILING)
    add_executable(zt-interrupted-writer ${CMAKE_CURRENT_LIST_DIR}/ZTInterruptedWriter.cpp)
    target_compile_options(zt-interrupted-writer PRIVATE ${ZT_WARNINGS})
    target_link_options(zt-interrupted-writer PRIVATE -municode)
    target_link_libraries(zt-interrupted-writer PRIVATE zt_windows_w)
    set_target_properties(zt-interrupted-writer PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)

    zt_add_test(test_tempfiles SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTTempFilesTest.cpp)
    foreach(width a w)
        target_compile_definitions(test_tempfiles_${width} PRIVATE
            ZT_INTERRUPTED_WRITER="${CMAKE_BINARY_DIR}/tests/zt-interrupted-writer.exe")
        add_dependencies(test_tempfiles_${width} zt-interrupted-writer)
    endforeach()
endif()
