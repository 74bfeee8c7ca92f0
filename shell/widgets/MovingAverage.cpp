#include "shell/widgets/MovingAverage.h"

#include <cmath>
#include <numeric>

void MovingAverage::setPeriod(std::size_t period) {
    while (m_window.size() > period)
        m_window.pop_front();
    m_period = period;
}

void MovingAverage::addValue(double value) {
    m_window.push_back(value);
    if (m_window.size() > m_period)
        m_window.pop_front();
}

double MovingAverage::currentNormalAverage() {
    if (m_window.empty())
        return 0;
    m_sum = std::accumulate(m_window.begin(), m_window.end(), 0.0);
    return m_sum / static_cast<double>(m_window.size());
}

double MovingAverage::currentWeightedAverage() const {
    if (m_window.empty() || m_weightedValues.empty())
        return 0;
    // A true weighted mean: the weighted sum over the weights the values were weighed by (the first
    // weight once for each older value), so equal values average to themselves.
    double weighted = 0;
    double weights = 0;
    std::size_t weight = m_weightedValues.size() - 1;
    for (auto value = m_window.rbegin(); value != m_window.rend(); ++value) {
        weighted += *value * m_weightedValues[weight];
        weights += m_weightedValues[weight];
        if (weight > 0)
            --weight;
    }
    if (weights == 0)
        return 0;
    const float hundredths = static_cast<float>(weighted / weights * 100);
    return std::ceil(hundredths) / 100.0;
}
