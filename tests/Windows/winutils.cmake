if(CMAKE_CROSSCOMPILING)
    # A module to load under a short (8.3) name; it sits beside the tests.
    add_library(zt_test_module SHARED ${CMAKE_CURRENT_LIST_DIR}/ZTTestModule.cpp)
    set_target_properties(zt_test_module PROPERTIES PREFIX "" OUTPUT_NAME zt_test_module
        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endif()

zt_add_test(test_winutils SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTWinUtilsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ZTWindowUtilsTest.cpp LIBS shell32)
# The foreground is the desktop's.
zt_add_test(test_winfocus DESKTOP SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTFocusUtilsTest.cpp)

if(CMAKE_CROSSCOMPILING)
    foreach(width a w)
        add_dependencies(test_winutils_${width} zt_test_module)
    endforeach()
endif()
