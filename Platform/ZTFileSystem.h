// The few file operations that the INI document and the string table need,
// behind one interface so that their text processing stays platform-neutral.
// The Windows side works on real files in the build's width and code page;
// the native build has a small implementation on the standard library.
#pragma once

#include "ZTTypes.h"

class IZTFileSystem {
public:
    virtual ~IZTFileSystem() = default;

    // Reads the whole text file FileName into Text. False, with Text empty,
    // when there is no such file; a file that exists but cannot be read raises
    // EZTError with a message.
    virtual bool ReadText(const TString& FileName, TString& Text) = 0;
    // Replaces FileName with Text as a whole: the text goes to a temporary
    // file beside it, which is flushed and then renamed over the old file, so
    // that a failure never leaves a torn file behind. A failure (read-only
    // file, missing folder, full disk) raises EZTError with a message and
    // leaves the old file as it was.
    virtual void WriteText(const TString& FileName, const TString& Text) = 0;
    // True when Name is an existing file (a folder does not count).
    virtual bool IsExistingFile(const TString& Name) = 0;
    // Delete and rename; False on failure, nothing raised.
    virtual bool RemoveFile(const TString& Name) = 0;
    virtual bool RenameFile(const TString& OldName, const TString& NewName) = 0;
    // Full file name of the plug-in module.
    virtual TString ModuleFileName() = 0;
};

// The file system of the platform the library runs on.
IZTFileSystem& ZTFileSystem();
