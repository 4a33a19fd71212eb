// Compiled, not run: a singleton class that breaks a rule must not compile.
// Without a RULE_ macro it compiles (the check of the check).
#include "ZTPatterns.h"

class TGood : public TZTSingleton {
public:
    explicit TGood(TKey Key) : TZTSingleton(Key) {}

protected:
    ~TGood() override = default;
};

// The destructor left public.
class TPublicDestructor : public TZTSingleton {
public:
    explicit TPublicDestructor(TKey Key) : TZTSingleton(Key) {}
};

void Use()
{
    TZTSingleton::Acquire<TGood>()->Release();
#if defined(RULE_PUBLIC_DESTRUCTOR)
    TZTSingleton::Acquire<TPublicDestructor>()->Release();
#elif defined(RULE_NO_KEY)
    // A constructor without the key cannot build its base.
    class TNoKey : public TZTSingleton {
    public:
        TNoKey() {}
    };
#elif defined(RULE_OWN_KEY)
    // Nobody but the factory makes a key.
    TZTSingleton::TKey Key;
    (void)Key;
#elif defined(RULE_DIRECT)
    // Neither built nor ended outside the factory.
    delete TZTSingleton::Acquire<TGood>();
#endif
}
