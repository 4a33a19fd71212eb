// Fuzz target of the version-format interpreter: the first eight bytes are
// the four parts, the rest is the format (one character per byte).
#include "ZTVersionFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size)
{
    if (Size < 8) {
        return 0;
    }
    TZTVersionParts Parts;
    for (std::size_t I = 0; I < 4; ++I) {
        Parts[I] = static_cast<uint16_t>(Data[2 * I] | (Data[2 * I + 1] << 8));
    }
    TString Format;
    for (std::size_t I = 8; I < Size; ++I) {
        Format.push_back(static_cast<TChar>(Data[I]));
    }
    if (ZTFormatVersion(Format, Parts).size() > ZTVersionFormatMaxOutput) {
        std::abort();
    }
    return 0;
}
