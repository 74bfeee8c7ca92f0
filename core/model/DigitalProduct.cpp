/*
 * Parses the member's digital locker items from a server answer and formats each item's
 * acquisition date for display. Parsing keeps answer order and skips entries that are not
 * non-empty objects.
 */
#include "core/model/DigitalProduct.h"

#include "core/util/NullValueCheck.h"
#include "platform/foundation/DateFormatter.h"

#include <nlohmann/json.hpp>

std::vector<std::shared_ptr<DigitalProduct>>
DigitalProduct::parseDigitalProductsWithJSON(const platform::Json& json) {
    std::vector<std::shared_ptr<DigitalProduct>> products;
    for (const auto& entry : getArrayAttributeForKey(json, "DigitalProducts")) {
        // A string entry, a number entry or {} is skipped rather than turned into an empty item.
        if (entry.is_object() && !entry.empty())
            products.push_back(initWithJSON(entry));
    }
    return products;
}

std::shared_ptr<DigitalProduct> DigitalProduct::initWithJSON(const platform::Json& json) {
    auto product = std::make_shared<DigitalProduct>();
    product->m_productKey = getStringAttributeForKey(json, "ProductKey");
    product->m_title = getStringAttributeForKey(json, "Title");
    // Stays unset when the answer has no date, and purchasedDate then returns an empty string.
    product->m_unformattedDate = getDateAttributeForKey(json, "AcquisitionDate");
    product->m_contentCode = getStringAttributeForKey(json, "ContentCode");
    product->m_contentUID = getStringAttributeForKey(json, "ContentUID");
    product->m_redemptionInstructions = getStringAttributeForKey(json, "RedemptionInstructions");
    return product;
}

std::string DigitalProduct::purchasedDate() const {
    if (!m_unformattedDate)
        return {};
    // One formatter for the whole locker; it takes the zone and locale of its first use.
    static const platform::DateFormatter formatter("MM/dd/yyyy");
    return formatter.stringFromDate(*m_unformattedDate);
}
