/*
 * Keeps one currency formatter and one decimal formatter, each in a function-local static slot
 * guarded by its own mutex, and formats numbers through them. Every public call locks the slot
 * first. get then rebuilds the formatter when there is none yet or when the current locale differs
 * from the one it holds, so a locale change takes effect on the next call. The init calls only run
 * that build early. JSON inputs are formatted only when they hold a JSON number; any other value
 * gives an empty string.
 */
#include "core/util/HVNumberFormatterUtils.h"

#include "platform/foundation/NumberFormatter.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <mutex>

namespace {

struct SharedFormatter {
    std::mutex mutex;
    std::unique_ptr<platform::NumberFormatter> formatter;

    // The formatter for the current locale, built on first use and again after a locale change.
    platform::NumberFormatter& get(platform::NumberFormatter::Style style) {
        platform::Locale locale = platform::Locale::current();
        if (!formatter || !(formatter->locale() == locale)) {
            formatter = std::make_unique<platform::NumberFormatter>(style);
            formatter->setLocale(locale);
        }
        return *formatter;
    }
};

SharedFormatter& moneyFormatter() {
    static SharedFormatter shared;
    return shared;
}

SharedFormatter& thousandFormatter() {
    static SharedFormatter shared;
    return shared;
}

std::string format(SharedFormatter& shared, platform::NumberFormatter::Style style, double number) {
    std::lock_guard lock(shared.mutex);
    return shared.get(style).stringFromNumber(number);
}

// Strings (numeric ones included), null and other non-number values give nullopt, so the callers
// return "".
std::optional<double> numberValue(const platform::Json& number) {
    if (number.is_number())
        return number.get<double>();
    return std::nullopt;
}

} // namespace

void HVNumberFormatterUtils::initMoneyFormatter() {
    std::lock_guard lock(moneyFormatter().mutex);
    moneyFormatter().get(platform::NumberFormatter::Style::Currency);
}

void HVNumberFormatterUtils::initThousandFormatter() {
    std::lock_guard lock(thousandFormatter().mutex);
    thousandFormatter().get(platform::NumberFormatter::Style::Decimal);
}

std::string HVNumberFormatterUtils::getFormattedCurrencyStringFromNumber(const platform::Json& number) {
    auto value = numberValue(number);
    return value ? getFormattedCurrencyStringFromNumber(*value) : std::string();
}

std::string HVNumberFormatterUtils::getFormattedCurrencyStringFromNumber(double number) {
    return format(moneyFormatter(), platform::NumberFormatter::Style::Currency, number);
}

std::string HVNumberFormatterUtils::getFormattedCurrencyStringFromNumber(Money amount) {
    auto& shared = moneyFormatter();
    std::lock_guard lock(shared.mutex);
    // Passes the amount's whole cents to the formatter rather than converting it to a double.
    return shared.get(platform::NumberFormatter::Style::Currency).stringFromCents(amount.cents());
}

std::string HVNumberFormatterUtils::getThousandFormattedStringFromNumber(const platform::Json& number) {
    auto value = numberValue(number);
    return value ? getThousandFormattedStringFromNumber(*value) : std::string();
}

std::string HVNumberFormatterUtils::getThousandFormattedStringFromNumber(double number) {
    return format(thousandFormatter(), platform::NumberFormatter::Style::Decimal, number);
}
