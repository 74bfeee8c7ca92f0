/*
 * Reads the push configuration from the main bundle's "PushConfig" JSON resource.
 * defaultConfiguration hands problemIn to the bundle's JSON lookup as its check and falls back to
 * an all-default configuration when no usable file comes back. fromJson then takes each member
 * that is present and of its kind, and uses the default for any other. problemIn stops at the
 * first member of the wrong kind, so a file that passes it may still lack members.
 */
#include "platform/services/PushConfiguration.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/JsonMembers.h"
#include "platform/foundation/Log.h"

#include <nlohmann/json.hpp>

namespace platform {
namespace {

constexpr const char* kInboxURLKey = "inboxURL";
constexpr const char* kInProductionKey = "inProduction";
constexpr const char* kEnabledByDefaultKey = "userNotificationsEnabledByDefault";

} // namespace

PushConfiguration PushConfiguration::defaultConfiguration() {
    const auto json = Bundle::main().jsonResource("PushConfig", problemIn);
    if (!json) {
        log::warning("PushConfig.json is missing or damaged: the message inbox cannot be reached");
        return PushConfiguration();
    }
    return fromJson(*json);
}

PushConfiguration PushConfiguration::fromJson(const Json& file) {
    PushConfiguration configuration;
    configuration.inboxURL = json::stringMember(file, kInboxURLKey).value_or("");
    if (!configuration.inboxURL.empty() && configuration.inboxURL.back() != '/')
        configuration.inboxURL += '/';
    configuration.inProduction = json::boolMember(file, kInProductionKey).value_or(false);
    // Notifications start switched on unless the file says false.
    configuration.userNotificationsEnabledByDefault =
        json::boolMember(file, kEnabledByDefaultKey).value_or(true);
    return configuration;
}

std::string PushConfiguration::problemIn(const Json& file) {
    if (!file.is_object())
        return "the top level is " + json::kindName(file) + ", not an object";
    struct Member {
        const char* key;
        bool text; // else a boolean
    };
    // Members are checked in this order and only the first wrong one is reported; an absent member
    // is no problem, so {"inProduction": "yes"} reports that "inProduction" is a text, not a
    // boolean.
    for (const Member member :
         {Member{kInboxURLKey, true}, Member{kInProductionKey, false}, Member{kEnabledByDefaultKey, false}}) {
        const Json* value = json::member(file, member.key);
        if (value && (member.text ? !value->is_string() : !value->is_boolean()))
            return std::string("\"") + member.key + "\" is " + json::kindName(*value) + ", not " +
                   (member.text ? "a text" : "a boolean");
    }
    return {};
}

} // namespace platform
