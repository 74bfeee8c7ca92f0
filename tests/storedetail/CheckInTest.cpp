// Check-in at a store: who may check in, what is sent (the device's own fix, once at a time), what the
// customer is told for each answer, and the range check that offers the check-in control.
#include "StoreDetailTestSupport.h"

#include <nlohmann/json.hpp>

namespace {

using namespace storedetailtest;
using platform::FakeTransport;

// One mile north of the store: only the latitude moves, by kMileOfLatitude, so the distance from
// the store is exactly one mile of latitude.
const GeoCoordinate kOneMileAway{kStoreLatitude + kMileOfLatitude, kStoreLongitude};

// Every alert's title and message, oldest first, each dismissed with its first button.
std::vector<std::string> drainAlerts() {
    // Each entry is "title|message", so an alert without a title reads "|message", the form the
    // check-in cases expect.
    std::vector<std::string> texts;
    // The guard stops after ten alerts, so a screen that keeps raising alerts cannot hold the test
    // in this loop.
    for (int guard = 0; guard < 10; ++guard) {
        auto alert = platform::AlertView::visibleAlert();
        if (!alert)
            break;
        texts.push_back(alert->title() + "|" + alert->message());
        alert->dismissWithClickedButtonIndex(0, false);
        // Half a second lets the next queued alert come up before visibleAlert is asked again.
        platform::RunLoop::main().advance(0.5);
    }
    return texts;
}

class CheckInTest : public StoreDetailFixture {};

TEST_F(CheckInTest, EachAnswerTellsTheCustomerWhatHappenedAndNoFailureReadsCheckedIn) {
    // A timeout delivered as a transport failure rather than an HTTP status, for the "transport
    // error" case.
    platform::NetError offline;
    offline.code = platform::NetError::kTimedOut;
    // Spliced into every successful reply; after a success the user's points must read its
    // Available value, 40505.
    const std::string points = R"("Points": {"Available": 40505, "Lifetime": 52000})";
    struct Case {
        const char* name;
        bool member;
        bool withLink;
        // With no reply, no rule for stores/checkins is scripted; these are the cases in which no
        // request may go out.
        std::optional<FakeTransport::Reply> reply;
        bool sent;
        std::string alert; // "" for none
        bool succeeded;
    };
    // "null message" succeeds with no alert at all, while "no key" falls back to kCheckedInMessage
    // with an empty title; only "no check-in link" raises an error without sending anything.
    const std::vector<Case> cases = {
        {"bonus", true, true,
         FakeTransport::Reply::json(
             R"({"DisplayMessage": "You just scored 5 bonus points for checking in!", )" + points + "}"),
         true, std::string("Great!|") + HVStoreDetailVC_iphone::kBonusShown, true},
        {"another text", true, true,
         FakeTransport::Reply::json(R"({"DisplayMessage": "Checked in again today.", )" + points + "}"), true,
         "|Checked in again today.", true},
        {"null message", true, true,
         FakeTransport::Reply::json(R"({"DisplayMessage": null, )" + points + "}"), true, "", true},
        {"no key", true, true, FakeTransport::Reply::json("{" + points + "}"), true,
         std::string("|") + HVStoreDetailVC_iphone::kCheckedInMessage, true},
        {"too far", true, true,
         FakeTransport::Reply::json(
             R"({"Message": "You are too far from this store to check in.", "Status": 409})", 409),
         true,
         std::string(HVStoreDetailVC_iphone::kCheckInFailedTitle) +
             "|You are too far from this store to check in.",
         false},
        {"refused without words", true, true, FakeTransport::Reply::status(500), true,
         std::string(HVStoreDetailVC_iphone::kCheckInFailedTitle) + "|" +
             HVStoreDetailVC_iphone::kCheckInFailedMessage,
         false},
        {"transport error", true, true, FakeTransport::Reply::failure(offline), true,
         std::string(HVStoreDetailVC_iphone::kCheckInFailedTitle) + "|" +
             HVStoreDetailVC_iphone::kCheckInFailedMessage,
         false},
        {"not a member", false, true, std::nullopt, false, "", false},
        {"no check-in link", true, false, std::nullopt, false,
         std::string(HVStoreDetailVC_iphone::kErrorTitle) + "|" +
             HVStoreDetailVC_iphone::kNoCheckInLinkMessage,
         false},
    };
    // Each case starts from nothing: the requests and rules are cleared so checkIns() counts only
    // this case's request and no earlier reply can match.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        transport->clearRequests();
        transport->removeAllRules();
        queue().removeAllEvents();
        setMember(c.member);
        // The points start at 100, so 40505 afterwards can only have come from this case's reply.
        facade->user()->setLumoraPoints(100);
        // A fresh location service each case, answering every start with the fix a mile away.
        useLocation(kOneMileAway);
        if (c.reply)
            transport->on("POST", "stores/checkins", *c.reply);
        // The true argument has the screen check in as it opens, so the request goes out without a
        // tap.
        auto screen = open(sampleStore("1001", c.withLink), true);
        ASSERT_TRUE(screen);
        EXPECT_EQ(checkIns(), c.sent ? 1u : 0u);
        // Draining also clears the screen, so no alert is left over for the next case.
        const auto alerts = drainAlerts();
        if (c.alert.empty())
            EXPECT_TRUE(alerts.empty()) << (alerts.empty() ? "" : alerts.front());
        else
            EXPECT_EQ(alerts, std::vector<std::string>{c.alert});
        // On a failure no alert text may contain "checked in". The search is case-sensitive, so
        // only that lowercase wording is refused.
        for (const auto& text : alerts)
            if (!c.succeeded)
                EXPECT_EQ(text.find("checked in"), std::string::npos) << text;
        // On failure the points stay at 100; on success they take the Available value from the
        // reply.
        EXPECT_EQ(facade->user()->lumoraPoints(), c.succeeded ? 40505 : 100)
            << "the points refresh on success";
        const auto events = eventNames();
        EXPECT_EQ(std::count(events.begin(), events.end(), "Checkin_Complete"), c.succeeded ? 1 : 0);
        // The control is hidden only for a non-member, whatever the answer was.
        EXPECT_EQ(screen->checkInControl()->isHidden(), !c.member);
        // Whatever the answer was, including none, the screen must no longer be waiting.
        EXPECT_FALSE(screen->checkInInFlight());
    }
}

// The body carries the device's fix as text with six decimals, not the store's position, together
// with the store's check-in URL.
TEST_F(CheckInTest, SendsTheDevicesOwnFixNotTheStoresPosition) {
    useLocation(kOneMileAway);
    transport->on("POST", "stores/checkins",
                  FakeTransport::Reply::json(R"({"DisplayMessage": "Checked in."})"));
    auto screen = open(sampleStore(), true);
    ASSERT_TRUE(screen);
    const auto sent = transport->requestsMatching("stores/checkins");
    ASSERT_EQ(sent.size(), 1u);
    const auto body = platform::Json::parse(sent.front().body);
    EXPECT_EQ(body.value("Latitude", ""), "44.014482");
    EXPECT_EQ(body.value("Longitude", ""), "-122.000000");
    EXPECT_EQ(body.value("STOREURL", ""), "https://services.example/v1/stores/checkins?store=1001");
}

// With kLocationUnknown the screen asks for a fix but sends nothing. Other alerts may show, as
// long as one of them is the no-location message.
TEST_F(CheckInTest, WithoutAFixNothingIsSentAndTheCustomerIsToldWhy) {
    useLocation(std::nullopt);
    transport->on("POST", "stores/checkins",
                  FakeTransport::Reply::json(R"({"DisplayMessage": "Checked in."})"));
    auto screen = open(sampleStore(), true);
    ASSERT_TRUE(screen);
    EXPECT_GE(locationStarts(), 1) << "the service was asked to locate";
    EXPECT_EQ(checkIns(), 0u);
    const auto alerts = drainAlerts();
    EXPECT_NE(std::find(alerts.begin(), alerts.end(),
                        std::string(HVStoreDetailVC_iphone::kCheckInFailedTitle) + "|" +
                            HVStoreDetailVC_iphone::kNoLocationMessage),
              alerts.end());
    for (const auto& text : alerts)
        EXPECT_EQ(text.find("checked in!"), std::string::npos) << text;
    EXPECT_FALSE(screen->checkInInFlight());
    EXPECT_TRUE(screen->checkInControl()->isEnabled()) << "the customer may try again";
}

// The reply is held back 2.0 seconds, so both the direct handler call and the tap land while the
// first request is still in flight.
TEST_F(CheckInTest, ADoubleTapSendsOneRequestAndTheControlWaitsForTheAnswer) {
    useLocation(kOneMileAway);
    transport->on("POST", "stores/checkins",
                  FakeTransport::Reply::json(R"({"DisplayMessage": "Checked in."})").after(2.0));
    auto screen = open(sampleStore(), true);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->checkInInFlight());
    EXPECT_FALSE(screen->checkInControl()->isEnabled());
    screen->handleCheckInBtn();
    tap(screen->checkInControl());
    EXPECT_EQ(checkIns(), 1u);
    // The 2.0 seconds let the delayed answer arrive, drain delivers it, and the extra half second
    // lets the screen re-enable the control.
    advance(2.0);
    drain();
    advance(0.5);
    EXPECT_FALSE(screen->checkInInFlight());
    EXPECT_TRUE(screen->checkInControl()->isEnabled());
    // The first answer's alert is dismissed before the second tap.
    drainAlerts();
    tap(screen->checkInControl());
    // 2.5 seconds cover the 2.0-second delay of the second reply.
    advance(2.5);
    drain();
    EXPECT_EQ(checkIns(), 2u) << "a later check-in goes out again";
}

// Membership and distance decide together: the boundary case of 4.5 miles counts as in range, 5
// miles does not, and a non-member within range is still not offered the control.
TEST_F(CheckInTest, TheRangeCheckOffersCheckInOnlyToAMemberWithinRange) {
    struct Case {
        const char* name;
        double miles;
        bool member;
        bool shown;
    };
    for (const Case& c : std::vector<Case>{{"3 miles", 3.0, true, true},
                                           {"5 miles", 5.0, true, false},
                                           {"3 miles, not a member", 3.0, false, false},
                                           {"4.5 miles", 4.5, true, true}}) {
        SCOPED_TRACE(c.name);
        transport->clearRequests();
        transport->removeAllRules();
        setMember(c.member);
        // Store 1001 comes second, behind the nearer 1007. A pass therefore needs the matching
        // store's distance; the 0.5 miles listed first would wrongly show the control at 5 miles.
        transport->on("GET", "/stores",
                      FakeTransport::Reply::json(storesAnswer({{"1007", 0.5}, {"1001", c.miles}})));
        auto screen = open(sampleStore(), false, kOneMileAway);
        ASSERT_TRUE(screen);
        EXPECT_EQ(storeSearches(), 1u);
        const auto searches = transport->requestsMatching("/stores");
        ASSERT_FALSE(searches.empty());
        // The search is made from the fix passed to open, the one a mile away.
        EXPECT_NE(searches.front().url.find("lat=44.014482"), std::string::npos) << searches.front().url;
        EXPECT_EQ(screen->isCheckIn(), c.miles <= 4.5);
        EXPECT_EQ(screen->checkInControl()->isHidden(), !c.shown);
        // A shown control gets its full height; a hidden one collapses to 0.
        EXPECT_EQ(screen->checkInHeightConstraint()->constant(),
                  c.shown ? HVStoreDetailVC_iphone::kCheckInHeight : 0);
        EXPECT_EQ(checkIns(), 0u) << "the range check does not check in";
    }
}

// Without a fix there is no search, the control stays hidden and the location service is never
// started.
TEST_F(CheckInTest, WithoutACoordinateThereIsNoRangeCheck) {
    useLocation(std::nullopt);
    auto screen = open(sampleStore());
    ASSERT_TRUE(screen);
    EXPECT_EQ(storeSearches(), 0u);
    EXPECT_TRUE(screen->checkInControl()->isHidden());
    EXPECT_EQ(locationStarts(), 0) << "the range check reads the last fix without locating";
}

} // namespace
