# Version information: the format interpreter (natively too) and, under Wine,
# the version resources of small fixture libraries and of the plug-ins.
zt_add_test(test_version_format NEUTRAL SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZTVersionFormatTest.cpp)
