// What each deliverable fixes at build time (builds/*.cmake).
#pragma once

#include <cstdint>

// The IDE version number of this build: 6, 8, 10, 14 or 16.
extern const int32_t ZTBuildIDEVersion;
