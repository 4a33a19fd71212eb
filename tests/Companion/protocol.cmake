# The Pascal unit of the request protocol: its record's size and offsets,
# checked by a program that Free Pascal compiles natively.
if(NOT CMAKE_CROSSCOMPILING)
    add_test(NAME protocol_pascal_layout COMMAND ${CMAKE_CURRENT_LIST_DIR}/check-pascal-layout.sh
        ${ZT_ROOT}/protocol ${CMAKE_BINARY_DIR}/tests/pascal-layout)
    set_tests_properties(protocol_pascal_layout PROPERTIES
        PASS_REGULAR_EXPRESSION "TIDENotifierData: 8212 bytes, every offset as on the wire")
endif()
