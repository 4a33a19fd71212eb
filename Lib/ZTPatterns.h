// PROVISIONAL stand-in for the observer subject until the lists branch lands;
// replaced by that branch's header on merge.
#pragma once

#include <cstddef>
#include <vector>

enum TZTObserverNotification { sonAdd, sonChange, sonDestroy, sonSave };

struct TZTObserverNotify {
    using TCode = bool (*)(void* Self, TZTObserverNotification Action, void* Context);
    TCode Code = nullptr;
    void* Self = nullptr;
    bool operator()(TZTObserverNotification Action, void* Context) const { return Code(Self, Action, Context); }
    explicit operator bool() const { return Code != nullptr; }
    bool operator==(const TZTObserverNotify&) const = default;
};

using TZTObserverMainNotify = bool (*)(TZTObserverNotification Action, void* Context);

class TZTObserverSubject {
public:
    ~TZTObserverSubject()
    {
        while (!FEntries.empty()) {
            TEntry E = FEntries.back();
            DeleteObserver(E.Observer, E.Context);
        }
    }
    bool AddObserver(const TZTObserverNotify& Observer, void* Context)
    {
        for (const TEntry& E : FEntries)
            if (E.Observer == Observer && E.Context == Context)
                return false;
        FEntries.push_back({Observer, Context});
        return Observer(sonAdd, Context);
    }
    bool DeleteObserver(const TZTObserverNotify& Observer, void* Context)
    {
        for (std::size_t I = FEntries.size(); I-- > 0;)
            if (FEntries[I].Observer == Observer && FEntries[I].Context == Context) {
                FEntries.erase(FEntries.begin() + static_cast<long>(I));
                return Observer(sonDestroy, Context);
            }
        return false;
    }
    void Notify(TZTObserverNotification Action)
    {
        const std::size_t Count = FEntries.size();
        for (std::size_t I = 0; I < Count; ++I)
            FEntries[I].Observer(Action, FEntries[I].Context);
    }

private:
    struct TEntry {
        TZTObserverNotify Observer;
        void* Context;
    };
    std::vector<TEntry> FEntries;
};
