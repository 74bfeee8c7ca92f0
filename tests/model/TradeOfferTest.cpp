/*
 * Exercises how TradeOffer reads saved trade quotes out of the nested profile answer, how it
 * decides expiry, how it joins product details and how it converts to a non-device trade-center
 * product. Tests feed fixture files or inline JSON to parsePayload, parseTradeOffersFromJSON or
 * initWithJSON, then check the accessors. The expiry tests move the shared virtual wall clock and
 * switch the process-wide locale and time zone; the fixture restores both after each test. Two
 * tests read the list fixture, and both rely on its order: the titled phone quote first and the
 * game quote second.
 */
#include "core/model/TradeOffer.h"
#include "core/model/NoImagePicture.h"
#include "core/model/TradeCenterProductNonDevice.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/TimeZone.h"

#include "model/RecordFixtures.h"

#include <gtest/gtest.h>

using platform::Date;
using recordfixtures::json;

namespace {

// Epoch seconds that the expiry strings used below must parse to. The comparisons use exact
// equality, so no zone offset or fractional part may creep into the parsed value.
constexpr double k20150301At0500Utc = 1425186000.0;
constexpr double k20260120At0500Utc = 1768885200.0;

// Wraps a "ProductTradeQuote" value in the levels of the answer.
platform::Json savedOffersAnswer(const platform::Json& productTradeQuote) {
    platform::Json answer;
    // The same value sits at the innermost key whether it is one quote object or an array of them,
    // so each test can choose either shape.
    answer["GetExtendedProfilesByOpenIDResponse"]["ExtendedProfiles"]["TradeQuotes"]["ProductTradeQuote"] =
        productTradeQuote;
    return answer;
}

// A minimal quote: it has a title so it is kept, and an empty TradeQuote object in which only the
// expiry field is set, per call.
platform::Json quoteExpiring(const char* expiry) {
    platform::Json quote = json(R"({"TradeProduct": {"Title": "Starfall Saga"}, "TradeQuote": {}})");
    quote["TradeQuote"]["ExpirationDateUTC"] = expiry;
    return quote;
}

// The member initializers capture the current locale and time zone before each test. TearDown puts
// them back, so a test that calls setCurrent cannot affect later tests.
class TradeOfferTest : public ::testing::Test {
protected:
    void TearDown() override {
        platform::Locale::setCurrent(m_locale);
        platform::TimeZone::setCurrent(m_zone);
    }

    // Moves the virtual wall clock that the isExpired checks in this file depend on. It is never
    // reset here, so any test that needs a particular instant must set it itself.
    void setNow(double seconds) { testsupport::virtualClock()->setWallNow(Date(seconds)); }

private:
    platform::Locale m_locale = platform::Locale::current();
    platform::TimeZone m_zone = platform::TimeZone::current();
};

TEST_F(TradeOfferTest, ReadsAListKeepingTitledQuotes) {
    // Only entries with a non-blank text title become offers, and they keep the order they have in
    // the fixture.
    auto offers = TradeOffer::parsePayload(recordfixtures::load("saved_offers_list.json"));
    ASSERT_EQ(offers.size(), 2u); // blank title, null, {} and an empty product dropped

    const auto& phone = offers[0];
    EXPECT_EQ(phone->title(), "Lumen 6 Phone");
    EXPECT_EQ(phone->imageURL(), "https://img.vantorra.test/tc/lumen-6.jpg");
    EXPECT_EQ(phone->sku(), "TC-4101-1");
    EXPECT_EQ(phone->condition(), "Good");
    EXPECT_EQ(phone->modelName(), "Lumen 6");
    // A platform the fixture does not give reads as an empty string, not as a missing value.
    EXPECT_EQ(phone->platforms(), "");
    EXPECT_EQ(phone->productOptions(), (std::vector<std::string>{"Northwind", "16GB"}));
    // Amounts are compared in cents; for example, 4010 cents is 40.10 in cash, and the credit and
    // pro amounts are separate fields.
    EXPECT_EQ(phone->cashAmount(), Money::fromCents(4010));
    EXPECT_EQ(phone->creditAmount(), Money::fromCents(5025));
    EXPECT_EQ(phone->proCashAmount(), Money::fromCents(4411));
    EXPECT_EQ(phone->proCreditAmount(), Money::fromCents(5528));
    EXPECT_EQ(phone->tradeQuoteID(), "Q-1001");
    ASSERT_TRUE(phone->expirationDate());
    // The exact match shows that the expiry text is read as UTC and not in the process zone.
    EXPECT_EQ(phone->expirationDate()->timeIntervalSince1970(), k20260120At0500Utc);
    EXPECT_FALSE(phone->isExpired()); // the tests' clock stands at 15 January 2026
    EXPECT_FALSE(phone->selectedTrade());
    // The model name, platform and options are joined with ", ", and the empty platform is
    // skipped: "Lumen 6" + "Northwind" + "16GB".
    EXPECT_EQ(phone->productDetails(), "Lumen 6, Northwind, 16GB");

    const auto& game = offers[1];
    EXPECT_EQ(game->title(), "Starfall Saga");
    // The quote has no image, so imageURL falls back to noImagePictureURL().
    EXPECT_EQ(game->imageURL(), noImagePictureURL());
    EXPECT_EQ(game->tradeQuoteID(), "1004");
    // This quote's expiry lies before the virtual clock, so it reports expired.
    EXPECT_TRUE(game->isExpired());
    // Only the platform is set for this quote, so the details reduce to that one part.
    EXPECT_EQ(game->productDetails(), "Nova 4");
}

TEST_F(TradeOfferTest, ReadsASingleQuoteObject) {
    // Here ProductTradeQuote is a single object rather than an array, and it still yields one
    // offer.
    auto offers = TradeOffer::parsePayload(recordfixtures::load("saved_offers_single.json"));
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0]->title(), "Nova 4 Console");
    EXPECT_EQ(offers[0]->cashAmount(), Money::fromCents(12000));
    EXPECT_EQ(offers[0]->creditAmount(), Money::fromCents(15000));
    // The model comes first and the platform second, with no options: "N4-500, Nova 4".
    EXPECT_EQ(offers[0]->productDetails(), "N4-500, Nova 4");
}

TEST_F(TradeOfferTest, MissingLevelsGiveNoQuotes) {
    // Each answer either lacks a level, has a level of the wrong JSON type, or holds a quote that
    // is empty, null or not an object. Each must give an empty list, and a thrown exception would
    // fail the test.
    const char* answers[] = {
        "null",
        "[]",
        R"("text")",
        "{}",
        R"({"GetExtendedProfilesByOpenIDResponse": {}})",
        R"({"GetExtendedProfilesByOpenIDResponse": {"ExtendedProfiles": {}}})",
        R"({"GetExtendedProfilesByOpenIDResponse": {"ExtendedProfiles": {"TradeQuotes": {}}}})",
        R"({"GetExtendedProfilesByOpenIDResponse": {"ExtendedProfiles": {"TradeQuotes": []}}})",
        R"({"GetExtendedProfilesByOpenIDResponse": {"ExtendedProfiles": {"TradeQuotes": {"Other": 1}}}})",
        R"({"GetExtendedProfilesByOpenIDResponse": {"ExtendedProfiles": {"TradeQuotes": {"ProductTradeQuote": []}}}})",
        R"({"GetExtendedProfilesByOpenIDResponse": {"ExtendedProfiles": {"TradeQuotes": {"ProductTradeQuote": {}}}}})",
        R"({"GetExtendedProfilesByOpenIDResponse": {"ExtendedProfiles": {"TradeQuotes": {"ProductTradeQuote": null}}}})",
        R"({"GetExtendedProfilesByOpenIDResponse": {"ExtendedProfiles": {"TradeQuotes": {"ProductTradeQuote": "Q"}}}})",
        R"({"GetExtendedProfilesByOpenIDResponse": [{"ExtendedProfiles": {}}]})",
    };
    for (const char* answer : answers) {
        // Failures inside the loop are labelled with the answer text, so a failing row can be
        // identified.
        SCOPED_TRACE(answer);
        EXPECT_TRUE(TradeOffer::parsePayload(json(answer)).empty());
    }
}

TEST_F(TradeOfferTest, SingleQuoteNeedsATextTitle) {
    struct Row {
        const char* quote;
        std::size_t count;
    };
    // The title must be a JSON string that is not blank. A number, a title of only spaces, a
    // missing Title, a product given as plain text, or a missing TradeProduct all drop the quote.
    const Row rows[] = {
        {R"({"TradeProduct": {"Title": "Ember Circuit"}})", 1},
        {R"({"TradeProduct": {"Title": 7}})", 0}, // a number is no title text
        {R"({"TradeProduct": {"Title": " "}})", 0},
        {R"({"TradeProduct": {"SKU": "X"}})", 0},
        {R"({"TradeProduct": "Ember Circuit"})", 0},
        {R"({"TradeQuote": {"CashAmount": 1}})", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.quote);
        // Each row is checked both wrapped in the full answer and bare, so both entry points must
        // agree on which quotes count.
        EXPECT_EQ(TradeOffer::parsePayload(savedOffersAnswer(json(row.quote))).size(), row.count);
        EXPECT_EQ(TradeOffer::parseTradeOffersFromJSON(json(row.quote)).size(), row.count);
    }
    EXPECT_TRUE(TradeOffer::parseTradeOffersFromJSON(json("null")).empty());
}

TEST_F(TradeOfferTest, ExpiresAtTheInstantWhateverTheZone) {
    // The zones span a wide range of offsets, plus UTC. Neither the parsed instant nor the expiry
    // boundary may move with the process zone.
    for (const char* zone : {"America/New_York", "Asia/Tokyo", "Pacific/Kiritimati", "UTC"}) {
        SCOPED_TRACE(zone);
        platform::TimeZone::setCurrent(*platform::TimeZone::named(zone));
        auto offer = TradeOffer::initWithJSON(quoteExpiring("2015-03-01T05:00:00Z"));
        ASSERT_TRUE(offer->expirationDate());
        EXPECT_EQ(offer->expirationDate()->timeIntervalSince1970(), k20150301At0500Utc);

        // The boundary is inclusive: one second before the instant the offer is live, and at the
        // instant and after it the offer is expired.
        setNow(k20150301At0500Utc - 1);
        EXPECT_FALSE(offer->isExpired());
        setNow(k20150301At0500Utc);
        EXPECT_TRUE(offer->isExpired()); // expiring at this very instant counts as expired
        setNow(k20150301At0500Utc + 1);
        EXPECT_TRUE(offer->isExpired());
    }
}

// A person's locale must not change how the server's UTC time reads: a 12-hour clock preference,
// other digits or another calendar.
TEST_F(TradeOfferTest, ExpiryReadsTheSameInEveryLocale) {
    for (const char* locale : {"en_US@hours=h12", "en_GB@hours=h11", "ar_EG", "fa_IR", "th_TH",
                               "ja_JP@calendar=japanese", "de_DE"}) {
        SCOPED_TRACE(locale);
        // This changes the process-wide locale for the rest of the test; the fixture's TearDown
        // restores it.
        platform::Locale::setCurrent(platform::Locale(locale));
        auto offer = TradeOffer::initWithJSON(quoteExpiring("2026-01-20T05:00:00Z"));
        ASSERT_TRUE(offer->expirationDate());
        EXPECT_EQ(offer->expirationDate()->timeIntervalSince1970(), k20260120At0500Utc);
        // This relies on the virtual clock standing before the expiry, as it does in the list
        // test.
        EXPECT_FALSE(offer->isExpired());
    }
}

TEST_F(TradeOfferTest, UnreadableExpiryCountsAsExpired) {
    // Each string breaks the expected form: it is empty, has a date only, uses a space instead of
    // T, lacks seconds, has a numeric offset instead of Z, has month 13, or is not a date at all.
    for (const char* expiry : {"", "2026-01-20", "2026-01-20 05:00:00Z", "2026-01-20T05:00Z",
                               "2026-01-20T05:00:00+01:00", "2026-13-20T05:00:00Z", "soon"}) {
        SCOPED_TRACE(expiry);
        auto offer = TradeOffer::initWithJSON(quoteExpiring(expiry));
        // An expiry that cannot be read gives no date and counts as expired, so such an offer
        // never shows as still valid.
        EXPECT_FALSE(offer->expirationDate());
        EXPECT_TRUE(offer->isExpired());
    }
}

TEST_F(TradeOfferTest, ProductDetailsJoinsWhatIsSet) {
    struct Row {
        const char* model;
        const char* platform;
        std::vector<std::string> options;
        const char* expected;
    };
    // Parts go in the order model, platform, options. Empty parts are skipped, including empty
    // option strings, so nothing at all gives "".
    const Row rows[] = {
        {"", "", {}, ""},
        {"", "Nova 4", {}, "Nova 4"},
        {"Lumen 6", "", {}, "Lumen 6"},
        {"Lumen 6", "Mobile", {"Northwind", "16GB"}, "Lumen 6, Mobile, Northwind, 16GB"},
        {"", "", {"", "16GB"}, "16GB"},
    };
    for (const auto& row : rows) {
        // A default-constructed offer filled through its setters, with no JSON involved.
        TradeOffer offer;
        offer.setModelName(row.model);
        offer.setPlatforms(row.platform);
        offer.setProductOptions(row.options);
        EXPECT_EQ(offer.productDetails(), row.expected);
    }
    // addString puts its second argument in front, followed by ", ", but only when that argument
    // is non-empty: ("b", "a") gives "a, b" and ("b", "") gives "b".
    EXPECT_EQ(TradeOffer::addString("b", ""), "b");
    EXPECT_EQ(TradeOffer::addString("b", "a"), "a, b");
}

TEST_F(TradeOfferTest, CarriesTheQuoteToTheSummary) {
    // at(1) is the game quote from the list fixture; it throws if the fixture yields fewer than
    // two offers.
    auto offer = TradeOffer::parsePayload(recordfixtures::load("saved_offers_list.json")).at(1);
    auto product = offer->getTradeCenterProductNonDevice();
    EXPECT_EQ(product->imageURL(), noImagePictureURL());
    EXPECT_EQ(product->productName(), "Starfall Saga");
    // The quote's cash and credit amounts carry over as prices, here 840 and 1050 cents.
    EXPECT_EQ(product->cashPrice(), Money::fromCents(840));
    EXPECT_EQ(product->creditPrice(), Money::fromCents(1050));
    EXPECT_EQ(product->platform(), "Nova 4");
    // Fields that have no source in the quote stay at their defaults: an empty SKU and
    // default-constructed Money.
    EXPECT_EQ(product->productSKU(), "");
    EXPECT_EQ(product->bestBaseCashPrice(), Money());
    EXPECT_EQ(product->proBestCashPrice(), Money());
}

TEST_F(TradeOfferTest, NoImagePictureIsTheRetailersPlaceholder) {
    // Only the scheme and the path ending are pinned, so the host part is free to vary.
    EXPECT_TRUE(noImagePictureURL().starts_with("http://"));
    EXPECT_TRUE(noImagePictureURL().ends_with("/common/images/lbox/no_image_b.jpg"));
}

} // namespace
