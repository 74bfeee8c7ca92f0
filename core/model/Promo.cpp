/*
 * Builds home-screen banners from two JSON shapes. The newer shape has capitalised keys, and its
 * order comes from the list position. The older shape has lower-case keys and carries its own id,
 * name, active flag and displayOrder. Both list parsers share parseList, which returns an empty
 * list for anything that is not an array and drops each element its builder rejects.
 * parsePromoType maps the URI type text to the enum, and promoTypeStr turns the enum back into the
 * analytics text.
 */
#include "core/model/Promo.h"

#include "core/util/NullValueCheck.h"
#include "core/util/TextScanning.h"
#include "platform/foundation/Text.h"

#include <nlohmann/json.hpp>

namespace {

template <class Build>
std::vector<std::shared_ptr<Promo>> parseList(const platform::Json& list, Build build) {
    std::vector<std::shared_ptr<Promo>> promos;
    if (!list.is_array())
        return promos;
    // The position advances for every element, rejected ones included, so gaps stay. In [banner,
    // 5, banner] the second banner gets order 2, not 1.
    int position = 0;
    for (const platform::Json& element : list) {
        if (auto promo = build(element, position))
            promos.push_back(std::move(promo));
        ++position;
    }
    return promos;
}

} // namespace

std::vector<std::shared_ptr<Promo>> Promo::parsePromosWithNewJSON(const platform::Json& list) {
    return parseList(
        list, [](const platform::Json& json, int position) { return initWithNewJSON(json, position); });
}

std::vector<std::shared_ptr<Promo>> Promo::parsePromosWithJSON(const platform::Json& list) {
    // The position is ignored here. The older shape sets its order from its own "displayOrder"
    // key.
    return parseList(list, [](const platform::Json& json, int) { return initWithJSON(json); });
}

std::shared_ptr<Promo> Promo::initWithNewJSON(const platform::Json& json, int displayOrder) {
    if (!json.is_object())
        return nullptr;
    auto promo = std::make_shared<Promo>();
    promo->m_callToAction = getStringAttributeForKey(json, "CallToActionText");
    promo->m_imgURL = getStringAttributeForKey(json, "ImageUri");
    promo->m_url = getStringAttributeForKey(json, "Uri");
    promo->m_type = parsePromoType(getStringAttributeForKey(json, "UriType"));
    promo->m_displayOrder = displayOrder;
    return promo;
}

std::shared_ptr<Promo> Promo::initWithJSON(const platform::Json& json) {
    if (!json.is_object())
        return nullptr;
    auto promo = std::make_shared<Promo>();
    promo->m_promoId = getStringAttributeForKey(json, "_id");
    promo->m_callToAction = getStringAttributeForKey(json, "callToActionText");
    promo->m_imgURL = getStringAttributeForKey(json, "imageUri");
    promo->m_name = getStringAttributeForKey(json, "name");
    promo->m_url = getStringAttributeForKey(json, "uri");
    promo->m_type = parsePromoType(getStringAttributeForKey(json, "uriType"));
    promo->m_isActive = getBOOLAttributeForKey(json, "isActive");
    // The integer reading goes through a double into textscan::clampToInt before it is stored in
    // the int field.
    promo->m_displayOrder =
        textscan::clampToInt(static_cast<double>(getIntegerAttributeForKey(json, "displayOrder")));
    return promo;
}

// Only these two texts are recognised. TradeCenter and FacetSearch never come out of parsing, so
// only code that calls setType gives them to a banner.
PromoType Promo::parsePromoType(std::string_view text) {
    if (platform::text::equalsIgnoringCase(text, "web-external"))
        return PromoType::WebExternal;
    if (platform::text::equalsIgnoringCase(text, "search"))
        return PromoType::Search;
    return PromoType::None;
}

std::string Promo::promoTypeStr() const {
    // The analytics text for TradeCenter is "internal". FacetSearch and None both fall through to
    // "unknown".
    switch (m_type) {
    case PromoType::Search:
        return "search";
    case PromoType::WebExternal:
        return "web-external";
    case PromoType::TradeCenter:
        return "internal";
    case PromoType::FacetSearch:
    case PromoType::None:
        break;
    }
    return "unknown";
}
