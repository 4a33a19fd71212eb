#include "ZTTextCodec.h"

#include <cstdint>

namespace {

constexpr char16_t Replacement = 0xFFFD;

void AppendUtf8(std::string& Out, uint32_t CodePoint)
{
    if (CodePoint < 0x80) {
        Out.push_back(static_cast<char>(CodePoint));
    } else if (CodePoint < 0x800) {
        Out.push_back(static_cast<char>(0xC0 | (CodePoint >> 6)));
        Out.push_back(static_cast<char>(0x80 | (CodePoint & 0x3F)));
    } else if (CodePoint < 0x10000) {
        Out.push_back(static_cast<char>(0xE0 | (CodePoint >> 12)));
        Out.push_back(static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F)));
        Out.push_back(static_cast<char>(0x80 | (CodePoint & 0x3F)));
    } else {
        Out.push_back(static_cast<char>(0xF0 | (CodePoint >> 18)));
        Out.push_back(static_cast<char>(0x80 | ((CodePoint >> 12) & 0x3F)));
        Out.push_back(static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F)));
        Out.push_back(static_cast<char>(0x80 | (CodePoint & 0x3F)));
    }
}

} // namespace

void ZTAppendUtf16(std::u16string& Out, char32_t CodePoint)
{
    if (CodePoint < 0x10000) {
        Out.push_back(static_cast<char16_t>(CodePoint));
    } else {
        CodePoint -= 0x10000;
        Out.push_back(static_cast<char16_t>(0xD800 + (CodePoint >> 10)));
        Out.push_back(static_cast<char16_t>(0xDC00 + (CodePoint & 0x3FF)));
    }
}

char32_t ZTNextUtf16CodePoint(std::u16string_view Text, size_t& I)
{
    char32_t C = Text[I++];
    if (C >= 0xD800 && C <= 0xDBFF && I < Text.size() && Text[I] >= 0xDC00 && Text[I] <= 0xDFFF)
        return 0x10000 + ((C - 0xD800) << 10) + (Text[I++] - 0xDC00);
    return C >= 0xD800 && C <= 0xDFFF ? Replacement : C;
}

TZTByteOrderMark ZTDetectByteOrderMark(std::string_view Bytes, size_t& Length)
{
    auto Starts = [&](std::string_view Mark) { return Bytes.substr(0, Mark.size()) == Mark; };
    if (Starts("\xEF\xBB\xBF")) {
        Length = 3;
        return TZTByteOrderMark::bomUtf8;
    }
    if (Starts("\xFF\xFE")) {
        Length = 2;
        return TZTByteOrderMark::bomUtf16LE;
    }
    if (Starts("\xFE\xFF")) {
        Length = 2;
        return TZTByteOrderMark::bomUtf16BE;
    }
    Length = 0;
    return TZTByteOrderMark::bomNone;
}

std::u16string ZTUtf8ToUtf16(std::string_view Bytes)
{
    std::u16string Out;
    Out.reserve(Bytes.size());
    size_t I = 0;
    const size_t N = Bytes.size();
    while (I < N) {
        const auto B0 = static_cast<unsigned char>(Bytes[I]);
        if (B0 < 0x80) {
            Out.push_back(B0);
            ++I;
            continue;
        }
        size_t Count;
        uint32_t CodePoint;
        uint32_t Min;
        if (B0 >= 0xC2 && B0 <= 0xDF) {
            Count = 1;
            CodePoint = B0 & 0x1F;
            Min = 0x80;
        } else if (B0 >= 0xE0 && B0 <= 0xEF) {
            Count = 2;
            CodePoint = B0 & 0x0F;
            Min = 0x800;
        } else if (B0 >= 0xF0 && B0 <= 0xF4) {
            Count = 3;
            CodePoint = B0 & 0x07;
            Min = 0x10000;
        } else {
            Out.push_back(Replacement);
            ++I;
            continue;
        }
        size_t J = 1;
        for (; J <= Count && I + J < N; ++J) {
            const auto B = static_cast<unsigned char>(Bytes[I + J]);
            if ((B & 0xC0) != 0x80)
                break;
            CodePoint = (CodePoint << 6) | (B & 0x3F);
        }
        if (J <= Count || CodePoint < Min || CodePoint > 0x10FFFF || (CodePoint >= 0xD800 && CodePoint <= 0xDFFF)) {
            // Skip the lead byte and the continuation bytes that were read.
            Out.push_back(Replacement);
            I += J;
            continue;
        }
        ZTAppendUtf16(Out, CodePoint);
        I += Count + 1;
    }
    return Out;
}

std::string ZTUtf16ToUtf8(std::u16string_view Text)
{
    std::string Out;
    Out.reserve(Text.size());
    for (size_t I = 0; I < Text.size();)
        AppendUtf8(Out, ZTNextUtf16CodePoint(Text, I));
    return Out;
}

std::u16string ZTUtf16FromBytes(std::string_view Bytes, bool BigEndian)
{
    std::u16string Out;
    Out.reserve(Bytes.size() / 2 + 1);
    size_t I = 0;
    for (; I + 1 < Bytes.size(); I += 2) {
        const auto Lo = static_cast<unsigned char>(Bytes[BigEndian ? I + 1 : I]);
        const auto Hi = static_cast<unsigned char>(Bytes[BigEndian ? I : I + 1]);
        Out.push_back(static_cast<char16_t>(Lo | (Hi << 8)));
    }
    if (I < Bytes.size())
        Out.push_back(Replacement);
    return Out;
}

std::string ZTUtf16ToBytesLE(std::u16string_view Text)
{
    std::string Out;
    Out.reserve(Text.size() * 2);
    for (char16_t C : Text) {
        Out.push_back(static_cast<char>(C & 0xFF));
        Out.push_back(static_cast<char>(C >> 8));
    }
    return Out;
}
