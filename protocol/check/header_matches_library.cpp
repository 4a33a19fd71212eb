// The public header against the plug-in's own definitions: every constant and
// every field offset a sender relies on must be the value the end point uses.
// A difference fails this compilation.
#include "ZTIDENotifierData.h"
#include "ZTWinNotifier.h"
#include "ZTWinUtils.h"

#include <stddef.h>

#include <cstdint>
#include <string_view>

// In a namespace of its own: its record and enumerations have the library's
// names (its macros stay global).
namespace Published {
#include "tavosw_ide_request.h"
}

namespace {

constexpr std::wstring_view EndPointClass = TAVOSW_IDE_CLASS_NAME_W;

constexpr bool SameText(std::string_view Narrow, std::wstring_view Wide)
{
    if (Narrow.size() != Wide.size())
        return false;
    for (std::size_t I = 0; I < Narrow.size(); ++I)
        if (static_cast<wchar_t>(static_cast<unsigned char>(Narrow[I])) != Wide[I])
            return false;
    return true;
}

} // namespace

// Addressing: the class of the IDE's end point, the tag, the companion's reply class.
static_assert(EndPointClass.substr(0, std::wstring_view(ZTWinNotifierClassPrefix).size()) == ZTWinNotifierClassPrefix);
static_assert(EndPointClass.substr(std::wstring_view(ZTWinNotifierClassPrefix).size()) == L"TAVOSW IDE");
static_assert(SameText(TAVOSW_IDE_CLASS_NAME, EndPointClass));
static_assert(TAVOSW_IDE_WINDOW_TAG == ZTWinNotifierTag);
static_assert(std::wstring_view(TAVOSW_IDE_REPLY_CLASS_NAME_W) == ZTIDENotifyReplyClass);
static_assert(SameText(TAVOSW_IDE_REPLY_CLASS_NAME, TAVOSW_IDE_REPLY_CLASS_NAME_W));

// Timing and answers.
static_assert(TAVOSW_IDE_PROBE_TIMEOUT_MS == ZTProbeTimeout);
static_assert(TAVOSW_IDE_IDENTITY_QUERY == WM_USER);
static_assert(TAVOSW_IDE_IDENTITY_REPLY_TIMEOUT_MS == ZTIdentityReplyTimeout);
static_assert(TAVOSW_IDE_ANSWER_REFUSED == wnrNotReceived);
static_assert(TAVOSW_IDE_ANSWER_ACCEPTED == wnrOk);

// Commands and flags.
static_assert(int{Published::incEditModule} == int{incEditModule});
static_assert(int{Published::incGetStatus} == int{incGetStatus});
static_assert(int{Published::incReloadConfig} == int{incReloadConfig});
static_assert(int{Published::incReloadTranslation} == int{incReloadTranslation});
static_assert(int{Published::infBringToForeground} == int{infBringToForeground});
static_assert(TAVOSW_IDE_FLAG_BRING_TO_FOREGROUND == IDENotifierFlagBit(infBringToForeground));

// The record.
static_assert(TAVOSW_IDE_FILE_NAME_UNITS == IDENotifierFileNameUnits);
static_assert(TAVOSW_IDE_MAX_FILE_NAME == IDENotifierMaxModuleName);
static_assert(TAVOSW_IDE_REQUEST_SIZE == IDENotifierDataSize);
static_assert(sizeof(Published::TIDENotifierData) == sizeof(TIDENotifierData));
static_assert(offsetof(Published::TIDENotifierData, FileName) == IDENotifierOffset::FileName);
static_assert(offsetof(Published::TIDENotifierData, Flags) == IDENotifierOffset::Flags);
static_assert(offsetof(Published::TIDENotifierData, IDEVersion) == IDENotifierOffset::IDEVersion);
static_assert(offsetof(Published::TIDENotifierData, Cmd) == IDENotifierOffset::Cmd);
static_assert(offsetof(Published::TIDENotifierData, ColNo) == IDENotifierOffset::ColNo);
static_assert(offsetof(Published::TIDENotifierData, LineNo) == IDENotifierOffset::LineNo);
static_assert(offsetof(Published::TIDENotifierData, Reserved1) == offsetof(TIDENotifierData, Reserved1));
static_assert(offsetof(Published::TIDENotifierData, Reserved2) == offsetof(TIDENotifierData, Reserved2));

// The highest column the editor takes (the position holds it in 16 bits).
static_assert(TAVOSW_IDE_MAX_COLUMN == INT16_MAX);
