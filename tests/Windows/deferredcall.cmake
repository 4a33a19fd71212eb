zt_add_test(test_deferredcall SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTDeferredCallTest.cpp)
