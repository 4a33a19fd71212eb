#include "ZTOTAAPI.h"

#include "ZTErrors.h"
#include "ZTTextConv.h"
#include "ZTUtils.h"
#include "ZTWinUtils.h"

namespace {

const char* const Source = "DelphiIDE\\ZTOTAAPI";

// The fixed lines of this unit's assertion failures (see ZTErrors.h).
namespace ReportedLine {
constexpr int NoModuleServices = 418;
constexpr int NoEditorServices = 261;
} // namespace ReportedLine

// The source extension; empty while the plug-in is not loaded.
TString SourceExt;

// The extension of FileName as written ("" without one).
TString FileExt(const TString& FileName)
{
    const TString Name = ExtractFileName(FileName);
    const TString::size_type Dot = Name.rfind(ZT_T('.'));
    return Dot == TString::npos ? TString() : Name.substr(Dot);
}

// FileName with its extension replaced by Ext.
TString ChangeFileExt(const TString& FileName, const TString& Ext)
{
    const TString Name = ExtractFileName(FileName);
    const TString::size_type Dot = Name.rfind(ZT_T('.'));
    const TString Path = ExtractFilePath(FileName);
    return Path + (Dot == TString::npos ? Name : Name.substr(0, Dot)) + Ext;
}

// The editor's file name as the host gives it. Names are compared in UTF-16:
// in the 8-bit builds a converted host name could equal a requested name it
// only looks like.
std::wstring EditorFileName(IOTAEditor* Editor) { return Editor ? ZTTakeBStr(Editor->GetFileName()) : std::wstring(); }

bool IsEditorFileName(IOTAEditor* Editor, const std::wstring& FileName)
{
    return IsSameTextOf<wchar_t>(EditorFileName(Editor), FileName);
}

// The module's first source editor; with a FileName, the first of that name.
TZTIntf<IOTASourceEditor> FindSourceEditor(IOTAModule* Module, const std::wstring& FileName)
{
    if (!Module)
        return TZTIntf<IOTASourceEditor>();
    const int32_t Count = Module->GetModuleFileCount();
    for (int32_t I = 0; I < Count; ++I) {
        TZTIntf<IOTASourceEditor> Editor = TZTOTAAPI::GetModuleFileEditor(Module, I).Query<IOTASourceEditor>();
        if (Editor && (FileName.empty() || IsEditorFileName(Editor.Get(), FileName)))
            return Editor;
    }
    return TZTIntf<IOTASourceEditor>();
}

void ProcessMessages()
{
    if (TZTIntf<IZTVCLServices> Vcl = ZTOptionalQuery<IZTVCLServices>()) {
        TZTIntf<IZTApplication> App;
        if (SUCCEEDED(Vcl->GetApplication(App.Put())) && App)
            App->ProcessMessages();
    }
}

} // namespace

void ZTOTAAPIStartup() { SourceExt = ZT_T(".pas"); }
void ZTOTAAPIShutdown() { SourceExt.clear(); }

bool IsFormFile(const TString& FileName)
{
    const TString Ext = LowerFileExt(FileName);
    return Ext == ZT_T(".dfm") || Ext == ZT_T(".nfm") || Ext == ZT_T(".xfm");
}

bool IsPackageFile(const TString& FileName) { return IsSameText(FileExt(FileName), ZT_T(".dpk")); }

bool IsProjectFile(const TString& FileName) { return IsSameText(FileExt(FileName), ZT_T(".dpr")); }

TZTIntf<IOTAModuleServices> TZTOTAAPI::GetModuleServices()
{
    TZTIntf<IOTAModuleServices> Result = ZTStrictQuery<IOTAModuleServices>();
    ZTAssert(static_cast<bool>(Result), Source, ReportedLine::NoModuleServices);
    return Result;
}

TZTIntf<IOTAEditorServices> TZTOTAAPI::GetEditorServices()
{
    TZTIntf<IOTAEditorServices> Result = ZTStrictQuery<IOTAEditorServices>();
    ZTAssert(static_cast<bool>(Result), Source, ReportedLine::NoEditorServices);
    return Result;
}

TZTIntf<IOTAModule> TZTOTAAPI::GetCurrentModule()
{
    TZTIntf<IOTAModule> Result;
    ZTCheckHost(GetModuleServices()->CurrentModule(Result.Put()), "CurrentModule");
    return Result;
}

TZTIntf<IOTAModule> TZTOTAAPI::GetFileModule(const TString& FileName)
{
    TZTIntf<IOTAModule> Result;
    if (TZTIntf<IOTAModuleServices> Services = ZTStrictQuery<IOTAModuleServices>())
        ZTCheckHost(Services->FindModule(ZTToWide(FileName).c_str(), Result.Put()), "FindModule");
    return Result;
}

int32_t TZTOTAAPI::GetOpenModuleCount() { return GetModuleServices()->GetModuleCount(); }

TZTIntf<IOTAEditor> TZTOTAAPI::GetModuleFileEditor(IOTAModule* Module, int32_t EditorIndex)
{
    TZTIntf<IOTAEditor> Result;
    if (Module)
        ZTCheckHost(Module->GetModuleFileEditor(EditorIndex, Result.Put()), "GetModuleFileEditor");
    return Result;
}

TZTIntf<IOTASourceEditor> TZTOTAAPI::GetModuleSourceEditor(IOTAModule* Module, const TString& FileName)
{
    return FindSourceEditor(Module, ZTToWide(FileName));
}

TZTIntf<IOTAFormEditor> TZTOTAAPI::GetModuleFormEditor(IOTAModule* Module)
{
    if (!Module)
        return TZTIntf<IOTAFormEditor>();
    const int32_t Count = Module->GetModuleFileCount();
    for (int32_t I = 0; I < Count; ++I)
        if (TZTIntf<IOTAFormEditor> Editor = GetModuleFileEditor(Module, I).Query<IOTAFormEditor>())
            return Editor;
    return TZTIntf<IOTAFormEditor>();
}

TZTIntf<IOTAEditActions> TZTOTAAPI::GetModuleEditActions(IOTAModule* Module)
{
    if (!Module)
        return TZTIntf<IOTAEditActions>();
    TZTIntf<IOTASourceEditor> Editor = GetModuleSourceEditor(Module, TString());
    if (!Editor)
        return TZTIntf<IOTAEditActions>();
    const int32_t Count = Editor->GetEditViewCount();
    for (int32_t I = 0; I < Count; ++I) {
        TZTIntf<IOTAEditView> View;
        ZTCheckHost(Editor->GetEditView(I, View.Put()), "GetEditView");
        if (TZTIntf<IOTAEditActions> Actions = View.Query<IOTAEditActions>())
            return Actions;
    }
    return TZTIntf<IOTAEditActions>();
}

TZTIntf<IOTAEditBuffer> TZTOTAAPI::GetTopMostEditBuffer()
{
    TZTIntf<IOTAEditBuffer> Result;
    ZTCheckHost(GetEditorServices()->GetTopBuffer(Result.Put()), "GetTopBuffer");
    return Result;
}

TZTIntf<IOTAEditView> TZTOTAAPI::GetTopMostEditView()
{
    TZTIntf<IOTAEditView> Result;
    if (GetOpenModuleCount() == 0)
        return Result;
    ZTCheckHost(GetEditorServices()->GetTopView(Result.Put()), "GetTopView");
    return Result;
}

TZTIntf<IOTASourceEditor> TZTOTAAPI::GetCurrentSourceEditor()
{
    TZTIntf<IOTAEditBuffer> Buffer = GetTopMostEditBuffer();
    if (Buffer) {
        const std::wstring Name = EditorFileName(Buffer.Get());
        if (!Name.empty())
            if (TZTIntf<IOTASourceEditor> Editor = FindSourceEditor(GetCurrentModule().Get(), Name))
                return Editor;
    }
    return GetModuleSourceEditor(GetCurrentModule().Get(), TString());
}

void TZTOTAAPI::GoToEditPos(const TOTAEditPos& EditPos, IOTAEditView* EditView, bool CenterInView)
{
    TZTIntf<IOTAEditView> View = EditView ? TZTIntf<IOTAEditView>(EditView) : GetTopMostEditView();
    if (!View)
        return;
    TOTAEditPos Pos = EditPos;
    if (Pos.Line < 1)
        Pos.Line = 1;
    View->SetCursorPos(&Pos);
    View->MoveViewToCursor();
    if (CenterInView) {
        int32_t Cols = 0;
        int32_t Rows = 0;
        View->GetViewSize(&Cols, &Rows);
        // In 64 bits: a line near the 32-bit limit minus a negative row count
        // must not overflow.
        int64_t Top = static_cast<int64_t>(Pos.Line) - Rows / 2 + 1;
        if (Top < 1)
            Top = 1;
        if (Top > INT32_MAX)
            Top = INT32_MAX;
        TOTAEditPos TopPos{1, static_cast<int32_t>(Top)};
        View->SetTopPos(&TopPos);
    }
    ProcessMessages();
    View->Paint();
}

bool TZTOTAAPI::IsDebuggerActive()
{
    TZTIntf<IOTADebuggerServices> Debugger = ZTOptionalQuery<IOTADebuggerServices>();
    return Debugger && Debugger->GetProcessCount() > 0;
}

bool TZTOTAAPI::OpenSourceFile(const TString& FileName)
{
    TZTIntf<IOTAActionServices> Actions = ZTStrictQuery<IOTAActionServices>();
    return Actions && Actions->OpenFile(ZTToWide(FileName).c_str()) != FALSE;
}

bool TZTOTAAPI::ShowSourceFile(const TString& FileName)
{
    const bool FormFile = IsFormFile(FileName);
    const TString SourceName = GetSourceFileName(FileName);
    TZTIntf<IOTAModule> Module = GetFileModule(SourceName);
    bool Shown = false;

    if (Module) {
        bool FormOnly = false;
        if (Module->GetModuleFileCount() == 1)
            FormOnly = IsFormFile(ZTFromWide(EditorFileName(GetModuleFileEditor(Module.Get(), 0).Get())));
        if (FormFile && !FormOnly) {
            if (TZTIntf<IOTASourceEditor> Editor = GetModuleSourceEditor(Module.Get(), SourceName))
                Editor->Show();
            if (TZTIntf<IOTAEditActions> Actions = GetModuleEditActions(Module.Get())) {
                if (TZTIntf<IOTAFormEditor> Form = GetModuleFormEditor(Module.Get()))
                    Form->Show();
                Actions->SwapSourceFormView();
                Shown = true;
            }
        } else if (!FormFile && FormOnly) {
            if (TZTIntf<IOTASourceEditor> Editor = GetModuleSourceEditor(Module.Get(), TString()))
                Editor->Show();
            if (TZTIntf<IOTAEditActions> Actions = GetModuleEditActions(Module.Get())) {
                Actions->SwapSourceFormView();
                Shown = true;
            }
        } else {
            Shown = true;
        }
    }

    if (!IsFileOpen(SourceName)) {
        Shown = OpenSourceFile(FileName);
        if (Shown)
            Module = GetFileModule(SourceName);
    }

    ProcessMessages();

    if (!Shown || !Module)
        return false;
    const std::wstring Name = ZTToWide(FileName);
    const int32_t Count = Module->GetModuleFileCount();
    for (int32_t I = 0; I < Count; ++I) {
        TZTIntf<IOTAEditor> Editor = GetModuleFileEditor(Module.Get(), I);
        if (Editor && IsEditorFileName(Editor.Get(), Name)) {
            Editor->Show();
            return true;
        }
    }
    return false;
}

TZTIntf<IZTMainMenu> TZTOTAAPI::GetIDEMainMenu()
{
    TZTIntf<IZTMainMenu> Result;
    if (TZTIntf<INTAServices> Services = ZTStrictQuery<INTAServices>())
        ZTCheckHost(Services->GetMainMenu(Result.Put()), "GetMainMenu");
    return Result;
}

void TZTOTAAPI::AddTitleMessage(const TString& MessageStr)
{
    if (TZTIntf<IOTAMessageServices> Messages = ZTStrictQuery<IOTAMessageServices>())
        Messages->AddTitleMessage(ZTToWide(MessageStr).c_str());
}

void TZTOTAAPI::AddToolMessage(const std::wstring& FileName, const std::wstring& MessageStr, const TString& PrefixStr,
    int32_t LineNumber, int32_t ColumnNumber)
{
    if (TZTIntf<IOTAMessageServices> Messages = ZTStrictQuery<IOTAMessageServices>())
        Messages->AddToolMessage(
            FileName.c_str(), MessageStr.c_str(), ZTToWide(PrefixStr).c_str(), LineNumber, ColumnNumber);
}

#if !defined(ZT_UNICODE)
void TZTOTAAPI::AddToolMessage(const TString& FileName, const TString& MessageStr, const TString& PrefixStr,
    int32_t LineNumber, int32_t ColumnNumber)
{
    AddToolMessage(ZTToWide(FileName), ZTToWide(MessageStr), PrefixStr, LineNumber, ColumnNumber);
}
#endif

TString TZTOTAAPI::GetSourceFileName(const TString& FileName)
{
    if (IsFormFile(FileName)) {
        const TString Pas = ChangeFileExt(FileName, SourceExt);
        if (IsFileAvailable(Pas))
            return Pas;
    }
    return FileName;
}

bool TZTOTAAPI::IsFileAvailable(const TString& FileName) { return IsExistingFile(FileName) || IsFileOpen(FileName); }

bool TZTOTAAPI::IsFileOpen(const TString& FileName)
{
    TZTIntf<IOTAModuleServices> Services = ZTStrictQuery<IOTAModuleServices>();
    if (!Services)
        return false;
    const std::wstring Name = ZTToWide(FileName);
    TZTIntf<IOTAModule> Module;
    ZTCheckHost(Services->FindModule(Name.c_str(), Module.Put()), "FindModule");
    if (!Module)
        return false;
    const int32_t Count = Module->GetModuleFileCount();
    for (int32_t I = 0; I < Count; ++I)
        if (IsEditorFileName(GetModuleFileEditor(Module.Get(), I).Get(), Name))
            return true;
    return false;
}
