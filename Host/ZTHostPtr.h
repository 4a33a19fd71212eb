// Reference holders for host-layer interfaces and BSTRs.
#pragma once

#include "ZTHostIntf.h"

#include <string>
#include <utility>

// Holds one reference to a host-layer interface and releases it when done.
template <typename T>
class TZTIntf {
public:
    TZTIntf() = default;
    // Takes a further reference to Ptr.
    explicit TZTIntf(T* Ptr) : FPtr(Ptr)
    {
        if (FPtr)
            FPtr->AddRef();
    }
    TZTIntf(const TZTIntf& Other) : TZTIntf(Other.FPtr) {}
    TZTIntf(TZTIntf&& Other) noexcept : FPtr(std::exchange(Other.FPtr, nullptr)) {}
    ~TZTIntf() { Reset(); }
    TZTIntf& operator=(TZTIntf Other) noexcept
    {
        std::swap(FPtr, Other.FPtr);
        return *this;
    }

    // Adopts Ptr's reference (one the caller owns), without AddRef.
    static TZTIntf Adopt(T* Ptr)
    {
        TZTIntf Result;
        Result.FPtr = Ptr;
        return Result;
    }

    T* Get() const { return FPtr; }
    T* operator->() const { return FPtr; }
    explicit operator bool() const { return FPtr != nullptr; }
    // Releases the reference held.
    void Reset()
    {
        if (FPtr)
            std::exchange(FPtr, nullptr)->Release();
    }
    // Releases the reference held and gives the slot for an out-parameter.
    T** Put()
    {
        Reset();
        return &FPtr;
    }
    // Gives up the reference to the caller.
    T* Detach() { return std::exchange(FPtr, nullptr); }

    // The interface U of the same object (type query), or empty.
    template <typename U>
    TZTIntf<U> Query() const
    {
        TZTIntf<U> Result;
        if (FPtr) {
            GUID Iid = ZTIIDOf<U>();
            if (FAILED(FPtr->QueryInterface(Iid, reinterpret_cast<void**>(Result.Put()))))
                Result.Reset();
        }
        return Result;
    }

private:
    T* FPtr = nullptr;
};

// Holds a BSTR and frees it when done.
class TZTBStr {
public:
    TZTBStr() = default;
    // Adopts Text (a BSTR the caller owns).
    explicit TZTBStr(BSTR Text) : FText(Text) {}
    TZTBStr(const TZTBStr&) = delete;
    TZTBStr& operator=(const TZTBStr&) = delete;
    TZTBStr(TZTBStr&& Other) noexcept : FText(std::exchange(Other.FText, nullptr)) {}
    ~TZTBStr()
    {
        if (FText)
            ::SysFreeString(FText);
    }

    BSTR Get() const { return FText; }
    // The text (a null BSTR is empty).
    std::wstring Wide() const { return FText ? std::wstring(FText, ::SysStringLen(FText)) : std::wstring(); }

private:
    BSTR FText = nullptr;
};

// The text of a BSTR that a host method returned; the BSTR is freed.
inline std::wstring ZTTakeBStr(BSTR Text) { return TZTBStr(Text).Wide(); }

// A new BSTR holding Text (null for empty text is not used: always allocated).
inline BSTR ZTAllocBStr(const std::wstring& Text)
{
    return ::SysAllocStringLen(Text.data(), static_cast<UINT>(Text.size()));
}

// True when A and B are the same object (their IUnknown identities match).
inline bool ZTSameObject(IZTUnknown* A, IZTUnknown* B)
{
    if (A == B)
        return true;
    if (!A || !B)
        return false;
    IZTUnknown* UA = nullptr;
    IZTUnknown* UB = nullptr;
    bool Same = SUCCEEDED(A->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&UA))) &&
        SUCCEEDED(B->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&UB))) && UA == UB;
    if (UA)
        UA->Release();
    if (UB)
        UB->Release();
    return Same;
}
