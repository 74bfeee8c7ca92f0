/*
 * Builds a trade-in device from a service answer and keeps the shopper's carrier and storage
 * choices, which select one of its variants. initWithJSON fills the descriptive fields and creates
 * one variant per entry in "DeviceVariants". getSelectedVariant matches both choices against that
 * list. The archive methods store the same fields, writing the two choices only when they are set.
 * registerArchiveClass must run before decoding, because the archive holds variant objects as well
 * as the product.
 */
#include "core/model/TradeCenterProduct.h"

#include "core/model/TradeCenterProductVariant.h"
#include "core/util/NullValueCheck.h"

#include "platform/foundation/ArchiveRegistry.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

#include <nlohmann/json.hpp>

std::shared_ptr<TradeCenterProduct> TradeCenterProduct::initWithJSON(const platform::Json& json) {
    auto product = std::make_shared<TradeCenterProduct>();
    product->m_categoryType = getStringAttributeForKey(json, "CategoryType");
    product->m_defectiveReturnOnly = getBOOLAttributeForKey(json, "DefectiveReturnOnly");
    product->m_deviceFamily = getStringAttributeForKey(json, "DeviceFamily");
    for (const auto& entry : getDictionaryArrayAttributeForKey(json, "DeviceVariants"))
        product->m_deviceVariants.push_back(TradeCenterProductVariant::initWithJSON(entry));
    product->m_dueDiligenceRequired = getBOOLAttributeForKey(json, "DueDiligenceRequired");

    // Only the first image is used, and only when it is an object; otherwise imageURL stays empty.
    const platform::Json images = getArrayAttributeForKey(json, "ImageURLs");
    if (!images.empty() && images.front().is_object())
        product->m_imageURL = getStringAttributeForKey(images.front(), "URL");

    product->m_manufacturer = getStringAttributeForKey(json, "Manufacturer");
    product->m_modelName = getStringAttributeForKey(json, "ModelName");
    product->m_productName = getStringAttributeForKey(json, "ProductName");
    return product;
}

std::shared_ptr<TradeCenterProductVariant> TradeCenterProduct::getSelectedVariant() const {
    // Both a carrier and a storage choice are needed; with either unset, there is no selection.
    if (!m_selectedCarrier || !m_selectedStorage)
        return nullptr;
    for (const auto& variant : m_deviceVariants) {
        // The comparison is exact, so the text and case of both choices must equal the variant's
        // values.
        if (variant->carrierName() == *m_selectedCarrier && variant->storageAmount() == *m_selectedStorage)
            return variant;
    }
    return nullptr;
}

// Archive.

void TradeCenterProduct::encodeWithCoder(platform::KeyedArchiver& coder) const {
    coder.encodeString(m_categoryType, "categoryType");
    coder.encodeBool(m_defectiveReturnOnly, "defectiveReturnOnly");
    coder.encodeString(m_deviceFamily, "deviceFamily");
    coder.encodeObjectArray(m_deviceVariants, "deviceVariants");
    coder.encodeBool(m_dueDiligenceRequired, "dueDiligenceRequired");
    coder.encodeString(m_imageURL, "imageURL");
    coder.encodeString(m_manufacturer, "manufacturer");
    coder.encodeString(m_modelName, "modelName");
    coder.encodeString(m_productName, "productName");
    // An unset choice is left out of the archive, so it decodes as unset rather than as an empty
    // string.
    if (m_selectedCarrier)
        coder.encodeString(*m_selectedCarrier, "selectedCarrier");
    if (m_selectedStorage)
        coder.encodeString(*m_selectedStorage, "selectedStorage");
}

std::shared_ptr<TradeCenterProduct> TradeCenterProduct::initWithCoder(platform::KeyedUnarchiver& coder) {
    auto product = std::make_shared<TradeCenterProduct>();
    product->m_categoryType = coder.decodeString("categoryType");
    product->m_defectiveReturnOnly = coder.decodeBool("defectiveReturnOnly");
    product->m_deviceFamily = coder.decodeString("deviceFamily");
    // Decoding these objects depends on the variant type having been registered through
    // registerArchiveClass.
    product->m_deviceVariants = coder.decodeObjectArray<TradeCenterProductVariant>("deviceVariants");
    product->m_dueDiligenceRequired = coder.decodeBool("dueDiligenceRequired");
    product->m_imageURL = coder.decodeString("imageURL");
    product->m_manufacturer = coder.decodeString("manufacturer");
    product->m_modelName = coder.decodeString("modelName");
    product->m_productName = coder.decodeString("productName");
    // The containsValueForKey checks mirror the encoder and keep absent choices unset.
    if (coder.containsValueForKey("selectedCarrier"))
        product->m_selectedCarrier = coder.decodeString("selectedCarrier");
    if (coder.containsValueForKey("selectedStorage"))
        product->m_selectedStorage = coder.decodeString("selectedStorage");
    return product;
}

// The device with the records it holds.
void TradeCenterProduct::registerArchiveClass() {
    platform::ArchiveRegistry::registerType<TradeCenterProduct>(kArchiveClassName);
    // The variant type is registered together with the product because decoding a product also
    // decodes its variants.
    TradeCenterProductVariant::registerArchiveClass();
}
