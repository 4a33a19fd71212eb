#include "ZTLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Items are one-character names: "A".."Z", "0".."9"; "." is null.
char Pool[128];

void* Item(char Name) { return Name == '.' ? nullptr : &Pool[static_cast<unsigned char>(Name)]; }

char NameOf(const void* P) { return P ? static_cast<char>(static_cast<const char*>(P) - Pool) : '.'; }

// A list that records its notifications: "+A" added, "-A" deleted, "xA"
// extracted; a deleted item that is still in the list is marked "-A!".
class TRecordingList : public TList {
public:
    explicit TRecordingList(const std::string& Names = "")
    {
        for (char C : Names)
            Add(Item(C));
        Log.clear();
    }
    ~TRecordingList() override { Clear(); }

    std::string Names() const
    {
        std::string S;
        for (void* P : *this)
            S += NameOf(P);
        return S;
    }

    std::string Log;

protected:
    void NotifyItem(void* P, TListNotifyAction Action) override
    {
        Log += Action == lnaAdded ? '+' : Action == lnaDeleted ? '-' : 'x';
        Log += NameOf(P);
        if (Action != lnaAdded && P && IndexOf(P) >= 0)
            Log += '!';
    }
};

TEST(List, CapacityGrowsByTheRule)
{
    TList L;
    std::vector<int32_t> Capacities;
    while (Capacities.size() < 14) {
        L.Add(nullptr);
        if (Capacities.empty() || Capacities.back() != L.Capacity())
            Capacities.push_back(L.Capacity());
    }
    EXPECT_EQ(Capacities, (std::vector<int32_t>{4, 8, 12, 28, 44, 60, 76, 95, 118, 147, 183, 228, 285, 356}));
    EXPECT_EQ(L.Count(), 286);
}

struct TErrorCase {
    const char* Name;
    const char* Items;
    std::function<void(TList&)> Call;
    const char* Message;
};

TEST(List, FailedCallsRaiseTheirMessageAndChangeNothing)
{
    const std::vector<TErrorCase> Cases = {
        {"Get(Count)", "ABCDE", [](TList& L) { L.Get(5); }, "List index out of bounds (5)"},
        {"Get(-1)", "ABCDE", [](TList& L) { L.Get(-1); }, "List index out of bounds (-1)"},
        {"Put(Count)", "ABCDE", [](TList& L) { L.Put(5, Item('X')); }, "List index out of bounds (5)"},
        {"Delete(Count)", "ABCDE", [](TList& L) { L.Delete(5); }, "List index out of bounds (5)"},
        {"Insert(Count+1)", "ABCDE", [](TList& L) { L.Insert(6, Item('X')); }, "List index out of bounds (6)"},
        {"Insert(-1)", "ABCDE", [](TList& L) { L.Insert(-1, Item('X')); }, "List index out of bounds (-1)"},
        {"Exchange second", "ABCDE", [](TList& L) { L.Exchange(0, 7); }, "List index out of bounds (7)"},
        {"Exchange first", "ABCDE", [](TList& L) { L.Exchange(9, 8); }, "List index out of bounds (9)"},
        {"Move new first", "ABCDE", [](TList& L) { L.Move(7, 6); }, "List index out of bounds (6)"},
        {"Move current", "ABCDE", [](TList& L) { L.Move(7, 2); }, "List index out of bounds (7)"},
        {"First empty", "", [](TList& L) { L.First(); }, "List index out of bounds (0)"},
        {"Last empty", "", [](TList& L) { L.Last(); }, "List index out of bounds (-1)"},
        {"Current before MoveNext", "", [](TList& L) { L.GetEnumerator()->GetCurrent(); },
            "List index out of bounds (-1)"},
        {"Capacity below Count", "ABCDE", [](TList& L) { L.SetCapacity(4); }, "List capacity out of bounds (4)"},
        {"Capacity above max", "ABCDE", [](TList& L) { L.SetCapacity(MaxListItems + 1); },
            "List capacity out of bounds (134217728)"},
        {"Count -1", "ABCDE", [](TList& L) { L.SetCount(-1); }, "List count out of bounds (-1)"},
        {"Count above max", "ABCDE", [](TList& L) { L.SetCount(MaxListItems + 1); },
            "List count out of bounds (134217728)"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TRecordingList L(C.Items);
        const int32_t Capacity = L.Capacity();
        try {
            C.Call(L);
            ADD_FAILURE() << "no error raised";
        } catch (const EListError& E) {
            EXPECT_STREQ(E.what(), C.Message);
            EXPECT_NE(dynamic_cast<const EZTError*>(&E), nullptr);
        }
        EXPECT_EQ(L.Names(), C.Items);
        EXPECT_EQ(L.Capacity(), Capacity);
        EXPECT_EQ(L.Log, "");
    }
}

TEST(List, ErrorCanBeReplacedByADerivedClass)
{
    struct ELoggedListError : EListError {
        using EListError::EListError;
    };
    struct TRaising : TList {
        void Error(std::string_view Msg, int32_t Data) const override
        {
            throw ELoggedListError(std::string(Msg) + " #" + std::to_string(Data));
        }
    };
    struct TReturning : TList {
        mutable int Calls = 0;
        void Error(std::string_view, int32_t) const override { ++Calls; }
    };

    TRaising Raising;
    try {
        Raising.Get(3);
        ADD_FAILURE() << "no error raised";
    } catch (const ELoggedListError& E) {
        EXPECT_STREQ(E.what(), "List index out of bounds (%d) #3");
    }

    // A replacement that returns does not let the failed call go on.
    TReturning Returning;
    Returning.Add(Item('A'));
    EXPECT_THROW(Returning.Delete(1), EListError);
    EXPECT_EQ(Returning.Calls, 1);
    EXPECT_EQ(Returning.Count(), 1);
}

struct TChangeCase {
    const char* Name;
    const char* Items;
    std::function<void(TRecordingList&)> Call;
    const char* Result;
    const char* Log;
};

TEST(List, ChangesAndTheirNotifications)
{
    const std::vector<TChangeCase> Cases = {
        {"Add", "A", [](TRecordingList& L) { EXPECT_EQ(L.Add(Item('B')), 1); }, "AB", "+B"},
        {"Add null", "A", [](TRecordingList& L) { L.Add(nullptr); }, "A.", ""},
        {"Insert(Count) appends", "AB", [](TRecordingList& L) { L.Insert(2, Item('C')); }, "ABC", "+C"},
        {"Insert(0)", "AB", [](TRecordingList& L) { L.Insert(0, Item('C')); }, "CAB", "+C"},
        {"Put same pointer", "AB", [](TRecordingList& L) { L.Put(1, Item('B')); }, "AB", ""},
        {"Put other pointer", "AB", [](TRecordingList& L) { L.Put(1, Item('C')); }, "AC", "-B+C"},
        {"Put null", "AB", [](TRecordingList& L) { L.Put(0, nullptr); }, ".B", "-A"},
        {"Delete reports after leaving", "ABC", [](TRecordingList& L) { L.Delete(1); }, "AC", "-B"},
        {"Remove the first of two", "ABCB", [](TRecordingList& L) { EXPECT_EQ(L.Remove(Item('B')), 1); }, "ACB", "-B!"},
        {"Remove missing", "AB", [](TRecordingList& L) { EXPECT_EQ(L.Remove(Item('Z')), -1); }, "AB", ""},
        {"Extract", "ABC", [](TRecordingList& L) { EXPECT_EQ(L.Extract(Item('B')), Item('B')); }, "AC", "xB"},
        {"Extract missing", "AB", [](TRecordingList& L) { EXPECT_EQ(L.Extract(Item('Z')), nullptr); }, "AB", ""},
        {"Extract null", "A.B.", [](TRecordingList& L) { EXPECT_EQ(L.Extract(nullptr), nullptr); }, "AB.", "x."},
        {"Exchange", "ABC", [](TRecordingList& L) { L.Exchange(0, 2); }, "CBA", ""},
        {"Move forward", "WXYZ", [](TRecordingList& L) { L.Move(0, 3); }, "XYZW", ""},
        {"Move back", "WXYZ", [](TRecordingList& L) { L.Move(3, 1); }, "WZXY", ""},
        {"Move equal outside", "A", [](TRecordingList& L) { L.Move(2, 2); }, "A", ""},
        {"Pack", "A.B.", [](TRecordingList& L) { L.Pack(); }, "AB", ""},
        {"Count down", "ABC", [](TRecordingList& L) { L.SetCount(1); }, "A", "-C-B"},
        {"Count up", "A", [](TRecordingList& L) { L.SetCount(3); }, "A..", ""},
        {"Clear", "ABC",
            [](TRecordingList& L) {
                L.Clear();
                EXPECT_EQ(L.Capacity(), 0);
            },
            "", "-C-B-A"},
        {"QuickClear", "ABC",
            [](TRecordingList& L) {
                L.QuickClear();
                EXPECT_EQ(L.Capacity(), 4);
            },
            "", ""},
        {"First and Last", "ABC",
            [](TRecordingList& L) {
                EXPECT_EQ(L.First(), Item('A'));
                EXPECT_EQ(L.Last(), Item('C'));
                EXPECT_EQ(L[1], Item('B'));
                EXPECT_EQ(L.IndexOf(Item('C')), 2);
            },
            "ABC", ""},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TRecordingList L(C.Items);
        C.Call(L);
        EXPECT_EQ(L.Names(), C.Result);
        EXPECT_EQ(L.Log, C.Log);
    }
}

TEST(List, CountAndCapacityEdges)
{
    TList L;
    L.SetCount(5);
    EXPECT_EQ(L.Count(), 5);
    EXPECT_EQ(L.Capacity(), 5);
    for (int32_t I = 0; I < 5; ++I)
        EXPECT_EQ(L.Get(I), nullptr);

    void* const* Storage = L.List();
    L.SetCapacity(5);
    EXPECT_EQ(L.List(), Storage);

    for (int I = 0; I < 95; ++I)
        L.Add(Item('A'));
    const int32_t Capacity = L.Capacity();
    L.QuickClear();
    EXPECT_EQ(L.Count(), 0);
    EXPECT_EQ(L.Capacity(), Capacity);
    EXPECT_EQ(&L.Expand(), &L);
    EXPECT_EQ(L.Capacity(), Capacity);
    L.SetCapacity(0);
    EXPECT_EQ(L.List(), nullptr);
    L.Expand();
    EXPECT_EQ(L.Capacity(), 4);
}

struct TAssignCase {
    TListAssignOp Op;
    const char* Dest;
    const char* Source;
    const char* Result;
    const char* Log;
};

TEST(List, AssignOperators)
{
    const std::vector<TAssignCase> Cases = {
        {laCopy, "12345", "346", "346", "-5-4-3-2-1+3+4+6"},
        {laAnd, "12345", "346", "34", "-5-2-1"},
        {laOr, "12345", "346", "123456", "+6"},
        {laXor, "12345", "346", "1256", "-4-3+6"},
        {laSrcUnique, "12345", "346", "125", "-4-3"},
        {laDestUnique, "12345", "346", "6", "-5-4-3-2-1+6"},
        {laDestUnique, "12", "67", "76", "-2-1+7+6"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(std::string("operator ") + std::to_string(C.Op) + " on " + C.Dest);
        TRecordingList L(C.Dest);
        const TRecordingList Source(C.Source);
        L.Assign(Source, C.Op);
        EXPECT_EQ(L.Names(), C.Result);
        EXPECT_EQ(L.Log, C.Log);
        EXPECT_EQ(Source.Names(), C.Source);
    }
}

TEST(List, AssignFromTwoListsAndFromItself)
{
    TRecordingList L("XY");
    const TRecordingList A("5314"), B("945");
    L.Assign(A, laAnd, &B);
    EXPECT_EQ(L.Names(), "54");

    L.Assign(L);
    EXPECT_EQ(L.Names(), "54");
    L.Assign(L, laXor);
    EXPECT_EQ(L.Names(), "");
}

// Sorting: items point into Numbers; comparisons are counted and recorded.
int Numbers[64];
int Comparisons;
std::vector<std::pair<int, int>> Compared;

int Value(void* P) { return *static_cast<int*>(P); }

int32_t Ascending(void* A, void* B)
{
    ++Comparisons;
    Compared.emplace_back(
        static_cast<int>(static_cast<int*>(A) - Numbers), static_cast<int>(static_cast<int*>(B) - Numbers));
    return (Value(A) > Value(B)) - (Value(A) < Value(B));
}
int32_t LessOrAfter(void* A, void* B) { return Ascending(A, B) < 0 ? -1 : 1; }
int32_t AfterOrBefore(void* A, void* B) { return Ascending(A, B) > 0 ? 1 : -1; }

std::vector<int> Values(const TList& L)
{
    std::vector<int> V;
    for (void* P : L)
        V.push_back(Value(P));
    return V;
}

void Fill(TList& L, const std::vector<int>& V)
{
    L.Clear();
    for (size_t I = 0; I < V.size(); ++I) {
        Numbers[I] = V[I];
        L.Add(&Numbers[I]);
    }
    // Exactly the items: a scan past the end would leave the storage.
    L.SetCapacity(L.Count());
    Comparisons = 0;
    Compared.clear();
}

struct TCountingList : TList {
    int Notes = 0;

protected:
    void NotifyItem(void*, TListNotifyAction) override { ++Notes; }
};

struct TSortCase {
    const char* Name;
    TListSortCompare Compare;
    std::vector<int> Input;
};

TEST(List, SortOrdersWithAnyComparisonThatNeverAnswersZero)
{
    const std::vector<int> Mixed = {5, 3, 8, 3, 1, 9, 2, 8, 5, 0, 7, 3, 6, 6, 4, 1, 9, 0};
    const std::vector<TSortCase> Cases = {
        {"3 1 2", Ascending, {3, 1, 2}},
        {"mixed", Ascending, Mixed},
        {"never 0, ties after", LessOrAfter, Mixed},
        {"never 0, ties before", AfterOrBefore, Mixed},
        {"never 0, descending input", LessOrAfter, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
        {"never 0, all equal", AfterOrBefore, {4, 4, 4, 4, 4}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TCountingList L;
        Fill(L, C.Input);
        const int Notes = L.Notes;
        L.Sort(C.Compare);
        std::vector<int> Expected = C.Input;
        std::sort(Expected.begin(), Expected.end());
        EXPECT_EQ(Values(L), Expected);
        EXPECT_EQ(L.Notes, Notes);
    }
}

TEST(List, SortOfNoneAndOfOneItem)
{
    TList L;
    Fill(L, {});
    L.Sort(Ascending);
    EXPECT_EQ(Comparisons, 0);

    Fill(L, {7});
    L.Sort(Ascending);
    EXPECT_EQ(Compared, (std::vector<std::pair<int, int>>{{0, 0}, {0, 0}}));
}

int32_t Random(void* A, void* B)
{
    static std::mt19937 Engine(4711);
    Ascending(A, B);
    return static_cast<int32_t>(Engine() % 3) - 1;
}

void ExpectComparedWithin(int L, int R)
{
    for (auto [A, B] : Compared) {
        ASSERT_TRUE(A >= L && A <= R) << A;
        ASSERT_TRUE(B >= L && B <= R) << B;
    }
}

TEST(List, QuickSortRangeStaysInsideItsRange)
{
    TList L;
    Fill(L, {9, 9, 5, 3, 8, 1, 0, 0});
    QuickSortRange(L.List(), 2, 5, LessOrAfter);
    EXPECT_EQ(Values(L), (std::vector<int>{9, 9, 1, 3, 5, 8, 0, 0}));
    ExpectComparedWithin(2, 5);

    // An answer at random orders nothing, but stays in the range and keeps
    // every item.
    const std::vector<int> Input = {6, 0, 5, 1, 4, 2, 3, 3, 2, 4, 1, 5, 0, 6};
    for (int Round = 0; Round < 20000; ++Round) {
        const int Left = 2, Right = Left + Round % 10;
        SCOPED_TRACE(Round);
        Fill(L, Input);
        QuickSortRange(L.List(), Left, Right, Random);
        ExpectComparedWithin(Left, Right);
        std::vector<int> Sorted = Values(L), Expected = Input;
        ASSERT_TRUE(std::equal(Sorted.begin(), Sorted.begin() + Left, Expected.begin()));
        ASSERT_TRUE(std::equal(Sorted.begin() + Right + 1, Sorted.end(), Expected.begin() + Right + 1));
        std::sort(Sorted.begin(), Sorted.end());
        std::sort(Expected.begin(), Expected.end());
        ASSERT_EQ(Sorted, Expected);
        if (HasFailure())
            break;
    }
}

TEST(List, Enumerator)
{
    TRecordingList Empty;
    EXPECT_FALSE(Empty.GetEnumerator()->MoveNext());

    TRecordingList L("AB");
    auto E = L.GetEnumerator();
    std::string Seen;
    while (E->MoveNext())
        Seen += NameOf(E->Current());
    EXPECT_EQ(Seen, "AB");
    EXPECT_FALSE(E->MoveNext());
    EXPECT_EQ(E->GetCurrent(), Item('B'));

    // The count is read at every step.
    L.Add(Item('C'));
    EXPECT_TRUE(E->MoveNext());
    EXPECT_EQ(E->Current(), Item('C'));
}

} // namespace
