// A test helper that writes and reads registry values below HKCU byte for
// byte, which "reg" cannot (a string value of odd length, for example):
//   reg-value set KEY NAME TYPE HEX    writes the value (HEX: "43,00,3a", "-" empty)
//   reg-value get KEY NAME             prints "TYPE HEX"; exit 1 when there is none
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

int Set(const wchar_t* Path, const wchar_t* Name, const wchar_t* TypeText, const wchar_t* Hex)
{
    std::vector<BYTE> Data;
    for (const wchar_t* At = Hex; *At && std::wcscmp(Hex, L"-") != 0;) {
        wchar_t* End = nullptr;
        Data.push_back(static_cast<BYTE>(std::wcstoul(At, &End, 16)));
        At = *End == L',' ? End + 1 : End;
        if (End == At && *At)
            return 2;
    }
    HKEY Key = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, Path, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &Key, nullptr) !=
        ERROR_SUCCESS)
        return 1;
    const LSTATUS Status = ::RegSetValueExW(Key, Name, 0, static_cast<DWORD>(std::wcstoul(TypeText, nullptr, 10)),
        Data.empty() ? nullptr : Data.data(), static_cast<DWORD>(Data.size()));
    ::RegCloseKey(Key);
    return Status == ERROR_SUCCESS ? 0 : 1;
}

int Get(const wchar_t* Path, const wchar_t* Name)
{
    HKEY Key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, Path, 0, KEY_QUERY_VALUE, &Key) != ERROR_SUCCESS)
        return 1;
    DWORD Type = 0;
    DWORD Bytes = 0;
    LSTATUS Status = ::RegQueryValueExW(Key, Name, nullptr, &Type, nullptr, &Bytes);
    std::vector<BYTE> Data(Bytes + 1);
    if (Status == ERROR_SUCCESS)
        Status = ::RegQueryValueExW(Key, Name, nullptr, &Type, Data.data(), &Bytes);
    ::RegCloseKey(Key);
    if (Status != ERROR_SUCCESS)
        return 1;
    std::printf("%lu ", static_cast<unsigned long>(Type));
    for (DWORD Index = 0; Index < Bytes; ++Index)
        std::printf(Index ? ",%02x" : "%02x", Data[Index]);
    std::printf(Bytes ? "\n" : "-\n");
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc == 6 && std::wcscmp(argv[1], L"set") == 0)
        return Set(argv[2], argv[3], argv[4], argv[5]);
    if (argc == 4 && std::wcscmp(argv[1], L"get") == 0)
        return Get(argv[2], argv[3]);
    std::fputs("usage: reg-value set KEY NAME TYPE HEX | get KEY NAME\n", stderr);
    return 2;
}
