/*
 * Parses games, consoles and accessories from the trade-value search and round-trips them through
 * the keyed archive. initWithJSON fills one product from one hit, reading the two PRO prices as
 * optional values. createPayload walks the "Results" list into a TradeCenterSearchPage, calling
 * initWithJSON for each usable hit. The PRO getters combine the optional PRO value with the
 * regular one. The archive leaves out the PRO values, so a restored product reports its regular
 * values from the PRO getters.
 */
#include "core/model/TradeCenterProductNonDevice.h"

#include "core/model/MoneyAttribute.h"
#include "core/model/TradeCenterSearchPage.h"
#include "core/util/NullValueCheck.h"

#include "platform/foundation/ArchiveRegistry.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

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
    // Optional reads: a missing PRO price stays unset instead of becoming zero, which the getters
    // below depend on.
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
    // The JSON "SKU" is stored as productSKU, and the archive key below uses the field's name.
    product->m_productSKU = getStringAttributeForKey(json, "SKU");
    return product;
}

// Builds the page by value; serviceTag is left unset here.
TradeCenterSearchPage TradeCenterProductNonDevice::createPayload(const platform::Json& json) {
    TradeCenterSearchPage page;
    // Hits stay in answer order, because entries are only appended.
    for (const auto& entry : getArrayAttributeForKey(json, "Results")) {
        // Skips anything that is not a non-empty object. For example, Results [{}, 5, {"SKU":"A"}]
        // yields a page with one product.
        if (entry.is_object() && !entry.empty())
            page.tradeCenterProduct.push_back(initWithJSON(entry));
    }
    // Kept as text and not parsed, so the caller must convert it if it needs a number.
    page.totalNumberOfResults = getStringAttributeForKey(json, "TotalNumberOfResults");
    return page;
}

// Worked numbers: a PRO value of 12.00 with a regular value of 15.00 gives 15.00; a PRO value of
// 18.00 gives 18.00; no PRO value gives 15.00. std::max needs Money to be ordered by operator<.
Money TradeCenterProductNonDevice::proBestCashPrice() const {
    return m_proBestCashPrice ? std::max(*m_proBestCashPrice, m_bestBaseCashPrice) : m_bestBaseCashPrice;
}

// Same rule as the cash value, applied to the trade-credit pair.
Money TradeCenterProductNonDevice::proBestCreditPrice() const {
    return m_proBestCreditPrice ? std::max(*m_proBestCreditPrice, m_bestBaseCreditPrice)
                                : m_bestBaseCreditPrice;
}

// Archive. Amounts are kept in cents; the PRO values are not kept.

void TradeCenterProductNonDevice::encodeWithCoder(platform::KeyedArchiver& coder) const {
    // Because the PRO fields are not written, after initWithCoder they are unset and
    // proBestCashPrice and proBestCreditPrice return the regular values.
    coder.encodeBool(m_belowMinimumTradeValue, "belowMinimumTradeValue");
    coder.encodeInteger(m_cashPrice.cents(), "cashPrice");
    coder.encodeString(m_categoryType, "categoryType");
    coder.encodeInteger(m_creditPrice.cents(), "creditPrice");
    coder.encodeInteger(m_bestBaseCashPrice.cents(), "bestBaseCashPrice");
    coder.encodeInteger(m_bestBaseCreditPrice.cents(), "bestBaseCreditPrice");
    coder.encodeString(m_deviceFamily, "deviceFamily");
    coder.encodeString(m_genre, "genre");
    coder.encodeString(m_imageURL, "imageURL");
    coder.encodeString(m_manufacturer, "manufacturer");
    coder.encodeString(m_modelName, "modelName");
    coder.encodeString(m_platform, "platform");
    coder.encodeString(m_productName, "productName");
    coder.encodeString(m_productType, "productType");
    coder.encodeString(m_publisher, "publisher");
    // Field order here need not match the decoder, since every value is read back by key.
    coder.encodeString(m_productSKU, "productSKU");
}

std::shared_ptr<TradeCenterProductNonDevice>
TradeCenterProductNonDevice::initWithCoder(platform::KeyedUnarchiver& coder) {
    // Restores every field that encodeWithCoder wrote and leaves the PRO prices unset.
    auto product = std::make_shared<TradeCenterProductNonDevice>();
    product->m_belowMinimumTradeValue = coder.decodeBool("belowMinimumTradeValue");
    product->m_cashPrice = Money::fromCents(coder.decodeInteger("cashPrice"));
    product->m_categoryType = coder.decodeString("categoryType");
    product->m_creditPrice = Money::fromCents(coder.decodeInteger("creditPrice"));
    product->m_bestBaseCashPrice = Money::fromCents(coder.decodeInteger("bestBaseCashPrice"));
    product->m_bestBaseCreditPrice = Money::fromCents(coder.decodeInteger("bestBaseCreditPrice"));
    product->m_deviceFamily = coder.decodeString("deviceFamily");
    product->m_genre = coder.decodeString("genre");
    product->m_imageURL = coder.decodeString("imageURL");
    product->m_manufacturer = coder.decodeString("manufacturer");
    product->m_modelName = coder.decodeString("modelName");
    product->m_platform = coder.decodeString("platform");
    product->m_productName = coder.decodeString("productName");
    product->m_productType = coder.decodeString("productType");
    product->m_publisher = coder.decodeString("publisher");
    product->m_productSKU = coder.decodeString("productSKU");
    return product;
}

void TradeCenterProductNonDevice::registerArchiveClass() {
    // Registers only this class; it archives no nested objects, so nothing else needs registering.
    platform::ArchiveRegistry::registerType<TradeCenterProductNonDevice>(kArchiveClassName);
}
