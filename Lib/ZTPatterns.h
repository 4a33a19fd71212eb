// Two small patterns: the observer subject and the reference-counted
// singleton.
#pragma once

#include "ZTErrors.h"
#include "ZTLists.h"
#include "ZTMethod.h"
#include "ZTObject.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <type_traits>
#include <typeinfo>
#include <utility>

// ---------------------------------------------------------------------------
// Observers.

enum TZTObserverNotification : int32_t { sonAdd, sonChange, sonDestroy, sonSave };

// An observer: called with the notification and the context object given at
// registration (null allowed); the answer matters for sonAdd and sonDestroy.
using TZTObserverNotify = TZTMethod<bool(TZTObserverNotification Action, TZTObject* Context)>;
// The main observer that owners of a subject keep beside it: a plain function.
using TZTObserverMainNotify = bool (*)(TZTObserverNotification Action, TZTObject* Context);

// A list of observers, each a pair of callback and context object, in order
// of registration. Each observer hears sonAdd when it is added and sonDestroy
// when it is removed, by DeleteObserver or by the subject's destruction; in
// between it hears what its owner passes to Notify (sonChange, sonSave).
//
// Registration and removal hold the subject's lock only while they change the
// list; the observer is called afterwards, so a callback may add or remove
// observers. No lock is held while an observer is called.
class TZTObserverSubject : public TZTObject {
public:
    TZTObserverSubject() = default;
    // Removes the observers newest first, each hearing sonDestroy; with
    // FreeOnDestroy, frees the context object of each that answered true. An
    // error escaping a callback here ends the process, as from any destructor.
    ~TZTObserverSubject() override;

    bool FreeOnDestroy() const { return FFreeOnDestroy; }
    void SetFreeOnDestroy(bool Value) { FFreeOnDestroy = Value; }

    // Registers the pair and returns the observer's answer to (sonAdd,
    // Context); false without calling it when the pair is registered already.
    // An empty callback is misuse.
    bool AddObserver(const TZTObserverNotify& Observer, TZTObject* Context);
    // Removes the pair and returns the observer's answer to (sonDestroy,
    // Context), called after it has left the list; false without a call when
    // the pair is not registered.
    bool DeleteObserver(const TZTObserverNotify& Observer, TZTObject* Context);
    // Calls every observer with (Action, its context), in registration order:
    // each observer registered when Notify starts and still registered when
    // its turn comes is called once. Observers that callbacks remove are
    // skipped, observers they add hear the next notification.
    void Notify(TZTObserverNotification Action);

protected:
    // Index of the pair, searched newest first; false and -1 when absent.
    bool FindObserver(const TZTObserverNotify& Observer, TZTObject* Context, int32_t& Index) const;

private:
    bool IsRegistered(const TZTObserverNotify& Observer, TZTObject* Context);

    struct TObserverEntry {
        TZTObserverNotify Observer;
        TZTObject* Context;
    };

    bool FFreeOnDestroy = false;
    TList FObservers; // TObserverEntry*, owned
    std::mutex FSync;
};

// ---------------------------------------------------------------------------
// Singletons: at most one live instance per class. Constructing a class again
// hands back its live instance with one more reference; releasing counts down,
// and the last release destroys the instance. The next construction after
// that builds a new one. A class and its subclass have separate instances.
//
// A singleton class
//   - takes a TZTSingleton::TKey as the first argument of its constructors
//     and hands it to its base: only Acquire can make one, so the class cannot
//     be built in any other way;
//   - declares its destructor protected: an instance ends with Release (or
//     Free, or a TZTSingletonRef), never with delete.
// Acquire refuses to compile for a class that breaks either rule.
//
// The constructor runs once, at the first construction (IsSoleRef is true in
// it), with Acquire's arguments; the destructor runs once, at the last
// release (IsSoleRef still true). They do the one-time set-up and tear-down.
// Work due at every construction or release goes into Reacquired and
// ReleasingShared, which run for all the others.
//
//     class TMenu : public TZTSingleton {
//     public:
//         TMenu(TKey Key, TOwner* Owner) : TZTSingleton(Key), FOwner(Owner) {}
//     protected:
//         ~TMenu() override;
//     };
//     TMenu* Menu = TZTSingleton::Acquire<TMenu>(Owner);
//     ...
//     Menu->Release();
//
// Constructions and releases of all singleton classes run under one process
// lock (re-entrant: a constructor may acquire other singletons), so a
// singleton's constructor or destructor must not wait for another thread that
// constructs or releases one. The registry exists between ZTPatternsStartup
// and ZTPatternsShutdown.
class TZTSingleton : public TZTObject {
public:
    // Permission to construct a singleton; only Acquire makes one.
    class TKey {
        friend class TZTSingleton;
        TKey() = default;
    };

    // The live instance of T with one more reference, built from Args when
    // there is none.
    template <class T, class... A>
    static T* Acquire(A&&... Args)
    {
        static_assert(std::is_base_of_v<TZTSingleton, T>, "Acquire makes singletons only");
        static_assert(
            requires { new T(std::declval<TKey>(), std::declval<A>()...); },
            "a singleton class needs a public constructor taking TZTSingleton::TKey and these arguments");
        static_assert(!std::is_destructible_v<T>,
            "a singleton class declares its destructor protected: instances end with Release");
        auto Make = [&]() -> TZTSingleton* { return new T(TKey(), std::forward<A>(Args)...); };
        return static_cast<T*>(AcquireInstance(
            typeid(T), [](void* Maker) { return (*static_cast<decltype(Make)*>(Maker))(); }, &Make));
    }

    // The live instance of T without a new reference, or null.
    template <class T>
    static T* Find()
    {
        return static_cast<T*>(FindInstance(typeid(T)));
    }

    // Gives back one reference; the last one destroys the instance.
    void Release();
    void Free() override { Release(); }

    // How many constructions are not yet released.
    int32_t RefCount() const { return FRefCount.load(); }
    // True for the first construction and at the last release.
    bool IsSoleRef() const { return GetIsSoleRef(); }
    bool GetIsSoleRef() const { return FRefCount.load() == 1; }

protected:
    explicit TZTSingleton(TKey);
    ~TZTSingleton() override;

    // Runs for every construction but the first, the count already raised;
    // an error raised here takes the new reference back and reaches the caller.
    virtual void Reacquired() {}
    // Runs for every release but the last, before the count goes down.
    virtual void ReleasingShared() {}

private:
    using TMake = TZTSingleton* (*)(void* Maker);
    static TZTSingleton* AcquireInstance(const std::type_info& Class, TMake Make, void* Maker);
    static TZTSingleton* FindInstance(const std::type_info& Class);

    std::atomic<int32_t> FRefCount;
    const std::type_info* FClass = nullptr; // set once registered
};

// Holds one reference of a singleton and releases it when reset or destroyed.
template <class T>
class TZTSingletonRef {
public:
    TZTSingletonRef() = default;
    // Takes over a reference already counted (from TZTSingleton::Acquire).
    explicit TZTSingletonRef(T* Instance) : FInstance(Instance) {}
    TZTSingletonRef(TZTSingletonRef&& Other) noexcept : FInstance(std::exchange(Other.FInstance, nullptr)) {}
    TZTSingletonRef& operator=(TZTSingletonRef&& Other) noexcept
    {
        if (this != &Other) {
            Reset();
            FInstance = std::exchange(Other.FInstance, nullptr);
        }
        return *this;
    }
    ~TZTSingletonRef() { Reset(); }

    template <class... A>
    static TZTSingletonRef Acquire(A&&... Args)
    {
        return TZTSingletonRef(TZTSingleton::Acquire<T>(std::forward<A>(Args)...));
    }

    // Clears the reference first, then releases the instance.
    void Reset()
    {
        if (T* Instance = std::exchange(FInstance, nullptr))
            Instance->Release();
    }

    T* Get() const { return FInstance; }
    T* operator->() const { return FInstance; }
    T& operator*() const { return *FInstance; }
    explicit operator bool() const { return FInstance != nullptr; }

private:
    T* FInstance = nullptr;
};

// Start-up and shutdown of this unit: the singleton registry and its lock.
// Start-up comes first in the library's start-up, shutdown last in its
// shutdown. Every singleton must be released before shutdown; should one
// still live, the registry is kept so that its release stays safe.
void ZTPatternsStartup();
void ZTPatternsShutdown();
