#include "core/model/TradeCenterProduct.h"

#include "core/model/TradeCenterProductVariant.h"
#include "core/util/NullValueCheck.h"

#include <nlohmann/json.hpp>

std::shared_ptr<TradeCenterProduct> TradeCenterProduct::initWithJSON(const platform::Json& json) {
    auto product = std::make_shared<TradeCenterProduct>();
    product->m_categoryType = getStringAttributeForKey(json, "CategoryType");
    product->m_defectiveReturnOnly = getBOOLAttributeForKey(json, "DefectiveReturnOnly");
    product->m_deviceFamily = getStringAttributeForKey(json, "DeviceFamily");
    for (const auto& entry : getDictionaryArrayAttributeForKey(json, "DeviceVariants"))
        product->m_deviceVariants.push_back(TradeCenterProductVariant::initWithJSON(entry));
    product->m_dueDiligenceRequired = getBOOLAttributeForKey(json, "DueDiligenceRequired");

    const platform::Json images = getArrayAttributeForKey(json, "ImageURLs");
    if (!images.empty() && images.front().is_object())
        product->m_imageURL = getStringAttributeForKey(images.front(), "URL");

    product->m_manufacturer = getStringAttributeForKey(json, "Manufacturer");
    product->m_modelName = getStringAttributeForKey(json, "ModelName");
    product->m_productName = getStringAttributeForKey(json, "ProductName");
    return product;
}

std::shared_ptr<TradeCenterProductVariant> TradeCenterProduct::getSelectedVariant() const {
    if (!m_selectedCarrier || !m_selectedStorage)
        return nullptr;
    for (const auto& variant : m_deviceVariants) {
        if (variant->carrierName() == *m_selectedCarrier && variant->storageAmount() == *m_selectedStorage)
            return variant;
    }
    return nullptr;
}
