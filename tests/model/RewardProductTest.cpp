/*
 * Checks how RewardProduct reads a reward's answer, whether or not it is wrapped in a "Reward"
 * object: its category words, HTML-stripped texts, in-stock variants, image choice, and the
 * subtitle and details strings built from those fields. Records come from the reward fixture, from
 * inline JSON through productWith(), or from a default-constructed product filled by setters,
 * which the text-building tests use to set only the fields they need.
 */
#include "core/model/RewardProduct.h"

#include "model/RecordFixtures.h"

#include <gtest/gtest.h>

using recordfixtures::json;

namespace {

// Builds a record from inline JSON text, for cases too small to need a fixture.
std::shared_ptr<RewardProduct> productWith(const char* fields) {
    return RewardProduct::initWithJSON(json(fields));
}

TEST(RewardProductTest, ReadsTheWrappedProductPage) {
    auto product = RewardProduct::initWithJSON(recordfixtures::load("reward_product.json"));
    EXPECT_TRUE(product->active());
    EXPECT_EQ(product->categoryType(), "Digital");
    EXPECT_EQ(product->rewardCategoryType(), "DigitalContent");
    EXPECT_TRUE(product->clearanceFlag());
    ASSERT_TRUE(product->expirationDate());
    // The expiration date is compared as seconds since 1970.
    EXPECT_EQ(product->expirationDate()->timeIntervalSince1970(), 1772323200.0);
    // The full description loses its HTML tags entirely, while in the legal text each <br> becomes
    // a newline.
    EXPECT_EQ(product->fullDescription().find('<'), std::string::npos);
    EXPECT_NE(product->fullDescription().find("A bonus skin for Starfall Saga."), std::string::npos);
    EXPECT_EQ(product->legalText().find("<br>"), std::string::npos);
    EXPECT_NE(product->legalText().find("Valid once per account.\nNo cash value."), std::string::npos);
    EXPECT_FALSE(product->limitedEditionFlag());
    EXPECT_EQ(product->marketingText(), "Members only!");
    EXPECT_EQ(product->pointCost(), 4000);
    EXPECT_FALSE(product->requiresAddress());
    EXPECT_EQ(product->rewardKey(), "RW-DLC");
    EXPECT_EQ(product->shortDescription(), "Bonus skin");
    EXPECT_EQ(product->subCategory(), "Games");
    EXPECT_EQ(product->title(), "Starfall Skin");
    EXPECT_EQ(product->largeImageURL(), "https://img.vantorra.test/rw/skin-large.jpg");
    EXPECT_EQ(product->smallImageURL(), "https://img.vantorra.test/rw/skin-small.jpg");
    // Parsing leaves no variant selected.
    EXPECT_EQ(product->selectedVariant(), nullptr);

    // Out of stock, and no in-stock flag at all, are not offered.
    ASSERT_EQ(product->variants().size(), 1u);
    EXPECT_EQ(product->variants()[0]["Sku"], "DLC-N4");
}

TEST(RewardProductTest, WrappedAndUnwrappedAnswersGiveTheSameRecord) {
    const platform::Json wrapped = recordfixtures::load("reward_product.json");
    auto a = RewardProduct::initWithJSON(wrapped);
    auto b = RewardProduct::initWithJSON(wrapped["Reward"]);
    EXPECT_EQ(a->title(), b->title());
    EXPECT_EQ(a->categoryType(), b->categoryType());
    EXPECT_EQ(a->rewardCategoryType(), b->rewardCategoryType());
    EXPECT_EQ(a->fullDescription(), b->fullDescription());
    EXPECT_EQ(a->legalText(), b->legalText());
    EXPECT_EQ(a->pointCost(), b->pointCost());
    EXPECT_EQ(a->expirationDate(), b->expirationDate());
    // The variant lists are compared as JSON, so the same in-stock filtering must apply to both
    // shapes.
    EXPECT_EQ(a->variants(), b->variants());
    EXPECT_EQ(a->getImageURL(), b->getImageURL());
    // A "Reward" that is not an object leaves the answer itself to be read.
    EXPECT_EQ(productWith(R"({"Reward": "x", "Title": "Outer"})")->title(), "Outer");
}

TEST(RewardProductTest, CategoryWordsAndTheCategorySentBack) {
    struct Row {
        const char* category; // JSON
        const char* categoryType;
        const char* rewardCategoryType;
    };
    // categoryType matches the category in any case and ignoring surrounding spaces, while
    // rewardCategoryType is the text sent back, renamed only for the exact "Digital Content"; an
    // unrecognized word gives an empty categoryType, and a non-string category leaves both empty.
    const Row rows[] = {
        {R"("Physical")", "Merch", "Physical"},
        {R"("physical")", "Merch", "physical"},
        {R"("Digital Content")", "Digital", "DigitalContent"},
        {R"("digital content")", "Digital", "digital content"}, // only the exact text is renamed
        {R"(" Coupon ")", "Coupons", " Coupon "},               // sent back untrimmed
        {R"("SWEEPSTAKES")", "Sweeps", "SWEEPSTAKES"},
        {R"("Other")", "", "Other"},
        {"12", "", ""},
        {"null", "", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.category);
        platform::Json answer = platform::Json::object();
        answer["Category"] = json(row.category);
        auto product = RewardProduct::initWithJSON(answer);
        EXPECT_EQ(product->categoryType(), row.categoryType);
        EXPECT_EQ(product->rewardCategoryType(), row.rewardCategoryType);
    }
}

TEST(RewardProductTest, PicksTheLargePictureWhenItIsLongEnough) {
    struct Row {
        const char* large;
        const char* expected;
    };
    // The large picture is used from two characters up; a single "é" still falls back to the small
    // one.
    const Row rows[] = {
        {"", "small"}, {"L", "small"}, {"é", "small"}, {"Lg", "Lg"}, {"large.jpg", "large.jpg"}};
    for (const auto& row : rows) {
        RewardProduct product;
        product.setLargeImageURL(row.large);
        product.setSmallImageURL("small");
        EXPECT_EQ(product.getImageURL(), row.expected) << row.large;
    }
}

TEST(RewardProductTest, SubTitleText) {
    struct Row {
        const char* answer;
        const char* expected;
    };
    // With exactly one variant, its description is put in upper case ahead of the marketing text
    // unless it equals the title ignoring case; the blank-line separator stays even when there is
    // no marketing text.
    const Row rows[] = {
        // One variant named like the title (any case): just the marketing text.
        {R"({"Title": "Starfall Skin", "MarketingText": "Members only!",
             "Variants": [{"Description": "STARFALL skin", "IsInStock": true}]})",
         "Members only!"},
        {R"({"Title": "Starfall Skin", "MarketingText": "Members only!",
             "Variants": [{"Description": "Nova 4", "IsInStock": true}]})",
         "NOVA 4\n\nMembers only!"},
        {R"({"Title": "Starfall Skin", "Variants": [{"Description": "Nova 4", "IsInStock": true}]})",
         "NOVA 4\n\n"},
        // Several variants: no description.
        {R"({"Title": "T", "MarketingText": "M", "Variants": [{"Description": "A", "IsInStock": true},
             {"Description": "B", "IsInStock": true}]})",
         "M"},
        {R"({"Title": "T"})", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.answer);
        EXPECT_EQ(productWith(row.answer)->getSubTitleText(), row.expected);
    }
}

TEST(RewardProductTest, SubTitleTextWithSelectedVariant) {
    struct Row {
        const char* variant; // JSON, or nullptr for none picked
        const char* marketing;
        const char* expected;
    };
    // With a picked variant, its upper-cased description leads unless empty or exactly equal to
    // the title; the category type follows, then the marketing text, with a blank line added only
    // between parts that are present.
    const Row rows[] = {
        {nullptr, "", "Digital"},
        {nullptr, "Members only!", "Digital\n\nMembers only!"},
        {R"({"Description": "Nova 4"})", "Members only!", "NOVA 4\n\nDigital\n\nMembers only!"},
        {R"({"Description": "Starfall Skin"})", "", "Digital"},                  // equal to the title
        {R"({"Description": "starfall skin"})", "", "STARFALL SKIN\n\nDigital"}, // exact comparison here
        {R"({"Description": ""})", "", "Digital"},
        {R"({"Sku": "DLC-N4"})", "", "Digital"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.variant ? row.variant : "(none)");
        RewardProduct product;
        product.setTitle("Starfall Skin");
        product.setCategoryType("Digital");
        product.setMarketingText(row.marketing);
        if (row.variant) {
            const platform::Json variant = json(row.variant);
            product.setSelectedVariant(&variant);
        }
        EXPECT_EQ(product.getSubTitleTextWithSelectedVariant(), row.expected);
    }
}

TEST(RewardProductTest, DetailsAndEmptyTexts) {
    auto product = productWith(R"({"FullDescription": "", "LegalText": "<i>Terms</i>"})");
    EXPECT_EQ(product->fullDescription(), "");
    EXPECT_EQ(product->legalText(), "Terms");
    // getDetailsString joins description and legal text with a blank line even when the
    // description is empty.
    EXPECT_EQ(product->getDetailsString(), "\n\nTerms");
    // Passing nullptr clears the selection.
    product->setSelectedVariant(nullptr);
    EXPECT_EQ(product->selectedVariant(), nullptr);
}

} // namespace
