// The settings store on files of growing size: reading (construction, the
// file loaded and a value read) and writing (one changed value, the whole
// file written back), each size measured in the same rounds as the others.
#include "ZTBench.h"

#include "ZTConfig.h"
#include "ZTFileSystem.h"
#include "ZTMemIniFile.h"
#include "ZTStrings.h"
#include "ZTSysCalls.h"
#include "ZTTempFolder.h"
#include "ZTTestFiles.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

constexpr int Sizes[] = {10, 100, 1000, 10000, 100000, 300000};
// Per-entry read figures are taken from this size on.
constexpr int FirstPerEntrySize = 1000;
constexpr int SizeCount = sizeof Sizes / sizeof Sizes[0];
constexpr int Rounds = 15;

const TConfigKeyDef Keys[] = {
    {L"Settings", L"AutoHide", L"1"},
    {L"Settings", L"MenuCaption", L"&TAVOSW"},
};

// A failed update would show a message box, which nobody answers here.
int WINAPI NoMessageBox(HWND, const TChar* Text, const TChar*, UINT)
{
    std::fwprintf(stderr, L"settings store: %ls\n", Text);
    return IDOK;
}

// A settings file with the store's keys and Entries further entries.
void WriteFile(const std::wstring& Name, int Entries)
{
    std::string Text =
        "[TAVOSW IDE]\r\nVersion=1.0\r\n\r\n[Settings]\r\nAutoHide=1\r\nMenuCaption=&TAVOSW\r\n\r\n[Data]\r\n";
    for (int I = 0; I < Entries; ++I)
        Text += "Key" + std::to_string(I) + "=Value number " + std::to_string(I) + "\r\n";
    ZTWriteFileBytes(Name, Text);
}

// A file system without files: a document made on it starts empty.
class TNoFiles final : public IZTFileSystem {
public:
    bool ReadText(const TString&, TString& Text) override
    {
        Text.clear();
        return false;
    }
    void WriteText(const TString&, const TString&) override {}
    bool IsExistingFile(const TString&) override { return false; }
    bool RemoveFile(const TString&) override { return false; }
    bool RenameFile(const TString&, const TString&) override { return false; }
    TString ModuleFileName() override { return TString(); }
};

// The least any reading of the file costs: its text read and decoded by the
// file system, and one pass over the text counting its line feeds (the
// cheapest look at every character).
size_t ReadFloor(const std::wstring& Name)
{
    TString Text;
    ZTFileSystem().ReadText(Name, Text);
    return static_cast<size_t>(std::count(Text.begin(), Text.end(), ZT_T('\n')));
}

long FileBytes(const std::wstring& Name)
{
    WIN32_FILE_ATTRIBUTE_DATA Data;
    return ::GetFileAttributesExW(Name.c_str(), GetFileExInfoStandard, &Data) ? static_cast<long>(Data.nFileSizeLow)
                                                                              : -1;
}

// A document of one header section and Sections further sections of one
// entry each, as text.
TString ManySectionsText(int Sections)
{
    TString Text = ZT_T("[Main]\r\nShowMenu=1\r\n\r\n");
    for (int I = 1; I <= Sections; ++I)
        Text += ZT_T("[Sect") + ZTIntToStr(I) + ZT_T("]\r\nk=v\r\n\r\n");
    return Text;
}

// The document parsed from a text of many sections, and every section's
// entry read back by its name, in both case rules.
void BenchManySections()
{
    constexpr int SectionCounts[] = {1000, 3000, 10000, 30000, 100000, 300000};
    constexpr int Count = sizeof SectionCounts / sizeof SectionCounts[0];
    constexpr int SectionRounds = 5;
    TNoFiles NoFiles;
    std::printf(
        "\nINI document with many sections of one entry (%d rounds; us per section: parse = the document\n"
        "  from the text; lookup = an entry read by its section's name in other letter case, which the\n"
        "  case-sensitive document does not find)\n",
        SectionRounds);
    std::printf("  %8s %15s %15s %15s %15s\n", "sections", "parse", "lookup", "parse", "lookup");
    std::printf("  %8s %31s %31s\n", "", "apart from case", "case-sensitive");
    for (int S = 0; S < Count; ++S) {
        const int N = SectionCounts[S];
        const TString Text = ManySectionsText(N);
        std::vector<TString> Names;
        for (int I = 1; I <= N; ++I)
            Names.push_back(ZT_T("sect") + ZTIntToStr(I)); // another letter case: found apart from case only
        double Figures[2][2];
        for (int CaseSensitive = 0; CaseSensitive < 2; ++CaseSensitive) {
            std::vector<double> Parse, Lookup;
            for (int R = 0; R <= SectionRounds; ++R) {
                TMemIniFile Document(ZT_T("many.ini"), &NoFiles, CaseSensitive != 0);
                double T0 = BenchNow();
                Document.SetText(Text);
                const double ParseTime = BenchNow() - T0;
                T0 = BenchNow();
                size_t Found = 0;
                for (const TString& Name : Names)
                    Found += Document.ReadString(Name, ZT_T("k"), TString()).size();
                const double LookupTime = BenchNow() - T0;
                BenchSink = BenchSink + Found;
                if (R > 0) {
                    Parse.push_back(ParseTime);
                    Lookup.push_back(LookupTime);
                }
            }
            Figures[CaseSensitive][0] = Median(Parse) * 1e6 / N;
            Figures[CaseSensitive][1] = Median(Lookup) * 1e6 / N;
        }
        std::printf(
            "  %8d %15.3f %15.3f %15.3f %15.3f\n", N, Figures[0][0], Figures[0][1], Figures[1][0], Figures[1][1]);
        std::fflush(stdout);
    }
}

} // namespace

void BenchConfig()
{
    ZTScopedSysCall<decltype(ZTSys.MessageBox)> Boxes(ZTSys.MessageBox, &NoMessageBox);
    AppName() = L"TAVOSW IDE";
    const TZTTempFolder Dir("bench");
    std::wstring Names[SizeCount];
    std::unique_ptr<TConfig> Writers[SizeCount];
    for (int S = 0; S < SizeCount; ++S) {
        Names[S] = Dir.File(L"size" + std::to_wstring(Sizes[S]) + L".ini");
        WriteFile(Names[S], Sizes[S]);
        Writers[S] = std::make_unique<TConfig>();
        Writers[S]->SetFileName(Names[S]);
        Writers[S]->Init(Keys, 1);
    }

    // The files' texts, for the parse alone (the document made from the text
    // and destroyed, no file access).
    TString Texts[SizeCount];
    TNoFiles NoFiles;
    for (int S = 0; S < SizeCount; ++S)
        ZTFileSystem().ReadText(Names[S], Texts[S]);

    std::vector<double> Read[SizeCount], Write[SizeCount], Parse[SizeCount], Floor[SizeCount];
    for (int R = 0; R <= Rounds; ++R) {
        // The smallest file read first after the largest one's work costs
        // twice its usual time, which would count against every per-entry
        // figure: one read of it, not timed, starts each round.
        {
            TConfig C;
            C.SetFileName(Names[0]);
            C.Init(Keys, 1);
        }
        for (int S = 0; S < SizeCount; ++S) {
            // The small files' fixed cost is what every per-entry figure
            // subtracts: they are read several times over and averaged, so
            // that its noise does not swamp the 1000 entries' figure.
            const int Times = Sizes[S] <= FirstPerEntrySize ? 20 : Sizes[S] <= 10000 ? 4 : 1;
            auto Each = [Times](const auto& Work) {
                const double T0 = BenchNow();
                for (int I = 0; I < Times; ++I)
                    Work();
                return (BenchNow() - T0) / Times;
            };
            const double ReadTime = Each([&] {
                TConfig C;
                C.SetFileName(Names[S]);
                C.Init(Keys, 1);
                BenchSink = BenchSink + C.GetString(1).size();
            });
            const double T0 = BenchNow();
            Writers[S]->SetValue(1, R % 2 ? L"&TAVOSW" : L"&Changed");
            const bool Ok = Writers[S]->Write(false);
            const double WriteTime = BenchNow() - T0;
            const double ParseTime = Each([&] {
                TMemIniFile Document(Names[S], &NoFiles);
                Document.SetText(Texts[S]);
            });
            const double FloorTime = Each([&] { BenchSink = BenchSink + ReadFloor(Names[S]); });
            if (!Ok)
                std::printf("  writing %ls failed\n", Names[S].c_str());
            if (R > 0) { // round 0 warms up
                Read[S].push_back(ReadTime);
                Write[S].push_back(WriteTime);
                Parse[S].push_back(ParseTime);
                Floor[S].push_back(FloorTime);
            }
        }
    }

    std::printf(
        "\nSettings store, files of growing size (%d rounds; growth = cost / cost of the size before;\n"
        "  read us/entry = (read - read of %d entries) / further entries; parse: the document from the text;\n"
        "  floor: the same per entry for the file's text read and decoded alone and one pass counting its line "
        "feeds)\n",
        Rounds, Sizes[0]);
    std::printf("  %8s %10s %12s %8s %14s %15s %15s %12s %8s %14s\n", "entries", "bytes", "read ms", "growth",
        "read us/entry", "parse us/entry", "floor us/entry", "write ms", "growth", "write us/entry");
    const double Smallest = Median(Read[0]);
    const double SmallestFloor = Median(Floor[0]);
    // Least and most per-entry figure from FirstPerEntrySize entries on.
    struct TSpread {
        double Least = 0, Most = 0;
        bool Any = false;
        void Add(double Value)
        {
            Least = Any ? std::min(Least, Value) : Value;
            Most = Any ? std::max(Most, Value) : Value;
            Any = true;
        }
    } ReadSpread, ParseSpread, FloorSpread;
    for (int S = 0; S < SizeCount; ++S) {
        const double Rd = Median(Read[S]);
        const double Wr = Median(Write[S]);
        const double PrevRd = S ? Median(Read[S - 1]) : 0;
        const double PrevWr = S ? Median(Write[S - 1]) : 0;
        char GrowRd[16] = "-", GrowWr[16] = "-", PerEntry[16] = "-", FloorPerEntry[16] = "-";
        if (S) {
            std::snprintf(GrowRd, sizeof GrowRd, "%.2f", Rd / PrevRd);
            std::snprintf(GrowWr, sizeof GrowWr, "%.2f", Wr / PrevWr);
            const double Us = (Rd - Smallest) * 1e6 / (Sizes[S] - Sizes[0]);
            std::snprintf(PerEntry, sizeof PerEntry, "%.3f", Us);
            const double FloorUs = (Median(Floor[S]) - SmallestFloor) * 1e6 / (Sizes[S] - Sizes[0]);
            std::snprintf(FloorPerEntry, sizeof FloorPerEntry, "%.3f", FloorUs);
            if (Sizes[S] >= FirstPerEntrySize) {
                ReadSpread.Add(Us);
                FloorSpread.Add(FloorUs);
            }
        }
        const double ParseUs = Median(Parse[S]) * 1e6 / Sizes[S];
        if (Sizes[S] >= FirstPerEntrySize)
            ParseSpread.Add(ParseUs);
        std::printf("  %8d %10ld %12.3f %8s %14s %15.3f %15s %12.3f %8s %14.3f\n", Sizes[S], FileBytes(Names[S]),
            Rd * 1e3, GrowRd, PerEntry, ParseUs, FloorPerEntry, Wr * 1e3, GrowWr, Wr * 1e6 / Sizes[S]);
    }
    auto PrintSpread = [](const char* What, const TSpread& Spread) {
        const double Middle = (Spread.Least + Spread.Most) / 2;
        std::printf("  %s per entry from %d to %d entries: %.3f to %.3f us, ratio %.2f (+-%.1f %% around %.3f us)\n",
            What, FirstPerEntrySize, Sizes[SizeCount - 1], Spread.Least, Spread.Most,
            Spread.Least > 0 ? Spread.Most / Spread.Least : 0, Middle > 0 ? (Spread.Most - Middle) / Middle * 100 : 0,
            Middle);
    };
    PrintSpread("read", ReadSpread);
    PrintSpread("floor", FloorSpread);
    PrintSpread("parse", ParseSpread);
    std::fflush(stdout);
    // The writers go before the folder with their files (declared first, it goes last).
    BenchManySections();
}
