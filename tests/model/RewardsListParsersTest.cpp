// The five list parsers of the rewards answers share their shape rules: entries come from one key,
// null, empty and non-object entries are skipped, and an answer without the key gives no records.
#include "core/model/ActiveOffer.h"
#include "core/model/DigitalProduct.h"
#include "core/model/OrderItem.h"
#include "core/model/RewardsEvent.h"
#include "core/model/RewardsItem.h"

#include "model/RecordFixtures.h"

#include <gtest/gtest.h>

#include <functional>

using recordfixtures::json;

namespace {

// Names one parser under test, the top-level key its entries come from, and a function that parses
// an answer and returns how many records came out, so one test body serves all five parsers.
struct Parser {
    const char* name;
    const char* key;
    std::function<std::size_t(const platform::Json&)> count;
};

const Parser kParsers[] = {
    {"RewardsItem", "Rewards",
     [](const platform::Json& j) { return RewardsItem::parseRewardsFromJSON(j).size(); }},
    {"RewardsEvent", "Entries",
     [](const platform::Json& j) { return RewardsEvent::parseRewardEventsWithJSON(j).size(); }},
    {"ActiveOffer", "Offers",
     [](const platform::Json& j) { return ActiveOffer::parseActiveOffersWithJSON(j).size(); }},
    {"DigitalProduct", "DigitalProducts",
     [](const platform::Json& j) { return DigitalProduct::parseDigitalProductsWithJSON(j).size(); }},
    // Order items sit one level deeper; one order holding the entries.
    {"OrderItem", "Orders",
     [](const platform::Json& j) {
         // The entries are placed under a single order with OrderNumber 1, so rows built for the
         // other parsers reach OrderItems one level down; an answer without Orders is passed on
         // unchanged, which keeps the odd-shape rows meaningful.
         platform::Json orders = platform::Json::object();
         if (j.is_object() && j.contains("Orders"))
             orders["Orders"] = platform::Json::array({{{"OrderNumber", 1}, {"OrderItems", j["Orders"]}}});
         else
             orders = j;
         return OrderItem::parseOrderItemsWithJSON(orders).size();
     }},
};

// gtest calls PrintTo to show a parameter, so failures print the parser name instead of the raw
// bytes of the struct.
void PrintTo(const Parser& parser, std::ostream* out) {
    *out << parser.name;
}

class RewardsListParsersTest : public ::testing::TestWithParam<Parser> {};

TEST_P(RewardsListParsersTest, SkipsEmptyEntriesAndToleratesOddAnswers) {
    const Parser& parser = GetParam();
    // Builds an answer object that holds the given JSON text under this parser's key.
    auto under = [&](const char* value) {
        platform::Json answer = platform::Json::object();
        answer[parser.key] = json(value);
        return answer;
    };
    struct Row {
        platform::Json answer;
        std::size_t count;
    };
    // The mixed list yields two records because the null, empty-object, text and number entries
    // are skipped. A lone object under the key counts as one record for every parser except
    // DigitalProducts, which reads it as none.
    const Row rows[] = {
        {json("null"), 0},
        {json("{}"), 0},
        {json("[]"), 0},
        {json(R"("text")"), 0},
        {under("null"), 0},
        {under("[]"), 0},
        {under(R"([{"Title": "A"}, null, {}, "stray", 5, {"Title": "B"}])"), 2},
        {under(R"({"Title": "Only"})"), parser.key == std::string("DigitalProducts") ? 0u : 1u},
        {under("{}"), 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.answer.dump());
        EXPECT_EQ(parser.count(row.answer), row.count);
    }
}

// The name generator makes each instance's name the parser name, so a failure reads as, for
// example, Rewards/RewardsListParsersTest.SkipsEmptyEntriesAndToleratesOddAnswers/ActiveOffer.
INSTANTIATE_TEST_SUITE_P(Rewards, RewardsListParsersTest, ::testing::ValuesIn(kParsers),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
