/*
 * Declares one carrier/storage variant of a device: a map of condition grades keyed by id text, a
 * 64-bit variant id, carrier and storage names, free-form options and a title. The map is a
 * std::map, so iterating it, and archiving it, follows string order of the keys. Objects come from
 * the static initWithJSON and initWithCoder factories as shared pointers, and grades are shared by
 * pointer.
 */
#pragma once
// One carrier/storage variant of a trade-in device, with its condition grades keyed by the text of
// each grade's id ("1" to N).
#include "platform/foundation/Archivable.h"
#include "platform/foundation/Json.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

// Only declared here, so grades can be held by pointer without including their header.
class TradeCenterProductCondition;

class TradeCenterProductVariant : public platform::Archivable {
public:
    static constexpr const char* kArchiveClassName = "TradeCenterProductVariant";

    std::string archiveClassName() const override { return kArchiveClassName; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<TradeCenterProductVariant> initWithCoder(platform::KeyedUnarchiver& coder);
    static void registerArchiveClass();

    using ConditionMap = std::map<std::string, std::shared_ptr<TradeCenterProductCondition>>;

    static std::shared_ptr<TradeCenterProductVariant> initWithJSON(const platform::Json& json);

    const ConditionMap& productCondition() const { return m_productCondition; }
    // Mutable overload; null values put in here are skipped when archiving.
    ConditionMap& productCondition() { return m_productCondition; }
    void setProductCondition(ConditionMap value) { m_productCondition = std::move(value); }
    // Zero until filled from "DeviceVariantId" or the archive.
    std::int64_t deviceVariantID() const { return m_deviceVariantID; }
    void setDeviceVariantID(std::int64_t value) { m_deviceVariantID = value; }
    // "No Carrier" / "No Storage" when the answer names none.
    const std::string& carrierName() const { return m_carrierName; }
    void setCarrierName(std::string value) { m_carrierName = std::move(value); }
    const std::string& storageAmount() const { return m_storageAmount; }
    void setStorageAmount(std::string value) { m_storageAmount = std::move(value); }
    // Kept with the variant; the answer never fills it.
    const std::map<std::string, std::string>& productOptions() const { return m_productOptions; }
    void setProductOptions(std::map<std::string, std::string> value) { m_productOptions = std::move(value); }
    const std::string& productTitle() const { return m_productTitle; }
    void setProductTitle(std::string value) { m_productTitle = std::move(value); }

private:
    // Each grade appears under one key only; the parser keeps the last grade for a repeated id.
    ConditionMap m_productCondition;
    std::int64_t m_deviceVariantID = 0;
    std::string m_carrierName;
    std::string m_storageAmount;
    std::map<std::string, std::string> m_productOptions;
    std::string m_productTitle;
};
