// The IUnknown half of an object that implements host-layer interfaces: the
// reference count, and QueryInterface over the list of interfaces it answers.
//
//   class TFormObj : public TZTHostObject<TFormBase, TZTInterfaces<IZTComponent, IZTForm>> { ... };
//
// The object derives from Impl (an interface, a partial implementation of
// one, or TZTImplements<A, B> for several); IID_IUnknown gives the first
// interface of the list (the object's identity), every other identifier the
// interface it names. Nothing is added to an interface's layout: the
// interfaces stay a table pointer each, their slots where the host layer
// puts them.
#pragma once

#include "ZTHostIntf.h"

#include <type_traits>

// The interfaces an object answers, the first being its identity.
template <typename... I>
struct TZTInterfaces {
};

// Several interfaces implemented by one object.
template <typename... I>
struct TZTImplements : I... {
protected:
    ~TZTImplements() = default;
};

// Which identifiers an object answers: those of the generation this module
// binds. A host that plays a generation of its own passes a type whose
// Of(Kind) gives that generation's identifier.
struct TZTBoundIdentifiers {
    static GUID Of(TZTHostInterface Kind) { return ZTHostIID(Kind, ZTHostBoundGeneration); }
};

// What the last Release does. Deleted: the object is born holding its
// creator's reference and deletes itself when the count reaches zero. Kept:
// its owner keeps it alive; it is born with no reference and only counts.
enum class TZTHostLifetime { Deleted, Kept };

// The reference count alone, for an object whose QueryInterface decides by
// more than its interface list (services offered or withdrawn).
template <typename Impl, TZTHostLifetime Lifetime = TZTHostLifetime::Deleted>
class TZTRefCounted : public Impl {
public:
    TZTRefCounted() = default;
    TZTRefCounted(const TZTRefCounted&) = delete;
    TZTRefCounted& operator=(const TZTRefCounted&) = delete;
    virtual ~TZTRefCounted() = default;

    ULONG __stdcall AddRef() override { return ++FRefCount; }
    ULONG __stdcall Release() override
    {
        const ULONG Count = --FRefCount;
        if constexpr (Lifetime == TZTHostLifetime::Deleted)
            if (Count == 0)
                delete this;
        return Count;
    }
    // References held now.
    ULONG RefCount() const { return FRefCount; }

private:
    ULONG FRefCount = Lifetime == TZTHostLifetime::Deleted ? 1 : 0;
};

template <typename Impl, typename Answers, typename Identifiers = TZTBoundIdentifiers,
    TZTHostLifetime Lifetime = TZTHostLifetime::Deleted>
class TZTHostObject;

template <typename Impl, typename First, typename... Rest, typename Identifiers, TZTHostLifetime Lifetime>
class TZTHostObject<Impl, TZTInterfaces<First, Rest...>, Identifiers, Lifetime> : public TZTRefCounted<Impl, Lifetime> {
    static_assert(((std::is_polymorphic_v<First> && sizeof(First) == sizeof(void*)) && ... &&
                      (std::is_polymorphic_v<Rest> && sizeof(Rest) == sizeof(void*))),
        "a host-layer interface is a table pointer alone");

public:
    HRESULT __stdcall QueryInterface(REFIID Iid, void** Result) override
    {
        if (!Result)
            return E_POINTER;
        *Result = Find(Iid);
        if (!*Result)
            return E_NOINTERFACE;
        this->AddRef();
        return S_OK;
    }

protected:
    // The interface of this object that Iid names (no reference added), or null.
    void* Find(REFIID Iid)
    {
        if (::IsEqualGUID(Iid, IID_IUnknown))
            return static_cast<IZTUnknown*>(static_cast<First*>(this));
        void* Found = Match<First>(Iid);
        ((Found = Found ? Found : Match<Rest>(Iid)), ...);
        return Found;
    }

private:
    template <typename I>
    void* Match(REFIID Iid)
    {
        return ::IsEqualGUID(Iid, Identifiers::Of(I::Kind)) ? static_cast<I*>(this) : nullptr;
    }
};
