/*
 * Turns one JSON entry of the definition file's request list into a new RESTRequestDefinition,
 * reading members that are absent or not text as empty, so a malformed entry yields empty members
 * rather than an error.
 */
#include "core/service/RESTRequestDefinition.h"

#include <nlohmann/json.hpp>

using platform::Json;

namespace {

std::string textFor(const Json& entry, const char* key) {
    auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Members whose values are not strings are skipped, so {"a":"x","b":1} gives only a -> x; a
// missing or non-object value gives an empty map.
std::map<std::string, std::string> textMapFor(const Json& entry, const char* key) {
    std::map<std::string, std::string> map;
    auto it = entry.find(key);
    if (it == entry.end() || !it->is_object())
        return map;
    for (auto member = it->begin(); member != it->end(); ++member)
        if (member->is_string())
            map[member.key()] = member->get<std::string>();
    return map;
}

} // namespace

std::shared_ptr<RESTRequestDefinition> RESTRequestDefinition::createFromDictionary(const Json& entry) {
    auto definition = std::make_shared<RESTRequestDefinition>();
    // A non-object entry, such as an array or null, gives a definition with every member at its
    // default.
    if (!entry.is_object())
        return definition;
    definition->m_requestName = textFor(entry, "requestName");
    definition->m_requestClassName = textFor(entry, "requestClassName");
    definition->m_httpVerb = textFor(entry, "httpVerb");
    definition->m_uri = textFor(entry, "uri");
    definition->m_baseUri = textFor(entry, "baseUri");
    definition->m_accept = textFor(entry, "accept");
    definition->m_contentType = textFor(entry, "contentType");
    definition->m_versionMappings = textMapFor(entry, "serviceVersionMapping");
    definition->m_classMappings = textMapFor(entry, "responseClassMappings");
    definition->m_authentication = textFor(entry, "authentication");
    // Only the exact text "yes" turns storing on; "Yes", true or a missing member leave it off.
    definition->m_shouldStoreResponse = textFor(entry, "storeResponse") == "yes";
    return definition;
}
