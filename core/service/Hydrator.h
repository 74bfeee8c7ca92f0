#pragma once
// Turns the bytes of a JSON answer into what a request's success callback receives. Without class
// mappings that is the JSON as parsed; a mapping (JSON key -> class name, "" for the whole answer)
// makes the decoder create objects of that class through the class registry and fill them through
// setters named after the keys. One decoder per request.
#include "core/service/HydratedValue.h"
#include "core/service/HydratorClassRegistry.h"
#include "platform/foundation/Json.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class RESTDebugFaults;

class Hydrator {
public:
    // The class name of plain dictionaries (what a key without a mapping decodes to).
    static constexpr const char* kDictionaryClassName = "NSMutableDictionary";

    explicit Hydrator(const HydratorClassRegistry& registry = HydratorClassRegistry::shared());

    // Whether the bytes hold nothing but JSON's white space (an empty body included).
    static bool isBlank(std::string_view bytes);

    // The decoded answer; an empty dictionary for a blank body (a save or a delete may be answered
    // with none); nullopt when the bytes are not JSON or nothing could be decoded. Throws RESTException
    // "Missing Class" for a mapped class that is not registered (while throwOnMissingClass), "Missing
    // Property" for a setter that refuses its value (while throwOnMissingProperty).
    std::optional<HydratedValue> hydrateFromJson(std::string_view bytes) const;
    HydratedValue hydrateArray(const platform::Json& list, const std::string& className) const;
    // nullopt when the class is not registered and throwOnMissingClass is off.
    std::optional<HydratedValue> hydrateDictionary(const platform::Json& object,
                                                   const std::string& className) const;
    // The mapped class of a JSON key, or kDictionaryClassName.
    std::string getClassNameForKey(const std::string& key) const;

    // Debug null injection: values of dictionaries inside lists are replaced by null at random
    // (one chance in five per value and per list element); see RESTDebugFaults.
    platform::Json generateBadJSONWithJSONObject(const platform::Json& value) const;
    platform::Json generateBadJSONDictionary(const platform::Json& dictionary) const;
    platform::Json generateBadJSONArray(const platform::Json& list) const;

    const std::map<std::string, std::string>& classMappings() const { return m_classMappings; }
    void setClassMappings(std::map<std::string, std::string> mappings) {
        m_classMappings = std::move(mappings);
    }
    bool throwOnMissingClass() const { return m_throwOnMissingClass; }
    void setThrowOnMissingClass(bool value) { m_throwOnMissingClass = value; }
    bool throwOnMissingProperty() const { return m_throwOnMissingProperty; }
    void setThrowOnMissingProperty(bool value) { m_throwOnMissingProperty = value; }
    // The switches of the null injection; none means it never happens.
    void setDebugFaults(std::shared_ptr<const RESTDebugFaults> faults) { m_debugFaults = std::move(faults); }

private:
    HydratedValue hydrateValue(const platform::Json& value, const std::string& className) const;
    bool hits() const;

    const HydratorClassRegistry* m_registry;
    std::map<std::string, std::string> m_classMappings;
    bool m_throwOnMissingClass = true;
    bool m_throwOnMissingProperty = false;
    std::shared_ptr<const RESTDebugFaults> m_debugFaults;
};
