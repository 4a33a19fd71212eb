zt_add_test(test_deferredcall SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTDeferredCallTest.cpp)
if(CMAKE_CROSSCOMPILING)
    # The other process of the attacks on the window.
    foreach(width a w)
        add_dependencies(test_deferredcall_${width} notifier-peer)
        target_compile_definitions(test_deferredcall_${width} PRIVATE ZT_PEER_EXE="$<TARGET_FILE:notifier-peer>")
    endforeach()
endif()
