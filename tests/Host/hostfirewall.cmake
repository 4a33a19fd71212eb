# The boundary firewall: host event handlers and entry points report what escapes.
if(CMAKE_CROSSCOMPILING)
    zt_add_test(test_hostfirewall WIDTHS w DESKTOP SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTHostFirewallTest.cpp LIBS zt_standin)
endif()
