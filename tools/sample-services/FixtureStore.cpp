/*
 * Loads fixture JSON by name and rewrites its placeholders. fillPlaceholders walks every string
 * value; relativeDate turns "${now}", "${now+Nd}" or "${now-Nd}" into milliseconds relative to
 * m_now, which is fixed when the store is built, so every load shares the same base moment.
 */
#include "tools/sample-services/FixtureStore.h"

#include "platform/foundation/Text.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <string_view>

namespace samples {
namespace {
constexpr long long kDayMilliseconds = 86400000LL;

void fillPlaceholders(platform::Json& value, const std::string& origin, long long now) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        // Dates are checked first, so a date placeholder becomes a number; "${origin}" is
        // replaced, at every occurrence, only in strings that are not dates.
        if (auto date = FixtureStore::relativeDate(text, now))
            value = *date;
        else if (text.find("${origin}") != std::string::npos)
            value = platform::text::replaceAll(text, "${origin}", origin);
    } else if (value.is_structured()) {
        // Iteration visits array elements and object values; object keys are never rewritten.
        for (auto& child : value)
            fillPlaceholders(child, origin, now);
    }
}
} // namespace

FixtureStore::FixtureStore(std::filesystem::path folder, std::string origin, long long nowMilliseconds)
    : m_folder(std::move(folder)), m_origin(std::move(origin)), m_now(nowMilliseconds) {
    // Zero stands for the current time, taken once here.
    if (m_now == 0)
        m_now = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count();
}

std::optional<long long> FixtureStore::relativeDate(const std::string& text, long long nowMilliseconds) {
    constexpr std::string_view kOpen = "${now";
    if (!text.starts_with(kOpen) || !text.ends_with("}"))
        return std::nullopt;
    const std::string_view inner =
        std::string_view(text).substr(kOpen.size(), text.size() - kOpen.size() - 1);
    if (inner.empty())
        return nowMilliseconds;
    // "${now+15d}" leaves inner "+15d" with the digits "15", so the result is now + 15 ·
    // 86,400,000; "${now+d}" is too short and is rejected.
    if (inner.size() < 3 || (inner.front() != '+' && inner.front() != '-') || inner.back() != 'd')
        return std::nullopt;
    long long days = 0;
    for (char c : inner.substr(1, inner.size() - 2)) {
        // Checking before each digit caps the count at about ten million days, which keeps the
        // multiplications within long long.
        if (c < '0' || c > '9' || days > 1000000)
            return std::nullopt;
        days = days * 10 + (c - '0');
    }
    return nowMilliseconds + (inner.front() == '-' ? -days : days) * kDayMilliseconds;
}

std::optional<platform::Json> FixtureStore::load(const std::string& name) const {
    // Names that are empty or contain '/' or ".." are refused before any file is opened.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        return std::nullopt;
    std::ifstream in(m_folder / (name + ".json"), std::ios::binary);
    if (!in)
        return std::nullopt;
    // With exceptions off, invalid JSON comes back as a discarded value instead of throwing.
    auto value = platform::Json::parse(in, nullptr, false);
    if (value.is_discarded())
        return std::nullopt;
    fillPlaceholders(value, m_origin, m_now);
    return value;
}

} // namespace samples
