# The five plug-in libraries as built: format, exports, imports, resources.
if(CMAKE_CROSSCOMPILING)
    get_property(deliverables GLOBAL PROPERTY ZT_DELIVERABLES)
    foreach(name ${deliverables})
        add_test(NAME deliverable_${name}
            COMMAND ${CMAKE_CURRENT_LIST_DIR}/check-deliverable.sh $<TARGET_FILE:${name}>)
    endforeach()
endif()
