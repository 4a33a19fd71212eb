#include "WinTestFiles.h"

#include <windows.h>

void RemoveFolderTree(const std::wstring& Folder)
{
    WIN32_FIND_DATAW Data;
    HANDLE Find = ::FindFirstFileW((Folder + L"\\*").c_str(), &Data);
    if (Find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring Name = Data.cFileName;
            if (Name == L"." || Name == L"..")
                continue;
            const std::wstring Path = Folder + L"\\" + Name;
            if (Data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveFolderTree(Path);
            } else {
                ::SetFileAttributesW(Path.c_str(), FILE_ATTRIBUTE_NORMAL);
                ::DeleteFileW(Path.c_str());
            }
        } while (::FindNextFileW(Find, &Data));
        ::FindClose(Find);
    }
    ::RemoveDirectoryW(Folder.c_str());
}
