// TList against std::vector<void*>: appending, searching, deleting and
// destroying the same pointers.
#include "ZTBench.h"

#include "ZTLists.h"

#include <cstdlib>
#include <memory>

namespace {

constexpr int32_t Items = 10000;
constexpr int32_t Searches = 2000;
constexpr int Rounds = 15;
// Appending 10000 items takes about 10 us; each timed sample appends to this
// many fresh containers, so that one interruption does not decide a sample.
constexpr int Appends = 16;

std::vector<void*> Pointers()
{
    static std::vector<int> Targets(Items);
    std::vector<void*> P;
    for (int& T : Targets)
        P.push_back(&T);
    return P;
}

void Print(const char* What, const char* Unit, double Per, const TBenchPair& Pair)
{
    std::printf("  %-30s TList %9.2f %s  std::vector %9.2f %s  ratio %5.2f\n", What, Pair.A / Per * 1e9, Unit,
        Pair.B / Per * 1e9, Unit, Pair.Ratio());
}

} // namespace

void BenchLists()
{
    const std::vector<void*> P = Pointers();
    std::printf("\nTList against std::vector<void*> (%d items, %d rounds)\n", static_cast<int>(Items), Rounds);

    // Appending to a vector from empty: the side both appending figures compare with.
    // Both containers are heap objects, as a member of another object would be.
    const auto VectorAppend = [&] {
        const double T0 = BenchNow();
        for (int A = 0; A < Appends; ++A) {
            auto V = std::make_unique<std::vector<void*>>();
            for (void* Item : P)
                V->push_back(Item);
            BenchSink = BenchSink + V->size();
        }
        return BenchNow() - T0;
    };
    const TBenchPair Add = SideBySide(
        Rounds,
        [&] {
            const double T0 = BenchNow();
            for (int A = 0; A < Appends; ++A) {
                auto L = std::make_unique<TList>();
                for (void* Item : P)
                    L->Add(Item);
                BenchSink = BenchSink + static_cast<std::uintptr_t>(L->Count());
            }
            return BenchNow() - T0;
        },
        VectorAppend);
    Print("Add (from empty)", "ns/item", Items * Appends, Add);

    // The floor of appending under the list's growth rule: a bare array grown
    // by a quarter (16, 4 while small) with realloc, no class around it.
    const TBenchPair Growth = SideBySide(
        Rounds,
        [&] {
            const double T0 = BenchNow();
            for (int A = 0; A < Appends; ++A) {
                void** Slots = nullptr;
                int32_t Count = 0, Capacity = 0;
                for (void* Item : P) {
                    if (Count == Capacity) {
                        Capacity += Capacity > 64 ? Capacity / 4 : (Capacity > 8 ? 16 : 4);
                        Slots = static_cast<void**>(std::realloc(Slots, static_cast<size_t>(Capacity) * sizeof(void*)));
                    }
                    Slots[Count++] = Item;
                }
                BenchSink = BenchSink + static_cast<std::uintptr_t>(Count);
                std::free(Slots);
            }
            return BenchNow() - T0;
        },
        VectorAppend);
    std::printf("  %-30s array %9.2f %s  std::vector %9.2f %s  ratio %5.2f\n", "Add, growth rule alone",
        Growth.A / (Items * Appends) * 1e9, "ns/item", Growth.B / (Items * Appends) * 1e9, "ns/item", Growth.Ratio());

    // Appending with the room set aside first (Capacity, reserve): the cost
    // per item apart from growing.
    const TBenchPair Reserved = SideBySide(
        Rounds,
        [&] {
            const double T0 = BenchNow();
            for (int A = 0; A < Appends; ++A) {
                auto L = std::make_unique<TList>();
                L->SetCapacity(Items);
                for (void* Item : P)
                    L->Add(Item);
                BenchSink = BenchSink + static_cast<std::uintptr_t>(L->Count());
            }
            return BenchNow() - T0;
        },
        [&] {
            const double T0 = BenchNow();
            for (int A = 0; A < Appends; ++A) {
                auto V = std::make_unique<std::vector<void*>>();
                V->reserve(Items);
                for (void* Item : P)
                    V->push_back(Item);
                BenchSink = BenchSink + V->size();
            }
            return BenchNow() - T0;
        });
    Print("Add, room set aside first", "ns/item", Items * Appends, Reserved);

    TList Full;
    std::vector<void*> FullV;
    for (void* Item : P) {
        Full.Add(Item);
        FullV.push_back(Item);
    }
    // 2000 searches spread over the full list, each by Find(Item), an index.
    const auto Searching = [&](auto Find) {
        return [&P, Find] {
            const double T0 = BenchNow();
            std::uintptr_t Sum = 0;
            for (int32_t I = 0; I < Searches; ++I)
                Sum += static_cast<std::uintptr_t>(Find(P[static_cast<size_t>(I * (Items / Searches))]));
            BenchSink = BenchSink + Sum;
            return BenchNow() - T0;
        };
    };
    const auto FindIn = [](void* const* First, void* const* Last) {
        return [First, Last](void* Item) { return std::find(First, Last, Item) - First; };
    };
    const auto ListIndexOf = Searching([&Full](void* Item) { return Full.IndexOf(Item); });
    const TBenchPair Find =
        SideBySide(Rounds, ListIndexOf, Searching(FindIn(FullV.data(), FullV.data() + FullV.size())));
    Print("IndexOf (spread over list)", "ns/search", Searches, Find);
    // The same search over the list's own storage: what IndexOf's code costs
    // apart from where the two storage blocks happen to lie in memory.
    const TBenchPair FindSame =
        SideBySide(Rounds, ListIndexOf, Searching(FindIn(Full.List(), Full.List() + Full.Count())));
    std::printf("  %-30s TList %9.2f %s  std::find   %9.2f %s  ratio %5.2f\n", "IndexOf, the list's storage",
        FindSame.A / Searches * 1e9, "ns/search", FindSame.B / Searches * 1e9, "ns/search", FindSame.Ratio());

    // Deleting from the middle until empty: the copy is made outside the timing.
    const TBenchPair Delete = SideBySide(
        Rounds,
        [&] {
            TList L;
            for (void* Item : P)
                L.Add(Item);
            const double T0 = BenchNow();
            while (L.Count() > 0)
                L.Delete(L.Count() / 2);
            return BenchNow() - T0;
        },
        [&] {
            std::vector<void*> V(P);
            const double T0 = BenchNow();
            while (!V.empty())
                V.erase(V.begin() + static_cast<std::ptrdiff_t>(V.size() / 2));
            return BenchNow() - T0;
        });
    Print("Delete (middle, to empty)", "ns/item", Items, Delete);

    // Removing each item by identity, the first one first (a search that
    // stops at once, then the shift of everything behind it).
    const TBenchPair Remove = SideBySide(
        Rounds,
        [&] {
            TList L;
            for (void* Item : P)
                L.Add(Item);
            const double T0 = BenchNow();
            for (void* Item : P)
                L.Remove(Item);
            return BenchNow() - T0;
        },
        [&] {
            std::vector<void*> V(P);
            const double T0 = BenchNow();
            for (void* Item : P)
                V.erase(std::find(V.begin(), V.end(), Item));
            return BenchNow() - T0;
        });
    Print("Remove (by item, first first)", "ns/item", Items, Remove);

    // Destroying a full list: filled outside the timing.
    const TBenchPair Destroy = SideBySide(
        Rounds,
        [&] {
            auto L = std::make_unique<TList>();
            for (void* Item : P)
                L->Add(Item);
            const double T0 = BenchNow();
            L.reset();
            return BenchNow() - T0;
        },
        [&] {
            auto V = std::make_unique<std::vector<void*>>(P);
            const double T0 = BenchNow();
            V.reset();
            return BenchNow() - T0;
        });
    Print("Destroy (full list)", "ns/item", Items, Destroy);
    std::fflush(stdout);
}
