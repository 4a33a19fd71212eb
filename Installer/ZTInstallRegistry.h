// The registry work of the install tool, all below HKCU: values read and
// moved exactly as stored, key paths created so that a failure leaves
// nothing behind, and the record of the keys the tool created, so that
// uninstall removes them again once they are empty.
#pragma once

#include "ZTHandle.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

// A registry value as stored: its type and its bytes.
struct TZTRegValue {
    DWORD Type = REG_NONE;
    std::vector<BYTE> Data;
};

// Name's value under Key, whatever its size (read again when it grows
// between the two reads); nullopt when there is none or it cannot be read.
std::optional<TZTRegValue> ZTReadRegValue(HKEY Key, const wchar_t* Name);

// Writes Value under Name exactly as it was read.
LSTATUS ZTWriteRegValue(HKEY Key, const wchar_t* Name, const TZTRegValue& Value);

// The text of a string value: its whole UTF-16 units up to the first zero
// unit. A value of odd length has half a unit at its end, which is left
// out; OddLength says so.
std::wstring ZTRegValueText(const TZTRegValue& Value, bool& OddLength);

LSTATUS ZTOpenUserKey(const std::wstring& Path, REGSAM Access, TZTRegKey& Key);
bool ZTUserKeyExists(const std::wstring& Path);

// Creates HKCU\Path one component after the other and opens it with
// Access. Created is the outermost key that did not exist before (empty
// when all did). On a failure every key created here is deleted again.
LSTATUS ZTCreateUserKeyPath(const std::wstring& Path, REGSAM Access, TZTRegKey& Key, std::wstring& Created);

// Deletes HKCU\Path and then its parents up to and including HKCU\Top
// (Top is Path or one of its parents), each only while it holds no value
// and no subkey. The keys deleted, innermost first.
std::vector<std::wstring> ZTDeleteEmptyUserKeys(const std::wstring& Path, const std::wstring& Top);

// The record of keys the tool created: under HKCU\<ZTCreatedKeysRecord>, a
// value named after the key an entry was written to, whose data is the
// outermost key created for it.
extern const wchar_t* const ZTCreatedKeysRecord;
LSTATUS ZTRememberCreatedKeys(const std::wstring& EntryKey, const std::wstring& Outermost);
// The outermost key created for EntryKey; empty when the tool created none.
std::wstring ZTCreatedKeysOf(const std::wstring& EntryKey);
// Drops the record of EntryKey, and the record's own key once it is empty.
void ZTForgetCreatedKeys(const std::wstring& EntryKey);
