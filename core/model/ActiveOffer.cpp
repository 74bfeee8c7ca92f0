/*
 * Builds coupons from a server answer, or a fixed sample coupon, and formats their end date.
 * parseActiveOffersWithJSON walks the "Offers" array, skipping empty entries, and hands each entry
 * to initWithJSON, which fills every field from its key.
 */
#include "core/model/ActiveOffer.h"

#include "core/model/DateText.h"
#include "core/util/NullValueCheck.h"

#include <nlohmann/json.hpp>

std::vector<std::shared_ptr<ActiveOffer>> ActiveOffer::parseActiveOffersWithJSON(const platform::Json& json) {
    std::vector<std::shared_ptr<ActiveOffer>> offers;
    for (const auto& entry : getDictionaryArrayAttributeForKey(json, "Offers")) {
        if (entry.empty())
            continue;
        if (auto offer = initWithJSON(entry))
            offers.push_back(std::move(offer));
    }
    return offers;
}

std::shared_ptr<ActiveOffer> ActiveOffer::initWithJSON(const platform::Json& json) {
    if (json.is_null())
        return nullptr;
    auto offer = std::make_shared<ActiveOffer>();
    offer->m_title = getStringAttributeForKey(json, "Title");
    // OfferID feeds both the printed code and the barcode, so the two always match for a parsed
    // coupon.
    offer->m_displayCode = getStringAttributeForKey(json, "OfferID");
    offer->m_barcodeValue = getStringAttributeForKey(json, "OfferID");
    offer->m_restrictionsText = getStringAttributeForKey(json, "Description");
    offer->m_redemptionText = getStringAttributeForKey(json, "RedemptionInstructions");
    // EndDate is the only field kept as optional.
    offer->m_unformattedDate = getDateAttributeForKey(json, "EndDate");
    return offer;
}

std::shared_ptr<ActiveOffer> ActiveOffer::initWithJunk() {
    auto offer = std::make_shared<ActiveOffer>();
    offer->m_title = "$5 Off Any Pre-Owned Game";
    offer->m_displayCode = "4071226590183";
    offer->m_barcodeValue = "4071226590183";
    offer->m_restrictionsText = "Limit one per customer. Not valid with other offers.";
    offer->m_redemptionText = "Show this coupon at the register.";
    offer->m_unformattedDate = platform::Date(1798675200.0); // 31 December 2026, 00:00 UTC
    return offer;
}

std::string ActiveOffer::formattedDate() const {
    // The same mutable formatter is reused on every call, so a const coupon can still format its
    // date.
    return dateText(m_dateFormatter, m_unformattedDate, "MM/dd/yyyy");
}
