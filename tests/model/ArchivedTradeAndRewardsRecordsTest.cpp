/*
 * Archives each trade-in and rewards record with the keyed archiver, unarchives it, and compares
 * what comes back with expected values. The describe overloads flatten a record into JSON of the
 * getters the screens read. They recurse from a device through its variants and grades down to the
 * questions, so one comparison covers a whole tree. roundTrip registers the record's archive
 * class, runs the round trip and hands the result to describe. The test table pairs a lambda that
 * builds and round-trips a record with the JSON it should yield.
 */
#include "core/model/RewardProduct.h"
#include "core/model/RewardsItem.h"
#include "core/model/TradeCenterProduct.h"
#include "core/model/TradeCenterProductCondition.h"
#include "core/model/TradeCenterProductNonDevice.h"
#include "core/model/TradeCenterProductVariant.h"
#include "core/model/TradeCenterQuestion.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

#include "model/RecordFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using platform::Json;
using recordfixtures::json;

namespace {

// What the screens read of each record, as plain values.
Json describe(const TradeCenterQuestion& question) {
    // Prices are compared as integer cents, so a JSON price of -15.75 appears as -1575.
    return {{"id", question.questionID()},
            {"default", question.defaultState()},
            {"current", question.currentState()},
            {"adjustment", question.priceAdjustment().cents()},
            {"text", question.question()}};
}

Json describe(const TradeCenterProductCondition& grade) {
    // Questions keep their array order, so the expected list must list them in the same order.
    Json questions = Json::array();
    for (const auto& question : grade.questions())
        questions.push_back(describe(*question));
    return {{"cash", grade.baseCashPrice().cents()},
            {"credit", grade.baseCreditPrice().cents()},
            {"cashAdjustment", grade.cashPriceAdjustment().cents()},
            {"description", grade.productDescription()},
            {"id", grade.conditionID()},
            {"name", grade.name()},
            {"questions", questions},
            {"sku", grade.sku()}};
}

Json describe(const TradeCenterProductVariant& variant) {
    // Grades are keyed by the string keys productCondition holds, which in the trade-in case are
    // the condition ids "1" and "2".
    Json grades = Json::object();
    for (const auto& [key, grade] : variant.productCondition())
        grades[key] = describe(*grade);
    // Only the count of product options is kept. After the round trip it is 0 though the source
    // lists two, while carrier and storage still come back as Skyline and 64 GB.
    return {{"grades", grades},
            {"id", variant.deviceVariantID()},
            {"carrier", variant.carrierName()},
            {"storage", variant.storageAmount()},
            {"options", variant.productOptions().size()},
            {"title", variant.productTitle()}};
}

Json describe(const TradeCenterProduct& device) {
    Json variants = Json::array();
    for (const auto& variant : device.deviceVariants())
        variants.push_back(describe(*variant));
    // Unset carrier and storage show as "(unset)" and a missing picked variant as "(none)", so an
    // absent value is told apart from an empty string in the comparison.
    return {{"category", device.categoryType()},
            {"defectiveReturnOnly", device.defectiveReturnOnly()},
            {"family", device.deviceFamily()},
            {"variants", variants},
            {"dueDiligence", device.dueDiligenceRequired()},
            {"image", device.imageURL()},
            {"maker", device.manufacturer()},
            {"model", device.modelName()},
            {"name", device.productName()},
            {"carrier", device.selectedCarrier().value_or("(unset)")},
            {"storage", device.selectedStorage().value_or("(unset)")},
            {"picked", device.selectedVariant() ? device.selectedVariant()->productTitle() : "(none)"}};
}

Json describe(const TradeCenterProductNonDevice& product) {
    // Both the best base prices and the PRO prices are read, so the test can show how the PRO
    // values come back after the archive.
    return {{"belowMinimum", product.belowMinimumTradeValue()},
            {"cash", product.cashPrice().cents()},
            {"category", product.categoryType()},
            {"credit", product.creditPrice().cents()},
            {"bestCash", product.bestBaseCashPrice().cents()},
            {"bestCredit", product.bestBaseCreditPrice().cents()},
            {"proCash", product.proBestCashPrice().cents()},
            {"proCredit", product.proBestCreditPrice().cents()},
            {"family", product.deviceFamily()},
            {"genre", product.genre()},
            {"image", product.imageURL()},
            {"maker", product.manufacturer()},
            {"model", product.modelName()},
            {"platform", product.platform()},
            {"name", product.productName()},
            {"type", product.productType()},
            {"publisher", product.publisher()},
            {"sku", product.productSKU()}};
}

// Dates are compared as seconds since 1970, or as "(none)" when the record has none, so a missing
// date never matches a numeric one.
Json dateText(const std::optional<platform::Date>& date) {
    return date ? Json(date->timeIntervalSince1970()) : Json("(none)");
}

Json describe(const RewardsItem& item) {
    return {{"active", item.active()},
            {"category", item.categoryType()},
            {"clearance", item.clearanceFlag()},
            {"expires", dateText(item.expirationDate())},
            {"large", item.largeImageURL()},
            {"small", item.smallImageURL()},
            {"limited", item.limitedEditionFlag()},
            {"points", item.pointCost()},
            {"key", item.rewardKey()},
            {"short", item.shortDescription()},
            {"sub", item.subCategory()},
            {"title", item.title()}};
}

// Serves both reward product cases; orderCategory is read apart from category because the round
// trip leaves it empty while category is kept.
Json describe(const RewardProduct& product) {
    return {{"active", product.active()},
            {"category", product.categoryType()},
            {"orderCategory", product.rewardCategoryType()},
            {"clearance", product.clearanceFlag()},
            {"expires", dateText(product.expirationDate())},
            {"full", product.fullDescription()},
            {"legal", product.legalText()},
            {"limited", product.limitedEditionFlag()},
            {"marketing", product.marketingText()},
            {"points", product.pointCost()},
            {"address", product.requiresAddress()},
            {"key", product.rewardKey()},
            {"short", product.shortDescription()},
            {"sub", product.subCategory()},
            {"title", product.title()},
            {"variants", Json(product.variants())},
            {"picked", product.selectedVariant() ? *product.selectedVariant() : Json("(none)")},
            {"large", product.largeImageURL()},
            {"small", product.smallImageURL()}};
}

// Registration runs before unarchiving on every call. A null result becomes "(not restored)", so a
// failed decode shows up as a mismatch in the comparison instead of a null dereference.
template <class T> Json roundTrip(const std::shared_ptr<T>& record) {
    T::registerArchiveClass();
    auto restored = platform::KeyedUnarchiver::unarchiveObjectWithData<T>(
        platform::KeyedArchiver::archivedDataWithRootObject(*record));
    return restored ? describe(*restored) : Json("(not restored)");
}

// Grade 1 has every priced field and one question. Grade 2 gives BaseCashPrice as the string "140"
// and omits Description, CashPriceAdjustment and Questions, which come back as 14000, "", 0 and an
// empty list. 120.5 becomes 12050 and 175.99 becomes 17599 cents.
const char* kDevice = R"({
  "CategoryType": "Phones", "DefectiveReturnOnly": true, "DeviceFamily": "Lumen Phone",
  "DueDiligenceRequired": true, "ImageURLs": [{"URL": "https://img.example/lumen8.png"}],
  "Manufacturer": "Lumen", "ModelName": "Lumen 8", "ProductName": "Lumen 8 64 GB",
  "DeviceVariants": [{
    "DeviceVariantId": 8801, "ProductTitle": "Lumen 8 64 GB Skyline",
    "ProductOptions": [{"Name": "Carrier", "Value": "Skyline"}, {"Name": "Storage", "Value": "64 GB"}],
    "Conditions": [
      {"Id": 1, "Name": "Good", "Description": "Light wear", "BaseCashPrice": 120.5, "BaseCreditPrice": 150,
       "CashPriceAdjustment": -2.25, "SKU": "TC-8801-1",
       "Questions": [{"Id": 71, "Include": true, "PriceAdjustment": -15.75, "QuestionString": "Does it power on?"}]},
      {"Id": 2, "Name": "Flawless", "BaseCashPrice": "140", "BaseCreditPrice": 175.99, "SKU": "TC-8801-2"}
    ]}]
})";

// The PRO prices differ from the best base prices here. This shows that the restored PRO values
// are 525 and 750, the best base values, not the parsed 999 and 1110.
const char* kNonDevice = R"({
  "BelowMinimumTradeValue": true, "CashPrice": 4.5, "CategoryType": "Games", "CreditPrice": 6,
  "BestBaseCashPrice": 5.25, "BestBaseCreditPrice": 7.5, "ProCashPrice": 9.99, "ProCreditPrice": 11.1,
  "DeviceFamily": "", "Genre": "Racing", "ImageURL": "https://img.example/tide-racer.png",
  "Manufacturer": "Orbit", "ModelName": "", "Platform": "Pulse X", "ProductName": "Tide Racer",
  "ProductType": "games", "Publisher": "Harbor Works", "SKU": "TC-20417"
})";

// ExpirationDate is read as milliseconds: 1930089600000 comes back as 1930089600 seconds. Category
// "Coupon" is expected back as "Coupons".
const char* kRewardsItem = R"({
  "Active": true, "Category": "Coupon", "ClearanceFlag": true, "ExpirationDate": 1930089600000,
  "Image": {"LargeUrl": "https://img.example/l.png", "SmallUrl": "https://img.example/s.png"},
  "LimitedEditionFlag": true, "PointCost": 2500, "RewardKey": "RW-100", "ShortDescription": "Five off",
  "SubCategory": "Store", "Title": "$5 Coupon"
})";

// The record sits under a "Reward" key. The HTML tags in FullDescription and LegalText are
// expected stripped while MarketingText keeps its tags. Category "Digital Content" comes back as
// "Digital", and only the in-stock Blue variant survives.
const char* kRewardProduct = R"({"Reward": {
  "Active": true, "Category": "Digital Content", "ClearanceFlag": false, "ExpirationDate": 1930089600000,
  "FullDescription": "<p>A comet skin</p>", "LegalText": "<b>One per member</b>", "LimitedEditionFlag": true,
  "MarketingText": "<i>New</i>", "PointCost": 900, "RequiresAddress": true, "RewardKey": "RW-200",
  "ShortDescription": "Skin", "SubCategory": "Avatars", "Title": "Comet Skin",
  "Variants": [{"Description": "Blue", "Sku": "V-1", "IsInStock": true},
               {"Description": "Red", "Sku": "V-2", "IsInStock": false}],
  "Image": {"LargeUrl": "https://img.example/cl.png", "SmallUrl": "https://img.example/cs.png"}
}})";

// Every archived field comes back; what is not archived (the picked variant, the PRO values, the
// order's category, the picked reward variant) comes back unset.
TEST(ArchivedTradeAndRewardsRecords, RoundTrip) {
    // record labels the case in the trace. restored is a lambda so that building and
    // round-tripping run inside the loop, under that trace.
    struct Case {
        const char* record;
        std::function<Json()> restored;
        Json expected;
    };
    const std::vector<Case> cases = {
        {"trade-in device with a picked variant and an answered question",
         [] {
             auto device = TradeCenterProduct::createPayload(json(kDevice));
             // Carrier and storage are set before getSelectedVariant is asked, and its answer
             // becomes the picked variant. The restored record reports "(none)" for the pick while
             // carrier and storage come back.
             device->setSelectedCarrier("Skyline");
             device->setSelectedStorage("64 GB");
             device->setSelectedVariant(device->getSelectedVariant());
             // Only the current state of question 71 changes, so the restored question shows
             // default true and current false, which shows that the two states are archived
             // separately.
             device->deviceVariants()[0]->productCondition()["1"]->questions()[0]->setCurrentState(false);
             return roundTrip(device);
         },
         json(R"J({"category": "Phones", "defectiveReturnOnly": true, "family": "Lumen Phone",
             "variants": [{"grades": {
                 "1": {"cash": 12050, "credit": 15000, "cashAdjustment": -225, "description": "Light wear", "id": 1,
                       "name": "Good", "sku": "TC-8801-1",
                       "questions": [{"id": 71, "default": true, "current": false, "adjustment": -1575,
                                      "text": "Does it power on?"}]},
                 "2": {"cash": 14000, "credit": 17599, "cashAdjustment": 0, "description": "", "id": 2,
                       "name": "Flawless", "sku": "TC-8801-2", "questions": []}},
               "id": 8801, "carrier": "Skyline", "storage": "64 GB", "options": 0,
               "title": "Lumen 8 64 GB Skyline"}],
             "dueDiligence": true, "image": "https://img.example/lumen8.png", "maker": "Lumen",
             "model": "Lumen 8", "name": "Lumen 8 64 GB", "carrier": "Skyline", "storage": "64 GB",
             "picked": "(none)"})J")},
        {"trade-in device with nothing picked",
         [] { return roundTrip(TradeCenterProduct::createPayload(json(R"({"ProductName": "Bare"})"))); },
         json(R"J({"category": "", "defectiveReturnOnly": false, "family": "", "variants": [],
             "dueDiligence": false, "image": "", "maker": "", "model": "", "name": "Bare",
             "carrier": "(unset)", "storage": "(unset)", "picked": "(none)"})J")},
        {"game with PRO values",
         [] { return roundTrip(TradeCenterProductNonDevice::initWithJSON(json(kNonDevice))); },
         json(R"J({"belowMinimum": true, "cash": 450, "category": "Games", "credit": 600, "bestCash": 525,
             "bestCredit": 750, "proCash": 525, "proCredit": 750, "family": "", "genre": "Racing",
             "image": "https://img.example/tide-racer.png", "maker": "Orbit", "model": "",
             "platform": "Pulse X", "name": "Tide Racer", "type": "games", "publisher": "Harbor Works",
             "sku": "TC-20417"})J")},
        {"rewards catalogue entry", [] { return roundTrip(RewardsItem::initWithJSON(json(kRewardsItem))); },
         json(R"J({"active": true, "category": "Coupons", "clearance": true, "expires": 1930089600,
             "large": "https://img.example/l.png", "small": "https://img.example/s.png", "limited": true,
             "points": 2500, "key": "RW-100", "short": "Five off", "sub": "Store", "title": "$5 Coupon"})J")},
        {"reward product with a picked variant",
         [] {
             auto product = RewardProduct::initWithJSON(json(kRewardProduct));
             // Picks the first (Blue) variant by pointer into the record's own list; the restored
             // record still reports "(none)" for the pick.
             product->setSelectedVariant(&product->variants()[0]);
             return roundTrip(product);
         },
         json(R"J({"active": true, "category": "Digital", "orderCategory": "", "clearance": false,
             "expires": 1930089600, "full": "A comet skin", "legal": "One per member", "limited": true,
             "marketing": "<i>New</i>", "points": 900, "address": true, "key": "RW-200", "short": "Skin",
             "sub": "Avatars", "title": "Comet Skin",
             "variants": [{"Description": "Blue", "Sku": "V-1", "IsInStock": true}], "picked": "(none)",
             "large": "https://img.example/cl.png", "small": "https://img.example/cs.png"})J")},
        {"reward product without a date",
         [] { return roundTrip(RewardProduct::initWithJSON(json(R"({"Title": "Plain"})"))); },
         json(
             R"J({"active": false, "category": "", "orderCategory": "", "clearance": false, "expires": "(none)",
             "full": "", "legal": "", "limited": false, "marketing": "", "points": 0, "address": false,
             "key": "", "short": "", "sub": "", "title": "Plain", "variants": [], "picked": "(none)",
             "large": "", "small": ""})J")},
    };
    // Compared without regard to the order of members.
    auto unordered = [](const Json& value) { return nlohmann::json::parse(value.dump()); };
    // Re-parsing the dump into nlohmann::json, whose objects are key-sorted maps, is what makes
    // the order of members irrelevant to EXPECT_EQ.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(unordered(c.restored()), unordered(c.expected));
    }
}

} // namespace
