// Records the notifications an observer hears, with their contexts.
#pragma once

#include "ZTPatterns.h"

#include <functional>
#include <vector>

struct TZTObserverRecorder {
    std::vector<TZTObserverNotification> Heard;
    std::vector<TZTObject*> Contexts;
    bool Answer = true;
    // Runs inside the callback after recording (for re-entry tests).
    std::function<void(TZTObserverNotification)> OnNotify;

    static bool Callback(void* Self, TZTObserverNotification Action, TZTObject* Context)
    {
        auto* R = static_cast<TZTObserverRecorder*>(Self);
        R->Heard.push_back(Action);
        R->Contexts.push_back(Context);
        if (R->OnNotify)
            R->OnNotify(Action);
        return R->Answer;
    }

    TZTObserverNotify Observer() { return TZTObserverNotify(&Callback, this); }
};
