// The boundary firewall as the host sees it: handlers made from member
// functions run them with the host's arguments, and what escapes them goes to
// the host's error report instead of unwinding into the host.
#include "ZTStandInHost.h"

#include "ZTHostFirewall.h"
#include "ZTHostQuery.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

class HostFirewall : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZTBindHostGeneration(16);
        TZTStandInOptions O;
        O.Generation = 16;
        FHost = std::make_unique<TZTStandInHost>(O);
    }
    void TearDown() override { FHost.reset(); }
    std::string LastEvent() const { return FHost->Events().empty() ? std::string() : FHost->Events().back(); }
    // The errors the host has been handed so far.
    int ErrorReports() const
    {
        int Count = 0;
        for (const std::string& E : FHost->Events())
            Count += E.rfind("error ", 0) == 0 ? 1 : 0;
        return Count;
    }

    std::unique_ptr<TZTStandInHost> FHost;
};

// A host event's receiver: records its calls, fails on request.
struct TReceiver {
    int Calls = 0;
    IZTComponent* LastSender = nullptr;
    bool Fail = false;

    void Clicked(IZTComponent* Sender)
    {
        ++Calls;
        LastSender = Sender;
        if (Fail)
            throw EZTInvalidCast();
    }
    void Shown(IZTComponent*) { throw std::runtime_error("shown failed"); }
};

} // namespace

TEST_F(HostFirewall, AHandlerRunsTheMemberOfItsObjectWithTheSender)
{
    TReceiver Receiver;
    const TZTNotifyEvent Event{ZTHostHandler<&TReceiver::Clicked>, &Receiver};
    const TZTIntf<IZTApplication> Sender = ZTGetApplication();
    ASSERT_TRUE(Sender);
    ZTCallNotify(Event, Sender.Get());
    EXPECT_EQ(Receiver.Calls, 1);
    EXPECT_EQ(Receiver.LastSender, Sender.Get());
    EXPECT_EQ(ErrorReports(), 0);
}

TEST_F(HostFirewall, AnErrorEscapingAHandlerGoesToTheHostsReportAndNotIntoTheHost)
{
    TReceiver Receiver;
    Receiver.Fail = true;
    const TZTNotifyEvent Clicked{ZTHostHandler<&TReceiver::Clicked>, &Receiver};
    const TZTNotifyEvent Shown{ZTHostHandler<&TReceiver::Shown>, &Receiver};
    EXPECT_NO_THROW(ZTCallNotify(Clicked, nullptr));
    EXPECT_EQ(Receiver.Calls, 1);
    EXPECT_EQ(ErrorReports(), 1);
    EXPECT_EQ(LastEvent(), "error class=\"EInvalidCast\" message=\"Invalid class typecast\"");
    EXPECT_NO_THROW(ZTCallNotify(Shown, nullptr));
    EXPECT_EQ(ErrorReports(), 2);
    EXPECT_EQ(LastEvent(), "error class=\"Exception\" message=\"shown failed\"");
}

TEST_F(HostFirewall, EachMemberHasOneHandlerThatAHandlerReadBackCanBeComparedWith)
{
    // The auto-hider recognises its own handler on a form by this address.
    EXPECT_EQ(ZTHostHandler<&TReceiver::Clicked>, ZTHostHandler<&TReceiver::Clicked>);
    EXPECT_NE(ZTHostHandler<&TReceiver::Clicked>, ZTHostHandler<&TReceiver::Shown>);
}

TEST_F(HostFirewall, AReportingCallGivesTheBodysResultOrAfterAReportTheFallback)
{
    EXPECT_EQ(ZTReportingCall<BOOL>(FALSE, [] { return TRUE; }), TRUE);
    EXPECT_EQ(ErrorReports(), 0);
    EXPECT_EQ(
        ZTReportingCall<BOOL>(FALSE, []() -> BOOL { throw EZTHostError("GetApplication failed", E_FAIL); }), FALSE);
    EXPECT_EQ(ErrorReports(), 1);
    EXPECT_EQ(LastEvent(), "error class=\"EZTError\" message=\"GetApplication failed\"");
}
