/*
 * Turns variant JSON into ProductVariant objects and writes them to, and reads them back from, the
 * keyed archive. Two text tables map the answer's availability and condition texts to their enums,
 * ignoring case. Texts missing from a table fall to NotForSale or Unknown. initWithJSON reads
 * every field through the null-safe readers, so a field the answer leaves out yields an empty or
 * false value rather than a failure. encodeWithCoder and initWithCoder must use the same keys and
 * the same integer values for the enums, because archived cart lines are read back through them.
 */
#include "core/model/ProductVariant.h"

#include "core/model/MoneyAttribute.h"
#include "core/util/NullValueCheck.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/Text.h"

#include <nlohmann/json.hpp>

#include <array>
#include <utility>

using platform::text::equalsIgnoringCase;

// Returns the first table entry that matches, ignoring case: "pr" and "PRERELEASE" both give
// PreRelease, while "" or any other text gives NotForSale.
VariantAvailability variantAvailabilityFromText(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, VariantAvailability>, 6> table{{
        {"PR", VariantAvailability::PreRelease},
        {"Prerelease", VariantAvailability::PreRelease},
        {"BO", VariantAvailability::BackOrder},
        {"BackOrder", VariantAvailability::BackOrder},
        {"A", VariantAvailability::Available},
        {"Available", VariantAvailability::Available},
    }};
    for (const auto& [name, availability] : table) {
        if (equalsIgnoringCase(text, name))
            return availability;
    }
    return VariantAvailability::NotForSale;
}

// "used" gives PreOwned. PreOrder has no text in this table, so this function never produces it.
// Any text not listed, "" included, gives Unknown.
VariantCondition variantConditionFromText(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, VariantCondition>, 5> table{{
        {"New", VariantCondition::New},
        {"Used", VariantCondition::PreOwned},
        {"Digital", VariantCondition::Digital},
        {"Download", VariantCondition::Download},
        {"Refurbished", VariantCondition::Refurbished},
    }};
    for (const auto& [name, condition] : table) {
        if (equalsIgnoringCase(text, name))
            return condition;
    }
    return VariantCondition::Unknown;
}

std::shared_ptr<ProductVariant> ProductVariant::initWithJSON(const platform::Json& json,
                                                             const std::vector<std::string>& platforms) {
    // Rejects the JSON before anything is allocated, so a caller gets nullptr rather than a
    // variant filled with defaults.
    if (isEmpty(json))
        return nullptr;
    auto variant = std::make_shared<ProductVariant>();
    variant->m_variantAvailability =
        variantAvailabilityFromText(getStringAttributeForKey(json, "Availability"));
    variant->m_variantCondition = variantConditionFromText(getStringAttributeForKey(json, "Condition"));
    variant->m_variantPrice = getOptionalMoneyAttributeForKey(json, "Price");
    auto proPrice = getOptionalMoneyAttributeForKey(json, "LmrPrice");
    // A member price of 0 is treated as missing. For example, "LmrPrice": 0 stores kNoProPrice,
    // the same value a missing or null "LmrPrice" stores.
    variant->m_variantProPrice = (proPrice && !proPrice->isZero()) ? *proPrice : kNoProPrice;
    variant->m_variantSKU = getStringAttributeForKey(json, "BaseCatalogSku");
    // "Sku" is read only when "BaseCatalogSku" reads as empty, so a non-empty base catalogue SKU
    // always wins.
    if (variant->m_variantSKU.empty())
        variant->m_variantSKU = getStringAttributeForKey(json, "Sku");
    variant->m_isInStock = getBOOLAttributeForKey(json, "IsInStock");
    variant->m_variantHopsEnabled = getBOOLAttributeForKey(json, "IsHopsEnabled");
    variant->m_variantOnlineOnly = getBOOLAttributeForKey(json, "IsOnlineOnly");
    variant->m_variantStatus = getStringAttributeForKey(json, "Status");
    // Copies the caller's platform list into the variant. The default argument gives an empty
    // list.
    variant->m_platforms = platforms;
    return variant;
}

// A member price is shown only if it is set, nonzero and different from the regular price. For
// example, price 59.99 with member price 59.99 gives false, and member price 53.99 gives true. The
// zero test also covers values set through setVariantProPrice.
bool ProductVariant::hasProPrice() const {
    return m_variantProPrice != kNoProPrice && !m_variantProPrice.isZero() &&
           m_variantProPrice != m_variantPrice;
}

// Prices are kept in cents; a price that is not known is left out of the archive.
void ProductVariant::encodeWithCoder(platform::KeyedArchiver& coder) const {
    coder.encodeInt32(static_cast<std::int32_t>(m_variantAvailability), "variantAvailability");
    coder.encodeInt32(static_cast<std::int32_t>(m_variantCondition), "variantCondition");
    // The key is written only for a known price, so initWithCoder can use containsValueForKey to
    // restore "no price" instead of 0.
    if (m_variantPrice)
        coder.encodeInteger(m_variantPrice->cents(), "variantPrice");
    // Always written, sentinel included: kNoProPrice goes out as -9900 cents and comes back as the
    // same value, so hasProPrice stays false after a round trip.
    coder.encodeInteger(m_variantProPrice.cents(), "variantProPrice");
    coder.encodeString(m_variantSKU, "variantSKU");
    coder.encodeBool(m_variantHopsEnabled, "variantHopsEnabled");
    coder.encodeString(m_variantStatus, "variantStatus");
    coder.encodeStringArray(m_platforms, "platforms");
    // initWithJSON never sets the store-pickup and online-price flags. They hold whatever a setter
    // put there, and only the archive carries them across.
    coder.encodeBool(m_variantAviliabileForStorePickUp, "variantAviliabileForStorePickUp");
    coder.encodeBool(m_variantOnlinePrice, "variantOnlinePrice");
}

std::shared_ptr<ProductVariant> ProductVariant::initWithCoder(platform::KeyedUnarchiver& coder) {
    auto variant = std::make_shared<ProductVariant>();
    auto availability = coder.decodeInt32("variantAvailability");
    // An archived number outside 0 to 3 leaves the default NotForSale, so no out-of-range enum
    // value is created.
    if (availability >= 0 && availability <= static_cast<int>(VariantAvailability::Available))
        variant->m_variantAvailability = static_cast<VariantAvailability>(availability);
    auto condition = coder.decodeInt32("variantCondition");
    // The same guard applies to conditions: only 0 to 6 are accepted, and anything else stays
    // Unknown.
    if (condition >= 0 && condition <= static_cast<int>(VariantCondition::Refurbished))
        variant->m_variantCondition = static_cast<VariantCondition>(condition);
    if (coder.containsValueForKey("variantPrice"))
        variant->m_variantPrice = Money::fromCents(coder.decodeInteger("variantPrice"));
    variant->m_variantProPrice = Money::fromCents(coder.decodeInteger("variantProPrice"));
    variant->m_variantSKU = coder.decodeString("variantSKU");
    variant->m_variantHopsEnabled = coder.decodeBool("variantHopsEnabled");
    variant->m_variantStatus = coder.decodeString("variantStatus");
    variant->m_platforms = coder.decodeStringArray("platforms");
    variant->m_variantAviliabileForStorePickUp = coder.decodeBool("variantAviliabileForStorePickUp");
    variant->m_variantOnlinePrice = coder.decodeBool("variantOnlinePrice");
    return variant;
}
