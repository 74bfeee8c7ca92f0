// Trade-in as the member does it on the Trade tab: a game's estimate and a phone's estimate at a
// chosen condition saved, both listed among the saved trades with the totals grown by exactly their
// values, then both deleted, and the totals are what they were.
#include "TourSteps.h"

namespace {

using namespace tour;

// The saved trades' totals in cents, kept as credit and cash; the test compares them field by
// field against sums of the estimate values.
struct Totals {
    std::int64_t credit = 0;
    std::int64_t cash = 0;
};

// The saved trades' header: "PRO: $48.80   Cash: $39.04".
std::optional<Totals> totals(const Screen& screen) {
    // Finds both caption labels and reads the label right of each. Both must parse as dollar
    // amounts, so "PRO: $48.80" gives a credit of 4880. Returns nullopt while either is missing or
    // shows anything else.
    auto credit = screen.find("PRO: ", "label");
    auto cash = screen.find("Cash: ", "label");
    if (!credit || !cash)
        return std::nullopt;
    auto creditValue = valueRightOf(screen, *credit);
    auto cashValue = valueRightOf(screen, *cash);
    if (!creditValue || !cashValue || !cents(creditValue->text) || !cents(cashValue->text))
        return std::nullopt;
    return Totals{*cents(creditValue->text), *cents(cashValue->text)};
}

// An amount shown under its caption ("$41.80*": the asterisk points to the terms).
std::optional<std::int64_t> amountUnder(const Screen& screen, const std::string& caption) {
    // The value must start within 4 points below its caption's bottom. One trailing asterisk is
    // dropped before parsing, so "$41.80*" gives 4180; text without an asterisk is parsed
    // unchanged.
    auto label = screen.find(caption, "label");
    if (!label)
        return std::nullopt;
    auto value = valueBelow(screen, *label, 4);
    if (!value)
        return std::nullopt;
    std::string text = value->text;
    if (!text.empty() && text.back() == '*')
        text.pop_back();
    return cents(text);
}

std::optional<Totals> openSavedTrades(TourProgram& program) {
    std::optional<Totals> shown;
    // Waits up to 60 seconds for readable totals, then settles and reads them again, so the result
    // comes from the screen at rest rather than from the one that first showed them.
    program.waitFor([&](const Screen& screen) { return (shown = totals(screen)).has_value(); }, 60);
    program.settle();
    return shown ? totals(program.read()) : std::nullopt;
}

TEST(TradeTour, AGameAndAPhoneAtAChosenConditionAreSavedListedWithExactTotalsAndDeleted) {
    TOUR_START(program, "trade");
    tapAwayHints(program);
    ASSERT_TRUE(signInFromDrawer(program)) << program.read().dump();

    // The Trade tab's landing: the saved trades behind their bar hold the totals to start from.
    openTab(program, "Trade");
    std::optional<Drawn> bar;
    // The bar is found by containment because its label holds more than " SAVED TRADES"; its full
    // text is what gets tapped.
    ASSERT_TRUE(program.waitFor([&](const Screen& screen) {
        bar = screen.findContaining(" SAVED TRADES", "label");
        return bar && screen.has("FIND TRADE VALUES");
    })) << program.read().dump();
    ASSERT_TRUE(program.tapText(bar->text));
    const auto before = openSavedTrades(program);
    ASSERT_TRUE(before) << program.read().dump();
    // Goes back to the Trade landing, with the starting totals kept in `before`.
    program.tap(*program.read().findImageButton("Icon_BackArrow.png"));

    // The hub, past its first-visit tutorial, and a game searched by name.
    ASSERT_TRUE(program.tapText("FIND TRADE VALUES")) << program.read().dump();
    // The tutorial appears only on a first visit, so SKIP is tapped only when it comes within 10
    // seconds.
    if (program.waitForTextWhileItMayCome("SKIP", 10))
        ASSERT_TRUE(program.tapText("SKIP"));
    ASSERT_TRUE(program.tapText("GAMES", 30, "label")) << program.read().dump();
    std::optional<Drawn> search;
    // Each poll keeps the last field that carries the game-title placeholder.
    ASSERT_TRUE(program.waitFor([&](const Screen& screen) {
        for (const auto& field : screen.all("field"))
            if (field.details.value("placeholder", "") == "Search game titles")
                search = field;
        return search.has_value();
    })) << program.read().dump();
    if (!search->details.value("editing", false))
        program.tap(*search);
    program.type("Starfall Rally");
    program.key("Return");
    ASSERT_TRUE(program.waitForText("RESULTS FOR", 60)) << program.read().dump();
    program.settle();
    std::optional<Drawn> hit;
    // The first label reading exactly "Starfall Rally" below y 100 is the result row to open.
    for (const auto& label : program.read().all("label"))
        if (!hit && label.text == "Starfall Rally" && label.y > 100)
            hit = label;
    ASSERT_TRUE(hit) << program.read().dump();
    program.tap(*hit);

    // Its estimate, saved: the summary repeats the amounts.
    ASSERT_TRUE(program.waitForText("SAVE THIS TRADE", 60)) << program.read().dump();
    program.settle();
    // The estimate is read once from the settled screen. Its two amounts are later compared with
    // the saved summary and added into the expected totals.
    const Screen gameEstimate = program.read();
    const auto gameCredit = amountUnder(gameEstimate, "PRO Trade Credit Value:");
    const auto gameCash = amountUnder(gameEstimate, "PRO Cash Value:");
    ASSERT_TRUE(gameCredit && gameCash) << gameEstimate.dump();
    EXPECT_GT(*gameCredit, *gameCash);
    program.picture("game-estimate");
    // Taps repeat until "YOUR TRADE IS SAVED" shows, using the button's position from the estimate
    // snapshot.
    ASSERT_TRUE(program.tapUntilShown(*gameEstimate.find("SAVE THIS TRADE", "label"), "YOUR TRADE IS SAVED"))
        << program.read().dump();
    program.settle();
    EXPECT_EQ(amountUnder(program.read(), "PRO Trade Credit Value:"), gameCredit);
    EXPECT_EQ(amountUnder(program.read(), "PRO Cash Value:"), gameCash);

    // Another product: a phone from the electronics, its larger model, at the fair condition.
    ASSERT_TRUE(scrollTo(program, "TRADE ANOTHER PRODUCT", "label", 160)) << program.read().dump();
    ASSERT_TRUE(program.tapText("TRADE ANOTHER PRODUCT"));
    ASSERT_TRUE(program.tapText("ELECTRONICS", 30, "label")) << program.read().dump();
    ASSERT_TRUE(program.tapText("Phones")) << program.read().dump();
    ASSERT_TRUE(program.tapText("Lumen")) << program.read().dump();
    ASSERT_TRUE(program.waitForText("RESULTS FOR", 60)) << program.read().dump();
    ASSERT_TRUE(program.tapText("Lumen Phone")) << program.read().dump();
    ASSERT_TRUE(program.tapText("Lumen Phone 128GB", 60)) << program.read().dump();
    // The condition guide shows once.
    if (program.waitForTextWhileItMayCome("GOT IT", 10))
        ASSERT_TRUE(program.tapText("GOT IT"));
    std::optional<Drawn> slider;
    // Waits for a slider together with the condition caption; the grade and credit at the starting
    // condition are then read from the settled screen.
    ASSERT_TRUE(program.waitFor([&](const Screen& screen) {
        auto all = screen.all("slider");
        if (!all.empty())
            slider = all.front();
        return slider && screen.has("Device Condition:");
    })) << program.read().dump();
    program.settle();
    const Screen good = program.read();
    auto condition = good.find("Device Condition:");
    ASSERT_TRUE(condition);
    const auto goodGrade = valueRightOf(good, *condition);
    const auto goodCredit = amountUnder(good, "Trade Credit Value");
    ASSERT_TRUE(goodGrade && goodCredit) << good.dump();
    // The slider is read again from the resting screen so the drag starts at the thumb's settled
    // position, moving horizontally from (thumbX, thumbY) to the slider's centre at the same
    // height.
    slider = good.all("slider").front();
    program.drag(slider->details.value("thumbX", 0.0), slider->details.value("thumbY", 0.0), slider->midX(),
                 slider->details.value("thumbY", 0.0));
    // The grade right of the caption must read "Fair"; on timeout the message names the grade the
    // drag started from.
    ASSERT_TRUE(program.waitFor([&](const Screen& screen) {
        auto caption = screen.find("Device Condition:");
        auto grade = caption ? valueRightOf(screen, *caption) : std::nullopt;
        return grade && grade->text == "Fair";
    })) << "the condition did not follow the slider from "
        << goodGrade->text << "\n"
        << program.read().dump();
    program.settle();
    const Screen fair = program.read();
    // Read after settling so the amounts belong to the new grade; the credit must be below the one
    // at the starting grade.
    const auto deviceCredit = amountUnder(fair, "Trade Credit Value");
    const auto deviceCash = amountUnder(fair, "Cash Value");
    ASSERT_TRUE(deviceCredit && deviceCash) << fair.dump();
    EXPECT_LT(*deviceCredit, *goodCredit) << "a fair phone is worth less than a good one";
    program.picture("device-estimate");
    ASSERT_TRUE(scrollTo(program, "SAVE THIS TRADE", "label")) << program.read().dump();
    ASSERT_TRUE(program.tapText("SAVE THIS TRADE"));
    ASSERT_TRUE(program.waitForText("YOUR TRADE IS SAVED", 60)) << program.read().dump();

    // Both among the saved trades, newest first, and the totals grown by exactly their values.
    ASSERT_TRUE(scrollTo(program, "VIEW SAVED TRADES", "label", 160)) << program.read().dump();
    ASSERT_TRUE(program.tapText("VIEW SAVED TRADES"));
    const auto withBoth = openSavedTrades(program);
    ASSERT_TRUE(withBoth) << program.read().dump();
    // Sums are exact in cents: a starting credit of 4880 plus a game credit of 1200 and a phone
    // credit of 3000 must show 9080.
    EXPECT_EQ(withBoth->credit, before->credit + *gameCredit + *deviceCredit);
    EXPECT_EQ(withBoth->cash, before->cash + *gameCash + *deviceCash);
    const Screen list = program.read();
    std::vector<Drawn> titles;
    // Only labels below y 140 with either product name count. They keep the order in which all()
    // returns them; index 0 must be the phone and index 1 the game.
    for (const auto& label : list.all("label"))
        if ((label.text == "Lumen Phone" || label.text == "Starfall Rally") && label.y > 140)
            titles.push_back(label);
    ASSERT_GE(titles.size(), 2u) << list.dump();
    EXPECT_EQ(titles[0].text, "Lumen Phone") << list.dump();
    EXPECT_EQ(titles[1].text, "Starfall Rally") << list.dump();
    program.picture("saved-trades");

    // Both marked and deleted: the totals are back where they were.
    ASSERT_TRUE(program.tapText("EDIT", 30, "label"));
    ASSERT_TRUE(program.waitForText("DELETE", 30, "label")) << program.read().dump();
    program.settle();
    const Screen editing = program.read();
    int marked = 0;
    // Title positions come from the list before EDIT was tapped. For each title, the first
    // unticked checkbox whose top lies strictly within 60 points below the title's top is tapped,
    // and exactly two must be found.
    for (const auto& title : {titles[0], titles[1]})
        for (const auto& box : editing.all("button"))
            if (box.details.value("image", "") == "checkbox_off" && box.y > title.y && box.y < title.y + 60) {
                program.tap(box);
                ++marked;
                break;
            }
    ASSERT_EQ(marked, 2) << editing.dump();
    ASSERT_TRUE(program.tapText("DELETE", 30, "label"));
    ASSERT_TRUE(program.tapText("Yes")) << program.read().dump();
    // Deletion counts as done when the totals read exactly `before` again within 60 seconds.
    ASSERT_TRUE(program.waitFor(
        [&](const Screen& screen) {
            auto now = totals(screen);
            return now && now->credit == before->credit && now->cash == before->cash;
        },
        60))
        << program.read().dump();
    program.settle();
    program.picture("deleted");
    // Quits the program and expects it to end with status 0.
    TOUR_QUIT(program);
}

} // namespace
