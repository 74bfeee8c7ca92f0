#pragma once
// A locale by identifier ("en_US", "en_US_POSIX", "fr_FR"); the formatters hand it to ICU.
// The identifier is kept as given; an identifier ICU does not know falls back to its root data.
#include <string>
#include <string_view>
#include <utility>

namespace platform {

class Locale {
public:
    explicit Locale(std::string identifier) : m_identifier(std::move(identifier)) {}

    const std::string& identifier() const { return m_identifier; }

    // The program's locale. It starts from the environment (LC_ALL, then LANG) and falls back to
    // en_US; tests pin it. Both are safe to call from any thread.
    static Locale current();
    static void setCurrent(Locale locale);

    // The fixed locale for machine-readable dates (server times): English names, Gregorian calendar.
    static Locale posix() { return Locale("en_US_POSIX"); }

    // "fr_FR.UTF-8@euro" -> fr_FR; "C", "POSIX" and empty names -> en_US.
    static Locale fromPosixLocaleName(std::string_view name);

    bool operator==(const Locale&) const = default;

private:
    std::string m_identifier;
};

} // namespace platform
