// The IDE request record: the fixed-size block that the companion application
// sends to the plug-in's request end point with WM_COPYDATA, its encoding and
// decoding, and the rules by which a received block is accepted.
//
// The record is the same in every build: 8212 bytes, little-endian, the file
// name in UTF-16 code units whatever the build's character width.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Commands of a request. Any other value on the wire is acknowledged like a
// status request.
enum TIDENotifierCmd : std::uint8_t {
    incEditModule = 0,
    incGetStatus = 1,
    incReloadConfig = 2,
    incReloadTranslation = 3,
};

// Members of the flag set; the set itself is one byte, bit N for member N.
enum TIDENotifierFlag : std::uint8_t {
    infBringToForeground = 0,
};
using TIDENotifierFlags = std::uint8_t;

constexpr TIDENotifierFlags IDENotifierFlagBit(TIDENotifierFlag Flag)
{
    return static_cast<TIDENotifierFlags>(1u << Flag);
}

constexpr bool IDENotifierHasFlag(TIDENotifierFlags Flags, TIDENotifierFlag Flag)
{
    return (Flags & IDENotifierFlagBit(Flag)) != 0;
}

// Code units of the file name field; a name that fills them all carries no
// terminating zero.
constexpr std::size_t IDENotifierFileNameUnits = 4097;
// The longest name a sender writes: one unit is kept for the terminator.
constexpr std::size_t IDENotifierMaxModuleName = IDENotifierFileNameUnits - 1;
// Size of the record on the wire.
constexpr std::size_t IDENotifierDataSize = 8212;

// The record in memory. On a little-endian machine (every Windows target)
// this is also its wire form, byte for byte.
struct TIDENotifierData {
    char16_t FileName[IDENotifierFileNameUnits];
    TIDENotifierFlags Flags;
    std::uint8_t Reserved1;
    std::int32_t IDEVersion;
    std::uint8_t Cmd;
    std::uint8_t Reserved2[3];
    std::int32_t ColNo;
    std::int32_t LineNo;
};

static_assert(offsetof(TIDENotifierData, FileName) == 0);
static_assert(offsetof(TIDENotifierData, Flags) == 8194);
static_assert(offsetof(TIDENotifierData, Reserved1) == 8195);
static_assert(offsetof(TIDENotifierData, IDEVersion) == 8196);
static_assert(offsetof(TIDENotifierData, Cmd) == 8200);
static_assert(offsetof(TIDENotifierData, Reserved2) == 8201);
static_assert(offsetof(TIDENotifierData, ColNo) == 8204);
static_assert(offsetof(TIDENotifierData, LineNo) == 8208);
static_assert(sizeof(TIDENotifierData) == IDENotifierDataSize);
static_assert(sizeof(char16_t) == 2);

// Offsets of the fields on the wire.
namespace IDENotifierOffset {
constexpr std::size_t FileName = 0;
constexpr std::size_t Flags = 8194;
constexpr std::size_t IDEVersion = 8196;
constexpr std::size_t Cmd = 8200;
constexpr std::size_t ColNo = 8204;
constexpr std::size_t LineNo = 8208;
} // namespace IDENotifierOffset

// Writes Data to Out (IDENotifierDataSize bytes) in wire form; the alignment
// bytes are written as zero.
void EncodeIDENotifierData(const TIDENotifierData& Data, unsigned char* Out);

// Reads a record from Block, which must be exactly IDENotifierDataSize bytes.
// False, with Data untouched, for a null block or any other size.
bool DecodeIDENotifierData(const void* Block, std::size_t Size, TIDENotifierData& Data);

// The file name of a record: up to the first zero unit, at most all 4097 units.
std::u16string IDENotifierFileName(const TIDENotifierData& Data);

// Writes Name with its terminating zero into the record and clears the rest
// of the field, so nothing of an earlier, longer name travels along. A name
// longer than IDENotifierMaxModuleName units does not fit: false, and the
// record is left as it was.
bool SetIDENotifierFileName(TIDENotifierData& Data, std::u16string_view Name);

// What the end point does with a received block.
struct TIDERequestVerdict {
    bool Accepted = false; // answer 1; otherwise 0 and nothing else happens
    bool BringToForeground = false; // accepted with the bring-to-foreground flag
    bool EditModule = false; // accepted edit-module request: call the handler
    std::uint8_t Cmd = 0;
    std::u16string ModuleName; // for an edit-module request
    std::int32_t LineNo = 0;
    std::int32_t ColNo = 0;
};

// Applies the acceptance rules to a received block: exactly
// IDENotifierDataSize bytes, not null, and an IDE version of 0 or OwnVersion.
TIDERequestVerdict EvaluateIDERequest(const void* Block, std::size_t Size, std::int32_t OwnVersion);
