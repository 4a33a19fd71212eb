#include "ZTLists.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace {

// Msg with every "%d" replaced by Data in decimal. The message is never used
// as a printf format.
std::string FormatListMessage(std::string_view Msg, int32_t Data)
{
    const std::string Value = std::to_string(Data);
    std::string Text;
    Text.reserve(Msg.size() + Value.size());
    for (size_t I = 0; I < Msg.size(); ++I) {
        if (Msg[I] == '%' && I + 1 < Msg.size() && Msg[I + 1] == 'd') {
            Text += Value;
            ++I;
        } else {
            Text += Msg[I];
        }
    }
    return Text;
}

} // namespace

TList::~TList() { std::free(FList); }

void TList::ClassError(std::string_view Msg, int32_t Data) { throw EListError(FormatListMessage(Msg, Data)); }

void TList::Error(std::string_view Msg, int32_t Data) const { ClassError(Msg, Data); }

void TList::Fail(std::string_view Msg, int32_t Data) const
{
    Error(Msg, Data);
    // A replacement that returns must not let the failed operation go on.
    ClassError(Msg, Data);
}

void TList::CheckIndex(int32_t Index) const
{
    if (Index < 0 || Index >= FCount)
        Fail(SListIndexError, Index);
}

void TList::NotifyItem(void*, TListNotifyAction) {}

void TList::SetCapacity(int32_t N)
{
    if (N < FCount || N > MaxListItems)
        Fail(SListCapacityError, N);
    if (N == FCapacity)
        return;
    if (N == 0) {
        std::free(FList);
        FList = nullptr;
    } else {
        void* Block = std::realloc(FList, static_cast<size_t>(N) * sizeof(void*));
        if (!Block)
            throw std::bad_alloc();
        FList = static_cast<PPointerList>(Block);
    }
    FCapacity = N;
}

void TList::SetCount(int32_t N)
{
    if (N < 0 || N > MaxListItems)
        Fail(SListCountError, N);
    if (N > FCapacity)
        SetCapacity(N);
    if (N > FCount) {
        for (int32_t I = FCount; I < N; ++I)
            FList[I] = nullptr;
    } else {
        for (int32_t I = FCount - 1; I >= N; --I)
            Delete(I);
    }
    FCount = N;
}

void TList::GrowCapacity()
{
    int32_t Delta;
    if (FCapacity > 64)
        Delta = FCapacity / 4;
    else if (FCapacity > 8)
        Delta = 16;
    else
        Delta = 4;
    SetCapacity(FCapacity + Delta);
}

int32_t TList::AddGrowingOrReporting(void* Item)
{
    const int32_t Result = FCount;
    if (FCount == FCapacity)
        GrowCapacity();
    FList[Result] = Item;
    FCount = Result + 1;
    if (Item && ReportsItems())
        NotifyItem(Item, lnaAdded);
    return Result;
}

void* TList::Get(int32_t Index) const
{
    CheckIndex(Index);
    return FList[Index];
}

void TList::Put(int32_t Index, void* Item)
{
    CheckIndex(Index);
    void* Old = FList[Index];
    if (Item == Old)
        return;
    FList[Index] = Item;
    if (Old)
        NotifyItem(Old, lnaDeleted);
    if (Item)
        NotifyItem(Item, lnaAdded);
}

void TList::Insert(int32_t Index, void* Item)
{
    if (Index < 0 || Index > FCount)
        Fail(SListIndexError, Index);
    if (FCount == FCapacity)
        GrowCapacity();
    if (Index < FCount)
        std::memmove(FList + Index + 1, FList + Index, static_cast<size_t>(FCount - Index) * sizeof(void*));
    FList[Index] = Item;
    ++FCount;
    if (Item)
        NotifyItem(Item, lnaAdded);
}

void TList::Delete(int32_t Index)
{
    CheckIndex(Index);
    void* Old = FList[Index];
    --FCount;
    if (Index < FCount)
        std::memmove(FList + Index, FList + Index + 1, static_cast<size_t>(FCount - Index) * sizeof(void*));
    if (Old)
        NotifyItem(Old, lnaDeleted);
}

void TList::Exchange(int32_t Index1, int32_t Index2)
{
    CheckIndex(Index1);
    CheckIndex(Index2);
    std::swap(FList[Index1], FList[Index2]);
}

void TList::Move(int32_t CurIndex, int32_t NewIndex)
{
    if (CurIndex == NewIndex)
        return;
    if (NewIndex < 0 || NewIndex >= FCount)
        Fail(SListIndexError, NewIndex);
    void* Item = Get(CurIndex);
    // Through null slots, so that the move itself is not reported.
    FList[CurIndex] = nullptr;
    Delete(CurIndex);
    Insert(NewIndex, nullptr);
    FList[NewIndex] = Item;
}

void* TList::Extract(void* Item)
{
    const int32_t I = IndexOf(Item);
    if (I < 0)
        return nullptr;
    FList[I] = nullptr;
    Delete(I);
    NotifyItem(Item, lnaExtracted);
    return Item;
}

int32_t TList::Remove(void* Item)
{
    const int32_t I = IndexOf(Item);
    if (I >= 0)
        Delete(I);
    return I;
}

void TList::Pack()
{
    for (int32_t I = FCount - 1; I >= 0; --I)
        if (!FList[I])
            Delete(I);
}

void TList::Clear()
{
    SetCount(0);
    SetCapacity(0);
}

void TList::QuickClear()
{
    if (FCount > 0) {
        std::memset(FList, 0, static_cast<size_t>(FCount) * sizeof(void*));
        FCount = 0;
    }
}

TList& TList::Expand()
{
    if (FCount == FCapacity)
        GrowCapacity();
    return *this;
}

std::unique_ptr<TListEnumerator> TList::GetEnumerator() { return std::make_unique<TListEnumerator>(*this); }

void TList::Assign(const TList& ListA, TListAssignOp AOperator, const TList* ListB)
{
    const TList* Source = &ListA;
    if (ListB) {
        Assign(ListA, laCopy);
        Source = ListB;
    }
    switch (AOperator) {
    case laCopy:
        // A list is already a copy of itself (clearing first would lose it).
        if (Source != this) {
            Clear();
            SetCapacity(Source->FCapacity);
            for (int32_t I = 0; I < Source->FCount; ++I)
                Add(Source->FList[I]);
        }
        break;
    case laAnd:
        for (int32_t I = FCount - 1; I >= 0; --I)
            if (Source->IndexOf(FList[I]) == -1)
                Delete(I);
        break;
    case laOr:
        for (int32_t I = 0; I < Source->FCount; ++I)
            if (IndexOf(Source->FList[I]) == -1)
                Add(Source->FList[I]);
        break;
    case laXor: {
        TList Temp;
        Temp.SetCapacity(Source->FCount);
        for (int32_t I = 0; I < Source->FCount; ++I)
            if (IndexOf(Source->FList[I]) == -1)
                Temp.Add(Source->FList[I]);
        for (int32_t I = FCount - 1; I >= 0; --I)
            if (Source->IndexOf(FList[I]) != -1)
                Delete(I);
        if (FCapacity < FCount + Temp.FCount)
            SetCapacity(FCount + Temp.FCount);
        for (int32_t I = 0; I < Temp.FCount; ++I)
            Add(Temp.FList[I]);
        break;
    }
    case laSrcUnique:
        for (int32_t I = FCount - 1; I >= 0; --I)
            if (Source->IndexOf(FList[I]) != -1)
                Delete(I);
        break;
    case laDestUnique: {
        TList Temp;
        Temp.SetCapacity(Source->FCount);
        for (int32_t I = Source->FCount - 1; I >= 0; --I)
            if (IndexOf(Source->FList[I]) == -1)
                Temp.Add(Source->FList[I]);
        Assign(Temp, laCopy);
        break;
    }
    }
}

void TList::Sort(TListSortCompare Compare)
{
    if (FList && FCount > 0)
        QuickSortRange(FList, 0, FCount - 1, Compare);
}

bool TListEnumerator::MoveNext()
{
    if (FIndex < FList.Count() - 1) {
        ++FIndex;
        return true;
    }
    return false;
}

void QuickSortRange(PPointerList Items, int32_t L, int32_t R, TListSortCompare Compare)
{
    // The pivot counts as equal to itself, which makes it, and every item
    // swapped behind a scan, a stop for that scan; the bounds hold the scans
    // inside L..R even when Compare answers at random.
    auto Order = [Compare](void* Item, void* Pivot) {
        const int32_t Result = Compare(Item, Pivot);
        return Item == Pivot ? 0 : Result;
    };
    int32_t I;
    do {
        I = L;
        int32_t J = R;
        void* P = Items[L + (R - L) / 2];
        do {
            while (Order(Items[I], P) < 0 && I < R)
                ++I;
            while (Order(Items[J], P) > 0 && J > L)
                --J;
            if (I <= J) {
                std::swap(Items[I], Items[J]);
                ++I;
                --J;
            }
        } while (I <= J);
        if (L < J)
            QuickSortRange(Items, L, J, Compare);
        L = I;
    } while (I < R);
}
