// The root object class of the foundation library.
#pragma once

// Base of the library's object classes. An object known only through a
// TZTObject reference is released with Free, never with delete: a class can
// give Free a meaning of its own (a singleton counts its references down).
class TZTObject {
public:
    TZTObject() = default;
    TZTObject(const TZTObject&) = delete;
    TZTObject& operator=(const TZTObject&) = delete;

    // Releases a heap object made with new.
    virtual void Free() { delete this; }

protected:
    virtual ~TZTObject() = default;
};

// Frees Object when it is not null (the counterpart of delete for objects
// held through the root class).
inline void ZTFree(TZTObject* Object)
{
    if (Object)
        Object->Free();
}
