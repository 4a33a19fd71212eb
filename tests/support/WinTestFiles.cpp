#include "ZTTestFiles.h"

#include "ZTHandle.h"

#include <windows.h>

void ZTRemoveFolderTree(const std::wstring& Folder)
{
    WIN32_FIND_DATAW Data;
    if (TZTFindHandle Find{::FindFirstFileW((Folder + L"\\*").c_str(), &Data)}) {
        do {
            const std::wstring Name = Data.cFileName;
            if (Name == L"." || Name == L"..")
                continue;
            const std::wstring Path = Folder + L"\\" + Name;
            if (Data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                ZTRemoveFolderTree(Path);
            } else {
                ::SetFileAttributesW(Path.c_str(), FILE_ATTRIBUTE_NORMAL);
                ::DeleteFileW(Path.c_str());
            }
        } while (::FindNextFileW(Find.get(), &Data));
    }
    ::RemoveDirectoryW(Folder.c_str());
}
