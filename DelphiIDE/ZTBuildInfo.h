// What each deliverable fixes at build time (builds/*.cmake).
#pragma once

#include <cstdint>

// The IDE version number of this build (builds/<name>.cmake).
extern const int32_t ZTBuildIDEVersion;
