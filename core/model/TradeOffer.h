#pragma once
// A saved trade quote of the signed-in customer (the answer of "GetSavedOffers"): the traded
// product, its four amounts, the quote id and the expiry.
#include "core/util/Money.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Json.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TradeCenterProductNonDevice;

class TradeOffer {
public:
    // The answer handler of "GetSavedOffers": the quotes under
    // GetExtendedProfilesByOpenIDResponse / ExtendedProfiles / TradeQuotes / ProductTradeQuote.
    // Any missing level gives an empty list.
    static std::vector<std::shared_ptr<TradeOffer>> parsePayload(const platform::Json& json);
    // The quotes of a "ProductTradeQuote" value: a list, or one quote sent bare. Quotes without a
    // title are dropped.
    static std::vector<std::shared_ptr<TradeOffer>> parseTradeOffersFromJSON(const platform::Json& json);
    static std::shared_ptr<TradeOffer> initWithJSON(const platform::Json& json);

    // Expired unless the expiry is later than now; a quote without an expiry counts as expired.
    bool isExpired() const;
    // The quote as a trade-in product for the summary screen (picture, name, cash and credit values,
    // platform; nothing else).
    std::shared_ptr<TradeCenterProductNonDevice> getTradeCenterProductNonDevice() const;
    // Model, platform and option values, joined by ", ".
    std::string productDetails() const;
    static std::string addString(const std::string& add, const std::string& toStr);

    const std::string& imageURL() const { return m_imageURL; }
    void setImageURL(std::string value) { m_imageURL = std::move(value); }
    const std::string& sku() const { return m_sku; }
    void setSku(std::string value) { m_sku = std::move(value); }
    const std::string& title() const { return m_title; }
    void setTitle(std::string value) { m_title = std::move(value); }
    const std::string& condition() const { return m_condition; }
    void setCondition(std::string value) { m_condition = std::move(value); }
    const std::string& modelName() const { return m_modelName; }
    void setModelName(std::string value) { m_modelName = std::move(value); }
    const std::string& platforms() const { return m_platforms; }
    void setPlatforms(std::string value) { m_platforms = std::move(value); }
    const std::vector<std::string>& productOptions() const { return m_productOptions; }
    void setProductOptions(std::vector<std::string> value) { m_productOptions = std::move(value); }
    Money cashAmount() const { return m_cashAmount; }
    void setCashAmount(Money value) { m_cashAmount = value; }
    Money creditAmount() const { return m_creditAmount; }
    void setCreditAmount(Money value) { m_creditAmount = value; }
    Money proCashAmount() const { return m_proCashAmount; }
    void setProCashAmount(Money value) { m_proCashAmount = value; }
    Money proCreditAmount() const { return m_proCreditAmount; }
    void setProCreditAmount(Money value) { m_proCreditAmount = value; }
    const std::optional<platform::Date>& expirationDate() const { return m_expirationDate; }
    void setExpirationDate(std::optional<platform::Date> value) { m_expirationDate = value; }
    const std::string& tradeQuoteID() const { return m_tradeQuoteID; }
    void setTradeQuoteID(std::string value) { m_tradeQuoteID = std::move(value); }
    // The quote's check box in the saved-trades edit mode.
    bool selectedTrade() const { return m_selectedTrade; }
    void setSelectedTrade(bool value) { m_selectedTrade = value; }

private:
    std::string m_imageURL;
    std::string m_sku;
    std::string m_title;
    std::string m_condition;
    std::string m_modelName;
    std::string m_platforms;
    std::vector<std::string> m_productOptions;
    Money m_cashAmount;
    Money m_creditAmount;
    Money m_proCashAmount;
    Money m_proCreditAmount;
    std::optional<platform::Date> m_expirationDate;
    std::string m_tradeQuoteID;
    bool m_selectedTrade = false;
};
