/*
 * Turns the saved-offers JSON answer into TradeOffer objects and derives display text from them.
 * parsePayload walks down to the ProductTradeQuote value, parseTradeOffersFromJSON filters its
 * entries, and initWithJSON reads each entry's TradeProduct and TradeQuote dictionaries.
 * appendIfTitled keeps only offers whose parsed title is non-empty. The expiry text becomes a date
 * once, at parse time, so isExpired only compares dates, and productDetails reads stored fields
 * without touching the JSON again.
 */
#include "core/model/TradeOffer.h"

#include "core/model/MoneyAttribute.h"
#include "core/model/NoImagePicture.h"
#include "core/model/TradeCenterProductNonDevice.h"
#include "core/util/NullValueCheck.h"
#include "platform/foundation/DateFormatter.h"

#include <nlohmann/json.hpp>

namespace {

// The server writes expiries in UTC. The fixed POSIX locale keeps the parse independent of the
// person's settings: with a 12-hour clock preference the "HH" field would otherwise fail to read
// and every quote would look expired.
std::optional<platform::Date> parseExpiry(const std::string& text) {
    // An empty expiry skips the formatter and leaves the quote without a date, which isExpired
    // then treats as expired.
    if (text.empty())
        return std::nullopt;
    platform::DateFormatter formatter("yyyy'-'MM'-'dd'T'HH':'mm':'ss'Z'");
    formatter.setLocale(platform::Locale::posix());
    formatter.setTimeZone(platform::TimeZone::utc());
    return formatter.dateFromString(text);
}

bool hasTradeProduct(const platform::Json& entry) {
    return !getDictionaryAttributeForKey(entry, "TradeProduct").empty();
}

void appendIfTitled(std::vector<std::shared_ptr<TradeOffer>>& offers, const platform::Json& entry) {
    auto offer = TradeOffer::initWithJSON(entry);
    // The title test runs on the parsed offer, so an entry that passed the caller's structural
    // check can still be dropped here when its Title reads as empty.
    if (!offer->title().empty())
        offers.push_back(std::move(offer));
}

} // namespace

std::vector<std::shared_ptr<TradeOffer>> TradeOffer::parsePayload(const platform::Json& json) {
    if (!json.is_object())
        return {};
    const platform::Json response = getDictionaryAttributeForKey(json, "GetExtendedProfilesByOpenIDResponse");
    if (response.empty())
        return {};
    const platform::Json profiles = getDictionaryAttributeForKey(response, "ExtendedProfiles");
    if (profiles.empty())
        return {};
    const platform::Json quotes = getDictionaryAttributeForKey(profiles, "TradeQuotes");
    if (quotes.empty())
        return {};

    // The list form is tried first; only when it yields nothing is the same key read as one
    // dictionary, so a quote sent bare still gives a one-item result.
    const platform::Json list = getArrayAttributeForKey(quotes, "ProductTradeQuote");
    if (!list.empty())
        return parseTradeOffersFromJSON(list);
    const platform::Json single = getDictionaryAttributeForKey(quotes, "ProductTradeQuote");
    if (!single.empty())
        return parseTradeOffersFromJSON(single);
    return {};
}

std::vector<std::shared_ptr<TradeOffer>> TradeOffer::parseTradeOffersFromJSON(const platform::Json& json) {
    std::vector<std::shared_ptr<TradeOffer>> offers;
    if (json.is_array()) {
        for (const auto& entry : json) {
            // Array entries only need to be a non-empty object with a non-empty TradeProduct
            // dictionary; the title test comes later, in appendIfTitled.
            if (entry.is_object() && !entry.empty() && hasTradeProduct(entry))
                appendIfTitled(offers, entry);
        }
    } else if (json.is_object()) {
        auto product = json.find("TradeProduct");
        // A bare quote is checked more narrowly: TradeProduct must be an object holding a string
        // Title. Any other JSON kind, such as a string or a number, falls through and gives an
        // empty list.
        if (product != json.end() && product->is_object()) {
            auto title = product->find("Title");
            if (title != product->end() && title->is_string())
                appendIfTitled(offers, json);
        }
    }
    return offers;
}

std::shared_ptr<TradeOffer> TradeOffer::initWithJSON(const platform::Json& json) {
    auto offer = std::make_shared<TradeOffer>();
    const platform::Json product = getDictionaryAttributeForKey(json, "TradeProduct");
    offer->m_imageURL = getStringAttributeForKey(product, "ImageURL");
    // An empty image URL is replaced by the placeholder picture URL, so screens get a picture to
    // show even for products sent without one.
    if (offer->m_imageURL.empty())
        offer->m_imageURL = noImagePictureURL();
    offer->m_sku = getStringAttributeForKey(product, "SKU");
    offer->m_title = getStringAttributeForKey(product, "Title");
    offer->m_condition = getStringAttributeForKey(product, "Condition");
    offer->m_platforms = getStringAttributeForKey(product, "Platform");
    offer->m_modelName = getStringAttributeForKey(product, "ModelName");
    // Options whose Value is empty are skipped, so a freshly parsed offer holds only non-empty
    // option values.
    for (const auto& option : getDictionaryArrayAttributeForKey(product, "ProductOptions")) {
        std::string value = getStringAttributeForKey(option, "Value");
        if (!value.empty())
            offer->m_productOptions.push_back(std::move(value));
    }

    const platform::Json quote = getDictionaryAttributeForKey(json, "TradeQuote");
    offer->m_cashAmount = getMoneyAttributeForKey(quote, "CashAmount");
    offer->m_creditAmount = getMoneyAttributeForKey(quote, "CreditAmount");
    // The two Lmr-prefixed quote amounts fill the pro cash and pro credit fields.
    offer->m_proCashAmount = getMoneyAttributeForKey(quote, "LmrCashAmount");
    offer->m_proCreditAmount = getMoneyAttributeForKey(quote, "LmrCreditAmount");
    offer->m_tradeQuoteID = getStringAttributeForKey(quote, "TradeQuoteId");
    offer->m_expirationDate = parseExpiry(getStringAttributeForKey(quote, "ExpirationDateUTC"));
    return offer;
}

bool TradeOffer::isExpired() const {
    // Only a strictly later expiry passes, so an expiry equal to now counts as expired, as does a
    // missing one.
    return !(m_expirationDate && *m_expirationDate > platform::Date::now());
}

std::shared_ptr<TradeCenterProductNonDevice> TradeOffer::getTradeCenterProductNonDevice() const {
    auto product = std::make_shared<TradeCenterProductNonDevice>();
    product->setImageURL(m_imageURL);
    product->setProductName(m_title);
    product->setCashPrice(m_cashAmount);
    product->setCreditPrice(m_creditAmount);
    product->setPlatform(m_platforms);
    return product;
}

std::string TradeOffer::addString(const std::string& add, const std::string& toStr) {
    // With an empty accumulator the new piece stands alone; otherwise it is appended after a comma
    // and a space. Example: addString("A", "") gives "A", then addString("B", "A") gives "A, B".
    return toStr.empty() ? add : toStr + ", " + add;
}

std::string TradeOffer::productDetails() const {
    std::string details;
    // Pieces are added in the order model, platform, then each option, and empty pieces are
    // skipped so no doubled separators appear. Example: model "M", platform "" and options {"X",
    // "Y"} give "M, X, Y".
    if (!m_modelName.empty())
        details = addString(m_modelName, details);
    if (!m_platforms.empty())
        details = addString(m_platforms, details);
    for (const auto& option : m_productOptions) {
        // Options set through setProductOptions can hold empty strings, unlike parsed ones, hence
        // this check.
        if (!option.empty())
            details = addString(option, details);
    }
    return details;
}
