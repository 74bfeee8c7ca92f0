/*
 * Keeps the settings' shared state in one function-local static: the overrides by key and an
 * optional replacement defaults store, all guarded by one mutex. value looks for an override first
 * and reads the store only when none is set.
 */
#include "platform/services/ServiceSettings.h"

#include "platform/foundation/UserDefaults.h"

#include <map>
#include <mutex>

namespace platform {
namespace {
struct State {
    std::mutex mutex;
    // std::less<> lets string_view keys be looked up without building a std::string.
    std::map<std::string, std::string, std::less<>> overrides;
    UserDefaults* defaults = nullptr;
};
State& state() {
    static State instance;
    return instance;
}
} // namespace

std::optional<std::string> ServiceSettings::value(std::string_view key) {
    auto& s = state();
    UserDefaults* defaults = nullptr;
    {
        std::lock_guard lock(s.mutex);
        if (auto it = s.overrides.find(key); it != s.overrides.end())
            return it->second.empty() ? std::nullopt : std::optional(it->second);
        defaults = s.defaults;
    }
    // The store is read outside the lock, so a pointer given to setDefaults must stay valid until
    // it is replaced.
    auto stored = (defaults ? *defaults : UserDefaults::standard()).stringForKey(key);
    if (!stored || stored->empty())
        return std::nullopt;
    return stored;
}

void ServiceSettings::setDefaults(UserDefaults* defaults) {
    std::lock_guard lock(state().mutex);
    state().defaults = defaults;
}

void ServiceSettings::setOverride(std::string_view key, std::optional<std::string> value) {
    std::lock_guard lock(state().mutex);
    if (value)
        state().overrides.insert_or_assign(std::string(key), std::move(*value));
    else if (auto it = state().overrides.find(key); it != state().overrides.end())
        state().overrides.erase(it);
}

void ServiceSettings::clearOverrides() {
    std::lock_guard lock(state().mutex);
    state().overrides.clear();
}

} // namespace platform
