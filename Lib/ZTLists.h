// TList: a growable list of untyped item pointers.
//
// Items are compared by identity and may be null; the list owns only its
// array of pointers, never the items. Every non-null item that enters or
// leaves the list is reported to the virtual NotifyItem, and every index or
// size error goes through the virtual Error, so a derived class can react to
// both. Each operation tests its arguments before it changes anything: a
// failed call leaves the list as it was.
//
// A list has no lock; one thread at a time uses it.
#pragma once

#include "ZTErrors.h"
#include "ZTObject.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

// The largest capacity and the largest count of a list (0x7FFFFFF).
inline constexpr int32_t MaxListItems = INT32_MAX / 16;

// The storage of a list: a heap block of exactly Capacity item pointers,
// addressed as an array of at most MaxListItems of them.
using TPointerList = void* [MaxListItems];
using PPointerList = void**;

// Negative when Item1 sorts before Item2, 0 when they sort equal, positive
// when after. An item compared with itself must give 0.
using TListSortCompare = int32_t (*)(void* Item1, void* Item2);

enum TListAssignOp : int32_t { laCopy, laAnd, laOr, laXor, laSrcUnique, laDestUnique };

// What happened to a non-null item (lnaExtracted is also reported for null).
enum TListNotifyAction : int32_t { lnaAdded, lnaExtracted, lnaDeleted };

// Index and size errors of a list; what() is the formatted message.
class EListError : public EZTError {
public:
    explicit EListError(const std::string& Message) : EZTError(Message) {}
};

// The messages, each formatted with the offending value in place of "%d".
inline constexpr const char* SListIndexError = "List index out of bounds (%d)";
inline constexpr const char* SListCapacityError = "List capacity out of bounds (%d)";
inline constexpr const char* SListCountError = "List count out of bounds (%d)";

class TListEnumerator;

class TList : public TZTObject {
public:
    TList() = default;
    // Releases the storage. A destructor reaches only TList's own NotifyItem
    // and Clear, which report to nobody, so the items are not walked: a
    // derived class whose NotifyItem or Clear must see the last items calls
    // Clear in its own destructor.
    ~TList() override;

    int32_t Capacity() const { return FCapacity; }
    // Fails with the capacity error for N < Count or N > MaxListItems. The
    // storage is resized to exactly N slots (0 releases it); new slots are not
    // cleared. An allocation failure raises std::bad_alloc, list unchanged.
    void SetCapacity(int32_t N);
    int32_t Count() const { return FCount; }
    // Fails with the count error for N < 0 or N > MaxListItems. Growing sets
    // the capacity to at least N and fills with null; shrinking deletes the
    // items from the last down to N, each reported as deleted.
    void SetCount(int32_t N);
    // The raw storage; null while the capacity is 0.
    PPointerList List() const { return FList; }

    // Items[Index]: Get reads, Put writes. Both fail with the index error
    // unless 0 <= Index < Count.
    void* Get(int32_t Index) const;
    void* operator[](int32_t Index) const { return Get(Index); }
    // Putting the pointer already held does nothing; otherwise the old item is
    // reported as deleted, then the new one as added.
    void Put(int32_t Index, void* Item);

    // Appends Item; returns its index. Inline, and the common case (room
    // left, nobody to report to) is decided from values read before the
    // store, so that the compiler need read nothing again after it; the rest
    // is out of line, kept apart as the rare case.
    int32_t Add(void* Item)
    {
        const int32_t Result = FCount;
        if (Result == FCapacity || (Item && ReportsItems()))
            return AddGrowingOrReporting(Item);
        FList[Result] = Item;
        FCount = Result + 1;
        return Result;
    }
    // 0 <= Index <= Count; Index = Count appends.
    void Insert(int32_t Index, void* Item);
    // The item is reported as deleted after it has left the list.
    void Delete(int32_t Index);
    // Swaps two items; nothing is reported.
    void Exchange(int32_t Index1, int32_t Index2);
    // Moves the item at CurIndex to NewIndex; nothing is reported. NewIndex
    // is tested first, then CurIndex; equal indices do nothing at all.
    void Move(int32_t CurIndex, int32_t NewIndex);
    // Index of the first occurrence of Item (null included), or -1: the
    // standard search over the storage, inline like the standard one.
    int32_t IndexOf(const void* Item) const
    {
        if (FCount == 0)
            return -1;
        void* const* Found = std::find(FList, FList + FCount, Item);
        return Found == FList + FCount ? -1 : static_cast<int32_t>(Found - FList);
    }
    // Takes the first occurrence of Item out and reports it as extracted
    // (null too); returns Item, or null when it is not in the list.
    void* Extract(void* Item);
    // Deletes the first occurrence of Item; returns the index it had, or -1.
    int32_t Remove(void* Item);
    void* First() const { return Get(0); }
    void* Last() const { return Get(FCount - 1); }
    // Deletes the null items; nothing is reported.
    void Pack();
    // Grows the capacity when the list is full; returns the list.
    TList& Expand();
    // Set operations with Source = ListB when given (after copying ListA into
    // this list), otherwise Source = ListA:
    //   laCopy       the list becomes a copy of Source
    //   laAnd        keeps its items that are in Source
    //   laOr         appends Source's items it lacks, in Source's order
    //   laXor        keeps its items not in Source, then appends Source's
    //                items it lacked
    //   laSrcUnique  keeps its items not in Source
    //   laDestUnique becomes Source's items it lacked, in reverse Source order
    // Additions and deletions are reported as they happen.
    void Assign(const TList& ListA, TListAssignOp AOperator = laCopy, const TList* ListB = nullptr);
    // Quick sort (not stable); nothing is reported.
    void Sort(TListSortCompare Compare);
    // A new enumerator over this list.
    std::unique_ptr<TListEnumerator> GetEnumerator();

    // Range-for over the items (invalidated by any change of the list).
    void* const* begin() const { return FList; }
    void* const* end() const { return FList ? FList + FCount : FList; }

    // Enlarges the capacity by a quarter above 64, by 16 from 9 to 64 and by 4
    // up to 8: one-by-one adds give 4, 8, 12, 28, 44, 60, 76, 95, 118, ...
    virtual void GrowCapacity();
    // Empties the list (every non-null item reported as deleted, the last one
    // first) and releases the storage.
    virtual void Clear();
    // Raises EListError with Msg formatted with Data. Needs no instance; a
    // derived class may raise something else (an error derived from
    // EListError, say). Should it return, EListError is raised all the same.
    [[noreturn]] static void ClassError(std::string_view Msg, int32_t Data);
    virtual void Error(std::string_view Msg, int32_t Data) const;
    // Empties the list without reporting anything; capacity and storage stay.
    virtual void QuickClear();

protected:
    // Hook for every non-null item that enters or leaves (and for every
    // extracted item); TList does nothing.
    virtual void NotifyItem(void* Item, TListNotifyAction Action);

private:
    // False when this object is a plain TList (or a derived one under
    // construction or destruction), whose NotifyItem does nothing, so that
    // appending skips the call. Compares the object's type information with
    // a plain list's by address, a test without a static of its own to keep
    // in a register; should the two differ for a plain list (one made in
    // another module), the answer is true and NotifyItem is called as usual.
    bool ReportsItems() const { return &typeid(*this) != &typeid(TList); }

    // Add when the list is full or the item is to be reported.
    [[gnu::cold]] int32_t AddGrowingOrReporting(void* Item);
    [[noreturn]] void Fail(std::string_view Msg, int32_t Data) const;
    void CheckIndex(int32_t Index) const;

    PPointerList FList = nullptr;
    int32_t FCount = 0;
    int32_t FCapacity = 0;
};

// Walks a list from the first item; reads the list's count at every step.
// Valid while its list lives.
class TListEnumerator : public TZTObject {
public:
    explicit TListEnumerator(const TList& AList) : FList(AList) {}
    ~TListEnumerator() override = default;

    // Steps to the next item; false (position unchanged) at the end.
    bool MoveNext();
    // The item at the current position: the index error naming -1 before the
    // first step.
    void* GetCurrent() const { return FList.Get(FIndex); }
    void* Current() const { return GetCurrent(); }

private:
    int32_t FIndex = -1;
    const TList& FList;
};

// Sorts Items[L..R] with Compare, the pivot always as second argument. An
// item compared with itself counts as equal whatever Compare answers, and the
// scans never leave L..R, so even a comparison that never answers 0 sorts.
void QuickSortRange(PPointerList Items, int32_t L, int32_t R, TListSortCompare Compare);
