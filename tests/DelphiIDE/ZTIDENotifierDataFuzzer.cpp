// Fuzz target of the request record: a received block of any size and
// content is accepted exactly when it is 8212 bytes long and meant for this
// IDE version (or for any); the verdict carries the command, the flag and,
// for an edit-module request, line, column and the module name read up to
// its terminator or the end of the field, never beyond the block. Decoding
// and encoding again give back the block apart from its alignment bytes, and
// a name written into a record reads back unchanged.
//
// Input: one control byte, then the block.
//   bits 0-2  this end point's IDE version (6, 8, 10, 14, 16, 0, -1, 7)
//   bit 3     cut or pad the block to exactly 8212 bytes (zeros)
//   bits 4-5  IDE version field: as sent, 0, this end point's, its + 1
#include "ZTIDENotifierData.h"

#include "../fuzz/ZTFuzzCheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

constexpr std::int32_t OwnVersions[8] = {6, 8, 10, 14, 16, 0, -1, 7};

std::int32_t Le32(const unsigned char* P)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(P[0]) | (static_cast<std::uint32_t>(P[1]) << 8) |
        (static_cast<std::uint32_t>(P[2]) << 16) | (static_cast<std::uint32_t>(P[3]) << 24));
}

void PutLe32(unsigned char* P, std::int32_t Value)
{
    const auto U = static_cast<std::uint32_t>(Value);
    for (int I = 0; I < 4; ++I)
        P[I] = static_cast<unsigned char>(U >> (8 * I));
}

// The name as the sender wrote it, read unit by unit from the wire bytes.
std::u16string ExpectedName(const unsigned char* Block)
{
    std::u16string Name;
    for (std::size_t I = 0; I < IDENotifierFileNameUnits; ++I) {
        const auto Unit = static_cast<char16_t>(Block[2 * I] | (Block[2 * I + 1] << 8));
        if (Unit == 0)
            break;
        Name.push_back(Unit);
    }
    return Name;
}

void CheckVerdict(const unsigned char* Block, std::size_t Size, std::int32_t Own)
{
    // The block lives in a buffer of exactly its size: a read past its end is
    // an AddressSanitizer finding.
    const TIDERequestVerdict V = EvaluateIDERequest(Block, Size, Own);
    const bool ShouldAccept = Size == IDENotifierDataSize &&
        (Le32(Block + IDENotifierOffset::IDEVersion) == 0 || Le32(Block + IDENotifierOffset::IDEVersion) == Own);
    ZT_FUZZ_CHECK(V.Accepted == ShouldAccept);
    if (!V.Accepted) {
        ZT_FUZZ_CHECK(!V.BringToForeground && !V.EditModule && V.ModuleName.empty() && V.LineNo == 0 && V.ColNo == 0);
        return;
    }
    const std::uint8_t Cmd = Block[IDENotifierOffset::Cmd];
    ZT_FUZZ_CHECK(V.Cmd == Cmd);
    ZT_FUZZ_CHECK(V.BringToForeground == ((Block[IDENotifierOffset::Flags] & 1) != 0));
    ZT_FUZZ_CHECK(V.EditModule == (Cmd == incEditModule));
    if (!V.EditModule) {
        ZT_FUZZ_CHECK(V.ModuleName.empty() && V.LineNo == 0 && V.ColNo == 0);
        return;
    }
    ZT_FUZZ_CHECK(V.LineNo == Le32(Block + IDENotifierOffset::LineNo));
    ZT_FUZZ_CHECK(V.ColNo == Le32(Block + IDENotifierOffset::ColNo));
    ZT_FUZZ_CHECK(V.ModuleName.size() <= IDENotifierFileNameUnits);
    ZT_FUZZ_CHECK(V.ModuleName.find(u'\0') == std::u16string::npos);
    ZT_FUZZ_CHECK(V.ModuleName == ExpectedName(Block));
}

void CheckCodec(const unsigned char* Block, std::size_t Size)
{
    TIDENotifierData Data;
    std::memset(&Data, 0x5A, sizeof Data);
    const bool Decoded = DecodeIDENotifierData(Block, Size, Data);
    ZT_FUZZ_CHECK(Decoded == (Size == IDENotifierDataSize));
    if (!Decoded) {
        // Data untouched.
        const auto* Bytes = reinterpret_cast<const unsigned char*>(&Data);
        ZT_FUZZ_CHECK(std::all_of(Bytes, Bytes + sizeof Data, [](unsigned char B) { return B == 0x5A; }));
        return;
    }
    std::unique_ptr<unsigned char[]> Again(new unsigned char[IDENotifierDataSize]);
    EncodeIDENotifierData(Data, Again.get());
    for (std::size_t I = 0; I < IDENotifierDataSize; ++I) {
        const bool Alignment = I == 8195 || (I >= 8201 && I <= 8203);
        ZT_FUZZ_CHECK(Again[I] == (Alignment ? 0 : Block[I]));
    }
    ZT_FUZZ_CHECK(IDENotifierFileName(Data) == ExpectedName(Block));
}

// The block's bytes as a name of UTF-16 units written into a record.
void CheckSetName(const unsigned char* Block, std::size_t Size)
{
    std::u16string Name;
    for (std::size_t I = 0; I + 1 < Size; I += 2)
        Name.push_back(static_cast<char16_t>(Block[I] | (Block[I + 1] << 8)));
    TIDENotifierData Data;
    std::memset(&Data, 0xA5, sizeof Data);
    TIDENotifierData Before = Data;
    const bool Set = SetIDENotifierFileName(Data, Name);
    ZT_FUZZ_CHECK(Set == (Name.size() <= IDENotifierMaxModuleName));
    if (!Set) {
        ZT_FUZZ_CHECK(std::memcmp(&Data, &Before, sizeof Data) == 0);
        return;
    }
    // Everything after the name is zero; the fields behind the name stay.
    ZT_FUZZ_CHECK(std::equal(Name.begin(), Name.end(), Data.FileName));
    ZT_FUZZ_CHECK(std::all_of(
        Data.FileName + Name.size(), Data.FileName + IDENotifierFileNameUnits, [](char16_t U) { return U == 0; }));
    ZT_FUZZ_CHECK(std::memcmp(reinterpret_cast<const unsigned char*>(&Data) + IDENotifierOffset::Flags,
                      reinterpret_cast<const unsigned char*>(&Before) + IDENotifierOffset::Flags,
                      IDENotifierDataSize - IDENotifierOffset::Flags) == 0);
    ZT_FUZZ_CHECK(IDENotifierFileName(Data) == Name.substr(0, Name.find(u'\0')));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    if (Size == 0)
        return 0;
    const std::uint8_t Control = Data[0];
    const std::int32_t Own = OwnVersions[Control & 7];
    std::size_t BlockSize = Size - 1;
    if (Control & 8)
        BlockSize = IDENotifierDataSize;
    // An exact-size copy, so that reading one byte too far is caught.
    std::unique_ptr<unsigned char[]> Block(new unsigned char[BlockSize == 0 ? 1 : BlockSize]);
    std::memset(Block.get(), 0, BlockSize);
    std::memcpy(Block.get(), Data + 1, std::min(BlockSize, Size - 1));
    if (BlockSize == IDENotifierDataSize) {
        switch ((Control >> 4) & 3) {
        case 1:
            PutLe32(Block.get() + IDENotifierOffset::IDEVersion, 0);
            break;
        case 2:
            PutLe32(Block.get() + IDENotifierOffset::IDEVersion, Own);
            break;
        case 3:
            PutLe32(Block.get() + IDENotifierOffset::IDEVersion,
                static_cast<std::int32_t>(static_cast<std::uint32_t>(Own) + 1));
            break;
        default:
            break;
        }
    }
    CheckVerdict(Block.get(), BlockSize, Own);
    CheckCodec(Block.get(), BlockSize);
    CheckSetName(Block.get(), BlockSize);
    // No block at all, whatever the size claims.
    ZT_FUZZ_CHECK(!EvaluateIDERequest(nullptr, BlockSize, Own).Accepted);
    ZT_FUZZ_CHECK(!EvaluateIDERequest(nullptr, IDENotifierDataSize, Own).Accepted);
    return 0;
}
