#pragma once

// Windows bound to the objects that own them, through a table of this
// process: the user-data slot stays free (the end point's tag lives there),
// and nothing outside the process can make a window of ours call through a
// pointer it chose. Windows may live on several threads, hence the lock; it
// is never held while a bound object is used.

#include <windows.h>

#include <map>
#include <mutex>

template <class TObject>
class TZTWindowBindings {
public:
    void Bind(HWND Window, TObject* Object)
    {
        std::lock_guard<std::mutex> Guard(FLock);
        FTable[Window] = Object;
    }
    void Unbind(HWND Window)
    {
        std::lock_guard<std::mutex> Guard(FLock);
        FTable.erase(Window);
    }
    // The object bound to Window, or null.
    TObject* Find(HWND Window) const
    {
        std::lock_guard<std::mutex> Guard(FLock);
        auto It = FTable.find(Window);
        return It == FTable.end() ? nullptr : It->second;
    }

private:
    mutable std::mutex FLock;
    std::map<HWND, TObject*> FTable;
};
