#include "ZTPatterns.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

// The registry lives for the whole test program, as it does for the library.
class TRegistryEnvironment : public testing::Environment {
public:
    void SetUp() override { ZTPatternsStartup(); }
    void TearDown() override { ZTPatternsShutdown(); }
};
const testing::Environment* const RegistryEnvironment = testing::AddGlobalTestEnvironment(new TRegistryEnvironment);

// ---------------------------------------------------------------------------
// Observers

const char* ActionName(TZTObserverNotification Action)
{
    switch (Action) {
    case sonAdd:
        return "add";
    case sonChange:
        return "change";
    case sonDestroy:
        return "destroy";
    case sonSave:
        return "save";
    }
    return "?";
}

// A context object that knows its name and notes its end.
class TNamed : public TZTObject {
public:
    TNamed(std::string AName, std::vector<std::string>* AFreed = nullptr) : Name(std::move(AName)), Freed(AFreed) {}
    ~TNamed() override
    {
        if (Freed)
            Freed->push_back(Name);
    }
    const std::string Name;
    std::vector<std::string>* Freed;
};

std::string NameOf(TZTObject* Context) { return Context ? static_cast<TNamed*>(Context)->Name : "null"; }

// An observer that writes "observer:action:context" to a shared log, answers
// Answer, and can run a piece of work from inside its callback.
class TProbe {
public:
    TProbe(std::string AName, std::vector<std::string>& ALog) : Name(std::move(AName)), Log(ALog) {}

    bool Observe(TZTObserverNotification Action, TZTObject* Context)
    {
        Log.push_back(Name + ":" + ActionName(Action) + ":" + NameOf(Context));
        if (OnCall)
            OnCall(Action);
        return Answer;
    }
    TZTObserverNotify Notify() { return TZTObserverNotify::Bind<&TProbe::Observe>(this); }

    std::string Name;
    std::vector<std::string>& Log;
    bool Answer = true;
    std::function<void(TZTObserverNotification)> OnCall;
};

class TTestSubject : public TZTObserverSubject {
public:
    bool Has(const TZTObserverNotify& Observer, TZTObject* Context) const
    {
        int32_t Index;
        return FindObserver(Observer, Context, Index);
    }
};

TEST(ObserverNotify, EqualExactlyWhenCodeAndContextAreEqual)
{
    std::vector<std::string> Log;
    TProbe A("a", Log), B("b", Log);
    struct TOther {
        bool Observe(TZTObserverNotification, TZTObject*) { return false; }
        bool Other(TZTObserverNotification, TZTObject*) { return true; }
    } O;
    EXPECT_EQ(A.Notify(), A.Notify());
    EXPECT_NE(A.Notify(), B.Notify());
    EXPECT_NE(TZTObserverNotify::Bind<&TOther::Observe>(&O), TZTObserverNotify::Bind<&TOther::Other>(&O));
    EXPECT_EQ(TZTObserverNotify(), TZTObserverNotify());
    EXPECT_FALSE(TZTObserverNotify());

    const TZTObserverNotify N = TZTObserverNotify::Bind<&TOther::Other>(&O);
    EXPECT_EQ(N.Data(), &O);
    EXPECT_TRUE(N(sonChange, nullptr));
    EXPECT_TRUE(A.Notify()(sonSave, nullptr));
    EXPECT_EQ(Log, (std::vector<std::string>{"a:save:null"}));
}

TEST(ObserverSubject, AddAndDeleteCallOnceAndAnswerForTheObserver)
{
    for (bool Answer : {true, false}) {
        SCOPED_TRACE(Answer);
        std::vector<std::string> Log;
        TNamed C1("c1");
        TProbe A("a", Log);
        A.Answer = Answer;
        TTestSubject S;

        EXPECT_EQ(S.AddObserver(A.Notify(), &C1), Answer);
        EXPECT_FALSE(S.AddObserver(A.Notify(), &C1));
        S.Notify(sonChange);
        // Deleted before the call: the observer is no longer in the list.
        A.OnCall = [&](TZTObserverNotification Action) {
            if (Action == sonDestroy) {
                EXPECT_FALSE(S.Has(A.Notify(), &C1));
            }
        };
        EXPECT_EQ(S.DeleteObserver(A.Notify(), &C1), Answer);
        EXPECT_FALSE(S.DeleteObserver(A.Notify(), &C1));
        S.Notify(sonSave);
        EXPECT_EQ(Log, (std::vector<std::string>{"a:add:c1", "a:change:c1", "a:destroy:c1"}));
    }
}

TEST(ObserverSubject, OneCallbackWithTwoContextsIsTwoObservers)
{
    std::vector<std::string> Log;
    TNamed C1("c1"), C2("c2");
    TProbe A("a", Log), B("b", Log);
    TZTObserverSubject S;
    EXPECT_TRUE(S.AddObserver(A.Notify(), &C1));
    EXPECT_TRUE(S.AddObserver(B.Notify(), nullptr));
    EXPECT_TRUE(S.AddObserver(A.Notify(), &C2));
    Log.clear();
    S.Notify(sonChange);
    EXPECT_EQ(Log, (std::vector<std::string>{"a:change:c1", "b:change:null", "a:change:c2"}));
    EXPECT_TRUE(S.DeleteObserver(A.Notify(), &C1));
    Log.clear();
    S.Notify(sonSave);
    EXPECT_EQ(Log, (std::vector<std::string>{"b:save:null", "a:save:c2"}));
}

TEST(ObserverSubject, CallbacksRunOutsideTheLock)
{
    std::vector<std::string> Log;
    TProbe A("a", Log), B("b", Log);
    TZTObserverSubject S;
    // A registers B when it is added and removes B when it is removed.
    A.OnCall = [&](TZTObserverNotification Action) {
        if (Action == sonAdd) {
            EXPECT_TRUE(S.AddObserver(B.Notify(), nullptr));
        }
        if (Action == sonDestroy) {
            EXPECT_TRUE(S.DeleteObserver(B.Notify(), nullptr));
        }
    };
    EXPECT_TRUE(S.AddObserver(A.Notify(), nullptr));
    S.Notify(sonChange);
    EXPECT_TRUE(S.DeleteObserver(A.Notify(), nullptr));
    S.Notify(sonChange);
    EXPECT_EQ(Log,
        (std::vector<std::string>{
            "a:add:null", "b:add:null", "a:change:null", "b:change:null", "a:destroy:null", "b:destroy:null"}));
}

TEST(ObserverSubject, ObserversThatLeaveOrJoinDuringANotificationMissNoOne)
{
    // Four observers a, b, c, d; while hearing sonChange, Actor removes (or
    // adds back, or adds) the observers named. Expected: the sonChange calls
    // of that notification in order, then those of the next one.
    struct TCase {
        const char* Name;
        char Actor;
        const char* Removes;
        const char* AddsBack;
        bool AddsE;
        const char* Heard;
        const char* HeardNext;
    } const Cases[] = {
        {"the first removes itself", 'a', "a", "", false, "abcd", "bcd"},
        {"a middle one removes itself", 'b', "b", "", false, "abcd", "acd"},
        {"the last removes itself", 'd', "d", "", false, "abcd", "abc"},
        {"one removes a later one", 'a', "c", "", false, "abd", "abd"},
        {"one removes an earlier one", 'c', "a", "", false, "abcd", "bcd"},
        {"one removes itself and the one before", 'b', "ab", "", false, "abcd", "cd"},
        {"one removes itself and every later one", 'b', "bcd", "", false, "ab", "a"},
        {"the last removes all others", 'd', "abc", "", false, "abcd", "d"},
        {"one removes a later one and adds it back", 'a', "c", "c", false, "abcd", "abdc"},
        {"one adds a new observer", 'b', "", "", true, "abcd", "abcde"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        std::vector<std::string> Log;
        TProbe A("a", Log), B("b", Log), C("c", Log), D("d", Log), E("e", Log);
        TProbe* Probes[] = {&A, &B, &C, &D, &E};
        auto ProbeOf = [&](char Name) { return Probes[Name - 'a']; };
        TZTObserverSubject S;
        for (char Name : std::string("abcd"))
            ASSERT_TRUE(S.AddObserver(ProbeOf(Name)->Notify(), nullptr));
        bool Acted = false;
        ProbeOf(Case.Actor)->OnCall = [&](TZTObserverNotification Action) {
            if (Action != sonChange || Acted)
                return;
            Acted = true;
            for (const char* Name = Case.Removes; *Name; ++Name)
                EXPECT_TRUE(S.DeleteObserver(ProbeOf(*Name)->Notify(), nullptr));
            for (const char* Name = Case.AddsBack; *Name; ++Name)
                EXPECT_TRUE(S.AddObserver(ProbeOf(*Name)->Notify(), nullptr));
            if (Case.AddsE) {
                EXPECT_TRUE(S.AddObserver(E.Notify(), nullptr));
            }
        };
        auto ChangesHeard = [&] {
            std::string Heard;
            for (const std::string& Line : Log)
                if (Line.find(":change:") != std::string::npos)
                    Heard += Line.front();
            Log.clear();
            return Heard;
        };
        Log.clear();
        EXPECT_NO_THROW(S.Notify(sonChange));
        EXPECT_EQ(ChangesHeard(), Case.Heard);
        EXPECT_NO_THROW(S.Notify(sonChange));
        EXPECT_EQ(ChangesHeard(), Case.HeardNext);
    }
}

TEST(ObserverSubject, DestructionRemovesNewestFirstAndCanFreeContexts)
{
    for (bool FreeOnDestroy : {false, true}) {
        SCOPED_TRACE(FreeOnDestroy);
        std::vector<std::string> Log, Freed;
        TProbe A("a", Log), B("b", Log), C("c", Log);
        B.Answer = false;
        auto* CA = new TNamed("ca", &Freed);
        auto* CB = new TNamed("cb", &Freed);
        auto* CC = new TNamed("cc", &Freed);
        {
            TZTObserverSubject S;
            S.SetFreeOnDestroy(FreeOnDestroy);
            EXPECT_EQ(S.FreeOnDestroy(), FreeOnDestroy);
            S.AddObserver(A.Notify(), CA);
            S.AddObserver(B.Notify(), CB);
            S.AddObserver(C.Notify(), CC);
            Log.clear();
        }
        EXPECT_EQ(Log, (std::vector<std::string>{"c:destroy:cc", "b:destroy:cb", "a:destroy:ca"}));
        // B answered false: its context stays.
        const std::vector<std::string> Expected =
            FreeOnDestroy ? std::vector<std::string>{"cc", "ca"} : std::vector<std::string>{};
        EXPECT_EQ(Freed, Expected);
        delete CB;
        if (!FreeOnDestroy) {
            delete CA;
            delete CC;
        }
    }
}

TEST(ObserverSubject, EmptyCallbackIsMisuse)
{
    TZTObserverSubject S;
    EXPECT_THROW(S.AddObserver(TZTObserverNotify(), nullptr), EZTAssertionFailure);
    EXPECT_FALSE(S.DeleteObserver(TZTObserverNotify(), nullptr));
}

// ---------------------------------------------------------------------------
// Singletons

// Notes what happens to its instances: "create N sole=1" and so on.
std::vector<std::string> Events;
int Serial = 0;

class TCounted : public TZTSingleton {
public:
    explicit TCounted(TKey Key, const char* AName = "counted") : TZTSingleton(Key), Name(AName), Number(++Serial)
    {
        Note("create");
        if (FailNextConstruction) {
            FailNextConstruction = false;
            throw EZTError("construction failed");
        }
    }

    const std::string Name;
    const int Number;
    static inline bool FailNextConstruction = false;
    static inline bool FailNextReacquire = false;

protected:
    ~TCounted() override { Note("destroy"); }
    void Reacquired() override
    {
        Note("again");
        if (FailNextReacquire) {
            FailNextReacquire = false;
            throw EZTError("refused");
        }
    }
    void ReleasingShared() override { Note("release"); }

    void Note(const char* What)
    {
        Events.push_back(Name + " " + What + " " + std::to_string(Number) + " refs=" + std::to_string(RefCount()) +
            (IsSoleRef() ? " sole" : ""));
    }
};

class TCountedSub : public TCounted {
public:
    explicit TCountedSub(TKey Key) : TCounted(Key, "sub") {}

protected:
    ~TCountedSub() override = default;
};

// Holds a reference of another singleton from its construction to its end.
class TOwner : public TZTSingleton {
public:
    explicit TOwner(TKey Key) : TZTSingleton(Key), Member(TZTSingletonRef<TCounted>::Acquire()) {}
    TZTSingletonRef<TCounted> Member;

protected:
    ~TOwner() override = default;
};

class Singleton : public testing::Test {
protected:
    void SetUp() override
    {
        Events.clear();
        Serial = 0;
    }
    void TearDown() override
    {
        EXPECT_EQ(TZTSingleton::Find<TCounted>(), nullptr);
        EXPECT_EQ(TZTSingleton::Find<TCountedSub>(), nullptr);
    }
};

TEST_F(Singleton, ConstructionsShareOneInstanceUntilTheLastRelease)
{
    TCounted* First = TZTSingleton::Acquire<TCounted>();
    TCounted* Second = TZTSingleton::Acquire<TCounted>();
    TCounted* Third = TZTSingleton::Acquire<TCounted>();
    EXPECT_EQ(Second, First);
    EXPECT_EQ(Third, First);
    EXPECT_EQ(First->RefCount(), 3);
    EXPECT_FALSE(First->IsSoleRef());

    First->Release();
    Second->Release();
    EXPECT_EQ(Third->RefCount(), 1);
    EXPECT_TRUE(Third->IsSoleRef());
    EXPECT_EQ(TZTSingleton::Find<TCounted>(), Third);
    Third->Release();
    EXPECT_EQ(TZTSingleton::Find<TCounted>(), nullptr);

    TCounted* Next = TZTSingleton::Acquire<TCounted>();
    EXPECT_EQ(Next->Number, 2);
    EXPECT_EQ(Next->RefCount(), 1);
    static_cast<TZTObject*>(Next)->Free();

    EXPECT_EQ(Events,
        (std::vector<std::string>{"counted create 1 refs=1 sole", "counted again 1 refs=2", "counted again 1 refs=3",
            "counted release 1 refs=3", "counted release 1 refs=2", "counted destroy 1 refs=1 sole",
            "counted create 2 refs=1 sole", "counted destroy 2 refs=1 sole"}));
}

TEST_F(Singleton, AClassAndItsSubclassHaveSeparateInstances)
{
    auto Base = TZTSingletonRef<TCounted>::Acquire();
    auto Sub = TZTSingletonRef<TCountedSub>::Acquire();
    EXPECT_NE(static_cast<TCounted*>(Sub.Get()), Base.Get());
    EXPECT_EQ(Base->RefCount(), 1);
    EXPECT_EQ(Sub->RefCount(), 1);
    EXPECT_EQ(Sub->Name, "sub");
    EXPECT_EQ(TZTSingleton::Find<TCountedSub>(), Sub.Get());
}

TEST_F(Singleton, FailedConstructionsLeaveNothingBehind)
{
    TCounted::FailNextConstruction = true;
    EXPECT_THROW(TZTSingleton::Acquire<TCounted>(), EZTError);
    EXPECT_EQ(TZTSingleton::Find<TCounted>(), nullptr);

    auto Ref = TZTSingletonRef<TCounted>::Acquire();
    EXPECT_EQ(Ref->Number, 2);
    TCounted::FailNextReacquire = true;
    EXPECT_THROW(TZTSingleton::Acquire<TCounted>(), EZTError);
    EXPECT_EQ(Ref->RefCount(), 1);
}

TEST_F(Singleton, ReferencesHeldByASingletonEndWithIt)
{
    auto Owner = TZTSingletonRef<TOwner>::Acquire();
    TCounted* Member = TZTSingleton::Find<TCounted>();
    ASSERT_NE(Member, nullptr);
    EXPECT_EQ(Owner->Member.Get(), Member);
    auto Again = TZTSingletonRef<TCounted>::Acquire();
    EXPECT_EQ(Again.Get(), Member);
    EXPECT_EQ(Member->RefCount(), 2);

    Owner.Reset();
    EXPECT_FALSE(Owner);
    EXPECT_EQ(TZTSingleton::Find<TOwner>(), nullptr);
    EXPECT_EQ(Member->RefCount(), 1);
}

TEST_F(Singleton, ThreadsConstructingAtOnceGetOneInstance)
{
    constexpr int ThreadCount = 8;
    std::promise<void> Start;
    std::shared_future<void> Started = Start.get_future().share();
    std::vector<std::future<TCounted*>> Results;
    for (int I = 0; I < ThreadCount; ++I)
        Results.push_back(std::async(std::launch::async, [Started] {
            Started.wait();
            return TZTSingleton::Acquire<TCounted>();
        }));
    Start.set_value();
    std::vector<TCounted*> Instances;
    for (auto& R : Results)
        Instances.push_back(R.get());
    for (TCounted* P : Instances)
        EXPECT_EQ(P, Instances.front());
    EXPECT_EQ(Instances.front()->RefCount(), ThreadCount);
    EXPECT_EQ(Serial, 1);
    for (TCounted* P : Instances)
        P->Release();
}

} // namespace
