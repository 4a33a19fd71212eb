#include "ZTStandInState.h"

namespace ZTStandIn {

TModuleObj::~TModuleObj()
{
    if (FSource)
        FSource->FModule = nullptr;
    if (FForm)
        static_cast<TFormEditorObj*>(FForm)->FModule = nullptr;
}

HRESULT __stdcall TEditViewObj::GetBuffer(IOTAEditBuffer** Result) { return GiveOut<IOTAEditBuffer>(FBuffer, Result); }

void __stdcall TEditViewObj::SwapSourceFormView()
{
    TModuleObj* M = FBuffer ? FBuffer->FModule : nullptr;
    if (!M || !M->FForm || !M->FSource) {
        Emit("editor swap none");
        return;
    }
    IOTAEditor* Front = M->FFront == M->FForm ? static_cast<IOTAEditor*>(M->FSource) : M->FForm;
    MakeCurrent(M, Front);
    Emit("editor swap front=" + Q(ZTTakeBStr(Front->GetFileName())));
}

int32_t TEditViewObj::Rows() const { return GState ? GState->Options.Rows : 40; }
int32_t TEditViewObj::Cols() const { return GState ? GState->Options.Cols : 80; }

void MakeCurrent(TModuleObj* Module, IOTAEditor* Front)
{
    Module->FFront = Front;
    if (GState)
        GState->Current = Module;
}

TModuleObj* FindModuleObj(const std::wstring& Name)
{
    if (!GState || Name.empty())
        return nullptr;
    std::wstring Full = FullName(Name);
    for (auto& M : GState->Modules) {
        if (SameText(M->FFileName, Name) || SameText(M->FFileName, Full))
            return M.Get();
        for (auto& E : M->FEditors) {
            std::wstring F = ZTTakeBStr(E->GetFileName());
            if (SameText(F, Name) || SameText(F, Full))
                return M.Get();
        }
    }
    return nullptr;
}

bool ZTStandInOpen(const std::wstring& Name)
{
    if (!GState)
        return false;
    auto* S = GState;
    std::wstring Full = FullName(Name);
    if (Full.empty() || !FileExists(Full)) {
        S->Emit("open " + Q(Name) + " result=failed");
        return false;
    }
    std::wstring Ext = ExtOf(Full);
    if (TModuleObj* M = FindModuleObj(Full)) {
        IOTAEditor* Front = M->FEditors.front().Get();
        for (auto& E : M->FEditors)
            if (SameText(ZTTakeBStr(E->GetFileName()), Full))
                Front = E.Get();
        MakeCurrent(M, Front);
        S->Emit("open " + Q(Name) + " result=ok module=" + Q(M->FFileName) + " already-open");
        return true;
    }
    std::wstring Source, Form;
    if (IsFormExt(Ext)) {
        Form = Full;
        if (FileExists(ChangeExt(Full, L".pas")))
            Source = ChangeExt(Full, L".pas");
    } else {
        Source = Full;
        if (Ext == L".pas")
            for (const wchar_t* FE : {L".dfm", L".nfm", L".xfm"})
                if (FileExists(ChangeExt(Full, FE))) {
                    Form = ChangeExt(Full, FE);
                    break;
                }
    }
    auto* M = new TModuleObj();
    TZTIntf<TModuleObj> Module = TZTIntf<TModuleObj>::Adopt(M);
    M->FFileName = Source.empty() ? Form : Source;
    if (!Source.empty()) {
        auto* SE = new TSourceEditorObj();
        SE->FFileName = Source;
        SE->FModule = M;
        M->FSource = SE;
        M->FEditors.push_back(TZTIntf<IOTAEditor>::Adopt(SE));
    }
    if (!Form.empty()) {
        auto* FE = new TFormEditorObj();
        FE->FFileName = Form;
        FE->FModule = M;
        M->FForm = FE;
        M->FEditors.push_back(TZTIntf<IOTAEditor>::Adopt(FE));
    }
    S->Modules.push_back(Module);
    IOTAEditor* Front = IsFormExt(Ext) ? M->FForm : M->FEditors.front().Get();
    MakeCurrent(M, Front);
    S->Emit("open " + Q(Name) + " result=ok module=" + Q(M->FFileName) + " editors=" + Num(M->FEditors.size()));
    return true;
}

} // namespace ZTStandIn
