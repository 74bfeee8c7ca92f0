/*
 * Converts between Money and the texts, doubles and JSON values that carry prices, and prints
 * amounts. Texts and doubles are reduced to runs of whole and fraction digits and passed to
 * centsFromDigits, which does the rounding and the size check for both. JSON integers are checked
 * against kMaxWhole and scaled directly. formatted hands the cents to the platform's currency
 * formatter, while plainText builds its fixed two-decimal text itself.
 */
#include "core/util/Money.h"

#include "core/util/TextScanning.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/NumberFormatter.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// This is the largest whole amount accepted. Times 100, plus up to a hundred cents of fraction and
// rounding, it still fits in int64.
constexpr std::int64_t kMaxWhole = std::numeric_limits<std::int64_t>::max() / 100 - 1;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Cents from a decimal number split into its whole digits and fraction digits (both plain digit
// runs), rounded half away from zero; nothing when it does not fit.
std::optional<std::int64_t> centsFromDigits(std::string_view whole, std::string_view fraction,
                                            bool negative) {
    std::int64_t wholeValue = 0;
    for (char c : whole) {
        // A digit is refused while the value so far exceeds kMaxWhole / 10, so a whole part of 18
        // or more digits, not counting leading zeros, gives nothing.
        if (wholeValue > kMaxWhole / 10)
            return std::nullopt;
        wholeValue = wholeValue * 10 + (c - '0');
    }
    std::int64_t cents = wholeValue * 100;
    if (fraction.size() > 0)
        cents += (fraction[0] - '0') * 10;
    if (fraction.size() > 1)
        cents += fraction[1] - '0';
    // Only the third fraction digit decides the rounding, and later digits are ignored. The sign
    // is applied last, so halves round away from zero. Example: "1.005" gives 100 + 0 + 0 + 1 =
    // 101 cents, and "0.0049" gives 0.
    if (fraction.size() > 2 && fraction[2] >= '5')
        cents += 1;
    return negative ? -cents : cents;
}

} // namespace

Money Money::fromDouble(double amount) {
    if (!std::isfinite(amount))
        return Money();
    // Amounts that are too large clamp to the largest whole amount instead of failing.
    if (std::fabs(amount) >= static_cast<double>(kMaxWhole))
        return Money(amount > 0 ? kMaxWhole * 100 : -kMaxWhole * 100);
    // The shortest decimal text that reads back as the same double, so 1.005 rounds as written.
    char buffer[400];
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(amount), std::chars_format::fixed);
    if (error != std::errc())
        return Money();
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    auto point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // Example: the double 1.005 prints as "1.005" and splits into "1" and "005", giving 101 cents.
    return Money(centsFromDigits(whole, fraction, amount < 0).value_or(0));
}

std::optional<Money> Money::fromText(std::string_view text) {
    std::size_t pos = textscan::skipWhitespaceAndNewlines(text, 0);
    bool negative = false;
    auto readSign = [&] {
        if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
            negative = negative != (text[pos] == '-');
            ++pos;
            return true;
        }
        return false;
    };
    // A sign may stand before or after '$' but not both. "-$5" and "$-5" are both -500 cents,
    // while in "-$-5" the second '-' stops the number and nothing is read.
    bool signed_ = readSign();
    if (pos < text.size() && text[pos] == '$') {
        ++pos;
        if (!signed_)
            readSign();
    }
    std::string whole;
    while (pos < text.size()) {
        if (isDigit(text[pos])) {
            whole.push_back(text[pos++]);
        } else if (text[pos] == ',' && !whole.empty() && pos + 1 < text.size() && isDigit(text[pos + 1])) {
            ++pos; // grouping separator
        } else {
            break;
        }
    }
    std::string fraction;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (pos < text.size() && isDigit(text[pos]))
            fraction.push_back(text[pos++]);
    }
    // Either part may be empty: ".5" is 50 cents and "5." is 500.
    if (whole.empty() && fraction.empty())
        return std::nullopt;
    pos = textscan::skipWhitespaceAndNewlines(text, pos);
    if (pos != text.size())
        return std::nullopt;
    auto cents = centsFromDigits(whole, fraction, negative);
    if (!cents)
        return std::nullopt;
    return Money(*cents);
}

std::optional<Money> Money::fromJson(const platform::Json& value) {
    // Unsigned is tested first because the library also reports unsigned values as integers.
    if (value.is_number_unsigned()) {
        auto whole = value.get<std::uint64_t>();
        if (whole > static_cast<std::uint64_t>(kMaxWhole))
            return std::nullopt;
        return Money(static_cast<std::int64_t>(whole) * 100);
    }
    if (value.is_number_integer()) {
        auto whole = value.get<std::int64_t>();
        if (whole > kMaxWhole || whole < -kMaxWhole)
            return std::nullopt;
        return Money(whole * 100);
    }
    if (value.is_number_float()) {
        double amount = value.get<double>();
        // An out-of-range float gives nothing here, whereas fromDouble on its own would clamp it.
        if (!std::isfinite(amount) || std::fabs(amount) >= static_cast<double>(kMaxWhole))
            return std::nullopt;
        return fromDouble(amount);
    }
    if (value.is_string())
        return fromText(value.get_ref<const std::string&>());
    return std::nullopt;
}

std::string Money::formatted() const {
    // One formatter per thread, rebuilt when the locale changes.
    thread_local std::unique_ptr<platform::NumberFormatter> formatter;
    // The locale is read on every call, so a change shows in the next formatted amount on each
    // thread.
    platform::Locale locale = platform::Locale::current();
    if (!formatter || !(formatter->locale() == locale)) {
        formatter = std::make_unique<platform::NumberFormatter>(platform::NumberFormatter::Style::Currency);
        formatter->setLocale(locale);
    }
    return formatter->stringFromCents(m_cents);
}

std::string Money::plainText() const {
    // Negating in unsigned arithmetic keeps the lowest int64 value from overflowing. Example: -350
    // cents gives "-3.50", and 5 gives "0.05".
    std::uint64_t magnitude =
        m_cents < 0 ? 0 - static_cast<std::uint64_t>(m_cents) : static_cast<std::uint64_t>(m_cents);
    std::string text = m_cents < 0 ? "-" : "";
    text += std::to_string(magnitude / 100);
    text += '.';
    text += static_cast<char>('0' + magnitude % 100 / 10);
    text += static_cast<char>('0' + magnitude % 10);
    return text;
}
