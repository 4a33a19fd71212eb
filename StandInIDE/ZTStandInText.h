// Text helpers of the stand-in IDE: names compared as the IDE compares them,
// captions, file names and the transcript's quoting.
#pragma once

#include <windows.h>

#include <string>

namespace ZTStandIn {

std::wstring Lower(std::wstring S);
bool SameText(const std::wstring& A, const std::wstring& B);
// The text of a host-layer string argument (null counts as empty).
std::wstring Str(const wchar_t* S);
// A caption with its accelerator marks removed ("&&" stays a literal "&").
std::wstring StripHotkey(const std::wstring& Caption);
// The extension in lower case, with its dot ("" when there is none).
std::wstring ExtOf(const std::wstring& Name);
std::wstring ChangeExt(const std::wstring& Name, const std::wstring& Ext);
bool IsFormExt(const std::wstring& Ext);
bool FileExists(const std::wstring& Name);
// The full path of Name (Name itself when it cannot be made one).
std::wstring FullName(const std::wstring& Name);
std::string Num(long long V);
// A pointer as eight hex digits after "0x".
std::string Hex(const void* P);
// ZTStandInQuote.
std::string Q(const std::wstring& S);

} // namespace ZTStandIn
