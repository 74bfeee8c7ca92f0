/*
 * Turns Date values into text and back through an ICU SimpleDateFormat that is built lazily from
 * the formatter's pattern, zone, locale and two-digit start. Every setter and the assignment
 * operator take the mutex and drop the cached Engine. The next stringFromDate or dateFromString
 * then rebuilds it through engineLocked, under the same mutex. Parsing first refuses text that
 * lacks the pattern's trailing literal. It then tries a strict parse in the formatter's zone, and
 * a lenient one only when the fields also parse strictly in GMT.
 */
#include "platform/foundation/DateFormatter.h"

#include "platform/foundation/IcuSupport.h"
#include "platform/foundation/Log.h"

#include <unicode/calendar.h>
#include <unicode/smpdtfmt.h>

#include <cmath>

namespace platform {
namespace {

constexpr double kDefaultTwoDigitStart = -631152000.0; // 1950-01-01 00:00 UTC

} // namespace

// Holds the built formatter and its own copy of the ICU zone; a null format marks settings that
// gave no usable formatter.
struct DateFormatter::Engine {
    std::unique_ptr<icu::SimpleDateFormat> format;
    std::unique_ptr<icu::TimeZone> zone;

    // One parse attempt into a calendar preset to 2000-01-01 in `zone`. Only the year is set: the
    // month and day default to January 1, and an unset day lets a parsed weekday choose the day.
    std::optional<double> parse(const icu::UnicodeString& text, const icu::TimeZone& in, bool lenient) const {
        // Cloned so that the zone, leniency and fields set below never touch the calendar the
        // formatter itself keeps.
        std::unique_ptr<icu::Calendar> calendar(format->getCalendar()->clone());
        calendar->setTimeZone(in);
        calendar->setLenient(lenient);
        // For a wall time that happens twice on the fall-back day, this picks the first of the two
        // instants.
        calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
        // Cleared first so that no field of the clone's current time reaches the result; only the
        // year is then preset.
        calendar->clear();
        calendar->set(UCAL_YEAR, 2000);
        icu::ParsePosition position(0);
        format->parse(text, *calendar, position);
        // Anything short of reading the whole text is refused: with "MM/dd/yyyy", "12/31/2020x"
        // stops before the x, so the index is not the length.
        if (position.getErrorIndex() >= 0 || position.getIndex() != text.length())
            return std::nullopt;
        UErrorCode status = U_ZERO_ERROR;
        double udate = calendar->getTime(status);
        if (U_FAILURE(status))
            return std::nullopt;
        return udate;
    }
};

// The pattern stays empty, so this formatter gives empty text and parses nothing until
// setDateFormat.
DateFormatter::DateFormatter()
    : m_zone(TimeZone::current()), m_locale(Locale::current()), m_twoDigitStart(kDefaultTwoDigitStart) {}

DateFormatter::DateFormatter(std::string pattern) : DateFormatter() {
    m_pattern = std::move(pattern);
}

// Reads the source through its locking getters; the copy starts with no engine and builds its own
// on first use.
DateFormatter::DateFormatter(const DateFormatter& other)
    : m_zone(other.timeZone()), m_locale(other.locale()), m_twoDigitStart(other.twoDigitStartDate()) {
    m_pattern = other.dateFormat();
}

DateFormatter& DateFormatter::operator=(const DateFormatter& other) {
    if (this == &other)
        return *this;
    // Locks both mutexes together, so two threads assigning a to b and b to a at once cannot
    // deadlock.
    std::scoped_lock lock(m_mutex, other.m_mutex);
    m_pattern = other.m_pattern;
    m_zone = other.m_zone;
    m_locale = other.m_locale;
    m_twoDigitStart = other.m_twoDigitStart;
    // Dropped so that the next call rebuilds from the copied settings instead of using the old
    // pattern.
    m_engine.reset();
    return *this;
}

DateFormatter::~DateFormatter() = default;

void DateFormatter::setDateFormat(std::string pattern) {
    std::lock_guard lock(m_mutex);
    m_pattern = std::move(pattern);
    m_engine.reset();
}

std::string DateFormatter::dateFormat() const {
    std::lock_guard lock(m_mutex);
    return m_pattern;
}

void DateFormatter::setTimeZone(TimeZone zone) {
    std::lock_guard lock(m_mutex);
    m_zone = std::move(zone);
    m_engine.reset();
}

TimeZone DateFormatter::timeZone() const {
    std::lock_guard lock(m_mutex);
    return m_zone;
}

void DateFormatter::setLocale(Locale locale) {
    std::lock_guard lock(m_mutex);
    m_locale = std::move(locale);
    m_engine.reset();
}

Locale DateFormatter::locale() const {
    std::lock_guard lock(m_mutex);
    return m_locale;
}

void DateFormatter::setTwoDigitStartDate(Date date) {
    std::lock_guard lock(m_mutex);
    m_twoDigitStart = date;
    m_engine.reset();
}

Date DateFormatter::twoDigitStartDate() const {
    std::lock_guard lock(m_mutex);
    return m_twoDigitStart;
}

// Must be called with m_mutex held. The Engine is cached even when building fails (empty or
// rejected pattern) with a null format. Later calls then return nullptr at once, and a rejected
// pattern is logged once, until a setter drops the engine.
DateFormatter::Engine* DateFormatter::engineLocked() const {
    if (m_engine)
        return m_engine->format ? m_engine.get() : nullptr;
    m_engine = std::make_unique<Engine>();
    if (m_pattern.empty())
        return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(detail::toUnicode(m_pattern),
                                                          detail::gregorianLocale(m_locale), status);
    if (U_FAILURE(status)) {
        log::warning("date pattern rejected: " + m_pattern);
        return nullptr;
    }
    format->setLenient(false);
    format->setTimeZone(detail::IcuAccess::zone(m_zone));
    format->set2DigitYearStart(detail::toUDate(m_twoDigitStart), status);
    m_engine->zone.reset(detail::IcuAccess::zone(m_zone).clone());
    m_engine->format = std::move(format);
    return m_engine.get();
}

std::string DateFormatter::stringFromDate(Date date) const {
    if (!std::isfinite(date.timeIntervalSince1970()))
        return {};
    std::lock_guard lock(m_mutex);
    Engine* engine = engineLocked();
    if (engine == nullptr)
        return {};
    icu::UnicodeString out;
    engine->format->format(detail::toUDate(date), out);
    return detail::toUtf8(out);
}

namespace {
// The literal text that ends a pattern ("Z" of "HH:mm:ss'Z'"); ICU lets the input stop short of it.
std::string trailingLiteral(const std::string& pattern) {
    // Walks back from the end, gathering punctuation and quoted text until a pattern letter or a
    // space. For "HH:mm:ss'Z'" the quote at index 10 finds its partner at 8, adds "Z" and stops at
    // 's'. For "yyyy-MM-dd." it gathers "." and stops at 'd'.
    std::string literal;
    std::size_t end = pattern.size();
    while (end > 0) {
        char c = pattern[end - 1];
        if (c == '\'') {
            if (end >= 2 && pattern[end - 2] == '\'') { // '' stands for one quote
                literal.insert(literal.begin(), '\'');
                end -= 2;
                continue;
            }
            if (end < 2)
                break;
            auto open = pattern.rfind('\'', end - 2);
            if (open == std::string::npos)
                break;
            literal.insert(0, pattern.substr(open + 1, end - open - 2));
            end = open;
            continue;
        }
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ' ')
            break;
        literal.insert(literal.begin(), c);
        --end;
    }
    return literal;
}
} // namespace

std::optional<Date> DateFormatter::dateFromString(std::string_view text) const {
    std::lock_guard lock(m_mutex);
    Engine* engine = engineLocked();
    if (engine == nullptr || text.empty())
        return std::nullopt;
    // Checked here because ICU would accept text that stops short of this literal.
    if (const std::string literal = trailingLiteral(m_pattern); !literal.empty() && !text.ends_with(literal))
        return std::nullopt;
    const icu::UnicodeString unicode = detail::toUnicode(text);
    if (auto udate = engine->parse(unicode, *engine->zone, false))
        return detail::fromUDate(*udate);
    // A strict calendar refuses wall times that a daylight-saving change skips. If the fields are
    // valid on a zone without such gaps, read them again on a lenient calendar, which moves the
    // skipped time past the change.
    if (!engine->parse(unicode, *icu::TimeZone::getGMT(), false))
        return std::nullopt;
    // Reached only when the fields parsed strictly in GMT, so leniency cannot let an out-of-range
    // field such as month 13 through; it only moves a skipped wall time past the change.
    if (auto udate = engine->parse(unicode, *engine->zone, true))
        return detail::fromUDate(*udate);
    return std::nullopt;
}

} // namespace platform
