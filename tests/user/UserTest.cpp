/*
 * Tests the User model and its Profile. It covers how a sign-in answer sets the tier, customer
 * fields and address, how a guest ignores per-user writes, how a changed or removed card number
 * clears the trade-credit card and PIN, expiry rules, archiving, and the requests fanned out after
 * sign-in. FacadeFixture supplies the scripted transport, the hooks, startFacade, signIn, settle
 * and the secrets store. Fan-out tests script the answers first, sign in, then settle so every
 * request and notification has finished before counts are read. Profile tests watch the
 * updateuserinfo notification and the user cache key to tell which setters persist.
 */
#include "facade/FacadeTestSupport.h"

#include "core/model/Address.h"
#include "core/model/Message.h"
#include "core/model/Session.h"
#include "core/model/Store.h"
#include "core/model/Trade.h"
#include "core/model/Transactions.h"
#include "core/service/Profile.h"
#include "core/service/PushAliasClient.h"
#include "core/service/User.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

#include <nlohmann/json.hpp>

namespace {

using facadetest::FacadeFixture;
using facadetest::NotificationRecorder;
using platform::FakeTransport;
using platform::Json;
using platform::RunLoop;

// Seconds in one day, used for expiration offsets.
constexpr double kDay = 86400;

class UserTest : public FacadeFixture {};

// Parses the answer text and builds a User from it through initWithJSON.
std::shared_ptr<User> customer(const std::string& answer) {
    return User::initWithJSON(Json::parse(answer), "x");
}

TEST_F(UserTest, TheTierComesFromTheExactTrimmedTierText) {
    struct Case {
        const char* answer;
        int userType;
    };
    // Only tier text that is exactly Basic or Pro once trimmed gives a tier. A lower-case tier, a
    // missing tier, and a missing or null Customer all leave a signed-in user without a tier.
    const Case cases[] = {
        {R"({"OpenId":"a","Customer":{"LoyaltyMembership":{"Tier":"Basic"}}})", User::kBasic},
        {R"({"OpenId":"a","Customer":{"LoyaltyMembership":{"Tier":"Pro"}}})", User::kPro},
        {R"({"OpenId":"a","Customer":{"LoyaltyMembership":{"Tier":" Pro "}}})", User::kPro},
        {R"({"OpenId":"a","Customer":{"LoyaltyMembership":{"Tier":"basic"}}})", User::kSignedIn},
        {R"({"OpenId":"a","Customer":{"LoyaltyMembership":{}}})", User::kSignedIn},
        {R"({"OpenId":"a","Customer":{"FirstName":"Ana"}})", User::kSignedIn},
        {R"({"OpenId":"a"})", User::kSignedIn},
        {R"({"OpenId":"a","Customer":null})", User::kSignedIn},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.answer);
        auto user = customer(test.answer);
        EXPECT_EQ(user->userType(), test.userType);
        EXPECT_TRUE(user->isSignedIn());
        // Relies on kPro ordering at or above kBasic, so both tiers count as members.
        EXPECT_EQ(user->isLMRUser(), test.userType >= User::kBasic);
    }
    auto withoutCustomer = customer(R"({"OpenId":"a"})");
    EXPECT_EQ(withoutCustomer->displayName(), "");
    EXPECT_TRUE(withoutCustomer->address()) << "the guest's empty address stays";
}

TEST_F(UserTest, TheSignInAnswerFillsTheCustomer) {
    auto user = customer(facadetest::signInAnswer());
    EXPECT_EQ(user->uniqueID(), "open-id-1");
    EXPECT_EQ(user->firstName(), "Robin");
    EXPECT_EQ(user->displayName(), "Robin Okafor");
    EXPECT_EQ(user->email(), "robin@example.com");
    ASSERT_TRUE(user->address());
    EXPECT_EQ(user->address()->addressLine1(), "1200 Larkspur Lane");
    EXPECT_EQ(user->address()->city(), "Springfield");
    EXPECT_EQ(user->address()->postalCode(), "");
    EXPECT_EQ(user->getPrimaryPhoneNumber(), "5415550142");
    EXPECT_EQ(user->accountNumber(), "LR0012345678");
    EXPECT_EQ(user->lifeTimePoints(), 48250);
    EXPECT_EQ(user->lumoraPoints(), 12740);
    ASSERT_TRUE(user->expirationDate());
    EXPECT_EQ(user->expirationDate()->millisecondsSince1970(), 1930089600000);
    EXPECT_EQ(user->getFormattedExpirationDate(), "02/28/2031") << "in the device's zone (New York)";

    auto emptyAddress = customer(R"({"OpenId":"b","Customer":{"FirstName":"A","Address":{}}})");
    // An Address object without fields gives no address at all, unlike the guest's empty one.
    EXPECT_FALSE(emptyAddress->address());
}

TEST_F(UserTest, AGuestReadsNoPerUserValuesAndWritesNone) {
    auto guest = User::create();
    EXPECT_FALSE(guest->isSignedIn());
    // Setters on a guest do nothing: the reads below stay empty and no PIN is stored.
    guest->setAccountNumber("LR1");
    guest->setPin("1234");
    guest->setSvsNumber("6006");
    EXPECT_EQ(guest->accountNumber(), "");
    EXPECT_EQ(guest->pin(), "");
    EXPECT_FALSE(guest->pinStored());
    // Every stored key is checked for the text "(null)", so no key is built from a missing id.
    for (const auto& key : platform::UserDefaults::standard().allKeys())
        EXPECT_EQ(key.find("(null)"), std::string::npos) << key;
    // A key with an empty id before the suffix must not exist either.
    EXPECT_FALSE(platform::UserDefaults::standard().hasKey("-accountnumber"));
}

TEST_F(UserTest, AChangedCardNumberClearsTheTradeCreditCardAndPin) {
    struct Case {
        const char* stored;
        const char* incoming;
        bool clears;
    };
    // The comparison ignores case. Setting a card where none was stored clears nothing, while
    // changing a stored card to empty does clear.
    const Case cases[] = {
        {"LR0012345678", "lr0012345678", false},
        {"LR0012345678", "LR0012345678", false},
        {"LR0012345678", "LR9999", true},
        {"", "LR9999", false},
        {"LR0012345678", "", true},
    };
    std::vector<std::string> analytics;
    // Records the reason each time the trade card is hidden.
    hooks.tradeCardHidden = [&](const std::string& reason) { analytics.push_back(reason); };
    startFacade();
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.stored) + " -> " + test.incoming);
        // The answer names no card: the previous case's card is removed first.
        auto user = customer(R"({"OpenId":"card-user","Customer":{"FirstName":"A"}})");
        EXPECT_EQ(user->accountNumber(), "");
        analytics.clear();
        // The PIN and svs number are stored while the old card is current, so the change below is
        // what decides whether they survive.
        user->setAccountNumber(test.stored);
        user->setSvsNumber("6006491234567890");
        user->setPin("4729");
        ASSERT_TRUE(user->pinStored());
        user->setAccountNumber(test.incoming);
        EXPECT_EQ(user->accountNumber(), test.incoming);
        EXPECT_EQ(user->pin(), test.clears ? "" : "4729");
        EXPECT_EQ(user->svsNumber(), test.clears ? "" : "6006491234567890");
        EXPECT_EQ(user->pinStored(), !test.clears);
        // A clearing change reports the reason "card number change" exactly once.
        EXPECT_EQ(analytics,
                  test.clears ? std::vector<std::string>{"card number change"} : std::vector<std::string>{});
    }
}

TEST_F(UserTest, ResetTradeCreditForgetsCardAndPinWithItsEvent) {
    std::vector<std::string> analytics;
    hooks.tradeCardHidden = [&](const std::string& reason) { analytics.push_back(reason); };
    startFacade();
    auto user = customer(R"({"OpenId":"reset-user"})");
    user->setSvsNumber("6006");
    user->setPin("1111");
    // Clears the svs number and the PIN and reports the reason "user action".
    user->resetTradeCredit();
    EXPECT_EQ(user->svsNumber(), "");
    EXPECT_EQ(user->pin(), "");
    EXPECT_FALSE(user->pinStored());
    EXPECT_EQ(analytics, std::vector<std::string>{"user action"});
}

TEST_F(UserTest, IsLapsedByTierAndExpiration) {
    const auto now = platform::Date::now();
    struct Case {
        int userType;
        std::optional<double> offset; // seconds from now to the expiration
        bool lapsed;
    };
    // Basic with any expiration counts as lapsed, and without one does not. Pro lapses once its
    // expiration is now or past. With no expiration, nothing lapses.
    const Case cases[] = {
        {User::kBasic, std::nullopt, false}, {User::kBasic, 30 * kDay, true},
        {User::kPro, 30 * kDay, false},      {User::kPro, 0, true},
        {User::kPro, -kDay, true},           {User::kPro, std::nullopt, false},
    };
    for (const auto& test : cases) {
        auto user = User::create();
        user->setUserType(test.userType);
        if (test.offset)
            user->setExpirationDate(now.dateByAddingTimeInterval(*test.offset));
        // -1 in the message marks a case without an expiration.
        EXPECT_EQ(user->isLapsed(), test.lapsed) << test.userType << " " << test.offset.value_or(-1);
    }
}

TEST_F(UserTest, MembershipWillExpireSoonWithinOneToThirtyDays) {
    const auto now = platform::Date::now();
    struct Case {
        std::optional<int> days;
        bool soon;
    };
    // Soon means 1 to 30 days ahead inclusive; 0 days, 31 days, a past date or no date are not
    // soon.
    const Case cases[] = {{std::nullopt, false}, {0, false}, {1, true}, {15, true}, {30, true},
                          {31, false},           {-2, false}};
    for (const auto& test : cases) {
        auto user = User::create();
        user->setUserType(User::kPro);
        if (test.days)
            user->setExpirationDate(now.dateByAddingTimeInterval(*test.days * kDay));
        EXPECT_EQ(user->membershipWillExpireSoon(), test.soon) << test.days.value_or(-99);
    }
}

TEST(UserContentRange, TheCountAfterTheFirstCountWord) {
    struct Case {
        const char* header;
        int count;
    };
    // Matching is case-sensitive, so "Count 9" is skipped and "count 4" gives 4. "count=57" gives
    // 0, spaces before the number are skipped, a sign is read, digits stop at the first non-digit,
    // and no number at all gives 0.
    const Case cases[] = {
        {"items 1-20 count 57", 57}, {"count=57", 0},     {"items 1-20/57", 0},   {"", 0},
        {"count   -3 rest", -3},     {"count 12abc", 12}, {"Count 9 count 4", 4}, {"count", 0},
    };
    for (const auto& test : cases)
        EXPECT_EQ(User::parseContentRangeCount(test.header), test.count) << test.header;
}

TEST_F(UserTest, TheRefreshFromAnAnswerNeedsPointsAndASignedInUser) {
    auto user = customer(facadetest::signInAnswer());
    struct Case {
        const char* answer;
        std::int64_t points;
        const char* id;
        const char* card;
    };
    // An answer without Points changes nothing, even one naming another OpenId, and so does an
    // empty Points object. A full Points answer sets the points and the card number, and an empty
    // number clears the card. A non-object answer is ignored.
    const Case cases[] = {
        {R"({"OpenId":"other"})", 12740, "open-id-1", "LR0012345678"},
        {R"({"Points":{}})", 12740, "open-id-1", "LR0012345678"},
        {R"({"Points":{"Available":5,"Lifetime":6},"Customer":{"LoyaltyMembership":{"CardNumber":""}}})", 5,
         "open-id-1", ""},
        {R"({"Points":{"Available":7,"Lifetime":8},"Customer":{"LoyaltyMembership":{"CardNumber":"LR77"}}})",
         7, "open-id-1", "LR77"},
        {R"([1,2])", 7, "open-id-1", "LR77"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.answer);
        user->updateUserInformation(Json::parse(test.answer));
        EXPECT_EQ(user->lumoraPoints(), test.points);
        EXPECT_EQ(user->uniqueID(), test.id);
        EXPECT_EQ(user->accountNumber(), test.card);
    }
    auto guest = User::create();
    guest->updateUserInformation(Json::parse(R"({"Points":{"Available":5}})"));
    // A guest ignores a points answer.
    EXPECT_EQ(guest->lumoraPoints(), 0);
}

// A card removed on the server: the card number and the trade-credit card kept with it go.
TEST_F(UserTest, AnAnswerWithAnEmptyCardNumberRemovesTheCard) {
    auto facade = startFacade();
    ASSERT_TRUE(signIn(*facade));
    settle();
    auto user = facade->user();
    user->setSvsNumber("6006491234567890");
    user->setPin("4729");
    ASSERT_EQ(user->accountNumber(), "LR0012345678");
    // The balance answer names an empty card number, which removes the card.
    transport->on("GET", "rewards/card/balance",
                  FakeTransport::Reply::json(R"({"Balance":0,"Points":{"Available":12740,"Lifetime":48250},)"
                                             R"("Customer":{"LoyaltyMembership":{"CardNumber":""}}})"));
    bool done = false;
    facade->getLoyaltyCardBalanceOnSuccess([&](const Json&, const platform::HttpResponse&) { done = true; },
                                           nullptr);
    // Waits for the success callback, then settles so the work that follows from the answer
    // completes.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return done; }));
    settle();
    EXPECT_EQ(user->accountNumber(), "");
    EXPECT_EQ(user->svsNumber(), "");
    EXPECT_EQ(user->pin(), "");
    // The stored svs number and PIN, kept under keys built from the user's id, are deleted as
    // well.
    EXPECT_FALSE(m_secrets->load("com.vantorra.lumora.open-id-1-svsnumber"));
    EXPECT_FALSE(m_secrets->load("com.vantorra.lumora.open-id-1-pin"));
}

// Settings, trades, messages and transactions live only on the object: they hold what was set, but
// an archive round trip returns them empty.
TEST_F(UserTest, TheHeldListsStartEmptyAndAreNotArchived) {
    auto user = customer(facadetest::signInAnswer());
    EXPECT_TRUE(user->settings().empty());
    EXPECT_TRUE(user->trades().empty());
    EXPECT_TRUE(user->messages().empty());
    EXPECT_FALSE(user->transactions());
    user->setTrades({std::make_shared<Trade>()});
    user->setMessages({std::make_shared<Message>()});
    user->setSettings({std::make_shared<Address>()});
    user->setTransactions(std::make_shared<Transactions>());
    EXPECT_EQ(user->trades().size(), 1u);
    EXPECT_EQ(user->messages().size(), 1u);
    EXPECT_EQ(user->settings().size(), 1u);
    EXPECT_TRUE(user->transactions());
    auto copy = platform::KeyedUnarchiver::unarchiveObjectWithData<User>(
        platform::KeyedArchiver::archivedDataWithRootObject(*user));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->settings().empty());
    EXPECT_TRUE(copy->trades().empty());
    EXPECT_TRUE(copy->messages().empty());
    EXPECT_FALSE(copy->transactions());
}

// Push alias client that keeps the alias in memory and counts updateRegistration calls.
class RecordingPush : public PushAliasClient {
public:
    std::string alias() const override { return m_alias; }
    void setAlias(const std::string& alias) override { m_alias = alias; }
    void updateRegistration() override { ++registrations; }
    std::string m_alias;
    int registrations = 0;
};

TEST_F(UserTest, ANewIdMovesThePushAlias) {
    auto push = std::make_shared<RecordingPush>();
    PushAliasClient::setShared(push);
    auto user = User::create();
    user->setUniqueID("id-1");
    // Repeating the same id and then setting an empty one leaves a single registration: neither a
    // repeat nor an empty id moves the alias.
    user->setUniqueID("id-1");
    user->setUniqueID("");
    EXPECT_EQ(push->m_alias, "id-1");
    EXPECT_EQ(push->registrations, 1);
    EXPECT_EQ(user->uniqueID(), "");
    // Clears the shared client so later tests do not reach this one.
    PushAliasClient::setShared(nullptr);
}

TEST_F(UserTest, TheArchiveKeepsTheCustomerButNoSecret) {
    auto user = customer(facadetest::signInAnswer("Basic"));
    user->session()->setAccessToken("c2PcofB6RUVzr9Nn");
    user->setPin("4729");
    const auto data = platform::KeyedArchiver::archivedDataWithRootObject(*user);
    const std::string text = platform::stringFromData(data);
    // Neither the token nor the PIN appears in the archived bytes, yet the copy returns both, so
    // it reads them back from outside the archive.
    EXPECT_EQ(text.find("c2PcofB6RUVzr9Nn"), std::string::npos);
    EXPECT_EQ(text.find("4729"), std::string::npos);

    auto copy = platform::KeyedUnarchiver::unarchiveObjectWithData<User>(data);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->uniqueID(), "open-id-1");
    EXPECT_EQ(copy->displayName(), "Robin Okafor");
    EXPECT_EQ(copy->userType(), User::kBasic);
    EXPECT_EQ(copy->lumoraPoints(), 12740);
    EXPECT_EQ(copy->accountNumber(), "LR0012345678");
    EXPECT_EQ(copy->pin(), "4729");
    EXPECT_EQ(copy->expirationDate(), user->expirationDate());
    ASSERT_TRUE(copy->address());
    EXPECT_EQ(copy->address()->city(), "Springfield");
    ASSERT_TRUE(copy->session());
    EXPECT_EQ(copy->session()->accessToken(), "c2PcofB6RUVzr9Nn");
    ASSERT_TRUE(copy->profile());
    EXPECT_EQ(copy->saveTradesCount(), 0) << "counters are not archived";
}

TEST_F(UserTest, ACustomerSigningInAgainGetsTheStoredProfileBack) {
    startFacade();
    auto first = customer(facadetest::signInAnswer());
    // Profiles are found again by user id: the same id gets the stored console name back, while
    // another id gets an empty profile.
    first->profile()->setPrimaryConsoleName("Pulse X");
    auto again = customer(facadetest::signInAnswer());
    EXPECT_EQ(again->profile()->primaryConsoleName(), "Pulse X");
    auto someoneElse = customer(facadetest::signInAnswer("Pro", "open-id-2"));
    EXPECT_EQ(someoneElse->profile()->primaryConsoleName(), "");
}

// The fan-out, against the scripted transport.

class UserFanOutTest : public FacadeFixture {};

TEST_F(UserFanOutTest, AProCustomerCountsOffersPreordersAndSavedTrades) {
    transport->on(
        "GET", "rewards/offers",
        FakeTransport::Reply::json(R"({"Offers":[]})").header("X-Content-Range", "items 1-20 count 57"));
    transport->on("GET", "user/preorders", FakeTransport::Reply::json(R"({"Preorders":[]})"));
    transport->on(
        "GET", "trade/quotes",
        FakeTransport::Reply::json(
            R"({"GetExtendedProfilesByOpenIDResponse":{"ExtendedProfiles":{"TradeQuotes":{"ProductTradeQuote":[)"
            R"({"TradeProduct":{"Title":"Old"},"TradeQuote":{"ExpirationDateUTC":"2020-01-01T00:00:00Z"}},)"
            R"({"TradeProduct":{"Title":"New"},"TradeQuote":{"ExpirationDateUTC":"2099-01-01T00:00:00Z"}}]}}}})"));
    transport->on("GET", "rewards/card/balance", FakeTransport::Reply::json(R"({"Balance":42.5})"));
    auto facade = startFacade();
    NotificationRecorder recorder(
        {"InStoreOffersUpdated", "PreOrdersUpdated", "SaveTradesUpdated", "user.oncreditupdate"});
    ASSERT_TRUE(signIn(*facade));
    settle();
    auto user = facade->user();
    EXPECT_EQ(user->activeOffersCount(), 57);
    EXPECT_EQ(user->saveTradesCount(), 2);
    EXPECT_EQ(user->activeSaveTradesCount(), 1);
    EXPECT_EQ(user->profile()->credit(), 42.5);
    EXPECT_TRUE(user->profile()->initialCreditUpdateCompleted());
    EXPECT_EQ(user->getCreditInLocalCurrency(), "$42.50");
    for (const char* name :
         {"InStoreOffersUpdated", "PreOrdersUpdated", "SaveTradesUpdated", "user.oncreditupdate"})
        EXPECT_EQ(recorder.count(name), 1) << name;
    auto offers = transport->requestsMatching("rewards/offers");
    ASSERT_EQ(offers.size(), 1u);
    // Offers are requested as the first page of 20.
    EXPECT_EQ(offers[0].headers.get("x-range"), "page=1,size=20");
}

TEST_F(UserFanOutTest, ASignedInCustomerWithoutTierAsksForNoOffersOrPreorders) {
    auto facade = startFacade();
    // Without a tier, only the profile and the trade quotes are requested.
    ASSERT_TRUE(signIn(*facade, ""));
    settle();
    EXPECT_EQ(transport->requestsMatching("rewards/offers").size(), 0u);
    EXPECT_EQ(transport->requestsMatching("user/preorders").size(), 0u);
    EXPECT_EQ(transport->requestsMatching("user/profile").size(), 1u);
    EXPECT_EQ(transport->requestsMatching("trade/quotes").size(), 1u);
}

TEST_F(UserFanOutTest, AFailedSavedTradeRequestZeroesTheCounts) {
    auto facade = startFacade();
    ASSERT_TRUE(signIn(*facade));
    settle();
    auto user = facade->user();
    user->setSaveTradesCount(3);
    user->setActiveSaveTradesCount(2);
    // A 503 answer resets both counts to zero instead of keeping the old values.
    transport->on("GET", "trade/quotes", FakeTransport::Reply::json("{}", 503));
    user->updateSavedTradeCount();
    settle();
    EXPECT_EQ(user->saveTradesCount(), 0);
    EXPECT_EQ(user->activeSaveTradesCount(), 0);
}

TEST_F(UserFanOutTest, TheCreditIsRetriedOnceOnServerErrorsAndTimeouts) {
    struct Case {
        const char* name;
        std::vector<FakeTransport::Reply> replies; // in order
        std::size_t requests;                      // balance requests sent by one updateCreditBalance
    };
    auto status500 = FakeTransport::Reply::json("{}", 500);
    auto timeout = FakeTransport::Reply::failure({.code = platform::NetError::kTimedOut});
    auto status404 = FakeTransport::Reply::json("{}", 404);
    auto ok = FakeTransport::Reply::json(R"({"Balance":3})");
    // A 500 or a timeout earns exactly one retry (two requests) whatever the retry returns; a 404
    // or a success is never retried.
    const std::vector<Case> cases = {
        {"500 then 500", {status500, status500}, 2},
        {"timeout then success", {timeout, ok}, 2},
        {"404", {status404}, 1},
        {"success", {ok}, 1},
    };
    auto facade = startFacade();
    ASSERT_TRUE(signIn(*facade));
    settle();
    auto user = facade->user();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        transport->removeAllRules();
        // The rule added last answers first.
        for (auto it = test.replies.rbegin(); it != test.replies.rend(); ++it)
            transport->on("GET", "rewards/card/balance", FakeTransport::Reply(*it).times(1));
        transport->clearRequests();
        user->updateCreditBalance();
        settle();
        EXPECT_EQ(transport->requestsMatching("rewards/card/balance").size(), test.requests);
        EXPECT_EQ(user->retryCount(), 0) << "the budget is back after every outcome";
    }
}

// Profile.

class ProfileTest : public FacadeFixture {};

TEST(ProfileConsoles, ConsoleCodesPickTheirArtwork) {
    struct Case {
        int code;
        const char* gradient;
        const char* logo;
    };
    // Unknown codes such as 0, 16 and -1 fall back to the generic gradient and logo.
    const Case cases[] = {
        {0, "grad_generic", "icon_controller_light"},
        {16, "grad_generic", "icon_controller_light"},
        {-1, "grad_generic", "icon_controller_light"},
        {1, "pc_background", "select_console_pc_logo"},
        {2, "grad_nintendo", "nintendo_icon_large"},
        {7, "grad_nintendo", "select_console_wii_logo"},
        {8, "grad_nintendo", "select_console_wiiu_logo"},
        {3, "grad_ps", "select_console_sony_logo"},
        {9, "grad_ps", "select_console_ps3_logo"},
        {12, "grad_ps", "select_console_psp_logo"},
        {5, "grad_nintendo_3ds", "select_console_3ds_logo"},
        {13, "grad_xbox_360", "select_console_xb360_logo"},
        {14, "grad_xbox_one", "select_console_xbo_logo"},
        {15, "arcade_background", "select_console_arcade_logo"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(Profile::primaryConsoleGradientName(test.code), test.gradient) << test.code;
        EXPECT_EQ(Profile::primaryConsoleImgName(test.code), test.logo) << test.code;
    }
}

// The images the profile names are part of the application: every console code, known or not,
// has its header background and emblem, and a new profile has the default avatar.
TEST_F(ProfileTest, EveryConsoleCodeAndTheDefaultAvatarHaveTheirArtwork) {
    auto profile = Profile::create();
    ASSERT_TRUE(profile->avatar());
    EXPECT_GT(profile->avatar()->size().width, 0);
    EXPECT_FALSE(profile->hasAvatarBackground());
    // -1 to 16 covers every listed code plus unknown ones on both sides.
    for (int code = -1; code <= 16; ++code) {
        SCOPED_TRACE(code);
        profile->setPrimaryConsoleType(code);
        const auto gradient = profile->getPrimaryConsoleGradient();
        const auto logo = profile->getPrimaryConsoleImg();
        ASSERT_TRUE(gradient) << Profile::primaryConsoleGradientName(code);
        ASSERT_TRUE(logo) << Profile::primaryConsoleImgName(code);
        EXPECT_GE(gradient->size().width, 160);
        EXPECT_GE(logo->size().width, 60);
    }
}

TEST_F(ProfileTest, PersistingSettersSaveTheUserAndPostOnceEach) {
    auto facade = startFacade();
    auto profile = facade->user()->profile();
    struct Case {
        const char* name;
        std::function<void()> set;
        bool persists;
    };
    // Only the first seven setters save the user and post updateuserinfo right away; the others
    // change the profile without saving.
    const std::vector<Case> cases = {
        {"platforms",
         [&] {
             profile->setPlatforms({"Switchback", "Nova 4"});
         },
         true},
        {"credit", [&] { profile->setCredit(12.5); }, true},
        {"initial credit", [&] { profile->setInitialCreditUpdateCompleted(true); }, true},
        {"home store", [&] { profile->setHomeStore(std::make_shared<Store>()); }, true},
        {"hide dashboard", [&] { profile->setHideLMRDashboardView(true); }, true},
        {"console type", [&] { profile->setPrimaryConsoleType(10); }, true},
        {"console name", [&] { profile->setPrimaryConsoleName("Nova 4"); }, true},
        {"hide expiration", [&] { profile->setHideExpiration(true); }, false},
        {"pay instruments", [&] { profile->setPayInstruments({"visa"}); }, false},
        {"avatar name", [&] { profile->updateAvatarImageName("avatar_7"); }, false},
        {"has background", [&] { profile->setHasAvatarBackground(true); }, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Removing the cache key before each case lets hasKey show whether this setter saved.
        platform::UserDefaults::standard().removeObjectForKey(ServiceFacade::kUserCacheName);
        NotificationRecorder recorder({"updateuserinfo"});
        test.set();
        RunLoop::main().runPending();
        EXPECT_EQ(recorder.count("updateuserinfo"), test.persists ? 1 : 0);
        EXPECT_EQ(platform::UserDefaults::standard().hasKey(ServiceFacade::kUserCacheName), test.persists);
    }
    // What was saved comes back at the next start.
    facade->saveUser();
    auto restarted = startFacade();
    auto restored = restarted->user()->profile();
    EXPECT_EQ(restored->platforms(), (std::vector<std::string>{"Switchback", "Nova 4"}));
    EXPECT_EQ(restored->credit(), 12.5);
    EXPECT_EQ(restored->primaryConsoleType(), 10);
    EXPECT_EQ(restored->primaryConsoleName(), "Nova 4");
    EXPECT_TRUE(restored->hideExpiration());
    EXPECT_TRUE(restored->homeStore());
    EXPECT_EQ(restored->getAvatarImageName(), "avatar_7");
}

TEST_F(ProfileTest, StoresBuiltFromAnswersKnowTheCurrentCustomersHomeStore) {
    auto facade = startFacade();
    auto home = std::make_shared<Store>();
    home->setStoreId("4021");
    facade->user()->profile()->setHomeStore(home);
    // isHomeStore compares the store number with the current user's home store id; after sign-out
    // the same number no longer matches.
    EXPECT_TRUE(Store::initWithJSON(Json::parse(R"({"StoreNumber":"4021"})"))->isHomeStore());
    EXPECT_FALSE(Store::initWithJSON(Json::parse(R"({"StoreNumber":"4022"})"))->isHomeStore());
    facade->signOut();
    EXPECT_FALSE(Store::initWithJSON(Json::parse(R"({"StoreNumber":"4021"})"))->isHomeStore());
}

TEST_F(ProfileTest, AnOwnAvatarGetsABlurredBackgroundAndPersistsOnce) {
    auto facade = startFacade();
    auto profile = facade->user()->profile();
    EXPECT_FALSE(profile->hasAvatarBackground());
    NotificationRecorder recorder({"updateuserinfo"});
    profile->setAvatar(platform::Image::imageWithColor(platform::Color(0.9, 0.2, 0.1), {40, 40}));
    EXPECT_EQ(recorder.count("updateuserinfo"), 0) << "the setter returns before the blur";
    // The blurred background is built asynchronously, and the single notification comes after it
    // is set.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return profile->avatarBackground() != nullptr; }));
    RunLoop::main().runPending();
    EXPECT_EQ(recorder.count("updateuserinfo"), 1);
    EXPECT_TRUE(profile->hasAvatarBackground());
    // The background is 640 wide whatever the avatar's size.
    EXPECT_EQ(profile->avatarBackground()->size().width, 640);
    EXPECT_EQ(profile->avatar()->size().width, 40) << "the stored avatar is the caller's image";
}

TEST_F(ProfileTest, DecodingAProfilePersistsNothingAndRebuildsTheBackground) {
    auto facade = startFacade();
    auto profile = facade->user()->profile();
    profile->setAvatar(platform::Image::imageWithColor(platform::Color(0.1, 0.2, 0.9), {20, 20}));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return profile->avatarBackground() != nullptr; }));
    const auto data = platform::KeyedArchiver::archivedDataWithRootObject(*profile);

    // The key is removed after archiving, so it would only reappear if decoding saved the user.
    platform::UserDefaults::standard().removeObjectForKey(ServiceFacade::kUserCacheName);
    NotificationRecorder recorder({"updateuserinfo"});
    auto copy = platform::KeyedUnarchiver::unarchiveObjectWithData<Profile>(data);
    ASSERT_TRUE(copy);
    ASSERT_TRUE(copy->avatar());
    EXPECT_EQ(copy->avatar()->size().width, 20);
    // The decoded copy rebuilds its background by itself but posts nothing and saves nothing.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return copy->avatarBackground() != nullptr; }));
    RunLoop::main().runPending();
    EXPECT_EQ(recorder.count("updateuserinfo"), 0);
    EXPECT_FALSE(platform::UserDefaults::standard().hasKey(ServiceFacade::kUserCacheName));
}

} // namespace
