#pragma once
// One item of the member's digital locker; its content code is drawn as a QR code.
#include "platform/foundation/Date.h"
#include "platform/foundation/Json.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class DigitalProduct {
public:
    // The items of "DigitalProducts", in answer order.
    static std::vector<std::shared_ptr<DigitalProduct>>
    parseDigitalProductsWithJSON(const platform::Json& json);
    static std::shared_ptr<DigitalProduct> initWithJSON(const platform::Json& json);

    // The acquisition date as "MM/dd/yyyy" in the device's zone and locale; empty without a date.
    std::string purchasedDate() const;

    const std::string& productKey() const { return m_productKey; }
    void setProductKey(std::string value) { m_productKey = std::move(value); }
    const std::string& title() const { return m_title; }
    void setTitle(std::string value) { m_title = std::move(value); }
    const std::optional<platform::Date>& unformattedDate() const { return m_unformattedDate; }
    void setUnformattedDate(std::optional<platform::Date> value) { m_unformattedDate = value; }
    const std::string& contentCode() const { return m_contentCode; }
    void setContentCode(std::string value) { m_contentCode = std::move(value); }
    const std::string& contentUID() const { return m_contentUID; }
    void setContentUID(std::string value) { m_contentUID = std::move(value); }
    const std::string& redemptionInstructions() const { return m_redemptionInstructions; }
    void setRedemptionInstructions(std::string value) { m_redemptionInstructions = std::move(value); }

private:
    std::string m_productKey;
    std::string m_title;
    std::optional<platform::Date> m_unformattedDate;
    std::string m_contentCode;
    std::string m_contentUID;
    std::string m_redemptionInstructions;
};
