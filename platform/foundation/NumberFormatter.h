#pragma once
// Formats and parses numbers through ICU: decimal ("12,345.678"), currency ("$5.00", "-$3.50" in
// en_US) and percent (0.25 -> "25%"). A new formatter takes the current locale; the style decides
// the fraction digits and grouping until they are set. Rounding is half-even, as on the phone.
//
// Parsing is strict: the whole text must be a number in the style ("$5.00" for currency, "25%" for
// percent), with grouping separators where the locale puts them.
//
// Threads: use one formatter from one thread at a time; the const methods take an internal lock,
// so a formatter shared read-only between threads is safe, only serialised.
#include "platform/foundation/Locale.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class NumberFormatter {
public:
    enum class Style { Decimal, Currency, Percent };

    explicit NumberFormatter(Style style = Style::Decimal);
    NumberFormatter(const NumberFormatter& other);
    NumberFormatter& operator=(const NumberFormatter& other);
    ~NumberFormatter();

    void setNumberStyle(Style style);
    Style numberStyle() const;
    void setLocale(Locale locale);
    Locale locale() const;
    // Raising the minimum above the maximum raises the maximum, and lowering the maximum below
    // the minimum lowers the minimum. Negative counts are taken as 0.
    void setMinimumFractionDigits(int digits);
    void setMaximumFractionDigits(int digits);
    void setUsesGroupingSeparator(bool uses);
    // Replaces the locale's currency symbol; nothing restores it.
    void setCurrencySymbol(std::optional<std::string> symbol);

    std::string stringFromNumber(double number) const;
    // The amount cents / 100 in the formatter's style, formatted from its exact decimal digits
    // (1999 -> "$19.99" in en_US currency), so no binary rounding creeps in.
    std::string stringFromCents(std::int64_t cents) const;
    std::optional<double> numberFromString(std::string_view text) const;

private:
    struct Engine;
    Engine* engineLocked() const;

    mutable std::mutex m_mutex;
    Style m_style;
    Locale m_locale;
    std::optional<int> m_minimumFractionDigits;
    std::optional<int> m_maximumFractionDigits;
    std::optional<bool> m_usesGrouping;
    std::optional<std::string> m_currencySymbol;
    // Built on first use from the settings above; a setter drops it.
    mutable std::unique_ptr<Engine> m_engine;
};

} // namespace platform
