/*
 * Checks how a trade-in device detail answer becomes a TradeCenterProduct with its variants, each
 * variant's condition grades and each grade's questions, and how a variant is picked from a
 * selected carrier and storage. The fixture class parses the device, and grade() looks up a
 * variant's grade by the text of its id. Prices and adjustments are Money values read exactly from
 * numbers or text, so an estimate built by adding adjustments keeps its cents. The last test feeds
 * odd answers straight to createPayload.
 */
#include "core/model/TradeCenterProduct.h"
#include "core/model/TradeCenterProductCondition.h"
#include "core/model/TradeCenterProductVariant.h"
#include "core/model/TradeCenterQuestion.h"

#include "model/RecordFixtures.h"

#include <gtest/gtest.h>

using recordfixtures::json;

namespace {

class TradeCenterProductTest : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so the device is parsed afresh and
    // selections made in one test do not carry into another.
    std::shared_ptr<TradeCenterProduct> device =
        TradeCenterProduct::createPayload(recordfixtures::load("tc_device_detail.json"));

    // Returns the grade stored under key for the variant at that index, or nullptr when there is
    // none; at() throws if the variant index is out of range.
    std::shared_ptr<TradeCenterProductCondition> grade(std::size_t variant, const std::string& key) const {
        const auto& grades = device->deviceVariants().at(variant)->productCondition();
        auto it = grades.find(key);
        return it == grades.end() ? nullptr : it->second;
    }
};

TEST_F(TradeCenterProductTest, ReadsTheDevice) {
    EXPECT_EQ(device->categoryType(), "Phones");
    EXPECT_FALSE(device->defectiveReturnOnly());
    EXPECT_TRUE(device->dueDiligenceRequired());
    EXPECT_EQ(device->deviceFamily(), "Lumen Phone");
    EXPECT_EQ(device->manufacturer(), "Lumen");
    EXPECT_EQ(device->modelName(), "Lumen 6");
    EXPECT_EQ(device->productName(), "Lumen 6 Phone");
    EXPECT_EQ(device->imageURL(), "https://img.vantorra.test/tc/lumen-6.jpg");
    EXPECT_EQ(device->selectedVariant(), nullptr);
}

TEST_F(TradeCenterProductTest, ReadsCarrierAndStorageOfEachVariant) {
    struct Row {
        std::int64_t id;
        const char* carrier;
        const char* storage;
        const char* title;
    };
    // Each row gives the expected id, carrier, storage and title; a missing option reads as No
    // Carrier or No Storage.
    const Row rows[] = {
        {4101, "Northwind", "16GB", "Lumen 6 16GB (Northwind)"},    // "Carrier" wins over "Connectivity"
        {4102, "Wi-Fi + Cellular", "32GB", "Lumen 6 32GB (Wi-Fi)"}, // the last "Connectivity" stands in
        {4103, "No Carrier", "No Storage", "Lumen 6 (no options)"}, // neither option
        {4104, "Northwind", "16GB", "Lumen 6 16GB (Northwind, refurbished)"},
        {4105, "", "No Storage", "Lumen 6 (carrier without value)"}, // an empty carrier stays empty
    };
    ASSERT_EQ(device->deviceVariants().size(), std::size(rows)); // null and text entries skipped
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].title);
        const auto& variant = device->deviceVariants()[i];
        EXPECT_EQ(variant->deviceVariantID(), rows[i].id);
        EXPECT_EQ(variant->carrierName(), rows[i].carrier);
        EXPECT_EQ(variant->storageAmount(), rows[i].storage);
        EXPECT_EQ(variant->productTitle(), rows[i].title);
        // After parsing, productOptions is empty for every variant here, although carrier and
        // storage were read from the options.
        EXPECT_TRUE(variant->productOptions().empty());
    }
}

TEST_F(TradeCenterProductTest, KeysGradesByTheTextOfTheirId) {
    const auto& grades = device->deviceVariants()[0]->productCondition();
    // Grades sit in a map keyed by the text of their id, so grades sharing an id collapse into one
    // entry.
    ASSERT_EQ(grades.size(), 3u);
    EXPECT_EQ(grade(0, "1")->name(), "Good");
    EXPECT_EQ(grade(0, "2")->name(), "Fair");
    EXPECT_EQ(grade(0, "2")->conditionID(), 2); // "2" sent as text
    EXPECT_EQ(grade(0, "3")->name(), "Broken"); // the later grade with the same id wins
    // A lone grade object is one grade.
    ASSERT_NE(grade(1, "1"), nullptr);
    // This variant's grades came as a single object, which gave one grade with 6000 cents.
    EXPECT_EQ(grade(1, "1")->baseCashPrice(), Money::fromCents(6000));
    EXPECT_TRUE(device->deviceVariants()[2]->productCondition().empty());
}

TEST_F(TradeCenterProductTest, ReadsPricesExactly) {
    auto good = grade(0, "1");
    EXPECT_EQ(good->baseCashPrice(), Money::fromCents(4010));
    EXPECT_EQ(good->baseCreditPrice(), Money::fromCents(5025)); // sent as text
    EXPECT_EQ(good->cashPriceAdjustment(), Money::fromCents(-250));
    EXPECT_EQ(good->sku(), "TC-4101-1");
    EXPECT_EQ(good->productDescription(), "Light scratches, everything works.");
    // A missing adjustment reads as Money(), the zero amount.
    EXPECT_EQ(grade(0, "2")->cashPriceAdjustment(), Money()); // missing
    EXPECT_EQ(grade(0, "3")->baseCashPrice(), Money::fromCents(505));
    EXPECT_EQ(grade(0, "3")->baseCreditPrice(), Money::fromCents(606));
}

TEST_F(TradeCenterProductTest, ReadsQuestionsFromAListOrOneObject) {
    const auto& listed = grade(0, "1")->questions();
    ASSERT_EQ(listed.size(), 2u); // the text and null entries are no questions
    EXPECT_EQ(listed[0]->questionID(), 11);
    EXPECT_EQ(listed[0]->question(), "Does the device power on?");
    // Here currentState starts equal to defaultState, so an untouched question adds no adjustment.
    EXPECT_TRUE(listed[0]->defaultState());
    EXPECT_TRUE(listed[0]->currentState());
    EXPECT_EQ(listed[0]->priceAdjustment(), Money::fromCents(-1005));
    EXPECT_FALSE(listed[1]->defaultState());
    EXPECT_FALSE(listed[1]->currentState());
    EXPECT_EQ(listed[1]->priceAdjustment(), Money::fromCents(500));

    const auto& single = grade(0, "2")->questions();
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0]->questionID(), 21);
    EXPECT_TRUE(single[0]->currentState()); // "YES"
    EXPECT_EQ(single[0]->priceAdjustment(), Money::fromCents(-10));

    EXPECT_TRUE(grade(0, "3")->questions().empty()); // the replaced grade had {}; this one has none
}

TEST_F(TradeCenterProductTest, EmptyQuestionObjectGivesNoQuestion) {
    // An empty Questions object gives no question, while a non-empty lone object gives one.
    auto condition = TradeCenterProductCondition::initWithJSON(json(R"({"Id": 1, "Questions": {}})"));
    EXPECT_TRUE(condition->questions().empty());
    auto empty = TradeCenterProductCondition::initWithJSON(json("{}"));
    EXPECT_EQ(empty->name(), "");
    EXPECT_EQ(empty->productDescription(), "");
    EXPECT_TRUE(empty->questions().empty());
    EXPECT_EQ(empty->baseCashPrice(), Money());
}

// The estimate screens add adjustments to the base price; cents must stay exact.
TEST_F(TradeCenterProductTest, EstimateAddsAdjustmentsExactly) {
    auto good = grade(0, "1");
    Money cash = good->baseCashPrice();
    auto& questions = good->questions();
    questions[0]->setCurrentState(false);
    questions[1]->setCurrentState(true);
    // Only a question whose current answer differs from its default adds its adjustment. Question
    // 0 flips from true to false and adds -1005, question 1 flips from false to true and adds 500,
    // so the total is 4010 - 1005 + 500 = 3505 cents.
    for (const auto& question : questions) {
        if (question->currentState() != question->defaultState())
            cash += question->priceAdjustment();
    }
    EXPECT_EQ(cash, Money::fromCents(4010 - 1005 + 500));
    // plainText writes the amount with two decimals and no currency sign, so 3505 cents gives
    // 35.05.
    EXPECT_EQ(cash.plainText(), "35.05");
}

TEST_F(TradeCenterProductTest, SetPriceAdjustmentStoresNoValueAsZero) {
    TradeCenterQuestion question;
    question.setPriceAdjustment(Money::fromCents(125));
    // Clearing with nullopt leaves the zero amount rather than the previous 125 cents.
    question.setPriceAdjustment(std::nullopt);
    EXPECT_EQ(question.priceAdjustment(), Money());
}

TEST_F(TradeCenterProductTest, SelectsTheFirstVariantMatchingBothChoices) {
    struct Row {
        std::optional<std::string> carrier;
        std::optional<std::string> storage;
        std::optional<std::int64_t> expected;
    };
    const Row rows[] = {
        {std::nullopt, std::nullopt, std::nullopt},
        {"Northwind", std::nullopt, std::nullopt},
        {std::nullopt, "16GB", std::nullopt},
        {"Northwind", "16GB", 4101}, // 4104 matches too; the first wins
        {"Wi-Fi + Cellular", "32GB", 4102},
        {"northwind", "16GB", std::nullopt}, // exact comparison
        {"", "No Storage", 4105},
        {"Northwind", "64GB", std::nullopt},
    };
    // getSelectedVariant needs both carrier and storage set and compares them exactly. The first
    // variant in list order that matches both wins, and an empty carrier text matches the variant
    // whose carrier is empty.
    for (const auto& row : rows) {
        // The device is shared by all rows, so each row sets both selections and overwrites those
        // of the row before.
        device->setSelectedCarrier(row.carrier);
        device->setSelectedStorage(row.storage);
        auto variant = device->getSelectedVariant();
        SCOPED_TRACE(row.carrier.value_or("(unset)") + " / " + row.storage.value_or("(unset)"));
        if (row.expected) {
            ASSERT_NE(variant, nullptr);
            EXPECT_EQ(variant->deviceVariantID(), *row.expected);
        } else {
            EXPECT_EQ(variant, nullptr);
        }
    }
}

TEST(TradeCenterProductShapes, ToleratesOddAnswers) {
    struct Row {
        const char* answer;
        std::size_t variants;
        const char* imageURL;
    };
    const Row rows[] = {
        {"{}", 0, ""},
        {"null", 0, ""},
        {"[1, 2]", 0, ""},
        {R"({"DeviceVariants": {"DeviceVariantId": 7}})", 1, ""},
        {R"({"DeviceVariants": null, "ImageURLs": null})", 0, ""},
        {R"({"ImageURLs": "https://img.vantorra.test/a.jpg"})", 0, ""}, // a bare text is no image object
        {R"({"ImageURLs": [null, {"URL": "https://img.vantorra.test/b.jpg"}]})", 0,
         "https://img.vantorra.test/b.jpg"}, // null entries are dropped first
        {R"({"ImageURLs": [{"URL": 12}]})", 0, "12"},
    };
    // createPayload returns a product for every row here, even for null or an array. A lone
    // variant object counts as one variant. The image address comes from the first non-null object
    // in ImageURLs, with a number URL turned into text.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.answer);
        auto product = TradeCenterProduct::createPayload(json(row.answer));
        ASSERT_NE(product, nullptr);
        EXPECT_EQ(product->deviceVariants().size(), row.variants);
        EXPECT_EQ(product->imageURL(), row.imageURL);
    }
}

} // namespace
