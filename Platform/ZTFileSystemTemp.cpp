#include "ZTFileSystemTemp.h"

#include <algorithm>

namespace {

const TStringView TempMark = ZT_T(".~zt-");
const TStringView TempExtension = ZT_T(".tmp");

size_t NameStart(const TString& FileName)
{
    const size_t Delimiter = FileName.find_last_of(ZT_T("\\/:"));
    return Delimiter == TString::npos ? 0 : Delimiter + 1;
}

TString Hex(std::uint64_t Value, int Digits)
{
    TString Text(static_cast<size_t>(Digits), ZT_T('0'));
    for (int I = Digits - 1; I >= 0; --I, Value >>= 4)
        Text[static_cast<size_t>(I)] = ZT_T("0123456789abcdef")[Value & 0xF];
    return Text;
}

int HexDigit(TChar C)
{
    if (C >= ZT_T('0') && C <= ZT_T('9'))
        return C - ZT_T('0');
    if (C >= ZT_T('a') && C <= ZT_T('f'))
        return C - ZT_T('a') + 10;
    return -1;
}

// Digits hex digits (lower case, as written) at Pos of Text, ended by End.
bool ReadHex(TStringView Text, size_t& Pos, size_t MinDigits, size_t MaxDigits, TChar End, std::uint64_t& Value)
{
    Value = 0;
    size_t Digits = 0;
    for (; Pos < Text.size() && HexDigit(Text[Pos]) >= 0; ++Pos, ++Digits)
        Value = (Value << 4) | static_cast<std::uint64_t>(HexDigit(Text[Pos]));
    if (Digits < MinDigits || Digits > MaxDigits || Pos >= Text.size() || Text[Pos] != End)
        return false;
    ++Pos;
    return true;
}

TChar FoldAscii(TChar C) { return (C >= ZT_T('a') && C <= ZT_T('z')) ? static_cast<TChar>(C - 32) : C; }

} // namespace

TString ZTWriteTempFilePrefix(const TString& FileName)
{
    return FileName.substr(NameStart(FileName)) + TString(TempMark);
}

TString ZTWriteTempFileName(const TString& FileName, const TZTWriterProcess& Writer, std::uint32_t Serial)
{
    TString SerialText = Hex(Serial, 8);
    SerialText.erase(0, std::min(SerialText.find_first_not_of(ZT_T('0')), SerialText.size() - 1));
    return FileName + TString(TempMark) + Hex(Writer.Id, 8) + ZT_T('-') + Hex(Writer.StartTime, 16) + ZT_T('-') +
        SerialText + TString(TempExtension);
}

bool ZTIsWriteTempFileOf(const TString& FileName, const TString& Candidate, TZTWriterProcess& Writer)
{
    const TString Prefix = ZTWriteTempFilePrefix(FileName);
    if (Candidate.size() <= Prefix.size() + TempExtension.size())
        return false;
    for (size_t I = 0; I < Prefix.size(); ++I)
        if (FoldAscii(Candidate[I]) != FoldAscii(Prefix[I]))
            return false;
    const TStringView Rest = TStringView(Candidate).substr(Prefix.size());
    if (Rest.substr(Rest.size() - TempExtension.size()) != TempExtension)
        return false;
    // "<id>-<start>-<serial>" and the dot of ".tmp".
    const TStringView Fields = Rest.substr(0, Rest.size() - TempExtension.size() + 1);
    size_t Pos = 0;
    std::uint64_t Id = 0, Start = 0, Serial = 0;
    if (!ReadHex(Fields, Pos, 8, 8, ZT_T('-'), Id) || !ReadHex(Fields, Pos, 16, 16, ZT_T('-'), Start) ||
        !ReadHex(Fields, Pos, 1, 8, ZT_T('.'), Serial) || Pos != Fields.size())
        return false;
    // The serial number has no leading zeros.
    const size_t SerialStart = 8 + 1 + 16 + 1;
    if (Fields.size() - SerialStart > 2 && Fields[SerialStart] == ZT_T('0'))
        return false;
    Writer.Id = static_cast<std::uint32_t>(Id);
    Writer.StartTime = Start;
    return true;
}
