// ide-notify listen: an end point of the plug-in's name, a stand-in for the
// plug-in to test a sender against, that prints every block it receives.
#include "ZTIDENotifier.h"
#include "ZTIDENotifyParts.h"

namespace ZTIDENotify {

namespace {

std::string CommandName(std::uint8_t Cmd)
{
    switch (Cmd) {
    case incEditModule:
        return "edit-module";
    case incGetStatus:
        return "status";
    case incReloadConfig:
        return "reload-config";
    case incReloadTranslation:
        return "reload-translation";
    default:
        return std::to_string(Cmd);
    }
}

// Without a version of its own it takes each request for the version the
// request names, so that it accepts requests for every version.
class TListener : public TIDENotifier {
public:
    TListener(std::optional<std::int32_t> Version, long Count, std::FILE* Out)
        : TIDENotifier(EndPointName),
          FAnyVersion(!Version),
          FCount(Count),
          FOut(Out)
    {
        SetIDEVersion(Version.value_or(0));
        SetOnEditModule(TIDENotiferEditModuleHandler::Bind<&TListener::EditModule>(this));
    }

private:
    void EditModule(const TString& ModuleName, std::int32_t LineNo, std::int32_t ColNo)
    {
        Write(FOut,
            "edit-module line=" + std::to_string(LineNo) + " col=" + std::to_string(ColNo) +
                " file=" + PrintableName(ModuleName) + "\n");
    }

protected:
    void WndProc(TZTMessage& Message) override
    {
        const auto* Data =
            Message.Msg == WM_COPYDATA ? reinterpret_cast<const COPYDATASTRUCT*>(Message.LParam) : nullptr;
        TIDENotifierData Record;
        if (Data && DecodeIDENotifierData(Data->lpData, Data->cbData, Record)) {
            const std::u16string Name = IDENotifierFileName(Record);
            Write(FOut,
                "request cmd=" + CommandName(Record.Cmd) + " flags=" + std::to_string(Record.Flags) +
                    " ide=" + std::to_string(Record.IDEVersion) + " line=" + std::to_string(Record.LineNo) +
                    " col=" + std::to_string(Record.ColNo) + " file=" +
                    PrintableName(std::wstring(reinterpret_cast<const wchar_t*>(Name.data()), Name.size())) + "\n");
            if (FAnyVersion)
                SetIDEVersion(Record.IDEVersion);
        }
        TIDENotifier::WndProc(Message);
        if (Message.Msg != WM_COPYDATA)
            return;
        Write(FOut,
            "received " + std::to_string(Data ? Data->cbData : 0) + " bytes, answered " +
                std::to_string(Message.Result) + "\n");
        if (FCount > 0 && ++FReceived >= FCount)
            ::PostQuitMessage(0);
    }

private:
    bool FAnyVersion;
    long FCount;
    long FReceived = 0;
    std::FILE* FOut;
};

} // namespace

int RunListen(const TOptions& O, std::FILE* Out, std::FILE* Err)
{
    TListener Listener(O.IDEVersionGiven ? std::optional<std::int32_t>(O.IDEVersion) : std::nullopt, O.Count, Out);
    if (!Listener.WindowHandle()) {
        Write(Err, "ide-notify: could not create the end point's window\n");
        return IDENotifyRefused;
    }
    Write(Out, "ready pid=" + std::to_string(::GetCurrentProcessId()) + "\n");
    const ULONGLONG Deadline = O.Seconds > 0 ? ::GetTickCount64() + 1000ULL * O.Seconds : 0;
    for (;;) {
        MSG Msg;
        while (::PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE)) {
            if (Msg.message == WM_QUIT)
                return IDENotifyAccepted;
            ::TranslateMessage(&Msg);
            ::DispatchMessageW(&Msg);
        }
        DWORD Wait = INFINITE;
        if (Deadline) {
            const ULONGLONG Now = ::GetTickCount64();
            if (Now >= Deadline)
                return IDENotifyAccepted;
            Wait = static_cast<DWORD>(Deadline - Now);
        }
        ::MsgWaitForMultipleObjectsEx(0, nullptr, Wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

} // namespace ZTIDENotify
