#include "ZTPluginLibrary.h"

TZTPluginLibrary::~TZTPluginLibrary()
{
    Terminate();
    Unload();
}

bool TZTPluginLibrary::Load(const std::wstring& File)
{
    Unload();
    FModule = ::LoadLibraryW(File.c_str());
    FLoadError = FModule ? 0 : ::GetLastError();
    if (FModule)
        FEntry =
            reinterpret_cast<TZTWizardInitProc>(reinterpret_cast<void*>(::GetProcAddress(FModule, "INITWIZARD0001")));
    return FModule != nullptr;
}

BOOL TZTPluginLibrary::Enter(IBorlandIDEServices* Services, TZTWizardRegisterProc Register)
{
    if (!FEntry)
        return FALSE;
    TZTWizardTerminateProc Handed = nullptr;
    const BOOL Result = FEntry(Services, Register, &Handed);
    if (Handed)
        FTerminate = Handed;
    return Result;
}

void TZTPluginLibrary::Terminate()
{
    if (TZTWizardTerminateProc Proc = FTerminate) {
        FTerminate = nullptr;
        Proc();
    }
}

void TZTPluginLibrary::Unload()
{
    FEntry = nullptr;
    FTerminate = nullptr;
    if (FModule)
        ::FreeLibrary(FModule);
    FModule = nullptr;
}
