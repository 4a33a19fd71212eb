// The stand-in IDE's services object (the Open Tools API services and the
// class library's), the message view of an emulating host and the
// application object.
#pragma once

#include "ZTStandInComponents.h"

namespace ZTStandIn {

class TApplicationObj;

// The services object: its query answers only the services offered, and
// counts every query of a service.
class TServicesObj
    : public TZTRefCounted<TZTImplements<IBorlandIDEServices, IOTAServices, IOTAModuleServices, IOTAEditorServices,
          IOTAActionServices, IOTADebuggerServices, IOTAMessageServices, INTAServices, IZTVCLServices>> {
public:
    virtual ~TServicesObj() = default;
    HRESULT __stdcall QueryInterface(REFIID Iid, void** Out) override;

    HRESULT __stdcall CurrentModule(IOTAModule** Result) override;
    HRESULT __stdcall FindModule(const wchar_t* FileName, IOTAModule** Result) override;
    int32_t __stdcall GetModuleCount() override;
    HRESULT __stdcall GetModule(int32_t Index, IOTAModule** Result) override;
    HRESULT __stdcall GetTopBuffer(IOTAEditBuffer** Result) override;
    HRESULT __stdcall GetTopView(IOTAEditView** Result) override;
    BOOL __stdcall OpenFile(const wchar_t* FileName) override;
    int32_t __stdcall GetProcessCount() override;
    void __stdcall AddTitleMessage(const wchar_t* MessageStr) override;
    void __stdcall AddToolMessage(const wchar_t* FileName, const wchar_t* MessageStr, const wchar_t* PrefixStr,
        int32_t LineNumber, int32_t ColumnNumber) override;
    HRESULT __stdcall GetMainMenu(IZTMainMenu** Result) override;
    HRESULT __stdcall GetApplication(IZTApplication** Result) override;
    HRESULT __stdcall CreateMenuItem(IZTMenuItem** Result) override
    {
        if (!Result)
            return E_POINTER;
        *Result = new TMenuItemObj();
        return S_OK;
    }
    HRESULT __stdcall CreateBitmap(IZTBitmap** Result) override
    {
        if (!Result)
            return E_POINTER;
        *Result = new TBitmapObj();
        return S_OK;
    }
};

class TZTMessagesObj : public TStandInObject<IZTOTAMessageServices, TZTInterfaces<IZTOTAMessageServices>> {
public:
    virtual ~TZTMessagesObj() = default;
    void __stdcall AddTitleMessage(const wchar_t* MessageStr) override;
    void __stdcall AddToolMessage(const wchar_t* FileName, const wchar_t* MessageStr, const wchar_t* PrefixStr,
        int32_t LineNumber, int32_t ColumnNumber) override;
};

class TApplicationObj
    : public TStandInObject<TComponentBase<IZTApplication>, TZTInterfaces<IZTApplication, IZTComponent>> {
public:
    TApplicationObj()
    {
        FClassName = L"TApplication";
        FName = L"Application";
    }
    HWND __stdcall GetHandle() override;
    BOOL __stdcall GetActive() override;
    void __stdcall ProcessMessages() override;
    int32_t __stdcall MessageBox(const wchar_t* Text, const wchar_t* Caption, int32_t Flags) override;
    HRESULT __stdcall GetMainForm(IZTForm** Result) override;
    void __stdcall HandleError(
        const wchar_t* ErrorClass, const wchar_t* Message, const wchar_t* SourcePath, int32_t Line) override;
};

} // namespace ZTStandIn
