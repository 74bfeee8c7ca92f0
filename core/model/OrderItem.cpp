/*
 * Flattens an answer's "Orders" list into one record per order item. Each record gets a copy of
 * its order's cancel reason, date, number, status and store, so items of one order share nothing.
 * Empty orders and empty items are skipped. The date is kept as an optional whole-second value and
 * is turned into text only on demand, through the record's own formatter.
 */
#include "core/model/OrderItem.h"

#include "core/model/DateText.h"
#include "core/util/NullValueCheck.h"

#include <nlohmann/json.hpp>

std::vector<std::shared_ptr<OrderItem>> OrderItem::parseOrderItemsWithJSON(const platform::Json& json) {
    std::vector<std::shared_ptr<OrderItem>> items;
    for (const auto& order : getDictionaryArrayAttributeForKey(json, "Orders")) {
        if (order.empty())
            continue;
        const std::string cancelReason = getStringAttributeForKey(order, "CancelReason");
        // Read as an integer so that milliseconds sent as text keep every digit.
        const std::int64_t orderDate = getIntegerAttributeForKey(order, "OrderDate");
        // The order-level values are read once per order, before its items are walked.
        const std::int64_t orderNumber = getIntegerAttributeForKey(order, "OrderNumber");
        const std::string orderStatus = getStringAttributeForKey(order, "OrderStatus");
        const std::int64_t storeNumber = getIntegerAttributeForKey(order, "StoreNumber");
        for (const auto& item : getDictionaryArrayAttributeForKey(order, "OrderItems")) {
            if (!item.empty())
                items.push_back(
                    initWithJSON(item, cancelReason, orderDate, orderNumber, orderStatus, storeNumber));
        }
    }
    return items;
}

std::shared_ptr<OrderItem> OrderItem::initWithJSON(const platform::Json& item, std::string cancelReson,
                                                   std::int64_t orderDate, std::int64_t orderNumber,
                                                   std::string orderStatus, std::int64_t storeNumber) {
    // A new record is built for each item, even when several items come from the same order.
    auto record = std::make_shared<OrderItem>();
    record->m_itemPoints = getDoubleAttributeForKey(item, "ItemPoints");
    record->m_productCategoryType = getStringAttributeForKey(item, "ProductCategoryType");
    record->m_quantity = getIntegerAttributeForKey(item, "Quantity");
    record->m_referenceID = getStringAttributeForKey(item, "ReferenceID");
    record->m_rewardID = getStringAttributeForKey(item, "RewardID");
    record->m_sku = getStringAttributeForKey(item, "SKU");
    record->m_smallImageUrl = getStringAttributeForKey(item, "SmallImageUrl");
    record->m_title = getStringAttributeForKey(item, "Title");
    record->m_cancelReason = std::move(cancelReson);
    // A missing date (read as 0) stays missing rather than showing as 1 January 1970. Whole seconds:
    // the remainder below a second is dropped.
    if (orderDate != 0)
        record->m_unformattedDate = platform::Date(static_cast<double>(orderDate / 1000));
    record->m_orderNumber = orderNumber;
    record->m_OrderStatus = std::move(orderStatus);
    record->m_storeNumber = storeNumber;
    return record;
}

std::string OrderItem::formattedDate() const {
    // Both text methods pass the record's one mutable formatter and their own pattern to dateText.
    return dateText(m_dateFormatter, m_unformattedDate, "MM/dd/yyyy");
}

std::string OrderItem::longFormattedDate() const {
    return dateText(m_dateFormatter, m_unformattedDate, "MMM dd, yyyy");
}
