#include "ZTIDENotifierData.h"

#include <algorithm>
#include <cstring>

namespace {

void PutU16(unsigned char* Out, std::uint16_t Value)
{
    Out[0] = static_cast<unsigned char>(Value & 0xFF);
    Out[1] = static_cast<unsigned char>(Value >> 8);
}

void PutI32(unsigned char* Out, std::int32_t Value)
{
    const auto U = static_cast<std::uint32_t>(Value);
    for (int I = 0; I < 4; ++I)
        Out[I] = static_cast<unsigned char>((U >> (8 * I)) & 0xFF);
}

std::uint16_t GetU16(const unsigned char* In) { return static_cast<std::uint16_t>(In[0] | (In[1] << 8)); }

std::int32_t GetI32(const unsigned char* In)
{
    std::uint32_t U = 0;
    for (int I = 0; I < 4; ++I)
        U |= static_cast<std::uint32_t>(In[I]) << (8 * I);
    return static_cast<std::int32_t>(U);
}

} // namespace

void EncodeIDENotifierData(const TIDENotifierData& Data, unsigned char* Out)
{
    std::memset(Out, 0, IDENotifierDataSize);
    for (std::size_t I = 0; I < IDENotifierFileNameUnits; ++I)
        PutU16(Out + IDENotifierOffset::FileName + 2 * I, static_cast<std::uint16_t>(Data.FileName[I]));
    Out[IDENotifierOffset::Flags] = Data.Flags;
    PutI32(Out + IDENotifierOffset::IDEVersion, Data.IDEVersion);
    Out[IDENotifierOffset::Cmd] = Data.Cmd;
    PutI32(Out + IDENotifierOffset::ColNo, Data.ColNo);
    PutI32(Out + IDENotifierOffset::LineNo, Data.LineNo);
}

bool DecodeIDENotifierData(const void* Block, std::size_t Size, TIDENotifierData& Data)
{
    if (Block == nullptr || Size != IDENotifierDataSize)
        return false;
    const auto* In = static_cast<const unsigned char*>(Block);
    TIDENotifierData R{};
    for (std::size_t I = 0; I < IDENotifierFileNameUnits; ++I)
        R.FileName[I] = static_cast<char16_t>(GetU16(In + IDENotifierOffset::FileName + 2 * I));
    R.Flags = In[IDENotifierOffset::Flags];
    R.IDEVersion = GetI32(In + IDENotifierOffset::IDEVersion);
    R.Cmd = In[IDENotifierOffset::Cmd];
    R.ColNo = GetI32(In + IDENotifierOffset::ColNo);
    R.LineNo = GetI32(In + IDENotifierOffset::LineNo);
    Data = R;
    return true;
}

std::u16string IDENotifierFileName(const TIDENotifierData& Data)
{
    const char16_t* Begin = Data.FileName;
    const char16_t* End = std::find(Begin, Begin + IDENotifierFileNameUnits, u'\0');
    return std::u16string(Begin, End);
}

bool SetIDENotifierFileName(TIDENotifierData& Data, std::u16string_view Name)
{
    if (Name.size() > IDENotifierMaxModuleName)
        return false;
    std::fill(std::copy(Name.begin(), Name.end(), Data.FileName), Data.FileName + IDENotifierFileNameUnits, u'\0');
    return true;
}

TIDERequestVerdict EvaluateIDERequest(const void* Block, std::size_t Size, std::int32_t OwnVersion)
{
    TIDERequestVerdict V;
    TIDENotifierData Data;
    if (!DecodeIDENotifierData(Block, Size, Data))
        return V;
    if (Data.IDEVersion != 0 && Data.IDEVersion != OwnVersion)
        return V;
    V.Accepted = true;
    V.Cmd = Data.Cmd;
    V.BringToForeground = IDENotifierHasFlag(Data.Flags, infBringToForeground);
    if (Data.Cmd == incEditModule) {
        V.EditModule = true;
        V.ModuleName = IDENotifierFileName(Data);
        V.LineNo = Data.LineNo;
        V.ColNo = Data.ColNo;
    }
    return V;
}
