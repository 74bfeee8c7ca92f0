/*
 * Keeps the program's locale in one mutex-guarded slot, filled from the environment on first use
 * unless setCurrent() has filled it before.
 */
#include "platform/foundation/Locale.h"

#include <cstdlib>
#include <mutex>
#include <optional>

namespace platform {
namespace {

std::mutex g_mutex;
std::optional<Locale> g_current;

Locale fromEnvironment() {
    // LC_ALL wins over LANG; an unset or empty variable is skipped, and the other LC_ categories
    // are not consulted.
    for (const char* variable : {"LC_ALL", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
            return Locale::fromPosixLocaleName(value);
    }
    return Locale("en_US");
}

} // namespace

Locale Locale::fromPosixLocaleName(std::string_view name) {
    // Drop the codeset and modifier: language[_territory][.codeset][@modifier].
    name = name.substr(0, name.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX")
        return Locale("en_US");
    return Locale(std::string(name));
}

Locale Locale::current() {
    std::lock_guard lock(g_mutex);
    if (!g_current)
        g_current = fromEnvironment();
    return *g_current;
}

void Locale::setCurrent(Locale locale) {
    std::lock_guard lock(g_mutex);
    g_current = std::move(locale);
}

} // namespace platform
