# The store is tried with the plug-in's own keys (DelphiIDE/ZTIDEConfig).
zt_add_test(test_sectioncase LAYER DelphiIDE SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTSectionCaseTest.cpp)
