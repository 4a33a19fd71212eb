// File helpers for tests that run under Wine.
#pragma once

#include <string>

// Removes Folder with everything in it, read-only files included.
void RemoveFolderTree(const std::wstring& Folder);
