/*
 * Turns the bytes of a service answer into a HydratedValue. hydrateFromJson parses them and, with
 * no class mappings, returns the JSON with every '@' key removed. Otherwise it walks the tree with
 * hydrateArray and hydrateDictionary, creating registered objects for mapped keys and filling them
 * through setters looked up by name. Branches that stay plain JSON are folded back into JSON, so
 * mixed lists and dictionaries appear only above a mapped object. When debug faults enable null
 * data, the generateBad functions instead return a copy in which members picked by draw() become
 * null.
 */
#include "core/service/Hydrator.h"

#include "core/service/RESTDebugFaults.h"
#include "core/service/RESTException.h"

#include <nlohmann/json.hpp>

using platform::Json;

namespace {

bool isDictionaryClass(const std::string& className) {
    // Either name means the object stays a dictionary, so no instance is created for it.
    return className == Hydrator::kDictionaryClassName || className == "NSDictionary";
}

// Keys holding "@" are metadata of the services, never data.
void dropAtKeys(Json& value) {
    // Erasing returns the next iterator, so the loop advances only when it keeps a key. Kept
    // values are cleaned recursively, and arrays are walked for objects nested inside them.
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end();) {
            if (it.key().find('@') != std::string::npos) {
                it = value.erase(it);
            } else {
                dropAtKeys(*it);
                ++it;
            }
        }
    } else if (value.is_array()) {
        for (auto& element : value)
            dropAtKeys(element);
    }
}

std::string setterNameForKey(const std::string& key) {
    std::string name = "set" + key;
    // For example, "name" gives "setName". A key that begins with an upper-case letter or a digit,
    // such as "URL", is appended unchanged ("setURL"), and an empty key gives "set".
    if (!key.empty() && key[0] >= 'a' && key[0] <= 'z')
        name[3] = static_cast<char>(key[0] - 'a' + 'A');
    return name;
}

} // namespace

// Only the registry's address is stored, so the registry must outlive this Hydrator.
Hydrator::Hydrator(const HydratorClassRegistry& registry) : m_registry(&registry) {}

bool Hydrator::isBlank(std::string_view bytes) {
    return bytes.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::optional<HydratedValue> Hydrator::hydrateFromJson(std::string_view bytes) const {
    // Bytes that are empty or only whitespace count as an empty object rather than a parse
    // failure.
    if (isBlank(bytes))
        return HydratedValue(Json::object());
    // Parsing without exceptions yields a discarded value on bad input, which the caller receives
    // as nullopt.
    Json parsed = Json::parse(bytes, nullptr, false);
    if (parsed.is_discarded())
        return std::nullopt;
    // This path returns before '@' keys are dropped and before any class mapping, so its answer is
    // always plain JSON.
    if (m_debugFaults && m_debugFaults->nullDataEnabled())
        return HydratedValue(generateBadJSONWithJSONObject(parsed));
    if (m_classMappings.empty()) {
        // Nothing to map: the answer as parsed, without copying it again.
        dropAtKeys(parsed);
        return HydratedValue(std::move(parsed));
    }
    // The mapping under the empty key names the class of the root; without such a mapping the root
    // stays a dictionary.
    const std::string rootClass = getClassNameForKey("");
    if (parsed.is_array())
        return hydrateArray(parsed, rootClass);
    if (parsed.is_object())
        return hydrateDictionary(parsed, rootClass);
    // A scalar root has nothing to map and is returned as parsed.
    return HydratedValue(std::move(parsed));
}

HydratedValue Hydrator::hydrateValue(const Json& value, const std::string& className) const {
    if (value.is_array())
        return hydrateArray(value, className);
    if (value.is_object())
        return hydrateDictionary(value, className).value_or(HydratedValue());
    return HydratedValue(value);
}

HydratedValue Hydrator::hydrateArray(const Json& list, const std::string& className) const {
    HydratedValue::List items;
    items.reserve(list.size());
    bool allJson = true;
    for (const auto& element : list) {
        if (element.is_object()) {
            // Every element uses the same class, so when that class is missing, every object
            // element is dropped and only scalars and arrays remain.
            auto item = hydrateDictionary(element, className);
            if (!item)
                continue; // a class that is missing leaves no element behind
            items.push_back(std::move(*item));
        } else {
            items.push_back(hydrateValue(element, className));
        }
        // allJson stays true only while every kept element is plain JSON; a single mapped object
        // keeps the whole list in mixed form.
        allJson = allJson && items.back().isJson();
    }
    if (!allJson)
        return HydratedValue::fromList(std::move(items));
    // A result that is all JSON is folded back into one JSON array, so unmapped branches look
    // exactly as parsed.
    Json json = Json::array();
    for (const auto& item : items)
        json.push_back(item.json());
    return HydratedValue(std::move(json));
}

std::optional<HydratedValue> Hydrator::hydrateDictionary(const Json& object,
                                                         const std::string& className) const {
    const bool asDictionary = isDictionaryClass(className);
    std::shared_ptr<HydratedObject> instance;
    if (!asDictionary) {
        instance = m_registry->create(className);
        if (!instance) {
            // With the flag off, a missing class gives nullopt, and callers skip the value or turn
            // it into null.
            if (m_throwOnMissingClass)
                throw RESTException(RESTException::kMissingClass,
                                    "The " + className +
                                        " class is defined in a RESTProtocol mapping but it is missing.");
            return std::nullopt;
        }
    }

    HydratedValue::Dictionary entries;
    bool allJson = true;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        if (key.find('@') != std::string::npos)
            continue;
        // The class comes from the key name alone, not from its path, so a key maps to the same
        // class at any depth.
        const std::string keyClass = getClassNameForKey(key);
        std::optional<HydratedValue> converted;
        if (it->is_object())
            converted = hydrateDictionary(*it, keyClass);
        else
            converted = hydrateValue(*it, keyClass);
        // Only a nested object whose class is missing gives nullopt, and its key is then left out.
        if (!converted)
            continue;
        if (asDictionary) {
            allJson = allJson && converted->isJson();
            entries.emplace_back(key, std::move(*converted));
            continue;
        }
        const std::string setterName = setterNameForKey(key);
        auto setter = m_registry->setter(className, setterName);
        // A key with no registered setter is ignored without any error.
        if (!setter)
            continue;
        try {
            (*setter)(*instance, *converted);
        } catch (...) {
            // Any exception from a setter counts as a missing property: it becomes a RESTException
            // only when m_throwOnMissingProperty is set, and otherwise the key is skipped.
            if (m_throwOnMissingProperty)
                throw RESTException(RESTException::kMissingProperty,
                                    "The " + className + " class is missing the property named '" + key +
                                        "'. Can't invoke " + setterName + ":");
        }
    }
    if (!asDictionary)
        return HydratedValue(std::move(instance));
    if (!allJson)
        return HydratedValue::fromDictionary(std::move(entries));
    Json json = Json::object();
    // Every value is JSON at this point, so the dictionary collapses into one JSON object.
    for (auto& [key, value] : entries)
        json[key] = value.json();
    return HydratedValue(std::move(json));
}

std::string Hydrator::getClassNameForKey(const std::string& key) const {
    auto it = m_classMappings.find(key);
    // An unmapped key defaults to the dictionary class, so its value stays plain data.
    return it == m_classMappings.end() ? kDictionaryClassName : it->second;
}

bool Hydrator::hits() const {
    // Without debug faults nothing is ever nulled; with them, a draw of 19 or less nulls the
    // current element or member.
    return m_debugFaults && m_debugFaults->draw() <= 19;
}

Json Hydrator::generateBadJSONWithJSONObject(const Json& value) const {
    // Only an object root is altered. Its own members are descended into but never nulled, so for
    // {"a":{"b":1}} the key "a" survives while "b" may become null.
    if (!value.is_object())
        return value;
    Json copy = value;
    for (auto& member : copy) {
        if (member.is_object())
            member = generateBadJSONWithJSONObject(member);
        else if (member.is_array())
            member = generateBadJSONArray(member);
    }
    return copy;
}

Json Hydrator::generateBadJSONArray(const Json& list) const {
    Json copy = list;
    for (auto& element : copy) {
        if (element.is_object())
            element = generateBadJSONDictionary(element);
        else if (element.is_array())
            element = generateBadJSONArray(element);
        // The draw comes after descending, so nulling an element discards the changes made inside
        // it, and every element consumes one draw whether or not it is nulled.
        if (hits())
            element = nullptr;
    }
    return copy;
}

Json Hydrator::generateBadJSONDictionary(const Json& dictionary) const {
    Json copy = dictionary;
    for (auto& member : copy) {
        if (member.is_object())
            member = generateBadJSONDictionary(member);
        else if (member.is_array())
            member = generateBadJSONArray(member);
        // Members follow the same rule: each one costs one draw, taken after its own contents were
        // processed.
        if (hits())
            member = nullptr;
    }
    return copy;
}
