/*
 * Checks how Promo reads home banners: the newer list format through parsePromosWithNewJSON, the
 * older objects through parsePromosWithJSON, the list shapes each accepts, and the mapping between
 * type texts and PromoType in both directions.
 */
#include "core/model/Promo.h"

#include "RecordFixtures.h"

#include <gtest/gtest.h>

using platform::Json;

namespace {

TEST(Promo, ConfigurationBannersTakeTheirListPositions) {
    auto promos = Promo::parsePromosWithNewJSON(recordfixtures::load("home_banners.json")["HomeBanners"]);
    ASSERT_EQ(promos.size(), 4u); // the null element makes no banner
    struct Expected {
        const char* callToAction;
        const char* url;
        PromoType type;
        const char* typeText;
        // displayOrder is the element's position in the source list, counting the skipped null, so
        // the banner after it gets 4, not 3.
        int displayOrder;
    } expected[] = {
        {"Pre-order now", "starfall odyssey", PromoType::Search, "search", 0},
        {"Trade in today", "https://www.example.test/trade", PromoType::WebExternal, "web-external", 1},
        {"Inside", "trade", PromoType::None, "unknown", 2},
        {"", "", PromoType::None, "unknown", 4},
    };
    for (std::size_t i = 0; i < promos.size(); ++i) {
        SCOPED_TRACE(i);
        const Promo& promo = *promos[i];
        EXPECT_EQ(promo.callToAction(), expected[i].callToAction);
        EXPECT_EQ(promo.url(), expected[i].url);
        EXPECT_EQ(promo.type(), expected[i].type);
        EXPECT_EQ(promo.promoTypeStr(), expected[i].typeText);
        EXPECT_EQ(promo.displayOrder(), expected[i].displayOrder);
        // The newer format sets no active flag, ID, filter or category, so these stay false or
        // empty on every banner.
        EXPECT_FALSE(promo.isActive());
        EXPECT_EQ(promo.promoId(), "");
        EXPECT_EQ(promo.filter(), "");
        EXPECT_EQ(promo.category(), "");
    }
    EXPECT_EQ(promos[0]->imgURL(), "https://img.example.test/banner1.jpg");
}

TEST(Promo, OlderBannerObjects) {
    auto promos = Promo::parsePromosWithJSON(recordfixtures::load("home_banners.json")["OldBanners"]);
    ASSERT_EQ(promos.size(), 2u);
    const Promo& first = *promos[0];
    EXPECT_EQ(first.promoId(), "b1");
    EXPECT_EQ(first.callToAction(), "Shop");
    EXPECT_EQ(first.imgURL(), "https://img.example.test/old1.jpg");
    EXPECT_EQ(first.name(), "Winter");
    EXPECT_EQ(first.url(), "lunar");
    EXPECT_EQ(first.type(), PromoType::Search);
    // The older objects carry their own ID, active flag and display order, read from their fields
    // rather than from list position.
    EXPECT_TRUE(first.isActive());
    EXPECT_EQ(first.displayOrder(), 3);
    const Promo& second = *promos[1];
    EXPECT_EQ(second.promoId(), "b2");
    EXPECT_FALSE(second.isActive());
    EXPECT_EQ(second.displayOrder(), 7);
    EXPECT_EQ(second.type(), PromoType::None);
}

TEST(Promo, ListShapes) {
    EXPECT_TRUE(Promo::parsePromosWithNewJSON(Json::array()).empty());
    EXPECT_TRUE(Promo::parsePromosWithNewJSON(Json()).empty());
    // A lone object gives no promos, unlike the product search parser, which reads one as a list
    // of one.
    EXPECT_TRUE(Promo::parsePromosWithJSON(Json::object({{"uri", "x"}})).empty());
}

TEST(Promo, TypeTexts) {
    struct Case {
        const char* text;
        PromoType type;
    } cases[] = {
        {"search", PromoType::Search},
        {"SEARCH", PromoType::Search},
        {"web-external", PromoType::WebExternal},
        {"Web-External", PromoType::WebExternal},
        {"internal", PromoType::None},
        {"", PromoType::None},
        {"web", PromoType::None},
    };
    // Parsing ignores case and knows only "search" and "web-external"; anything else, "internal"
    // included, gives None.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Promo::parsePromoType(c.text), c.type);
    }
    struct TypeText {
        PromoType type;
        const char* text;
    } texts[] = {
        {PromoType::Search, "search"},
        {PromoType::FacetSearch, "unknown"},
        {PromoType::WebExternal, "web-external"},
        {PromoType::TradeCenter, "internal"},
        {PromoType::None, "unknown"},
    };
    // The text direction does not mirror parsing: FacetSearch gives "unknown", and TradeCenter
    // gives "internal", which parses back to None.
    for (const auto& t : texts) {
        Promo promo;
        promo.setType(t.type);
        EXPECT_EQ(promo.promoTypeStr(), t.text);
    }
}

} // namespace
