#include "ZTVersionFormat.h"

#include <algorithm>

namespace {

// Parsed numbers saturate here: far above any visible effect, since the
// output never exceeds ZTVersionFormatMaxOutput characters.
constexpr std::size_t NumberLimit = 1000000;

// Output that silently drops everything past the limit.
class TOutput {
public:
    bool IsFull() const { return FText.size() >= ZTVersionFormatMaxOutput; }
    void Put(TChar Ch, std::size_t Count = 1)
    {
        FText.append(std::min(Count, ZTVersionFormatMaxOutput - FText.size()), Ch);
    }
    void Put(TStringView Text) { FText.append(Text.substr(0, ZTVersionFormatMaxOutput - FText.size())); }
    TString Take() { return std::move(FText); }

private:
    TString FText;
};

bool IsConversionLetter(TChar Ch)
{
    return Ch == ZT_T('A') || Ch == ZT_T('D') || Ch == ZT_T('Z') || Ch == ZT_T('a') || Ch == ZT_T('d') ||
        Ch == ZT_T('z');
}

bool IsDigit(TChar Ch) { return Ch >= ZT_T('0') && Ch <= ZT_T('9'); }

// Reads decimal digits from Spec at Pos, saturating at NumberLimit.
std::size_t ReadNumber(TStringView Spec, std::size_t& Pos)
{
    std::size_t Value = 0;
    for (; Pos < Spec.size() && IsDigit(Spec[Pos]); ++Pos) {
        Value = std::min(NumberLimit, Value * 10 + static_cast<std::size_t>(Spec[Pos] - ZT_T('0')));
    }
    return Value;
}

// Writes Value as printf writes it for "%" + Spec + "d".
void PutDecimal(TOutput& Out, TStringView Spec, uint16_t Value)
{
    bool Left = false, ZeroPad = false, Plus = false, Space = false;
    std::size_t Pos = 0;
    for (; Pos < Spec.size(); ++Pos) {
        const TChar Ch = Spec[Pos];
        if (Ch == ZT_T('-')) {
            Left = true;
        } else if (Ch == ZT_T('0')) {
            ZeroPad = true;
        } else if (Ch == ZT_T('+')) {
            Plus = true;
        } else if (Ch == ZT_T(' ')) {
            Space = true;
        } else if (Ch != ZT_T('#')) {
            break;
        }
    }
    const std::size_t Width = ReadNumber(Spec, Pos);
    bool HasPrecision = false;
    std::size_t Precision = 0;
    if (Pos < Spec.size() && Spec[Pos] == ZT_T('.')) {
        ++Pos;
        HasPrecision = true;
        Precision = ReadNumber(Spec, Pos);
    }
    // Whatever follows (length modifiers, stray characters) has no effect.

    TChar Digits[8];
    std::size_t DigitCount = 0;
    if (!(HasPrecision && Precision == 0 && Value == 0)) {
        unsigned Rest = Value;
        do {
            Digits[DigitCount++] = static_cast<TChar>(ZT_T('0') + Rest % 10);
            Rest /= 10;
        } while (Rest != 0);
        std::reverse(Digits, Digits + DigitCount);
    }
    const TChar Sign = Plus ? ZT_T('+') : Space ? ZT_T(' ') : 0;
    const std::size_t SignCount = Sign ? 1 : 0;
    std::size_t Zeros = HasPrecision && Precision > DigitCount ? Precision - DigitCount : 0;
    std::size_t Length = SignCount + Zeros + DigitCount;
    if (ZeroPad && !Left && !HasPrecision && Width > Length) {
        Zeros += Width - Length;
        Length = Width;
    }
    const std::size_t Padding = Width > Length ? Width - Length : 0;

    if (!Left) {
        Out.Put(ZT_T(' '), Padding);
    }
    if (Sign) {
        Out.Put(Sign);
    }
    Out.Put(ZT_T('0'), Zeros);
    Out.Put(TStringView(Digits, DigitCount));
    if (Left) {
        Out.Put(ZT_T(' '), Padding);
    }
}

// The letter for Value: 1 is Base ("a" or "A"), 0 the character before it.
TChar VersionLetter(TChar Base, uint16_t Value)
{
    if (Value > 26) {
        return ZT_T('?');
    }
    return static_cast<TChar>(Base + Value - 1);
}

} // namespace

TString ZTFormatVersion(TStringView Format, const TZTVersionParts& Parts)
{
    TOutput Out;
    std::size_t PartCounter = 0;
    std::size_t Pos = 0;
    while (Pos < Format.size() && !Out.IsFull()) {
        if (Format[Pos] != ZT_T('%')) {
            Out.Put(Format[Pos++]);
            continue;
        }
        std::size_t LetterPos = Pos + 1;
        while (LetterPos < Format.size() && !IsConversionLetter(Format[LetterPos])) {
            ++LetterPos;
        }
        if (LetterPos == Format.size()) {
            Out.Put(Format.substr(Pos));
            break;
        }
        // The text between "%" and the letter, cut so that the conversion
        // stays within its limit.
        const TStringView Spec =
            Format.substr(Pos + 1, std::min(LetterPos - Pos - 1, ZTVersionFormatMaxConversion - 2));
        const TChar Letter = Format[LetterPos];
        const uint16_t Value = PartCounter < Parts.size() ? Parts[PartCounter] : 0;
        ++PartCounter;
        switch (Letter) {
        case ZT_T('d'):
        case ZT_T('D'):
            PutDecimal(Out, Spec, Value);
            break;
        case ZT_T('a'):
            Out.Put(VersionLetter(ZT_T('a'), Value));
            break;
        case ZT_T('A'):
            Out.Put(VersionLetter(ZT_T('A'), Value));
            break;
        default: // z, Z: the part is skipped.
            break;
        }
        Pos = LetterPos + 1;
    }
    return Out.Take();
}
