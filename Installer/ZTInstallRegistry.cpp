#include "ZTInstallRegistry.h"

#include "ZTUtils.h"

#include <cstring>

const wchar_t* const ZTCreatedKeysRecord = L"Software\\TAVOSW\\xrlide-install";

namespace {

// The key that holds the record; deleted with it when both are empty.
const wchar_t* const RecordParent = L"Software\\TAVOSW";

bool IsEmptyKey(const std::wstring& Path)
{
    TZTRegKey Key;
    if (ZTOpenUserKey(Path, KEY_QUERY_VALUE, Key) != ERROR_SUCCESS)
        return false;
    DWORD SubKeys = 0;
    DWORD Values = 0;
    return ::RegQueryInfoKeyW(Key.get(), nullptr, nullptr, nullptr, &SubKeys, nullptr, nullptr, &Values, nullptr,
               nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
        SubKeys == 0 && Values == 0;
}

} // namespace

std::optional<TZTRegValue> ZTReadRegValue(HKEY Key, const wchar_t* Name)
{
    TZTRegValue Value;
    // A value that grows between the size query and the read is read again.
    for (int Attempt = 0; Attempt < 8; ++Attempt) {
        DWORD Bytes = 0;
        if (::RegQueryValueExW(Key, Name, nullptr, &Value.Type, nullptr, &Bytes) != ERROR_SUCCESS)
            return std::nullopt;
        Value.Data.assign(Bytes, 0);
        if (Bytes == 0)
            return Value;
        const LSTATUS Status = ::RegQueryValueExW(Key, Name, nullptr, &Value.Type, Value.Data.data(), &Bytes);
        if (Status == ERROR_SUCCESS) {
            Value.Data.resize(Bytes);
            return Value;
        }
        if (Status != ERROR_MORE_DATA)
            return std::nullopt;
    }
    return std::nullopt;
}

LSTATUS ZTWriteRegValue(HKEY Key, const wchar_t* Name, const TZTRegValue& Value)
{
    return ::RegSetValueExW(Key, Name, 0, Value.Type, Value.Data.empty() ? nullptr : Value.Data.data(),
        static_cast<DWORD>(Value.Data.size()));
}

std::wstring ZTRegValueText(const TZTRegValue& Value, bool& OddLength)
{
    std::wstring Text(Value.Data.size() / sizeof(wchar_t), L'\0');
    if (!Text.empty())
        std::memcpy(Text.data(), Value.Data.data(), Text.size() * sizeof(wchar_t));
    const std::size_t End = Text.find(L'\0');
    OddLength = End == std::wstring::npos && Value.Data.size() % sizeof(wchar_t) != 0;
    if (End != std::wstring::npos)
        Text.resize(End);
    return Text;
}

LSTATUS ZTOpenUserKey(const std::wstring& Path, REGSAM Access, TZTRegKey& Key)
{
    return ::RegOpenKeyExW(HKEY_CURRENT_USER, Path.c_str(), 0, Access, Key.put());
}

bool ZTUserKeyExists(const std::wstring& Path)
{
    TZTRegKey Key;
    return ZTOpenUserKey(Path, KEY_QUERY_VALUE, Key) == ERROR_SUCCESS;
}

LSTATUS ZTCreateUserKeyPath(const std::wstring& Path, REGSAM Access, TZTRegKey& Key, std::wstring& Created)
{
    Created.clear();
    Key.reset();
    TZTRegKey Parent;
    std::wstring Done;
    LSTATUS Status = ERROR_SUCCESS;
    for (std::size_t Start = 0; Start <= Path.size();) {
        std::size_t End = Path.find(L'\\', Start);
        if (End == std::wstring::npos)
            End = Path.size();
        const std::wstring Component = Path.substr(Start, End - Start);
        const bool Last = End == Path.size();
        TZTRegKey Child;
        DWORD Disposition = 0;
        Status = ::RegCreateKeyExW(Parent ? Parent.get() : HKEY_CURRENT_USER, Component.c_str(), 0, nullptr, 0,
            Last ? Access : KEY_CREATE_SUB_KEY, nullptr, Child.put(), &Disposition);
        if (Status != ERROR_SUCCESS)
            break;
        Done = Path.substr(0, End);
        if (Disposition == REG_CREATED_NEW_KEY && Created.empty())
            Created = Done;
        Parent = std::move(Child);
        Start = End + 1;
    }
    if (Status == ERROR_SUCCESS) {
        Key = std::move(Parent);
        return Status;
    }
    Parent.reset();
    if (!Created.empty())
        ZTDeleteEmptyUserKeys(Done, Created);
    Created.clear();
    return Status;
}

std::vector<std::wstring> ZTDeleteEmptyUserKeys(const std::wstring& Path, const std::wstring& Top)
{
    std::vector<std::wstring> Deleted;
    // Only a key on Path's way counts as its top.
    const bool TopOnTheWay = Top.size() <= Path.size() && IsSameText(Path.substr(0, Top.size()), Top) &&
        (Top.size() == Path.size() || Path[Top.size()] == L'\\');
    const std::wstring Last = TopOnTheWay ? Top : Path;
    std::wstring Current = Path;
    while (IsEmptyKey(Current) && ::RegDeleteKeyW(HKEY_CURRENT_USER, Current.c_str()) == ERROR_SUCCESS) {
        Deleted.push_back(Current);
        if (Current.size() <= Last.size())
            break;
        Current.resize(Current.find_last_of(L'\\'));
    }
    return Deleted;
}

LSTATUS ZTRememberCreatedKeys(const std::wstring& EntryKey, const std::wstring& Outermost)
{
    TZTRegKey Record;
    std::wstring Created;
    LSTATUS Status = ZTCreateUserKeyPath(ZTCreatedKeysRecord, KEY_SET_VALUE, Record, Created);
    if (Status != ERROR_SUCCESS)
        return Status;
    return ::RegSetValueExW(Record.get(), EntryKey.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(Outermost.c_str()),
        static_cast<DWORD>((Outermost.size() + 1) * sizeof(wchar_t)));
}

std::wstring ZTCreatedKeysOf(const std::wstring& EntryKey)
{
    TZTRegKey Record;
    if (ZTOpenUserKey(ZTCreatedKeysRecord, KEY_QUERY_VALUE, Record) != ERROR_SUCCESS)
        return std::wstring();
    const std::optional<TZTRegValue> Value = ZTReadRegValue(Record.get(), EntryKey.c_str());
    if (!Value || Value->Type != REG_SZ)
        return std::wstring();
    bool OddLength = false;
    return ZTRegValueText(*Value, OddLength);
}

void ZTForgetCreatedKeys(const std::wstring& EntryKey)
{
    {
        TZTRegKey Record;
        if (ZTOpenUserKey(ZTCreatedKeysRecord, KEY_SET_VALUE, Record) != ERROR_SUCCESS)
            return;
        ::RegDeleteValueW(Record.get(), EntryKey.c_str());
    }
    ZTDeleteEmptyUserKeys(ZTCreatedKeysRecord, RecordParent);
}
