/*
 * Drives HVCountingLabel on the test run loop's simulated clock, checking the text it shows at
 * each step, when its completion runs, and that its timer goes away. It also checks the static
 * formattedValue rules and the bare UILabelCounter curves. Each TEST_F gets a fresh fixture, so
 * completions starts at zero. makeLabel wires every label's completion to that counter, and the
 * table test resets it for each case because all cases share one fixture.
 */
#include "WidgetTestSupport.h"

#include "shell/widgets/HVCountingLabel.h"

#include "platform/foundation/NumberFormatter.h"
#include "platform/foundation/RunLoop.h"

#include <cmath>

using namespace platform;

namespace {

class CountingLabelTest : public widgettest::WidgetTest {
protected:
    std::shared_ptr<HVCountingLabel> makeLabel() {
        auto label = std::make_shared<HVCountingLabel>(Rect(0, 0, 200, 30));
        label->setCompletionBlock([this] { ++completions; });
        return label;
    }
    // Counts completion calls for the current test; the table test sets it back to zero before
    // each case.
    int completions = 0;
};

TEST_F(CountingLabelTest, CountsEndOnTheEndValueWithOneCompletion) {
    struct Case {
        const char* name;
        int method;
        std::optional<std::string> format;
        float from, to;
        double duration;
        std::string firstStep; // after one step of 1/30 s ("" when the count ends at once)
        std::string last;
    };
    // First steps are one 1/30 s tick of a one-second count. Linear 10→40 moves 30 × 1/30 = 1,
    // giving 11.0. Ease-out gives 50 × (1 − (29/30)³) ≈ 4.83, shown as 4.8. Ease-in gives 50 ×
    // (1/30)³ ≈ 0.002, shown as 0.00. Ease in-out in its first half gives 1000 × 0.5 × (2/30)³ ≈
    // 0.148. Method 9 expects that same 0.148, the curve a new label already has.
    const std::vector<Case> cases = {
        {"duration 0 ends at once", CountingMethodEaseInOut, "%d", 0, 100, 0, "", "100"},
        {"negative duration ends at once", CountingMethodLinear, "%d", 0, 100, -1, "", "100"},
        {"ease-out climbs fast", CountingMethodEaseOut, "%.1f", 0, 50, 1, "4.8", "50.0"},
        {"ease-in starts slowly", CountingMethodEaseIn, "%.2f", 0, 50, 1, "0.00", "50.00"},
        {"linear", CountingMethodLinear, "%.1f", 10, 40, 1, "11.0", "40.0"},
        {"ease in-out", CountingMethodEaseInOut, "%.3f", 0, 1000, 1, "0.148", "1000.000"},
        {"integers are cut toward zero", CountingMethodLinear, "%d", 0, 49.9f, 1, "1", "49"},
        {"counting down", CountingMethodLinear, "%d", 30, 0, 1, "29", "0"},
        {"no format shows the plain number", CountingMethodLinear, std::nullopt, 0, 2, 1, "0.066667",
         "2.000000"},
        {"an unknown method keeps a new label's curve", 9, "%.3f", 0, 1000, 1, "0.148", "1000.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        completions = 0;
        auto label = makeLabel();
        label->setMethod(c.method);
        label->setFormat(c.format);
        label->countFrom(c.from, c.to, c.duration);
        // An empty firstStep marks a count that must finish inside countFrom itself: final text,
        // one completion and no timer left behind.
        if (c.firstStep.empty()) {
            EXPECT_EQ(c.last, label->text());
            EXPECT_EQ(1, completions);
            EXPECT_FALSE(label->isCounting());
            EXPECT_EQ(0u, RunLoop::main().pendingTimerCount());
            continue;
        }
        EXPECT_TRUE(label->isCounting());
        advance(HVCountingLabel::kStepInterval);
        EXPECT_EQ(c.firstStep, label->text());
        // After the first tick, half the duration passes with no completion. A full duration more
        // then lands past the end.
        advance(c.duration * 0.5);
        EXPECT_EQ(0, completions);
        advance(c.duration);
        EXPECT_EQ(c.last, label->text());
        EXPECT_EQ(1, completions);
        EXPECT_FALSE(label->isCounting());
        // A further second with no new completion shows the completion never fires twice.
        advance(1);
        EXPECT_EQ(1, completions);
    }
}

TEST_F(CountingLabelTest, TheFormatsOneConversionDecidesTheValuesType) {
    struct Case {
        const char* format;
        float value;
        const char* text;
    };
    // Only a format with exactly one integer or floating conversion receives the value. For %d, %i
    // and %ld it is cut toward zero (-2.7 → -2); for %f and %e it is rounded by the conversion
    // (3.26 → 3.3), and a literal %% does not count as one. Two conversions, %s, %n, a * width,
    // the 999 width, no conversion, a lone %, and a float too large for int (1e30) all fall back
    // to six decimals.
    const std::vector<Case> cases = {
        {"%d", 49.9f, "49"},
        {"%d", -2.7f, "-2"},
        {"%i items", 12.6f, "12 items"},
        {"%02d", 7.2f, "07"},
        {"%+5d", 3.0f, "   +3"},
        {"%.1f mi", 50.0f, "50.0 mi"},
        {"%.1f mi", 3.26f, "3.3 mi"},
        {"Save %.0f today", 9.5f, "Save 10 today"},
        {"%ld", 5.5f, "5"},
        {"%Lf", 1.5f, "1.500000"},
        {"%d%%", 50.0f, "50%"},
        {"%5.2e", 1234.5f, "1.23e+03"},
        {"%d of %d", 3.0f, "3.000000"},
        {"%s", 3.0f, "3.000000"},
        {"%n", 3.0f, "3.000000"},
        {"%*d", 3.0f, "3.000000"},
        {"%999d", 3.0f, "3.000000"},
        {"no conversion", 3.0f, "3.000000"},
        {"%", 3.0f, "3.000000"},
        {"%d", 1e30f, "1000000015047466219876688855040.000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(c.text, HVCountingLabel::formattedValue(c.format, c.value));
    }
}

// Precedence shown here: a number formatter wins over the %d format (19.99 shows as currency, not
// 19), and a format block wins over the formatter. An attributed block wins over both and fills
// attributedText, whose plain string text() then returns.
TEST_F(CountingLabelTest, BlocksAndNumberFormattersComeBeforeTheFormat) {
    auto label = makeLabel();
    label->setFormat("%d");
    auto formatter = std::make_shared<NumberFormatter>(NumberFormatter::Style::Currency);
    label->setNumberFormatter(formatter);
    label->setTextValue(19.99f);
    EXPECT_EQ("$19.99", label->text());
    label->setFormatBlock([](float value) { return std::to_string(static_cast<int>(value)) + " pts"; });
    label->setTextValue(250);
    EXPECT_EQ("250 pts", label->text());
    label->setAttributedFormatBlock(
        [](float) { return AttributedString("styled", std::nullopt, Color::redColor()); });
    label->setTextValue(1);
    ASSERT_TRUE(label->attributedText());
    EXPECT_EQ("styled", label->text());
}

TEST_F(CountingLabelTest, ASecondCountStopsTheFirst) {
    auto label = makeLabel();
    label->setMethod(CountingMethodLinear);
    label->setFormat("%.1f");
    label->countFrom(0, 100, 1);
    advance(0.5);
    // Restarting at 0.5 s replaces the running count instead of adding a second timer, as the
    // single pending timer below confirms.
    label->countFrom(0, 10, 1);
    advance(0.5);
    // One timer steps the second count: halfway, not finished early.
    EXPECT_NEAR(5.0, std::stod(label->text()), 0.5);
    EXPECT_EQ(0, completions);
    EXPECT_EQ(1u, RunLoop::main().pendingTimerCount());
    // The second count started at 0.5 s with a 1 s duration, so 0.6 s more (1.1 s in all) passes
    // its end: one completion, and no timer left.
    advance(0.6);
    EXPECT_EQ("10.0", label->text());
    EXPECT_EQ(1, completions);
    EXPECT_EQ(0u, RunLoop::main().pendingTimerCount());
}

TEST_F(CountingLabelTest, TheCompletionIsClearedAfterItRuns) {
    auto label = makeLabel();
    label->countFrom(0, 1, 0.5);
    advance(1);
    EXPECT_EQ(1, completions);
    // The label drops its completion once it has run, so later counts, whether timed or immediate
    // (duration 0), run none.
    EXPECT_FALSE(label->completionBlock());
    label->countFrom(1, 2, 0.5);
    advance(1);
    EXPECT_EQ(1, completions);
    label->countFrom(2, 3, 0);
    EXPECT_EQ(1, completions);
}

TEST_F(CountingLabelTest, ALabelGoneDuringACountStopsItsTimer) {
    auto label = makeLabel();
    label->countFrom(0, 100, 2);
    advance(0.5);
    // Releasing the only owner mid-count must remove the pending step timer and skip the
    // completion. A zero timer count shows the timer does not keep the label alive.
    label.reset();
    advance(0.1);
    EXPECT_EQ(0u, RunLoop::main().pendingTimerCount());
    EXPECT_EQ(0, completions);
}

TEST(UILabelCounterTest, EachCurveMapsTheElapsedFraction) {
    struct Case {
        const char* name;
        std::shared_ptr<UILabelCounter> counter;
        std::vector<std::pair<float, float>> points;
    };
    // With rate 3: ease in gives 0.5³ = 0.125 and ease out gives 1 − 0.5³ = 0.875. Ease in-out
    // gives 0.5 × 0.5³ = 0.0625 at 0.25 and 1 − 0.0625 = 0.9375 at 0.75. The base counter returns
    // 0 for every fraction.
    const std::vector<Case> cases = {
        {"base", std::make_shared<UILabelCounter>(), {{0, 0}, {0.5f, 0}, {1, 0}}},
        {"linear", std::make_shared<UILabelCounterLinear>(), {{0, 0}, {0.25f, 0.25f}, {1, 1}}},
        {"ease in", std::make_shared<UILabelCounterEaseIn>(), {{0, 0}, {0.5f, 0.125f}, {1, 1}}},
        {"ease out", std::make_shared<UILabelCounterEaseOut>(), {{0, 0}, {0.5f, 0.875f}, {1, 1}}},
        {"ease in-out",
         std::make_shared<UILabelCounterEaseInOut>(),
         {{0, 0}, {0.25f, 0.0625f}, {0.5f, 0.5f}, {0.75f, 0.9375f}, {1, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rate is the exponent these expected values assume, so each case sets it explicitly.
        c.counter->setRate(3);
        for (const auto& [t, expected] : c.points)
            EXPECT_NEAR(expected, c.counter->update(t), 1e-6) << "t = " << t;
    }
    // An even rate mirrors the second half the other way up.
    UILabelCounterEaseInOut even;
    // With rate 2 the second half gives 0.5 × (2 − 0.5²) = 0.875 at 0.75.
    even.setRate(2);
    EXPECT_NEAR(0.875f, even.update(0.75f), 1e-6);
    EXPECT_NEAR(1, even.update(1), 1e-6);
}

} // namespace
