// Suggestions over the rows shown: from the third character, the rows before typing back at two
// characters or on clear, one row per name opening the first product of that name, an answer for
// an older text dropped, a name without its product refused, suggestions from the first match after
// paging; scans within a chosen roll-up.
#include "ConAccTestSupport.h"

namespace {

using namespace conacctest;

class ConAccSuggestionsTest : public ConAccFixture {};

TEST_F(ConAccSuggestionsTest, SuggestionsFollowTheLengthRulesWithDeletion) {
    open(true);
    raiseKeyboard();
    typeInto(" ");
    EXPECT_EQ(conacc->searchTextField()->text(), "");
    typeInto("ed");
    EXPECT_TRUE(suggestions().empty());
    EXPECT_EQ(names(), (std::vector<std::string>{"Nova", "Pulse", "Switchback", "PC"}));
    typeInto("it");
    ASSERT_EQ(suggestions().size(), 2u);
    EXPECT_EQ(queryValue(suggestions()[0], "keyword"), "edi");
    EXPECT_EQ(queryValue(suggestions()[1], "keyword"), "edit");
    // Deleting from four characters asks for the text before the deletion; from three, the rows
    // before typing come back without a request.
    backspace();
    ASSERT_EQ(suggestions().size(), 3u);
    EXPECT_EQ(queryValue(suggestions()[2], "keyword"), "edit");
    backspace();
    EXPECT_EQ(suggestions().size(), 3u);
    EXPECT_EQ(names(), (std::vector<std::string>{"Nova", "Pulse", "Switchback", "PC"}));
    EXPECT_FALSE(conacc->searchValues().contains("keyword"));
}

TEST_F(ConAccSuggestionsTest, ANameIsSuggestedOnceAndOpensTheFirstProductOfThatName) {
    Json list = Json::array({hit(1), hit(2), hit(1)});
    list[2]["SKU"] = "T39999";
    transport->on("GET", "trade/search",
                  FakeTransport::Reply::json(Json{{"Results", list}, {"TotalNumberOfResults", "3"}}.dump()));
    open(true);
    raiseKeyboard();
    typeInto("har");
    EXPECT_EQ(names(), (std::vector<std::string>{"Harbor Quest 1", "Harbor Quest 2"}));
    EXPECT_EQ(kinds(), std::vector<Kind>(2, Kind::Suggestion));
    tapRow(0);
    advance(1);
    auto estimate = std::dynamic_pointer_cast<HVTradeCenterOfferVC_iphone>(navigation->topViewController());
    ASSERT_TRUE(estimate);
    EXPECT_EQ(estimate->nonDeviceProduct()->productSKU(), "T30001");
}

TEST_F(ConAccSuggestionsTest, AnAnswerForAnOlderTextIsDroppedAndANameWithoutItsProductIsRefused) {
    transport->onRegex("GET", "trade/search.*keyword=har(&|$)",
                       FakeTransport::Reply::json(answer(1, 2, 2)).after(3));
    transport->onRegex("GET", "trade/search.*keyword=harb(&|$)", FakeTransport::Reply::json(answer(7, 1, 1)));
    transport->onRegex("GET", "trade/search.*keyword=harbo(&|$)",
                       FakeTransport::Reply::json(answer(8, 1, 1)).after(3));
    open(true);
    raiseKeyboard();
    typeInto("harb");
    advance(3);
    settleAll();
    EXPECT_EQ(names(), (std::vector<std::string>{"Harbor Quest 7"}));

    // Cleared while an answer is on its way: the rows before typing stay.
    typeInto("o");
    auto field = conacc->searchTextField();
    EXPECT_TRUE(conacc->textFieldShouldClear(*field));
    field->setText("");
    advance(3);
    settleAll();
    EXPECT_EQ(names(), (std::vector<std::string>{"Nova", "Pulse", "Switchback", "PC"}));

    // A suggestion tapped while its list is being replaced has no product any more: the toast, and
    // the screen stays.
    typeInto("harb");
    ASSERT_EQ(names(), (std::vector<std::string>{"Harbor Quest 7"}));
    typeInto("o");
    tapRow(0);
    EXPECT_TRUE(showing("Unknown error. Please try again."));
    EXPECT_EQ(navigation->topViewController(), conacc);
}

TEST_F(ConAccSuggestionsTest, AScanAfterReturningFromTheEstimateSearchesWithinTheChosenRollup) {
    transport->on("GET", "trade/search", page(0, 3, 3));
    open(true);
    tapRow(1);
    tapRow(0);
    advance(1);
    ASSERT_EQ(navigation->topViewController()->className(), "HVTradeCenterOfferVC_iphone");
    navigation->popViewControllerAnimated(false);
    settleAll(1);
    ASSERT_EQ(navigation->topViewController(), conacc);
    conacc->zxResult("743100000005");
    settleAll();
    const auto sent = searches().back();
    EXPECT_EQ(queryValue(sent, "keyword"), "743100000005");
    EXPECT_EQ(queryValue(sent, "searchMode"), "UPC");
    EXPECT_EQ(queryValue(sent, "platformRollup"), "Pulse");
    EXPECT_EQ(queryValue(sent, "productType"), "consoles");
    EXPECT_EQ(queryValue(sent, "offset"), "0");

    // A web address is opened as a page and searches nothing.
    const auto before = searches().size();
    conacc->zxResult("www.vantorra.example/consoles");
    settleAll();
    EXPECT_EQ(launcher->launched(), (std::vector<std::string>{"http://www.vantorra.example/consoles"}));
    EXPECT_EQ(searches().size(), before);
    // One that the link check refuses opens nothing and searches nothing.
    launcher->clear();
    conacc->zxResult("https://vantorra.example/consoles and more");
    settleAll();
    EXPECT_TRUE(launcher->launched().empty());
    EXPECT_EQ(searches().size(), before);
}

TEST_F(ConAccSuggestionsTest, SuggestionsStartAtTheFirstMatchAfterPaging) {
    transport->onRegex("GET", "trade/search.*[?&]offset=0(&|$)", page(1, 20, 30));
    transport->onRegex("GET", "trade/search.*[?&]offset=20(&|$)", page(21, 10, 30));
    open(true);
    tapRow(0);
    showLastRow();
    ASSERT_EQ(products(), 30u);
    raiseKeyboard();
    typeInto("har");
    ASSERT_EQ(suggestions().size(), 1u);
    EXPECT_EQ(queryValue(suggestions()[0], "offset"), "0");
    ASSERT_FALSE(names().empty());
    EXPECT_EQ(names().front(), "Harbor Quest 1") << "the best match leads";
    EXPECT_EQ(names().size(), 20u);
}

} // namespace
