// Property checks of the fuzz targets: a violated property names itself on
// standard error and aborts, which libFuzzer reports as a finding and keeps
// the input that caused it.
#pragma once

#include <cstdio>
#include <cstdlib>

#define ZT_FUZZ_CHECK(Condition)                                                                    \
    do {                                                                                            \
        if (!(Condition)) {                                                                         \
            std::fprintf(stderr, "%s:%d: property violated: %s\n", __FILE__, __LINE__, #Condition); \
            std::abort();                                                                           \
        }                                                                                           \
    } while (false)
