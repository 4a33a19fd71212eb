#pragma once

// Owned system resources: one owner type, a traits class per kind of handle.
// The owner releases what it holds when it goes, moves but never copies, and
// can give its handle up (release) or take another (reset).

#include <windows.h>

#include <utility>

template <typename Traits>
class TZTUniqueHandle {
public:
    using THandle = typename Traits::THandle;

    TZTUniqueHandle() noexcept = default;
    explicit TZTUniqueHandle(THandle Handle) noexcept : FHandle(Handle) {}
    TZTUniqueHandle(TZTUniqueHandle&& Other) noexcept : FHandle(Other.release()) {}
    TZTUniqueHandle& operator=(TZTUniqueHandle&& Other) noexcept
    {
        if (this != &Other)
            reset(Other.release());
        return *this;
    }
    TZTUniqueHandle(const TZTUniqueHandle&) = delete;
    TZTUniqueHandle& operator=(const TZTUniqueHandle&) = delete;
    ~TZTUniqueHandle() { reset(); }

    THandle get() const noexcept { return FHandle; }
    explicit operator bool() const noexcept { return Traits::IsValid(FHandle); }

    // Releases what is held and takes Handle.
    void reset(THandle Handle = Traits::Invalid()) noexcept
    {
        const THandle Old = std::exchange(FHandle, Handle);
        if (Traits::IsValid(Old))
            Traits::Close(Old);
    }
    // Gives the handle up without releasing it.
    [[nodiscard]] THandle release() noexcept { return std::exchange(FHandle, Traits::Invalid()); }
    // For calls that return a handle through a pointer: releases what is held first.
    THandle* put() noexcept
    {
        reset();
        return &FHandle;
    }

private:
    THandle FHandle = Traits::Invalid();
};

// Kernel objects whose "none" is null: processes, threads, events, pipes.
struct TZTKernelHandleTraits {
    using THandle = HANDLE;
    static THandle Invalid() noexcept { return nullptr; }
    static bool IsValid(THandle H) noexcept { return H != nullptr && H != INVALID_HANDLE_VALUE; }
    static void Close(THandle H) noexcept { ::CloseHandle(H); }
};

// Files from CreateFile, whose "none" is INVALID_HANDLE_VALUE.
struct TZTFileHandleTraits {
    using THandle = HANDLE;
    static THandle Invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static bool IsValid(THandle H) noexcept { return H != nullptr && H != INVALID_HANDLE_VALUE; }
    static void Close(THandle H) noexcept { ::CloseHandle(H); }
};

// FindFirstFile searches.
struct TZTFindHandleTraits {
    using THandle = HANDLE;
    static THandle Invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static bool IsValid(THandle H) noexcept { return H != nullptr && H != INVALID_HANDLE_VALUE; }
    static void Close(THandle H) noexcept { ::FindClose(H); }
};

// Memory the system allocated for the caller (FormatMessage, CommandLineToArgvW).
struct TZTLocalMemoryTraits {
    using THandle = HLOCAL;
    static THandle Invalid() noexcept { return nullptr; }
    static bool IsValid(THandle H) noexcept { return H != nullptr; }
    static void Close(THandle H) noexcept { ::LocalFree(H); }
};

// Windows this code created; destroyed on the thread that owns the owner.
struct TZTWindowTraits {
    using THandle = HWND;
    static THandle Invalid() noexcept { return nullptr; }
    static bool IsValid(THandle H) noexcept { return H != nullptr; }
    static void Close(THandle H) noexcept { ::DestroyWindow(H); }
};

// Registry keys this code opened or created (advapi32).
struct TZTRegKeyTraits {
    using THandle = HKEY;
    static THandle Invalid() noexcept { return nullptr; }
    static bool IsValid(THandle H) noexcept { return H != nullptr; }
    static void Close(THandle H) noexcept { ::RegCloseKey(H); }
};

using TZTKernelHandle = TZTUniqueHandle<TZTKernelHandleTraits>;
using TZTFileHandle = TZTUniqueHandle<TZTFileHandleTraits>;
using TZTFindHandle = TZTUniqueHandle<TZTFindHandleTraits>;
using TZTLocalMemory = TZTUniqueHandle<TZTLocalMemoryTraits>;
using TZTWindowHandle = TZTUniqueHandle<TZTWindowTraits>;
using TZTRegKey = TZTUniqueHandle<TZTRegKeyTraits>;
