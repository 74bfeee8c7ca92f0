#pragma once
// The average of the last `period` values added: plain, or weighted towards the newest values.
#include <cstddef>
#include <deque>
#include <vector>

class MovingAverage {
public:
    static constexpr std::size_t kDefaultPeriod = 10;

    MovingAverage() = default;
    explicit MovingAverage(std::size_t period) : m_period(period) {}

    std::size_t period() const { return m_period; }
    // Drops the oldest values beyond the new period.
    void setPeriod(std::size_t period);
    // Appends the value, dropping the oldest one once more than `period` are held.
    void addValue(double value);
    void clearWindow() { m_window.clear(); }
    // Oldest first.
    const std::deque<double>& window() const { return m_window; }

    // The weights: the last weighs the newest value, the one before it the next, and the first every
    // value older than that.
    void createWeightedValues(std::vector<double> weights) { m_weightedValues = std::move(weights); }
    const std::vector<double>& weightedValues() const { return m_weightedValues; }

    // 0 for an empty window.
    double currentNormalAverage();
    // The weighted sum over the sum of the weights used, rounded up to two decimals; 0 for an empty
    // window, when no weights are set or when the weights used add up to 0.
    double currentWeightedAverage() const;
    // The sum behind the last plain average.
    double sum() const { return m_sum; }

private:
    std::size_t m_period = kDefaultPeriod;
    std::deque<double> m_window;
    std::vector<double> m_weightedValues;
    double m_sum = 0;
};
