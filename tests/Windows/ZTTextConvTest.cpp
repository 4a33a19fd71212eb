// Conversions of outside UTF-16 text to the build's text: exact for names,
// never a look-alike for display (the 8-bit builds use the system code page,
// 1252 under Wine's default locale).
#include "ZTTextConv.h"

#include "ZTFileSystem.h"
#include "ZTTempFolder.h"
#include "ZTTestFiles.h"
#include "ZTTestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

#if defined(ZT_UNICODE)
constexpr bool Wide = true;
#else
constexpr bool Wide = false;
#endif

} // namespace

TEST(TextConversion, ANameIsConvertedOnlyWhenTheBuildsTextHoldsItExactly)
{
    ASSERT_EQ(::GetACP(), 1252u) << "the cases are those of the code page 1252";
    struct TCase {
        const char* What;
        std::wstring Name;
        bool ExactIn8Bit;
        std::wstring Shown8Bit; // ZTFromWide in the 8-bit builds
    };
    const TCase Cases[] = {
        {"plain ASCII", L"C:\\Src\\Unit1.pas", true, L"C:\\Src\\Unit1.pas"},
        {"a letter of the code page", L"C:\\Src\\Caf\u00E9.pas", true, L"C:\\Src\\Caf\u00E9.pas"},
        {"the empty name", L"", true, L""},
        {"a full-width letter", L"C:\\Src\\\uFF35nit1.pas", false, L"C:\\Src\\?nit1.pas"},
        {"full-width dots and reverse solidus", L"C:\\A\\\uFF0E\uFF0E\uFF3CB.pas", false, L"C:\\A\\???B.pas"},
        {"a division slash", L"C:\\A\u2215B.pas", false, L"C:\\A?B.pas"},
        {"a letter with macron", L"\u0100.pas", false, L"?.pas"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.What);
        TString Exact = ZT_T("left over");
        const bool Converted = ZTExactFromWide(C.Name, Exact);
        EXPECT_EQ(Converted, Wide || C.ExactIn8Bit);
        if (Converted)
            EXPECT_EQ(ZTToWide(Exact), C.Name);
        else
            EXPECT_TRUE(Exact.empty());
        EXPECT_EQ(ZTWideToUtf8(ZTToWide(ZTFromWide(C.Name))), ZTWideToUtf8(Wide ? C.Name : C.Shown8Bit))
            << "never a look-alike";
    }
}

// A settings or translation file in UTF-16 (written by a UTF-16 build or an
// editor) read by an 8-bit build: full-width brackets and equals signs stay
// text and never become a section or a key of the INI layout.
TEST(TextConversion, LookAlikeStructureInAUtf16FileStaysText)
{
    TZTTempFolder Folder;
    const TString Name = Folder.File("settings.ini");
    const std::wstring Text = L"[Main]\r\nShowMenu=0\r\n\uFF3BIDE Menu\uFF3D\r\nMenuCaption\uFF1D&Evil\r\n";
    std::string Bytes = "\xFF\xFE";
    for (wchar_t C : Text) {
        Bytes += static_cast<char>(C & 0xFF);
        Bytes += static_cast<char>(C >> 8);
    }
    ZTWriteFileBytes(Name, Bytes);
    TString Read;
    ASSERT_TRUE(ZTFileSystem().ReadText(Name, Read));
    EXPECT_EQ(ZTWideToUtf8(ZTToWide(Read)),
        ZTWideToUtf8(Wide ? Text : std::wstring(L"[Main]\r\nShowMenu=0\r\n?IDE Menu?\r\nMenuCaption?&Evil\r\n")));
}
