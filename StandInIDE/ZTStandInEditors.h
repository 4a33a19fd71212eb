// The stand-in IDE's editor model: modules over real files, each with its
// source editor (one edit view) and its form editor.
#pragma once

#include "ZTStandInObjects.h"

#include <vector>

namespace ZTStandIn {

class TModuleObj;
class TSourceEditorObj;

class TEditViewObj : public TStandInObject<TZTImplements<IOTAEditView, IOTAEditActions>,
                         TZTInterfaces<IOTAEditView, IOTAEditActions>> {
public:
    virtual ~TEditViewObj() = default;
    TSourceEditorObj* FBuffer = nullptr; // not owned
    TOTAEditPos FCursor{1, 1};
    TOTAEditPos FTop{1, 1};
    int32_t Rows() const;
    int32_t Cols() const;

    void __stdcall GetCursorPos(TOTAEditPos* P) override
    {
        if (P)
            *P = FCursor;
    }
    void __stdcall SetCursorPos(const TOTAEditPos* P) override
    {
        if (!P)
            return;
        FCursor = *P;
        Emit("view cursor line=" + Num(FCursor.Line) + " col=" + Num(FCursor.Col));
    }
    void __stdcall MoveViewToCursor() override
    {
        int32_t Top = FTop.Line;
        if (FCursor.Line < Top)
            Top = FCursor.Line;
        else if (FCursor.Line >= Top + Rows())
            Top = FCursor.Line - Rows() + 1;
        if (Top < 1)
            Top = 1;
        FTop.Line = Top;
        Emit("view move-view-to-cursor top=" + Num(FTop.Line));
    }
    void __stdcall MoveCursorToView() override
    {
        if (FCursor.Line < FTop.Line)
            FCursor.Line = FTop.Line;
        else if (FCursor.Line >= FTop.Line + Rows())
            FCursor.Line = FTop.Line + Rows() - 1;
        Emit("view move-cursor-to-view line=" + Num(FCursor.Line) + " col=" + Num(FCursor.Col));
    }
    void __stdcall GetViewSize(int32_t* C, int32_t* R) override
    {
        if (C)
            *C = Cols();
        if (R)
            *R = Rows();
    }
    void __stdcall GetTopPos(TOTAEditPos* P) override
    {
        if (P)
            *P = FTop;
    }
    void __stdcall SetTopPos(const TOTAEditPos* P) override
    {
        if (!P)
            return;
        FTop = *P;
        Emit("view top line=" + Num(FTop.Line) + " col=" + Num(FTop.Col));
    }
    void __stdcall Paint() override { Emit("view paint"); }
    HRESULT __stdcall GetBuffer(IOTAEditBuffer** Result) override;
    void __stdcall SwapSourceFormView() override;
};

class TModuleObj : public TStandInObject<IOTAModule, TZTInterfaces<IOTAModule>> {
public:
    virtual ~TModuleObj();
    std::wstring FFileName;
    std::vector<TZTIntf<IOTAEditor>> FEditors; // source first, then form
    TSourceEditorObj* FSource = nullptr;
    IOTAEditor* FForm = nullptr;
    IOTAEditor* FFront = nullptr;
    BSTR __stdcall GetFileName() override { return ZTAllocBStr(FFileName); }
    int32_t __stdcall GetModuleFileCount() override { return static_cast<int32_t>(FEditors.size()); }
    HRESULT __stdcall GetModuleFileEditor(int32_t Index, IOTAEditor** Result) override
    {
        if (Index < 0 || static_cast<size_t>(Index) >= FEditors.size())
            return Result ? (*Result = nullptr, ZT_E_INDEX) : E_POINTER;
        return GiveOut<IOTAEditor>(FEditors[static_cast<size_t>(Index)].Get(), Result);
    }
};

// Puts Module in front with its editor Front.
void MakeCurrent(TModuleObj* Module, IOTAEditor* Front);

class TSourceEditorObj
    : public TStandInObject<IOTAEditBuffer, TZTInterfaces<IOTAEditBuffer, IOTAEditor, IOTASourceEditor>> {
public:
    TSourceEditorObj()
    {
        FView = TZTIntf<IOTAEditView>::Adopt(new TEditViewObj());
        static_cast<TEditViewObj*>(FView.Get())->FBuffer = this;
    }
    virtual ~TSourceEditorObj() { static_cast<TEditViewObj*>(FView.Get())->FBuffer = nullptr; }
    std::wstring FFileName;
    TModuleObj* FModule = nullptr; // not owned
    TZTIntf<IOTAEditView> FView;
    BSTR __stdcall GetFileName() override { return ZTAllocBStr(FFileName); }
    void __stdcall Show() override
    {
        Emit("editor show " + Q(FFileName));
        if (FModule)
            MakeCurrent(FModule, this);
    }
    int32_t __stdcall GetEditViewCount() override { return 1; }
    HRESULT __stdcall GetEditView(int32_t Index, IOTAEditView** Result) override
    {
        if (Index != 0)
            return Result ? (*Result = nullptr, ZT_E_INDEX) : E_POINTER;
        return GiveOut(FView.Get(), Result);
    }
};

class TFormEditorObj : public TStandInObject<IOTAFormEditor, TZTInterfaces<IOTAFormEditor, IOTAEditor>> {
public:
    virtual ~TFormEditorObj() = default;
    std::wstring FFileName;
    TModuleObj* FModule = nullptr; // not owned
    BSTR __stdcall GetFileName() override { return ZTAllocBStr(FFileName); }
    void __stdcall Show() override
    {
        Emit("editor show " + Q(FFileName));
        if (FModule)
            MakeCurrent(FModule, this);
    }
};
// The open module one of whose files is Name (full or as given), or null.
TModuleObj* FindModuleObj(const std::wstring& Name);
// Opens a file in the editor model (the IDE's "open").
bool ZTStandInOpen(const std::wstring& Name);

} // namespace ZTStandIn
