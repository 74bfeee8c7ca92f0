#include "platform/services/PushConfiguration.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"

#include <nlohmann/json.hpp>

namespace platform {

PushConfiguration PushConfiguration::defaultConfiguration() {
    PushConfiguration configuration;
    const auto json = Bundle::main().jsonResource("PushConfig");
    if (!json || !json->is_object()) {
        log::warning("PushConfig.json is missing: the message inbox cannot be reached");
        return configuration;
    }
    configuration.inboxURL = json->value("inboxURL", std::string());
    if (!configuration.inboxURL.empty() && configuration.inboxURL.back() != '/')
        configuration.inboxURL += '/';
    configuration.inProduction = json->value("inProduction", false);
    configuration.userNotificationsEnabledByDefault = json->value("userNotificationsEnabledByDefault", true);
    return configuration;
}

} // namespace platform
