#include "ZTUtils.h"

#include "ZTTestSupport.h"

#include <gtest/gtest.h>

namespace {

enum class Fn { FilePath, FileName, Ext, TrimDelims, Join };

struct TPathCase {
    Fn Function;
    const char* Input;
    const char* Folder; // PathAndFileName only
    const char* Expected;
};

const char* Name(Fn F)
{
    switch (F) {
    case Fn::FilePath:
        return "ExtractFilePath";
    case Fn::FileName:
        return "ExtractFileName";
    case Fn::Ext:
        return "LowerFileExt";
    case Fn::TrimDelims:
        return "ExcludeTrailingDelimiters";
    case Fn::Join:
        return "PathAndFileName";
    }
    return "?";
}

const TPathCase PathCases[] = {
    // Folder and name parts: split after the last "\" or ":".
    {Fn::FilePath, "C:\\Src\\Unit1.pas", "", "C:\\Src\\"},
    {Fn::FileName, "C:\\Src\\Unit1.pas", "", "Unit1.pas"},
    {Fn::FilePath, "C:Unit1.pas", "", "C:"},
    {Fn::FileName, "C:Unit1.pas", "", "Unit1.pas"},
    {Fn::FilePath, "Unit1.pas", "", ""},
    {Fn::FileName, "C:\\Src\\", "", ""},
    {Fn::FilePath, "C:\\", "", "C:\\"},
    {Fn::FilePath, "", "", ""},
    // Extension: from the last period of the name part, in lower case.
    {Fn::Ext, "Unit1.PAS", "", ".pas"},
    {Fn::Ext, "C:\\a.b\\File", "", ""},
    {Fn::Ext, "C:\\Src\\Form.Unit.DFM", "", ".dfm"},
    {Fn::Ext, "C:\\Src\\Unit1.", "", "."},
    {Fn::Ext, "D:Proj.DPR", "", ".dpr"},
    {Fn::Ext, "", "", ""},
    // Trailing delimiters go; a drive root stays.
    {Fn::TrimDelims, "C:\\", "", "C:\\"},
    {Fn::TrimDelims, "C:\\Dir\\", "", "C:\\Dir"},
    {Fn::TrimDelims, "C:\\Dir\\\\", "", "C:\\Dir"},
    {Fn::TrimDelims, "C:\\\\", "", "C:\\"},
    {Fn::TrimDelims, "\\\\", "", ""},
    {Fn::TrimDelims, "C:\\Dir", "", "C:\\Dir"},
    {Fn::TrimDelims, "", "", ""},
    // The name part of a file joined to a folder with exactly one "\".
    {Fn::Join, "D:\\Src\\Unit1.pas", "C:\\Cfg", "C:\\Cfg\\Unit1.pas"},
    {Fn::Join, "D:\\Src\\Unit1.pas", "C:\\Cfg\\", "C:\\Cfg\\Unit1.pas"},
    {Fn::Join, "D:\\Src\\Unit1.pas", "C:\\X", "C:\\X\\Unit1.pas"},
    {Fn::Join, "Unit1.pas", "C:\\", "C:\\Unit1.pas"},
    {Fn::Join, "D:\\Src\\Unit1.pas", "", "\\Unit1.pas"},
};

TString Apply(const TPathCase& Case)
{
    const TString In = T(Case.Input);
    switch (Case.Function) {
    case Fn::FilePath:
        return ExtractFilePath(In);
    case Fn::FileName:
        return ExtractFileName(In);
    case Fn::Ext:
        return LowerFileExt(In);
    case Fn::TrimDelims:
        return ExcludeTrailingDelimiters(In);
    case Fn::Join:
        return PathAndFileName(In, T(Case.Folder));
    }
    return TString();
}

} // namespace

TEST(PathRules, Table)
{
    for (const TPathCase& Case : PathCases) {
        EXPECT_EQ(U(Apply(Case)), Case.Expected)
            << Name(Case.Function) << "(\"" << Case.Input << "\", \"" << Case.Folder << "\")";
    }
}

TEST(IsSameText, AsciiLettersIgnoreCaseOthersExact)
{
    struct {
        const char* A;
        const char* B;
        bool Same;
    } const Cases[] = {
        {"Unit1.PAS", "unit1.pas", true}, {"", "", true}, {"ABCXYZ", "abcxyz", true}, {"Unit1.pas", "Unit1.pa", false},
        {"Unit1.pas", "Unit2.pas", false}, {"[", "{", false}, // 0x5B and 0x7B differ by the case bit but are no letters
        {"@", "`", false}, {"\xC3\x84", "\xC3\xA4", false}, // Ä and ä: no locale rules
    };
    for (const auto& Case : Cases) {
        EXPECT_EQ(IsSameText(T(Case.A), T(Case.B)), Case.Same) << Case.A << " / " << Case.B;
    }
}

#if defined(_WIN32) && defined(ZT_UNICODE)
// The extension is lowered by the system's locale-aware conversion, not
// only "A" to "Z".
TEST(LowerFileExt, SystemConversionLowersAllLetters)
{
    EXPECT_EQ(LowerFileExt(L"C:\\Src\\Unit1.P\u00C4S"), L".p\u00E4s");
}
#endif
