#include "ZTStandInState.h"

namespace ZTStandIn {

HRESULT __stdcall TServicesObj::QueryInterface(REFIID Iid, void** Out)
{
    if (!Out)
        return E_POINTER;
    *Out = nullptr;
    struct TEntry {
        TZTHostInterface Kind;
        uint32_t Service;
        void* Ptr;
    };
    const TEntry Entries[] = {
        {hiBorlandIDEServices, 0, static_cast<IBorlandIDEServices*>(this)},
        {hiOTAServices, ssvOTAServices, static_cast<IOTAServices*>(this)},
        {hiOTAModuleServices, ssvModules, static_cast<IOTAModuleServices*>(this)},
        {hiOTAEditorServices, ssvEditors, static_cast<IOTAEditorServices*>(this)},
        {hiOTAActionServices, ssvActions, static_cast<IOTAActionServices*>(this)},
        {hiOTADebuggerServices, ssvDebugger, static_cast<IOTADebuggerServices*>(this)},
        {hiOTAMessageServices, ssvMessages, static_cast<IOTAMessageServices*>(this)},
        {hiNTAServices, ssvNTA, static_cast<INTAServices*>(this)},
        {hiZTVCLServices, ssvVCL, static_cast<IZTVCLServices*>(this)},
    };
    if (Iid == IID_IUnknown) {
        *Out = static_cast<IZTUnknown*>(static_cast<IBorlandIDEServices*>(this));
        AddRef();
        return S_OK;
    }
    for (const auto& E : Entries)
        if (Is(Iid, E.Kind)) {
            CountQuery(E.Kind);
            if (E.Service && !Offered(E.Service))
                return E_NOINTERFACE;
            *Out = E.Ptr;
            AddRef();
            return S_OK;
        }
    if (Is(Iid, hiZTOTAMessageServices)) {
        CountQuery(hiZTOTAMessageServices);
        if (!Offered(ssvZTMessages) || !GState)
            return E_NOINTERFACE;
        *Out = static_cast<IZTOTAMessageServices*>(GState->ZTMessages.Get());
        GState->ZTMessages->AddRef();
        return S_OK;
    }
    return E_NOINTERFACE;
}

HRESULT __stdcall TServicesObj::CurrentModule(IOTAModule** Result)
{
    return GiveOut<IOTAModule>(GState ? GState->Current : nullptr, Result);
}

HRESULT __stdcall TServicesObj::FindModule(const wchar_t* FileName, IOTAModule** Result)
{
    return GiveOut<IOTAModule>(FindModuleObj(Str(FileName)), Result);
}

int32_t __stdcall TServicesObj::GetModuleCount() { return GState ? static_cast<int32_t>(GState->Modules.size()) : 0; }

HRESULT __stdcall TServicesObj::GetModule(int32_t Index, IOTAModule** Result)
{
    if (!GState || Index < 0 || static_cast<size_t>(Index) >= GState->Modules.size())
        return Result ? (*Result = nullptr, ZT_E_INDEX) : E_POINTER;
    return GiveOut<IOTAModule>(GState->Modules[static_cast<size_t>(Index)].Get(), Result);
}

HRESULT __stdcall TServicesObj::GetTopBuffer(IOTAEditBuffer** Result)
{
    TModuleObj* M = GState ? GState->Current : nullptr;
    return GiveOut<IOTAEditBuffer>(M ? M->FSource : nullptr, Result);
}

HRESULT __stdcall TServicesObj::GetTopView(IOTAEditView** Result)
{
    TModuleObj* M = GState ? GState->Current : nullptr;
    return GiveOut<IOTAEditView>(M && M->FSource ? M->FSource->FView.Get() : nullptr, Result);
}

BOOL __stdcall TServicesObj::OpenFile(const wchar_t* FileName) { return ZTStandInOpen(Str(FileName)) ? TRUE : FALSE; }

int32_t __stdcall TServicesObj::GetProcessCount() { return GState && GState->Debugging ? 1 : 0; }

namespace {

// Keeps a message-view line and writes it to the transcript.
void RecordMessage(bool ZT, bool Tool, const wchar_t* FileName, const wchar_t* MessageStr, const wchar_t* PrefixStr,
    int32_t LineNumber, int32_t ColumnNumber)
{
    if (!GState)
        return;
    TZTStandInMessage M;
    M.ZTService = ZT;
    M.Tool = Tool;
    M.FileName = Str(FileName);
    M.Text = Str(MessageStr);
    M.Prefix = Str(PrefixStr);
    M.Line = LineNumber;
    M.Column = ColumnNumber;
    GState->Messages.push_back(M);
    std::string Tag = ZT ? "zt-message " : "message ";
    if (Tool)
        Emit(Tag + "tool file=" + Q(M.FileName) + " text=" + Q(M.Text) + " prefix=" + Q(M.Prefix) +
            " line=" + Num(LineNumber) + " col=" + Num(ColumnNumber));
    else
        Emit(Tag + "title " + Q(M.Text));
}

} // namespace

void __stdcall TServicesObj::AddTitleMessage(const wchar_t* MessageStr)
{
    RecordMessage(false, false, nullptr, MessageStr, nullptr, 0, 0);
}

void __stdcall TServicesObj::AddToolMessage(const wchar_t* FileName, const wchar_t* MessageStr,
    const wchar_t* PrefixStr, int32_t LineNumber, int32_t ColumnNumber)
{
    RecordMessage(false, true, FileName, MessageStr, PrefixStr, LineNumber, ColumnNumber);
}

void __stdcall TZTMessagesObj::AddTitleMessage(const wchar_t* MessageStr)
{
    RecordMessage(true, false, nullptr, MessageStr, nullptr, 0, 0);
}

void __stdcall TZTMessagesObj::AddToolMessage(const wchar_t* FileName, const wchar_t* MessageStr,
    const wchar_t* PrefixStr, int32_t LineNumber, int32_t ColumnNumber)
{
    RecordMessage(true, true, FileName, MessageStr, PrefixStr, LineNumber, ColumnNumber);
}

HRESULT __stdcall TServicesObj::GetMainMenu(IZTMainMenu** Result)
{
    return GiveOut<IZTMainMenu>(GState ? GState->MainMenu.Get() : nullptr, Result);
}

HRESULT __stdcall TServicesObj::GetApplication(IZTApplication** Result)
{
    return GiveOut<IZTApplication>(GState ? GState->App.Get() : nullptr, Result);
}

HWND __stdcall TApplicationObj::GetHandle()
{
    return GState && GState->AppBuilder ? GState->AppBuilder->Handle() : nullptr;
}

BOOL __stdcall TApplicationObj::GetActive() { return GState && GState->AppActive; }

void __stdcall TApplicationObj::ProcessMessages()
{
    Emit("app process-messages");
    MSG M;
    while (::PeekMessageW(&M, nullptr, 0, 0, PM_REMOVE)) {
        if (M.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(M.wParam));
            break;
        }
        ::TranslateMessage(&M);
        ::DispatchMessageW(&M);
    }
}

HRESULT __stdcall TApplicationObj::GetMainForm(IZTForm** Result)
{
    return GiveOut<IZTForm>(GState ? GState->AppBuilder.Get() : nullptr, Result);
}

void __stdcall TApplicationObj::HandleError(
    const wchar_t* ErrorClass, const wchar_t* Message, const wchar_t* SourcePath, int32_t Line)
{
    std::string L = "error class=" + Q(Str(ErrorClass)) + " message=" + Q(Str(Message));
    if (SourcePath)
        L += " source=" + Q(Str(SourcePath)) + " line=" + Num(Line);
    Emit(L);
}

} // namespace ZTStandIn
