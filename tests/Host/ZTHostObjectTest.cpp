// The host-object base: what a caller of an object built on it sees through
// QueryInterface, AddRef and Release.
#include "ZTHostObject.h"
#include "ZTHostPtr.h"

#include <gtest/gtest.h>

namespace {

// A component and a bitmap at once, deleted at its last release; Deleted
// counts its destructions.
struct TCountedObject final
    : TZTHostObject<TZTImplements<IZTComponent, IZTBitmap>, TZTInterfaces<IZTComponent, IZTBitmap>> {
    static inline int Deleted = 0;
    ~TCountedObject() override { ++Deleted; }
    BSTR __stdcall GetName() override { return nullptr; }
    void __stdcall SetName(const wchar_t*) override {}
    BSTR __stdcall GetClassName() override { return nullptr; }
    HRESULT __stdcall FindComponent(const wchar_t*, IZTComponent** Result) override
    {
        return *Result = nullptr, S_FALSE;
    }
    int32_t __stdcall GetComponentCount() override { return 0; }
    HRESULT __stdcall GetComponent(int32_t, IZTComponent** Result) override { return *Result = nullptr, ZT_E_INDEX; }
    HRESULT __stdcall LoadFromResourceName(HINSTANCE, const wchar_t*) override { return ZT_E_RESOURCE_NOT_FOUND; }
    int32_t __stdcall GetWidth() override { return 16; }
    int32_t __stdcall GetHeight() override { return 16; }
};

// Class library services whose owner keeps them, answering the identifiers
// of generation 8 whatever the module binds.
struct TGeneration8 {
    static GUID Of(TZTHostInterface Kind) { return ZTHostIID(Kind, 8); }
};
struct TKeptObject final
    : TZTHostObject<IZTVCLServices, TZTInterfaces<IZTVCLServices>, TGeneration8, TZTHostLifetime::Kept> {
    HRESULT __stdcall GetApplication(IZTApplication** Result) override { return *Result = nullptr, S_FALSE; }
    HRESULT __stdcall CreateMenuItem(IZTMenuItem** Result) override { return *Result = nullptr, E_NOTIMPL; }
    HRESULT __stdcall CreateBitmap(IZTBitmap** Result) override { return *Result = nullptr, E_NOTIMPL; }
};

void* Query(IZTUnknown* Obj, const GUID& Iid, HRESULT* Result = nullptr)
{
    void* Out = reinterpret_cast<void*>(1);
    HRESULT R = Obj->QueryInterface(Iid, &Out);
    if (Result)
        *Result = R;
    return Out;
}

} // namespace

TEST(HostObject, EveryListedInterfaceIsFoundAndIUnknownIsTheFirst)
{
    auto* Obj = new TCountedObject();
    IZTComponent* AsComponent = Obj;
    IZTBitmap* AsBitmap = Obj;
    EXPECT_EQ(Query(AsBitmap, ZTIIDOf<IZTComponent>()), static_cast<void*>(AsComponent));
    EXPECT_EQ(Query(AsComponent, ZTIIDOf<IZTBitmap>()), static_cast<void*>(AsBitmap));
    EXPECT_EQ(Query(AsBitmap, IID_IUnknown), static_cast<void*>(AsComponent));
    EXPECT_TRUE(ZTSameObject(AsComponent, AsBitmap));
    // Born with its creator's reference, one more for each query answered
    // (the identity comparison gives back what it took).
    EXPECT_EQ(Obj->RefCount(), 1u + 3u);
    while (Obj->RefCount() > 1)
        Obj->Release();
    const int Before = TCountedObject::Deleted;
    EXPECT_EQ(AsBitmap->Release(), 0u);
    EXPECT_EQ(TCountedObject::Deleted, Before + 1);
}

TEST(HostObject, AnUnlistedInterfaceIsRefusedWithANullResult)
{
    TZTIntf<IZTComponent> Obj = TZTIntf<IZTComponent>::Adopt(new TCountedObject());
    HRESULT R = S_OK;
    EXPECT_EQ(Query(Obj.Get(), ZTIIDOf<IZTForm>(), &R), nullptr);
    EXPECT_EQ(R, E_NOINTERFACE);
    EXPECT_EQ(Obj->QueryInterface(ZTIIDOf<IZTBitmap>(), nullptr), E_POINTER);
}

TEST(HostObject, AKeptObjectCountsAndAnswersItsOwnGeneration)
{
    ASSERT_EQ(ZTHostBoundGeneration, 16);
    TKeptObject Obj;
    EXPECT_EQ(Obj.RefCount(), 0u);
    HRESULT R = S_OK;
    EXPECT_EQ(Query(&Obj, ZTIIDOf<IZTVCLServices>(), &R), nullptr);
    EXPECT_EQ(R, E_NOINTERFACE);
    EXPECT_EQ(Query(&Obj, ZTHostIID(hiZTVCLServices, 8)), static_cast<IZTVCLServices*>(&Obj));
    EXPECT_EQ(Obj.RefCount(), 1u);
    EXPECT_EQ(Obj.Release(), 0u);
    EXPECT_EQ(Obj.AddRef(), 1u); // still alive: the owner keeps it
    Obj.Release();
}
