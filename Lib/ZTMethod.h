#pragma once

#include "ZTErrors.h"

#include <type_traits>
#include <utility>

// A callback with context: a function and the object it is bound to. It can be
// read, compared, replaced and called; calling an empty one is misuse, so the
// holders of optional callbacks test them first. Two callbacks are equal
// exactly when both the code and the context are equal.
//
//     TZTObserverNotify N = TZTObserverNotify::Bind<&TMyClass::Changed>(this);
//     N(sonChange, nullptr);            // calls this->Changed(sonChange, nullptr)
//
// Bind gives every member function one code address of its own, so a callback
// bound again to the same member and object equals the first. A virtual
// member is called through the object's virtual table at call time.

template <class Signature>
class TZTMethod;

template <class R, class... A>
class TZTMethod<R(A...)> {
public:
    using TCode = R (*)(void* Data, A... Args);

    constexpr TZTMethod() = default;
    constexpr TZTMethod(TCode ACode, void* AData) : FCode(ACode), FData(AData) {}

    // Method bound to Object (the class of Method or one derived from it).
    template <auto Method, class C>
    static TZTMethod Bind(C* Object)
    {
        using TClass = typename TMemberOf<decltype(Method)>::TClass;
        static_assert(std::is_base_of_v<TClass, C>, "the object must be of the method's class");
        return TZTMethod(&Thunk<Method, TClass>, static_cast<TClass*>(Object));
    }

    TCode Code() const { return FCode; }
    void* Data() const { return FData; }
    explicit operator bool() const { return FCode != nullptr; }

    // Calls the function with its context; an empty callback is misuse.
    R operator()(A... Args) const
    {
        ZTAssert(FCode != nullptr, "Lib\\ZTMethod", __LINE__);
        return FCode(FData, std::forward<A>(Args)...);
    }

    friend bool operator==(const TZTMethod&, const TZTMethod&) = default;

private:
    template <class M>
    struct TMemberOf;
    template <class C, class F>
    struct TMemberOf<F C::*> {
        using TClass = C;
    };

    template <auto Method, class C>
    static R Thunk(void* Data, A... Args)
    {
        return (static_cast<C*>(Data)->*Method)(std::forward<A>(Args)...);
    }

    TCode FCode = nullptr;
    void* FData = nullptr;
};
