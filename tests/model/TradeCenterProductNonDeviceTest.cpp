/*
 * Checks the trade-in search page reader and the product record it builds for each hit.
 * createPayload reads the page's result list and total count into a page value, skipping entries
 * that are not usable objects. Each product keeps its prices as Money. The PRO best prices fall
 * back to the regular best base prices and, in every case shown, never read below them, whether
 * the values come from JSON or from setters.
 */
#include "core/model/TradeCenterProductNonDevice.h"
#include "core/model/TradeCenterSearchPage.h"

#include "model/RecordFixtures.h"

#include <gtest/gtest.h>

using recordfixtures::json;

namespace {

TEST(TradeCenterProductNonDeviceTest, ReadsASearchPage) {
    auto page = TradeCenterProductNonDevice::createPayload(recordfixtures::load("tc_search.json"));
    EXPECT_EQ(page.totalNumberOfResults, "57");
    EXPECT_FALSE(page.serviceTag);
    ASSERT_EQ(page.tradeCenterProduct.size(), 2u); // null, {} and the text are skipped

    const auto& game = page.tradeCenterProduct[0];
    EXPECT_FALSE(game->belowMinimumTradeValue());
    EXPECT_EQ(game->cashPrice(), Money::fromCents(840));
    EXPECT_EQ(game->creditPrice(), Money::fromCents(1050));
    EXPECT_EQ(game->bestBaseCashPrice(), Money::fromCents(840));
    EXPECT_EQ(game->bestBaseCreditPrice(), Money::fromCents(1050));
    // PRO values above the regular ones are kept as they are: 924 over 840 and 1155 over 1050.
    EXPECT_EQ(game->proBestCashPrice(), Money::fromCents(924));
    EXPECT_EQ(game->proBestCreditPrice(), Money::fromCents(1155));
    EXPECT_EQ(game->categoryType(), "Games");
    EXPECT_EQ(game->genre(), "Action");
    EXPECT_EQ(game->imageURL(), "https://img.vantorra.test/tc/starfall.jpg");
    EXPECT_EQ(game->platform(), "Nova 4");
    EXPECT_EQ(game->productName(), "Starfall Saga");
    EXPECT_EQ(game->productType(), "games");
    EXPECT_EQ(game->publisher(), "Brightforge");
    EXPECT_EQ(game->productSKU(), "TCG-100231");

    const auto& pad = page.tradeCenterProduct[1];
    EXPECT_TRUE(pad->belowMinimumTradeValue());
    EXPECT_EQ(pad->deviceFamily(), "Controllers");
    EXPECT_EQ(pad->manufacturer(), "Brightforge");
    EXPECT_EQ(pad->modelName(), "BF-2");
    EXPECT_EQ(pad->productSKU(), "900017");
    // 0.1 + 0.2 is exactly 0.30 here.
    EXPECT_EQ(pad->cashPrice() + pad->creditPrice(), Money::fromCents(30));
    // No PRO values: the regular ones.
    EXPECT_EQ(pad->proBestCashPrice(), Money::fromCents(10));
    EXPECT_EQ(pad->proBestCreditPrice(), Money::fromCents(20));
}

TEST(TradeCenterProductNonDeviceTest, PageShapes) {
    struct Row {
        const char* answer;
        std::size_t hits;
        const char* total;
    };
    // The total is kept as text whether it is sent as text or as a number, with a whole 2.0
    // showing as 2. A null or missing total gives empty text, and a null or missing Results gives
    // no products.
    const Row rows[] = {
        {"{}", 0, ""},
        {"null", 0, ""},
        {R"({"Results": [], "TotalNumberOfResults": "12"})", 0, "12"},
        {R"({"Results": null, "TotalNumberOfResults": null})", 0, ""},
        {R"({"Results": [{"ProductName": "A"}, {"ProductName": "B"}], "TotalNumberOfResults": 2.0})", 2, "2"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.answer);
        auto page = TradeCenterProductNonDevice::createPayload(json(row.answer));
        EXPECT_EQ(page.tradeCenterProduct.size(), row.hits);
        EXPECT_EQ(page.totalNumberOfResults, row.total);
    }
}

TEST(TradeCenterProductNonDeviceTest, ProValueIsNeverBelowTheRegularValue) {
    struct Row {
        const char* pro; // JSON value, or nullptr for a missing key
        const char* base;
        std::int64_t expectedCents;
    };
    const Row rows[] = {
        {"12", "15", 1500},   {"18", "15", 1800},        {"15", "15", 1500}, {nullptr, "15", 1500},
        {"null", "15", 1500}, {"\"18.01\"", "18", 1801}, {"0", "0", 0},      {"19.99", "\"19.98\"", 1999},
    };
    // Each row puts the same JSON value in both PRO prices and another in both base prices, and
    // expects the larger of the two for cash and for credit. A missing or null PRO value gives the
    // base value, and text values are read as numbers, so a text 18.01 beats 18 and 19.99 beats a
    // text 19.98.
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.pro ? row.pro : "(missing)") + " vs " + row.base);
        platform::Json hit = platform::Json::object();
        hit["BestBaseCashPrice"] = json(row.base);
        hit["BestBaseCreditPrice"] = json(row.base);
        if (row.pro) {
            hit["ProCashPrice"] = json(row.pro);
            hit["ProCreditPrice"] = json(row.pro);
        }
        auto product = TradeCenterProductNonDevice::initWithJSON(hit);
        EXPECT_EQ(product->proBestCashPrice(), Money::fromCents(row.expectedCents));
        EXPECT_EQ(product->proBestCreditPrice(), Money::fromCents(row.expectedCents));
    }
}

TEST(TradeCenterProductNonDeviceTest, PlainRecordHasNoProValue) {
    TradeCenterProductNonDevice product;
    // Setting a PRO price below the base leaves the reading at the base, so 650 reads as 700,
    // while 720 reads as itself.
    product.setBestBaseCashPrice(Money::fromCents(700));
    EXPECT_EQ(product.proBestCashPrice(), Money::fromCents(700));
    product.setProBestCashPrice(Money::fromCents(650));
    EXPECT_EQ(product.proBestCashPrice(), Money::fromCents(700));
    product.setProBestCashPrice(Money::fromCents(720));
    EXPECT_EQ(product.proBestCashPrice(), Money::fromCents(720));
}

} // namespace
