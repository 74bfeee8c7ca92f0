/*
 * Tests how OrderItem reads reward order history. parseOrderItemsWithJSON walks each order under
 * Orders and each entry of its OrderItems, building one flat list in which every item copies its
 * order's number, status, store, cancel reason and date. initWithJSON takes item JSON plus those
 * order values as separate arguments. Date texts depend on the current time zone and locale, which
 * DateTexts sets before formatting.
 */
#include "core/model/OrderItem.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/TimeZone.h"

#include "model/RecordFixtures.h"

#include <gtest/gtest.h>

using recordfixtures::json;

namespace {

TEST(OrderItemTest, EveryItemCarriesItsOrder) {
    auto items = OrderItem::parseOrderItemsWithJSON(recordfixtures::load("rewards_history.json"));
    // The fixture also has null and empty orders and items; those give no entries.
    ASSERT_EQ(items.size(), 3u); // null and empty orders and items skipped

    const auto& tee = items[0];
    EXPECT_EQ(tee->itemPoints(), 15000);
    EXPECT_EQ(tee->productCategoryType(), "Physical");
    EXPECT_EQ(tee->quantity(), 1);
    EXPECT_EQ(tee->referenceID(), "R-1");
    EXPECT_EQ(tee->rewardID(), "RW-TEE-01");
    EXPECT_EQ(tee->sku(), "TEE-M");
    EXPECT_EQ(tee->smallImageUrl(), "https://img.vantorra.test/rw/tee-small.jpg");
    EXPECT_EQ(tee->title(), "Lumora Tee");

    // Two items of one order share its number, status, store and date.
    const auto& sticker = items[1];
    EXPECT_EQ(sticker->quantity(), 2);
    for (const auto& item : {tee, sticker}) {
        EXPECT_EQ(item->orderNumber(), 880001);
        EXPECT_EQ(item->OrderStatus(), "Shipped");
        EXPECT_EQ(item->storeNumber(), 1042);
        EXPECT_EQ(item->cancelReason(), "");
        ASSERT_TRUE(item->unformattedDate());
        EXPECT_EQ(item->unformattedDate()->timeIntervalSince1970(), 1768496400.0);
    }

    // A lone item object; an order without a date.
    const auto& skin = items[2];
    EXPECT_EQ(skin->title(), "Starfall Skin");
    EXPECT_EQ(skin->orderNumber(), 880002);
    EXPECT_EQ(skin->OrderStatus(), "Cancelled");
    EXPECT_EQ(skin->cancelReason(), "Out of stock");
    EXPECT_EQ(skin->storeNumber(), 77);
    EXPECT_FALSE(skin->unformattedDate());
    EXPECT_EQ(skin->formattedDate(), "");
    EXPECT_EQ(skin->longFormattedDate(), "");
}

// The order date is in milliseconds and is cut toward zero to whole seconds: 61500.9 gives 61 and
// -1500 gives -1. Only an exact zero means no date, so 999 still becomes 0 seconds. Null, a
// missing key and non-numeric text also give none.
TEST(OrderItemTest, OrderDateKeepsWholeSeconds) {
    struct Row {
        const char* orderDate; // JSON, or nullptr for a missing key
        std::optional<double> seconds;
    };
    const Row rows[] = {
        {"999", 0.0},
        {"61500", 61.0},
        {"1768496400999", 1768496400.0},
        {R"("1768496400123")", 1768496400.0}, // text keeps every digit
        {"61500.9", 61.0},
        {"-1500", -1.0},
        {nullptr, std::nullopt},
        {"null", std::nullopt},
        {"0", std::nullopt},
        {R"("soon")", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.orderDate ? row.orderDate : "(missing)");
        // Each row builds one order holding one minimal item, so the parse must give exactly one
        // item.
        platform::Json order = json(R"({"OrderItems": [{"Title": "X"}]})");
        if (row.orderDate)
            order["OrderDate"] = json(row.orderDate);
        platform::Json answer = platform::Json::object();
        answer["Orders"] = platform::Json::array({order});
        auto items = OrderItem::parseOrderItemsWithJSON(answer);
        ASSERT_EQ(items.size(), 1u);
        if (row.seconds) {
            ASSERT_TRUE(items[0]->unformattedDate());
            EXPECT_EQ(items[0]->unformattedDate()->timeIntervalSince1970(), *row.seconds);
        } else {
            EXPECT_FALSE(items[0]->unformattedDate());
        }
    }
}

TEST(OrderItemTest, DateTexts) {
    platform::TimeZone::setCurrent(*platform::TimeZone::named("America/New_York"));
    platform::Locale::setCurrent(platform::Locale("en_US"));
    // 1768528800000 ms is 02:00 UTC on the 16th, which is 21:00 on the 15th in New York, so both
    // texts show the 15th.
    auto item = OrderItem::initWithJSON(json("{}"), "", 1768528800000, 1, "Shipped", 2);
    EXPECT_EQ(item->longFormattedDate(), "Jan 15, 2026");
    EXPECT_EQ(item->formattedDate(), "01/15/2026");
    // Asking for the long text again after the short one gives the same result, so the two formats
    // do not affect each other.
    EXPECT_EQ(item->longFormattedDate(), "Jan 15, 2026");
}

} // namespace
