/*
 * Formats and parses numbers through an ICU NumberFormat built lazily from the current style,
 * locale and optional digit, grouping and currency settings. Every public member takes the
 * formatter's mutex; setters only record a value and drop the cached engine, and the next format
 * or parse call rebuilds it through engineLocked(). Unset optional settings leave ICU's defaults
 * for the locale in place. Failures give an empty string or nullopt rather than an error.
 */
#include "platform/foundation/NumberFormatter.h"

#include "platform/foundation/IcuSupport.h"
#include "platform/foundation/Log.h"

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/numfmt.h>

#include <algorithm>

namespace platform {
namespace {

UNumberFormatStyle icuStyle(NumberFormatter::Style style) {
    switch (style) {
    case NumberFormatter::Style::Decimal:
        return UNUM_DECIMAL;
    case NumberFormatter::Style::Currency:
        return UNUM_CURRENCY;
    case NumberFormatter::Style::Percent:
        return UNUM_PERCENT;
    }
    // Reached only for a value outside the enumerators.
    return UNUM_DECIMAL;
}

// "1999" -> "19.99", "-5" -> "-0.05": the decimal digits of cents / 100, without floating point.
std::string centsAsDecimal(std::int64_t cents) {
    const bool negative = cents < 0;
    // Through unsigned so that the most negative value has a magnitude too.
    const std::uint64_t magnitude =
        negative ? std::uint64_t(0) - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    std::string units = std::to_string(magnitude / 100);
    const std::uint64_t fraction = magnitude % 100;
    std::string out = negative ? "-" : "";
    out += units;
    out += '.';
    // The fraction is below 100, so each digit is one character: 1999 gives units 19 and fraction
    // 99, so "19.99".
    out += char('0' + fraction / 10);
    out += char('0' + fraction % 10);
    return out;
}

} // namespace

struct NumberFormatter::Engine {
    // Null when building the formatter failed; that failure is kept until a setter resets the
    // engine.
    std::unique_ptr<icu::NumberFormat> format;
};

NumberFormatter::NumberFormatter(Style style) : m_style(style), m_locale(Locale::current()) {}

NumberFormatter::NumberFormatter(const NumberFormatter& other)
    : m_style(Style::Decimal), m_locale(other.locale()) {
    std::lock_guard lock(other.m_mutex);
    m_style = other.m_style;
    m_minimumFractionDigits = other.m_minimumFractionDigits;
    m_maximumFractionDigits = other.m_maximumFractionDigits;
    m_usesGrouping = other.m_usesGrouping;
    m_currencySymbol = other.m_currencySymbol;
}

NumberFormatter& NumberFormatter::operator=(const NumberFormatter& other) {
    // Without this check scoped_lock would lock the same mutex twice.
    if (this == &other)
        return *this;
    std::scoped_lock lock(m_mutex, other.m_mutex);
    m_style = other.m_style;
    m_locale = other.m_locale;
    m_minimumFractionDigits = other.m_minimumFractionDigits;
    m_maximumFractionDigits = other.m_maximumFractionDigits;
    m_usesGrouping = other.m_usesGrouping;
    m_currencySymbol = other.m_currencySymbol;
    m_engine.reset();
    return *this;
}

NumberFormatter::~NumberFormatter() = default;

void NumberFormatter::setNumberStyle(Style style) {
    std::lock_guard lock(m_mutex);
    m_style = style;
    m_engine.reset();
}

NumberFormatter::Style NumberFormatter::numberStyle() const {
    std::lock_guard lock(m_mutex);
    return m_style;
}

void NumberFormatter::setLocale(Locale locale) {
    std::lock_guard lock(m_mutex);
    m_locale = std::move(locale);
    m_engine.reset();
}

Locale NumberFormatter::locale() const {
    std::lock_guard lock(m_mutex);
    return m_locale;
}

void NumberFormatter::setMinimumFractionDigits(int digits) {
    std::lock_guard lock(m_mutex);
    digits = std::max(digits, 0);
    m_minimumFractionDigits = digits;
    // Raising the minimum past the maximum raises the maximum too: with a maximum of 2,
    // setMinimumFractionDigits(4) leaves both at 4.
    if (m_maximumFractionDigits && *m_maximumFractionDigits < digits)
        m_maximumFractionDigits = digits;
    m_engine.reset();
}

void NumberFormatter::setMaximumFractionDigits(int digits) {
    std::lock_guard lock(m_mutex);
    digits = std::max(digits, 0);
    m_maximumFractionDigits = digits;
    // The mirror case: a minimum of 3 and setMaximumFractionDigits(1) leave both at 1; negatives
    // were clamped to 0 first.
    if (m_minimumFractionDigits && *m_minimumFractionDigits > digits)
        m_minimumFractionDigits = digits;
    m_engine.reset();
}

void NumberFormatter::setUsesGroupingSeparator(bool uses) {
    std::lock_guard lock(m_mutex);
    m_usesGrouping = uses;
    m_engine.reset();
}

void NumberFormatter::setCurrencySymbol(std::optional<std::string> symbol) {
    std::lock_guard lock(m_mutex);
    m_currencySymbol = std::move(symbol);
    m_engine.reset();
}

// Callers must hold m_mutex; assigning m_engine here lets a const formatting call build it.
NumberFormatter::Engine* NumberFormatter::engineLocked() const {
    if (m_engine)
        return m_engine->format ? m_engine.get() : nullptr;
    m_engine = std::make_unique<Engine>();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(
        icu::NumberFormat::createInstance(detail::toIcu(m_locale), icuStyle(m_style), status));
    if (U_FAILURE(status) || !format) {
        log::warning("number format unavailable for locale " + m_locale.identifier());
        // The empty engine stays in place, so later calls return nullptr at once without asking
        // ICU again.
        return nullptr;
    }
    // The minimum first: ICU raises the maximum to meet it, then lowers the minimum to meet the maximum.
    if (m_minimumFractionDigits)
        format->setMinimumFractionDigits(*m_minimumFractionDigits);
    if (m_maximumFractionDigits)
        format->setMaximumFractionDigits(*m_maximumFractionDigits);
    if (m_usesGrouping)
        format->setGroupingUsed(*m_usesGrouping);
    if (m_currencySymbol) {
        // Only a DecimalFormat takes the symbol; any other format keeps the locale's symbol.
        if (auto* decimal = dynamic_cast<icu::DecimalFormat*>(format.get())) {
            // The symbols are copied, changed and set back, since the formatter hands them out
            // only as const.
            icu::DecimalFormatSymbols symbols(*decimal->getDecimalFormatSymbols());
            symbols.setSymbol(icu::DecimalFormatSymbols::kCurrencySymbol,
                              detail::toUnicode(*m_currencySymbol));
            decimal->setDecimalFormatSymbols(symbols);
        }
    }
    m_engine->format = std::move(format);
    return m_engine.get();
}

std::string NumberFormatter::stringFromNumber(double number) const {
    std::lock_guard lock(m_mutex);
    Engine* engine = engineLocked();
    if (engine == nullptr)
        return {};
    icu::UnicodeString out;
    engine->format->format(number, out);
    return detail::toUtf8(out);
}

std::string NumberFormatter::stringFromCents(std::int64_t cents) const {
    std::lock_guard lock(m_mutex);
    Engine* engine = engineLocked();
    if (engine == nullptr)
        return {};
    UErrorCode status = U_ZERO_ERROR;
    const std::string digits = centsAsDecimal(cents);
    // The amount is built from decimal text rather than a double, so 19.99 is formatted exactly; a
    // failure here carries through status into format().
    const icu::Formattable amount(icu::StringPiece(digits.data(), static_cast<int32_t>(digits.size())),
                                  status);
    icu::UnicodeString out;
    engine->format->format(amount, out, status);
    if (U_FAILURE(status))
        return {};
    return detail::toUtf8(out);
}

std::optional<double> NumberFormatter::numberFromString(std::string_view text) const {
    std::lock_guard lock(m_mutex);
    Engine* engine = engineLocked();
    if (engine == nullptr || text.empty())
        return std::nullopt;
    const icu::UnicodeString unicode = detail::toUnicode(text);
    icu::Formattable result;
    icu::ParsePosition position(0);
    engine->format->parse(unicode, result, position);
    // The whole text must be consumed: "12abc" stops at index 2 and is rejected, as is text ICU
    // cannot parse at all.
    if (position.getErrorIndex() >= 0 || position.getIndex() != unicode.length())
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    // getDouble also converts integer results; status reports any result that is not numeric.
    const double value = result.getDouble(status);
    if (U_FAILURE(status))
        return std::nullopt;
    return value;
}

} // namespace platform
