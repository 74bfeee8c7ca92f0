#pragma once
// Failures the sample services inject on purpose, per request name, for tests: answer with a
// status, stall before answering, or send malformed JSON. "*" stands for every request.
// A rule is "Name=500", "Name=delay:2", "Name=malformed", or several joined by '+'
// ("Name=delay:1+503").
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace samples {

struct Fault {
    int status = 0;            // 0: the normal status
    double delaySeconds = 0.0; // stall before answering
    bool malformed = false;    // a body that is not valid JSON
};

class FaultPlan {
public:
    // Parses "Name=fault"; returns an error text, or nullopt once added.
    std::optional<std::string> add(std::string_view rule);
    static std::optional<Fault> parseFault(std::string_view text);

    void set(const std::string& requestName, const Fault& fault);
    void clear();
    std::optional<Fault> faultFor(const std::string& requestName) const;

private:
    mutable std::mutex m_mutex;
    std::map<std::string, Fault> m_faults;
};

} // namespace samples
