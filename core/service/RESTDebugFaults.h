#pragma once
// The debug switches that simulate failing services (a share of answers turned into status -9999)
// and null data (values of decoded answers replaced by null). Everything starts off; only the
// debug screen turns the switches on, through these setters. Safe from any thread.
#include <atomic>
#include <functional>
#include <mutex>
#include <random>

class RESTDebugFaults {
public:
    bool badWebservicesEnabled() const { return m_badWebservices; }
    void setBadWebservicesEnabled(bool enabled) { m_badWebservices = enabled; }
    // Percentage of answers to spoil while bad web services are on.
    float badWebserviceModifier() const { return m_modifier; }
    void setBadWebserviceModifier(float percent) { m_modifier = percent; }
    bool nullDataEnabled() const { return m_nullData; }
    void setNullDataEnabled(bool enabled) { m_nullData = enabled; }

    // A whole number from 0 to 99, uniformly.
    int draw() const;
    // Replaces the random draws (tests script them); an empty function restores them.
    void setDrawSource(std::function<int()> source);

private:
    std::atomic<bool> m_badWebservices{false};
    std::atomic<float> m_modifier{0.0f};
    std::atomic<bool> m_nullData{false};
    mutable std::mutex m_mutex;
    mutable std::mt19937 m_random{std::random_device{}()};
    std::function<int()> m_source;
};
