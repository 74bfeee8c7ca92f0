#pragma once
// One in-store coupon: its title, the code drawn as a barcode and its terms.
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Json.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ActiveOffer {
public:
    // The coupons of "Offers", in answer order.
    static std::vector<std::shared_ptr<ActiveOffer>> parseActiveOffersWithJSON(const platform::Json& json);
    // nullptr for a null value.
    static std::shared_ptr<ActiveOffer> initWithJSON(const platform::Json& json);
    // A coupon with fixed sample values, for screens shown without a server.
    static std::shared_ptr<ActiveOffer> initWithJunk();

    // The end date as "MM/dd/yyyy" in the device's zone and locale; empty without a date.
    std::string formattedDate() const;

    const std::string& title() const { return m_title; }
    void setTitle(std::string value) { m_title = std::move(value); }
    // The code printed under the barcode.
    const std::string& displayCode() const { return m_displayCode; }
    void setDisplayCode(std::string value) { m_displayCode = std::move(value); }
    // The value drawn as a Code 128 barcode.
    const std::string& barcodeValue() const { return m_barcodeValue; }
    void setBarcodeValue(std::string value) { m_barcodeValue = std::move(value); }
    const std::string& restrictionsText() const { return m_restrictionsText; }
    void setRestrictionsText(std::string value) { m_restrictionsText = std::move(value); }
    const std::string& redemptionText() const { return m_redemptionText; }
    void setRedemptionText(std::string value) { m_redemptionText = std::move(value); }
    const std::optional<platform::Date>& unformattedDate() const { return m_unformattedDate; }
    void setUnformattedDate(std::optional<platform::Date> value) { m_unformattedDate = value; }
    platform::DateFormatter& dateFormatter() const { return m_dateFormatter; }

private:
    std::string m_title;
    std::string m_displayCode;
    std::string m_barcodeValue;
    std::string m_restrictionsText;
    std::string m_redemptionText;
    std::optional<platform::Date> m_unformattedDate;
    mutable platform::DateFormatter m_dateFormatter{"MM/dd/yyyy"};
};
