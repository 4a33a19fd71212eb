#include "ZTIDENotifierData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

std::vector<unsigned char> Encode(const TIDENotifierData& Data)
{
    std::vector<unsigned char> Bytes(IDENotifierDataSize);
    EncodeIDENotifierData(Data, Bytes.data());
    return Bytes;
}

TIDENotifierData EditRequest(std::u16string_view Name, std::int32_t Version = 0)
{
    TIDENotifierData Data{};
    EXPECT_TRUE(SetIDENotifierFileName(Data, Name));
    Data.Cmd = incEditModule;
    Data.IDEVersion = Version;
    Data.LineNo = 100;
    Data.ColNo = 10;
    return Data;
}

} // namespace

TEST(IDENotifierData, WireLayoutIsLittleEndianAtFixedOffsets)
{
    TIDENotifierData Data{};
    ASSERT_TRUE(SetIDENotifierFileName(Data, u"A\u20AC"));
    Data.Flags = 0x81;
    Data.Reserved1 = 0xEE; // never written to the wire
    Data.IDEVersion = 0x01020304;
    Data.Cmd = incReloadTranslation;
    Data.Reserved2[0] = Data.Reserved2[1] = Data.Reserved2[2] = 0xEE;
    Data.ColNo = -2;
    Data.LineNo = 0x7FFFFFFF;
    const auto B = Encode(Data);
    EXPECT_EQ(B[0], 'A');
    EXPECT_EQ(B[1], 0);
    EXPECT_EQ(B[2], 0xAC);
    EXPECT_EQ(B[3], 0x20);
    EXPECT_EQ(B[4], 0);
    EXPECT_EQ(B[5], 0);
    EXPECT_EQ(B[8194], 0x81);
    EXPECT_EQ(B[8195], 0);
    EXPECT_EQ(
        (std::vector<unsigned char>(B.begin() + 8196, B.begin() + 8200)), (std::vector<unsigned char>{4, 3, 2, 1}));
    EXPECT_EQ(B[8200], 3);
    EXPECT_EQ((std::vector<unsigned char>(B.begin() + 8201, B.begin() + 8212)),
        (std::vector<unsigned char>{0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}));
}

TEST(IDENotifierData, DecodeReadsWhatEncodeWrote)
{
    TIDENotifierData In = EditRequest(u"C:\\Src\\Unit1.pas", 14);
    In.Flags = 1;
    const auto B = Encode(In);
    TIDENotifierData Out{};
    ASSERT_TRUE(DecodeIDENotifierData(B.data(), B.size(), Out));
    EXPECT_EQ(IDENotifierFileName(Out), u"C:\\Src\\Unit1.pas");
    EXPECT_EQ(Out.Flags, 1);
    EXPECT_EQ(Out.IDEVersion, 14);
    EXPECT_EQ(Out.Cmd, incEditModule);
    EXPECT_EQ(Out.LineNo, 100);
    EXPECT_EQ(Out.ColNo, 10);
}

TEST(IDENotifierData, DecodeRefusesNullAndWrongSizes)
{
    std::vector<unsigned char> B(IDENotifierDataSize + 1);
    TIDENotifierData Out{};
    Out.LineNo = 5;
    for (std::size_t Size : {std::size_t(0), IDENotifierDataSize - 1, IDENotifierDataSize + 1}) {
        EXPECT_FALSE(DecodeIDENotifierData(B.data(), Size, Out)) << Size;
    }
    EXPECT_FALSE(DecodeIDENotifierData(nullptr, IDENotifierDataSize, Out));
    EXPECT_EQ(Out.LineNo, 5);
}

TEST(IDENotifierData, FileNameUpToFirstZeroOrAllUnits)
{
    TIDENotifierData Data{};
    std::fill(std::begin(Data.FileName), std::end(Data.FileName), u'x');
    EXPECT_EQ(IDENotifierFileName(Data).size(), IDENotifierFileNameUnits);
    Data.FileName[3] = 0;
    EXPECT_EQ(IDENotifierFileName(Data), u"xxx");
}

TEST(IDENotifierData, SetFileNameRefusesWhatDoesNotFitAndClearsTheTail)
{
    TIDENotifierData Data{};
    ASSERT_TRUE(SetIDENotifierFileName(Data, std::u16string(IDENotifierMaxModuleName, u'a')));
    EXPECT_EQ(Data.FileName[IDENotifierMaxModuleName], 0);
    EXPECT_EQ(IDENotifierFileName(Data).size(), IDENotifierMaxModuleName);

    EXPECT_FALSE(SetIDENotifierFileName(Data, std::u16string(IDENotifierMaxModuleName + 1, u'b')));
    EXPECT_EQ(IDENotifierFileName(Data), std::u16string(IDENotifierMaxModuleName, u'a'));

    ASSERT_TRUE(SetIDENotifierFileName(Data, u"short"));
    EXPECT_EQ(IDENotifierFileName(Data), u"short");
    EXPECT_TRUE(
        std::all_of(Data.FileName + 5, Data.FileName + IDENotifierFileNameUnits, [](char16_t C) { return C == 0; }));
}

TEST(IDENotifierData, AcceptanceRules)
{
    struct Case {
        const char* What;
        std::size_t Size;
        bool NullBlock;
        std::int32_t Version;
        std::uint8_t Cmd;
        std::uint8_t Flags;
        bool Accepted;
        bool Foreground;
        bool Edit;
    };
    const Case Cases[] = {
        {"edit, any version", 8212, false, 0, incEditModule, 0, true, false, true},
        {"edit, own version", 8212, false, 14, incEditModule, 1, true, true, true},
        {"edit, other version", 8212, false, 16, incEditModule, 1, false, false, false},
        {"size 8211", 8211, false, 0, incEditModule, 1, false, false, false},
        {"size 8213", 8213, false, 0, incEditModule, 1, false, false, false},
        {"null block", 8212, true, 0, incEditModule, 1, false, false, false},
        {"status", 8212, false, 14, incGetStatus, 1, true, true, false},
        {"reload config", 8212, false, 0, incReloadConfig, 0, true, false, false},
        {"reload translation", 8212, false, 0, incReloadTranslation, 0, true, false, false},
        {"command 7", 8212, false, 0, 7, 0, true, false, false},
        {"flags 0xFE", 8212, false, 0, incEditModule, 0xFE, true, false, true},
        {"negative version", 8212, false, -14, incGetStatus, 0, false, false, false},
    };
    for (const Case& C : Cases) {
        TIDENotifierData Data = EditRequest(u"C:\\A.pas", C.Version);
        Data.Cmd = C.Cmd;
        Data.Flags = C.Flags;
        auto B = Encode(Data);
        B.resize(8213);
        const TIDERequestVerdict V = EvaluateIDERequest(C.NullBlock ? nullptr : B.data(), C.Size, 14);
        EXPECT_EQ(V.Accepted, C.Accepted) << C.What;
        EXPECT_EQ(V.BringToForeground, C.Foreground) << C.What;
        EXPECT_EQ(V.EditModule, C.Edit) << C.What;
        if (C.Edit) {
            EXPECT_EQ(V.ModuleName, u"C:\\A.pas") << C.What;
            EXPECT_EQ(V.LineNo, 100) << C.What;
            EXPECT_EQ(V.ColNo, 10) << C.What;
        }
    }
}
