/*
 * Builds one device variant from the answer JSON and round-trips it through the keyed archive.
 * initWithJSON fills the grade map keyed by each grade's "Id" text, takes the carrier and storage
 * from the option list, and falls back to "Connectivity" and then to fixed placeholder texts. The
 * archive cannot store the map as it is, so encodeWithCoder splits it into a grade list and a
 * matching key list, and initWithCoder joins them again by position. registerArchiveClass also
 * registers the grade class, which in turn registers the question class.
 */
#include "core/model/TradeCenterProductVariant.h"

#include "core/model/TradeCenterProductCondition.h"
#include "core/util/NullValueCheck.h"

#include "platform/foundation/ArchiveRegistry.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

#include <nlohmann/json.hpp>

#include <optional>

std::shared_ptr<TradeCenterProductVariant>
TradeCenterProductVariant::initWithJSON(const platform::Json& json) {
    auto variant = std::make_shared<TradeCenterProductVariant>();

    // A later grade with the same id replaces the earlier one.
    for (const auto& entry : getDictionaryArrayAttributeForKey(json, "Conditions"))
        variant->m_productCondition[getStringAttributeForKey(entry, "Id")] =
            TradeCenterProductCondition::initWithJSON(entry);

    variant->m_deviceVariantID = getIntegerAttributeForKey(json, "DeviceVariantId");

    // Options come as {"Name": ..., "Value": ...}; "Connectivity" stands in for a missing "Carrier"
    // (tablets and watches).
    const platform::Json options = getArrayAttributeForKey(json, "ProductOptions");
    std::optional<std::string> carrier;
    std::optional<std::string> storage;
    // If an option name repeats, the last one wins; other names are ignored.
    for (const auto& option : options) {
        if (!option.is_object() || option.empty())
            continue;
        const std::string name = getStringAttributeForKey(option, "Name");
        if (name == "Carrier")
            carrier = getStringAttributeForKey(option, "Value");
        else if (name == "Storage")
            storage = getStringAttributeForKey(option, "Value");
    }
    // "Connectivity" applies only when no "Carrier" option exists at all, and again the last match
    // wins.
    if (!carrier) {
        for (const auto& option : options) {
            if (option.is_object() && getStringAttributeForKey(option, "Name") == "Connectivity")
                carrier = getStringAttributeForKey(option, "Value");
        }
    }
    // Worked case: options [{"Name":"Connectivity","Value":"Wi-Fi"}] with no Storage give carrier
    // "Wi-Fi" and storage "No Storage".
    variant->m_carrierName = carrier.value_or("No Carrier");
    variant->m_storageAmount = storage.value_or("No Storage");

    variant->m_productTitle = getStringAttributeForKey(json, "ProductTitle");
    return variant;
}

// Archive. The grades go as a list with their keys beside them, in key order.

void TradeCenterProductVariant::encodeWithCoder(platform::KeyedArchiver& coder) const {
    // Null grades are skipped for both lists together, so index i of the keys always belongs to
    // index i of the grades.
    std::vector<std::string> keys;
    std::vector<std::shared_ptr<TradeCenterProductCondition>> conditions;
    // std::map walks keys in string order, so grades "1", "2", "10" are written as "1", "10", "2".
    for (const auto& [key, condition] : m_productCondition) {
        if (!condition)
            continue;
        keys.push_back(key);
        conditions.push_back(condition);
    }
    coder.encodeObjectArray(conditions, "productCondition");
    coder.encodeStringArray(keys, "productConditionKeys");
    coder.encodeInteger(m_deviceVariantID, "deviceVariantID");
    coder.encodeString(m_carrierName, "carrierName");
    coder.encodeString(m_storageAmount, "storageAmount");
    // Written as a JSON object of strings; an empty map still writes an empty object.
    platform::Json options = platform::Json::object();
    for (const auto& [name, value] : m_productOptions)
        options[name] = value;
    coder.encodeJson(options, "productOptions");
    coder.encodeString(m_productTitle, "productTitle");
}

std::shared_ptr<TradeCenterProductVariant>
TradeCenterProductVariant::initWithCoder(platform::KeyedUnarchiver& coder) {
    auto variant = std::make_shared<TradeCenterProductVariant>();
    // Keys and grades are read separately and matched by position only.
    const auto keys = coder.decodeStringArray("productConditionKeys");
    const auto conditions = coder.decodeArchivableArray("productCondition");
    // A list that does not match its keys is damaged: no grade is taken from it.
    if (keys.size() == conditions.size()) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // An entry of any other archived type is dropped, but its index is still used up, so
            // the later pairs stay aligned.
            if (auto condition = std::dynamic_pointer_cast<TradeCenterProductCondition>(conditions[i]))
                variant->m_productCondition[keys[i]] = std::move(condition);
        }
    }
    variant->m_deviceVariantID = coder.decodeInteger("deviceVariantID");
    variant->m_carrierName = coder.decodeString("carrierName");
    variant->m_storageAmount = coder.decodeString("storageAmount");
    // A missing or non-object value leaves the options empty, and non-string values inside it are
    // dropped.
    if (auto options = coder.decodeJson("productOptions"); options && options->is_object()) {
        for (auto it = options->begin(); it != options->end(); ++it) {
            if (it.value().is_string())
                variant->m_productOptions[it.key()] = it.value().get<std::string>();
        }
    }
    variant->m_productTitle = coder.decodeString("productTitle");
    return variant;
}

// The variant with the records it holds.
void TradeCenterProductVariant::registerArchiveClass() {
    // Registering the variant is enough for its grades and their questions to decode.
    platform::ArchiveRegistry::registerType<TradeCenterProductVariant>(kArchiveClassName);
    TradeCenterProductCondition::registerArchiveClass();
}
