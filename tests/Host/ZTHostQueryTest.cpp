// Where the plug-in reads the IDE's global services reference: the host
// program's exported variable (the stand-in IDE, this test program), else a
// loader module's services function (the adapter inside a real IDE).
#include "ZTStandInHost.h"

#include "ZTHostObject.h"
#include "ZTHostQuery.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// What the loader's services function gives.
IBorlandIDEServices* LoaderServices = nullptr;

struct TOtherServices final : TZTRefCounted<IBorlandIDEServices, TZTHostLifetime::Kept> {
    HRESULT __stdcall QueryInterface(REFIID, void** Result) override
    {
        *Result = nullptr;
        return E_NOINTERFACE;
    }
};

} // namespace

// A loader's services function, exported by this test program beside the
// stand-in's variable (no arguments: the cdecl export is the stdcall one).
extern "C" __declspec(dllexport) IBorlandIDEServices* ZTHostServices() { return LoaderServices; }

TEST(HostQuery, TheHostProgramsVariableWinsOverALoadersServicesFunction)
{
    TZTStandInOptions Options;
    Options.Generation = 16;
    auto Host = std::make_unique<TZTStandInHost>(Options);
    TOtherServices Other;
    LoaderServices = &Other;
    ASSERT_NE(::GetProcAddress(::GetModuleHandleW(nullptr), ZT_HOST_SERVICES_FUNCTION_EXPORT), nullptr);

    EXPECT_TRUE(ZTUseServicesOfLoader(::GetModuleHandleW(nullptr)));
    EXPECT_EQ(ZTBorlandIDEServices(), Host->Services());
    // Unpublished, the variable still decides: no reference at all.
    Host->PublishServices(false);
    EXPECT_EQ(ZTBorlandIDEServices(), nullptr);
    EXPECT_TRUE(ZTUseServicesOfLoader(nullptr));
    LoaderServices = nullptr;
}
