#include "core/model/TradeCenterProductNonDevice.h"

#include "core/model/MoneyAttribute.h"
#include "core/model/TradeCenterSearchPage.h"
#include "core/util/NullValueCheck.h"

#include <nlohmann/json.hpp>

#include <algorithm>

std::shared_ptr<TradeCenterProductNonDevice>
TradeCenterProductNonDevice::initWithJSON(const platform::Json& json) {
    auto product = std::make_shared<TradeCenterProductNonDevice>();
    product->m_belowMinimumTradeValue = getBOOLAttributeForKey(json, "BelowMinimumTradeValue");
    product->m_cashPrice = getMoneyAttributeForKey(json, "CashPrice");
    product->m_categoryType = getStringAttributeForKey(json, "CategoryType");
    product->m_creditPrice = getMoneyAttributeForKey(json, "CreditPrice");
    product->m_bestBaseCashPrice = getMoneyAttributeForKey(json, "BestBaseCashPrice");
    product->m_bestBaseCreditPrice = getMoneyAttributeForKey(json, "BestBaseCreditPrice");
    product->m_proBestCashPrice = getOptionalMoneyAttributeForKey(json, "ProCashPrice");
    product->m_proBestCreditPrice = getOptionalMoneyAttributeForKey(json, "ProCreditPrice");
    product->m_deviceFamily = getStringAttributeForKey(json, "DeviceFamily");
    product->m_genre = getStringAttributeForKey(json, "Genre");
    product->m_imageURL = getStringAttributeForKey(json, "ImageURL");
    product->m_manufacturer = getStringAttributeForKey(json, "Manufacturer");
    product->m_modelName = getStringAttributeForKey(json, "ModelName");
    product->m_platform = getStringAttributeForKey(json, "Platform");
    product->m_productName = getStringAttributeForKey(json, "ProductName");
    product->m_productType = getStringAttributeForKey(json, "ProductType");
    product->m_publisher = getStringAttributeForKey(json, "Publisher");
    product->m_productSKU = getStringAttributeForKey(json, "SKU");
    return product;
}

TradeCenterSearchPage TradeCenterProductNonDevice::createPayload(const platform::Json& json) {
    TradeCenterSearchPage page;
    for (const auto& entry : getArrayAttributeForKey(json, "Results")) {
        if (entry.is_object() && !entry.empty())
            page.tradeCenterProduct.push_back(initWithJSON(entry));
    }
    page.totalNumberOfResults = getStringAttributeForKey(json, "TotalNumberOfResults");
    return page;
}

Money TradeCenterProductNonDevice::proBestCashPrice() const {
    return m_proBestCashPrice ? std::max(*m_proBestCashPrice, m_bestBaseCashPrice) : m_bestBaseCashPrice;
}

Money TradeCenterProductNonDevice::proBestCreditPrice() const {
    return m_proBestCreditPrice ? std::max(*m_proBestCreditPrice, m_bestBaseCreditPrice)
                                : m_bestBaseCreditPrice;
}
