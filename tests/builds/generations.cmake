# What is generated from builds/*.cmake follows from those files alone.
add_test(NAME generations_from_builds COMMAND ${CMAKE_CURRENT_LIST_DIR}/generations.sh ${ZT_ROOT})
