#pragma once
// One line of a reward redemption. An order with several items gives several records, each carrying
// the order's number, status, store and date.
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Json.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class OrderItem {
public:
    // The items of every order of "Orders", order by order, item by item.
    static std::vector<std::shared_ptr<OrderItem>> parseOrderItemsWithJSON(const platform::Json& json);
    // `orderDate` is the order's milliseconds since 1970, 0 when it has none; the date keeps whole
    // seconds.
    static std::shared_ptr<OrderItem> initWithJSON(const platform::Json& item, std::string cancelReson,
                                                   std::int64_t orderDate, std::int64_t orderNumber,
                                                   std::string orderStatus, std::int64_t storeNumber);

    // "MM/dd/yyyy" and "MMM dd, yyyy" in the device's zone and locale; empty without a date.
    std::string formattedDate() const;
    std::string longFormattedDate() const;

    double itemPoints() const { return m_itemPoints; }
    void setItemPoints(double value) { m_itemPoints = value; }
    const std::string& productCategoryType() const { return m_productCategoryType; }
    void setProductCategoryType(std::string value) { m_productCategoryType = std::move(value); }
    std::int64_t quantity() const { return m_quantity; }
    void setQuantity(std::int64_t value) { m_quantity = value; }
    const std::string& referenceID() const { return m_referenceID; }
    void setReferenceID(std::string value) { m_referenceID = std::move(value); }
    const std::string& rewardID() const { return m_rewardID; }
    void setRewardID(std::string value) { m_rewardID = std::move(value); }
    const std::string& sku() const { return m_sku; }
    void setSku(std::string value) { m_sku = std::move(value); }
    const std::string& smallImageUrl() const { return m_smallImageUrl; }
    void setSmallImageUrl(std::string value) { m_smallImageUrl = std::move(value); }
    const std::string& title() const { return m_title; }
    void setTitle(std::string value) { m_title = std::move(value); }
    const std::string& cancelReason() const { return m_cancelReason; }
    void setCancelReason(std::string value) { m_cancelReason = std::move(value); }
    const std::optional<platform::Date>& unformattedDate() const { return m_unformattedDate; }
    void setUnformattedDate(std::optional<platform::Date> value) { m_unformattedDate = value; }
    std::int64_t orderNumber() const { return m_orderNumber; }
    void setOrderNumber(std::int64_t value) { m_orderNumber = value; }
    const std::string& OrderStatus() const { return m_OrderStatus; }
    void setOrderStatus(std::string value) { m_OrderStatus = std::move(value); }
    std::int64_t storeNumber() const { return m_storeNumber; }
    void setStoreNumber(std::int64_t value) { m_storeNumber = value; }
    platform::DateFormatter& dateFormatter() const { return m_dateFormatter; }

private:
    double m_itemPoints = 0;
    std::string m_productCategoryType;
    std::int64_t m_quantity = 0;
    std::string m_referenceID;
    std::string m_rewardID;
    std::string m_sku;
    std::string m_smallImageUrl;
    std::string m_title;
    std::string m_cancelReason;
    std::optional<platform::Date> m_unformattedDate;
    std::int64_t m_orderNumber = 0;
    std::string m_OrderStatus;
    std::int64_t m_storeNumber = 0;
    mutable platform::DateFormatter m_dateFormatter;
};
