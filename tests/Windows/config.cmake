# The store is tried with the plug-in's own keys and store (DelphiIDE/ZTIDEConfig).
zt_add_test(test_config LAYER DelphiIDE SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTConfigTest.cpp)
