#include "core/model/TradeCenterProductVariant.h"

#include "core/model/TradeCenterProductCondition.h"
#include "core/util/NullValueCheck.h"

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
    for (const auto& option : options) {
        if (!option.is_object() || option.empty())
            continue;
        const std::string name = getStringAttributeForKey(option, "Name");
        if (name == "Carrier")
            carrier = getStringAttributeForKey(option, "Value");
        else if (name == "Storage")
            storage = getStringAttributeForKey(option, "Value");
    }
    if (!carrier) {
        for (const auto& option : options) {
            if (option.is_object() && getStringAttributeForKey(option, "Name") == "Connectivity")
                carrier = getStringAttributeForKey(option, "Value");
        }
    }
    variant->m_carrierName = carrier.value_or("No Carrier");
    variant->m_storageAmount = storage.value_or("No Storage");

    variant->m_productTitle = getStringAttributeForKey(json, "ProductTitle");
    return variant;
}
