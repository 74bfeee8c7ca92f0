/*
 * Parses fault rules and holds them per request name behind a mutex. add() splits "Name=fault",
 * parseFault() reads the '+'-joined parts into one Fault, and faultFor() looks up the exact name
 * first and falls back to "*".
 */
#include "tools/sample-services/FaultPlan.h"

#include <charconv>

namespace samples {

std::optional<Fault> FaultPlan::parseFault(std::string_view text) {
    Fault fault;
    bool any = false;
    // Parts apply in order, so a later part of the same kind overwrites an earlier one: "503+500"
    // ends with status 500.
    while (!text.empty()) {
        const auto plus = text.find('+');
        const std::string_view part = text.substr(0, plus);
        // A trailing '+' just ends the loop, but an empty part from "++" reaches the status parse
        // and fails.
        text = plus == std::string_view::npos ? std::string_view() : text.substr(plus + 1);
        if (part == "malformed") {
            fault.malformed = true;
        } else if (part.starts_with("delay:")) {
            const std::string seconds(part.substr(6));
            try {
                std::size_t used = 0;
                // stod must consume the whole text, so "2s" is rejected; only 0 to 3600 seconds
                // are allowed.
                fault.delaySeconds = std::stod(seconds, &used);
                if (used != seconds.size() || fault.delaySeconds < 0 || fault.delaySeconds > 3600)
                    return std::nullopt;
            } catch (...) {
                return std::nullopt;
            }
        } else {
            int status = 0;
            auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), status);
            if (error != std::errc() || end != part.data() + part.size() || status < 100 || status > 599)
                return std::nullopt;
            fault.status = status;
        }
        any = true;
    }
    // An empty fault text yields nullopt, so "Name=" is rejected.
    return any ? std::optional<Fault>(fault) : std::nullopt;
}

std::optional<std::string> FaultPlan::add(std::string_view rule) {
    const auto equals = rule.find('=');
    // An '=' at position 0 would leave an empty request name.
    if (equals == std::string_view::npos || equals == 0)
        return "a fault is written Name=500, Name=delay:2 or Name=malformed";
    auto fault = parseFault(rule.substr(equals + 1));
    if (!fault)
        return "cannot read the fault \"" + std::string(rule.substr(equals + 1)) + "\"";
    set(std::string(rule.substr(0, equals)), *fault);
    return std::nullopt;
}

void FaultPlan::set(const std::string& requestName, const Fault& fault) {
    std::lock_guard lock(m_mutex);
    // A second rule for the same name replaces the first rather than combining with it.
    m_faults[requestName] = fault;
}

void FaultPlan::clear() {
    std::lock_guard lock(m_mutex);
    m_faults.clear();
}

std::optional<Fault> FaultPlan::faultFor(const std::string& requestName) const {
    std::lock_guard lock(m_mutex);
    if (auto it = m_faults.find(requestName); it != m_faults.end())
        return it->second;
    // An exact name always wins over "*".
    if (auto it = m_faults.find("*"); it != m_faults.end())
        return it->second;
    return std::nullopt;
}

} // namespace samples
