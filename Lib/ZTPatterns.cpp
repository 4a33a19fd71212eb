#include "ZTPatterns.h"

#include <map>
#include <memory>
#include <typeindex>
#include <vector>

// ---------------------------------------------------------------------------
// TZTObserverSubject

TZTObserverSubject::~TZTObserverSubject()
{
    for (int32_t I = FObservers.Count() - 1; I >= 0; --I) {
        // A callback may have removed further observers.
        if (I >= FObservers.Count())
            continue;
        const TObserverEntry Entry = *static_cast<TObserverEntry*>(FObservers.Get(I));
        if (DeleteObserver(Entry.Observer, Entry.Context) && FFreeOnDestroy)
            ZTFree(Entry.Context);
    }
    // Entries that callbacks added meanwhile are released without a call.
    for (void* Entry : FObservers)
        delete static_cast<TObserverEntry*>(Entry);
    FObservers.QuickClear();
}

bool TZTObserverSubject::FindObserver(const TZTObserverNotify& Observer, TZTObject* Context, int32_t& Index) const
{
    for (Index = FObservers.Count() - 1; Index >= 0; --Index) {
        const auto* Entry = static_cast<const TObserverEntry*>(FObservers.Get(Index));
        if (Entry->Observer == Observer && Entry->Context == Context)
            return true;
    }
    return false;
}

bool TZTObserverSubject::AddObserver(const TZTObserverNotify& Observer, TZTObject* Context)
{
    ZTAssert(static_cast<bool>(Observer), "Lib\\ZTPatterns", __LINE__);
    {
        std::lock_guard Lock(FSync);
        int32_t Index;
        if (FindObserver(Observer, Context, Index))
            return false;
        auto Entry = std::make_unique<TObserverEntry>(TObserverEntry{Observer, Context});
        FObservers.Add(Entry.get());
        Entry.release();
    }
    return Observer(sonAdd, Context);
}

bool TZTObserverSubject::DeleteObserver(const TZTObserverNotify& Observer, TZTObject* Context)
{
    TObserverEntry Copy;
    {
        std::lock_guard Lock(FSync);
        int32_t Index;
        if (!FindObserver(Observer, Context, Index))
            return false;
        auto* Entry = static_cast<TObserverEntry*>(FObservers.Get(Index));
        Copy = *Entry;
        delete Entry;
        FObservers.Delete(Index);
    }
    return Copy.Observer(sonDestroy, Copy.Context);
}

bool TZTObserverSubject::IsRegistered(const TZTObserverNotify& Observer, TZTObject* Context)
{
    std::lock_guard Lock(FSync);
    int32_t Index;
    return FindObserver(Observer, Context, Index);
}

void TZTObserverSubject::Notify(TZTObserverNotification Action)
{
    // The observers of this moment, copied under the lock; a callback may
    // then add or remove observers while the others wait for their turn.
    std::vector<TObserverEntry> Registered;
    {
        std::lock_guard Lock(FSync);
        Registered.reserve(static_cast<size_t>(FObservers.Count()));
        for (void* Entry : FObservers)
            Registered.push_back(*static_cast<const TObserverEntry*>(Entry));
    }
    for (const TObserverEntry& Entry : Registered)
        if (IsRegistered(Entry.Observer, Entry.Context))
            Entry.Observer(Action, Entry.Context);
}

// ---------------------------------------------------------------------------
// TZTSingleton

namespace {

struct TSingletonRegistry {
    // Re-entrant: constructors and destructors of singletons run under it and
    // may acquire and release other singletons.
    std::recursive_mutex SingletonLock;
    std::map<std::type_index, TZTSingleton*> SingletonRegistry;
};

// Made by ZTPatternsStartup, freed by ZTPatternsShutdown.
TSingletonRegistry* Registry = nullptr;

TSingletonRegistry& TheRegistry()
{
    ZTAssert(Registry != nullptr, "singleton registry not started", "Lib\\ZTPatterns", __LINE__);
    return *Registry;
}

} // namespace

TZTSingleton::TZTSingleton(TKey) : FRefCount(1) {}

TZTSingleton::~TZTSingleton()
{
    FRefCount = 0;
    // A constructor that failed leaves no registration behind.
    if (FClass && Registry) {
        std::lock_guard Lock(Registry->SingletonLock);
        auto Found = Registry->SingletonRegistry.find(*FClass);
        if (Found != Registry->SingletonRegistry.end() && Found->second == this)
            Registry->SingletonRegistry.erase(Found);
    }
}

TZTSingleton* TZTSingleton::AcquireInstance(const std::type_info& Class, TMake Make, void* Maker)
{
    TSingletonRegistry& R = TheRegistry();
    std::lock_guard Lock(R.SingletonLock);
    auto [Found, IsNew] = R.SingletonRegistry.try_emplace(Class, nullptr);
    if (IsNew) {
        // The place is taken before the constructor runs, so that it can
        // neither fail to be registered nor construct its own class again.
        try {
            Found->second = Make(Maker);
        } catch (...) {
            R.SingletonRegistry.erase(Found);
            throw;
        }
        Found->second->FClass = &Class;
        return Found->second;
    }
    TZTSingleton* Instance = Found->second;
    ZTAssert(Instance != nullptr, "singleton constructed again by its own constructor", "Lib\\ZTPatterns", __LINE__);
    ++Instance->FRefCount;
    try {
        Instance->Reacquired();
    } catch (...) {
        --Instance->FRefCount;
        throw;
    }
    return Instance;
}

TZTSingleton* TZTSingleton::FindInstance(const std::type_info& Class)
{
    TSingletonRegistry& R = TheRegistry();
    std::lock_guard Lock(R.SingletonLock);
    auto Found = R.SingletonRegistry.find(Class);
    return Found == R.SingletonRegistry.end() ? nullptr : Found->second;
}

void TZTSingleton::Release()
{
    TSingletonRegistry& R = TheRegistry();
    std::lock_guard Lock(R.SingletonLock);
    if (FRefCount > 1) {
        ReleasingShared();
        --FRefCount;
    } else {
        // The destructors see IsSoleRef; the base destructor then counts down
        // to 0 and takes the instance out of the registry.
        delete this;
    }
}

void ZTPatternsStartup()
{
    if (!Registry)
        Registry = new TSingletonRegistry;
}

void ZTPatternsShutdown()
{
    if (Registry && Registry->SingletonRegistry.empty()) {
        delete Registry;
        Registry = nullptr;
    }
}
