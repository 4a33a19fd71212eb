// What every object of the stand-in IDE shares: the host-object base that
// answers the identifiers of the generation being played, the registry of
// live objects, the hand-out of a reference, and the transcript.
#pragma once

#include "ZTHostObject.h"
#include "ZTHostPtr.h"
#include "ZTStandInHost.h"
#include "ZTStandInText.h"

#include <set>
#include <string>

namespace ZTStandIn {

// Writes a line to the transcript of the running host (none: nothing).
void Emit(const std::string& Line);
// The generation being played (0 without a running host).
int Gen();
// True when the running host offers Service (TZTStandInService bits).
bool Offered(uint32_t Service);
// Counts a query of the services object for Kind.
void CountQuery(TZTHostInterface Kind);

// The identifiers of the generation being played, whatever this module binds.
struct TPlayedIdentifiers {
    static GUID Of(TZTHostInterface Kind) { return ZTHostIID(Kind, Gen()); }
};

inline bool Is(REFIID Iid, TZTHostInterface Kind) { return Iid == TPlayedIdentifiers::Of(Kind); }

// An object of the host: deleted at its last release, answering the
// interfaces listed in the played generation.
template <typename Impl, typename Answers>
using TStandInObject = TZTHostObject<Impl, Answers, TPlayedIdentifiers>;

// The live objects of a host class: an interface pointer that comes back
// from the plug-in is taken as one of ours only when it is one of these.
template <typename T>
class TLive {
public:
    TLive() { Objects().insert(static_cast<T*>(this)); }
    TLive(const TLive&) = delete;
    TLive& operator=(const TLive&) = delete;
    ~TLive() { Objects().erase(static_cast<T*>(this)); }
    template <typename I>
    static T* Find(I* Ptr)
    {
        for (T* Obj : Objects())
            if (static_cast<I*>(Obj) == Ptr)
                return Obj;
        return nullptr;
    }

private:
    static std::set<T*>& Objects()
    {
        static std::set<T*> Set;
        return Set;
    }
};

template <typename T>
HRESULT GiveOut(T* Obj, T** Result)
{
    if (!Result)
        return E_POINTER;
    *Result = Obj;
    if (!Obj)
        return S_FALSE;
    Obj->AddRef();
    return S_OK;
}

} // namespace ZTStandIn
