/*
 * Checks MovingAverage, which keeps the latest values up to its period in a window and reports a
 * plain average of them and, once weights are set, a weighted one. Table-driven cases cover no
 * input, a period of zero, changing the period and weight lists shorter or longer than the window.
 */
#include "shell/widgets/MovingAverage.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace {

TEST(MovingAverageTest, TheWindowKeepsTheLastValuesOfItsPeriod) {
    struct Case {
        std::size_t period;
        std::vector<double> values;
        std::deque<double> window;
        double average;
    };
    // Period 3 over 1, 2, 3, 4 keeps 2, 3, 4, which average to 3; a period of 0 keeps nothing, and
    // an empty window averages to 0.
    for (const Case& c : {Case{3, {1, 2, 3, 4}, {2, 3, 4}, 3}, Case{10, {}, {}, 0}, Case{2, {5}, {5}, 5},
                          Case{1, {7, -3}, {-3}, -3}, Case{0, {1, 2}, {}, 0}}) {
        SCOPED_TRACE("period " + std::to_string(c.period));
        MovingAverage average(c.period);
        for (double value : c.values)
            average.addValue(value);
        EXPECT_EQ(average.window(), c.window);
        EXPECT_DOUBLE_EQ(average.currentNormalAverage(), c.average);
    }
    EXPECT_EQ(MovingAverage().period(), 10u);
}

TEST(MovingAverageTest, LoweringThePeriodDropsTheOldestValues) {
    MovingAverage average(3);
    for (double value : {1, 2, 3, 4})
        average.addValue(value);
    // Lowering the period to 2 drops the oldest kept value, 2, leaving a sum of 7 and an average
    // of 3.5; raising it to 5 afterwards drops nothing.
    average.setPeriod(2);
    EXPECT_EQ(average.window(), (std::deque<double>{3, 4}));
    EXPECT_DOUBLE_EQ(average.currentNormalAverage(), 3.5);
    EXPECT_DOUBLE_EQ(average.sum(), 7);
    average.setPeriod(5);
    average.addValue(5);
    EXPECT_EQ(average.window(), (std::deque<double>{3, 4, 5}));
    average.clearWindow();
    EXPECT_DOUBLE_EQ(average.currentNormalAverage(), 0);
}

TEST(MovingAverageTest, TheWeightedAverageWeighsTheNewestByTheLastWeight) {
    struct Case {
        std::vector<double> values;
        std::vector<double> weights;
        double expected;
    };
    for (const Case& c : {
             Case{{1, 2}, {1, 1}, 1.5},     // (2 + 1) / 2
             Case{{1, 3}, {1, 3}, 2.5},     // (3*3 + 1*1) / 4
             Case{{1, 2, 3}, {1, 2}, 2.25}, // (3*2 + 2*1 + 1*1) / (2 + 1 + 1): older values reuse the first
             Case{{4}, {0.5, 3}, 4},        // one value weighed by the last weight is itself
             Case{{1, 1, 1, 1}, {1}, 1},    // equal values average to themselves
             Case{{1, 1, 2}, {1, 1, 1}, 1.34}, // 4 / 3 = 1.333..., rounded up
             Case{{}, {1, 1}, 0},              // nothing to average
             Case{{3, 5}, {}, 0},              // values but no weights
             Case{{0.1, 0.2}, {1, 1}, 0.15},   // 0.3 / 2: not 0.16 for a rounding error
         }) {
        MovingAverage average;
        for (double value : c.values)
            average.addValue(value);
        // Weights are set after the values: the newest value takes the last weight, older values
        // step back through the list, and any older than its start reuse the first weight.
        average.createWeightedValues(c.weights);
        // With 0.1 + 0.2 the sum is slightly above 0.3, so rounding up to hundredths, as 4 / 3
        // becomes 1.34, would give 0.16; the case expects 0.15.
        EXPECT_NEAR(average.currentWeightedAverage(), c.expected, 1e-6)
            << c.values.size() << " values, " << c.weights.size() << " weights";
    }
}

} // namespace
