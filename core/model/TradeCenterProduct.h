/*
 * Holds one trade-in device: its descriptive fields, its list of carrier/storage variants, and the
 * customer's carrier, storage and variant picks, with the archive hooks and the JSON constructor
 * declared here. createPayload only forwards to initWithJSON, so the answer handler and direct
 * parsing build the same object. The picks are plain fields. Setting the carrier or storage
 * assigns only that field and leaves selectedVariant as it was, so code that needs the two to
 * agree must set selectedVariant itself or read getSelectedVariant instead.
 */
#pragma once
// An electronic device that a customer may trade in (the answer of "GetTCDeviceDetail"): its
// carrier/storage variants, and the variant the customer picks in the trade-in screens.
#include "platform/foundation/Archivable.h"
#include "platform/foundation/Json.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Only declared here, so this header can hold shared pointers to variants without pulling in the
// variant header; code that reads a variant's members must include it.
class TradeCenterProductVariant;

class TradeCenterProduct : public platform::Archivable {
public:
    // archiveClassName returns this same constant, so every object of this class reports one fixed
    // name to the archiver.
    static constexpr const char* kArchiveClassName = "TradeCenterProduct";

    std::string archiveClassName() const override { return kArchiveClassName; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<TradeCenterProduct> initWithCoder(platform::KeyedUnarchiver& coder);
    static void registerArchiveClass();

    // Builds a fresh object from the answer JSON; the selections are not part of the answer and
    // start unset.
    static std::shared_ptr<TradeCenterProduct> initWithJSON(const platform::Json& json);
    // The answer handler of "GetTCDeviceDetail".
    static std::shared_ptr<TradeCenterProduct> createPayload(const platform::Json& json) {
        return initWithJSON(json);
    }

    // The first variant whose carrier and storage equal the selected ones exactly; nullptr while
    // either selection is unset or when none matches.
    std::shared_ptr<TradeCenterProductVariant> getSelectedVariant() const;

    const std::string& categoryType() const { return m_categoryType; }
    void setCategoryType(std::string value) { m_categoryType = std::move(value); }
    bool defectiveReturnOnly() const { return m_defectiveReturnOnly; }
    void setDefectiveReturnOnly(bool value) { m_defectiveReturnOnly = value; }
    const std::string& deviceFamily() const { return m_deviceFamily; }
    void setDeviceFamily(std::string value) { m_deviceFamily = std::move(value); }
    const std::vector<std::shared_ptr<TradeCenterProductVariant>>& deviceVariants() const {
        return m_deviceVariants;
    }
    // Mutable overload: callers can add, remove or reorder variants in place, which changes what
    // getSelectedVariant can find.
    std::vector<std::shared_ptr<TradeCenterProductVariant>>& deviceVariants() { return m_deviceVariants; }
    void setDeviceVariants(std::vector<std::shared_ptr<TradeCenterProductVariant>> value) {
        m_deviceVariants = std::move(value);
    }
    bool dueDiligenceRequired() const { return m_dueDiligenceRequired; }
    void setDueDiligenceRequired(bool value) { m_dueDiligenceRequired = value; }
    const std::string& imageURL() const { return m_imageURL; }
    void setImageURL(std::string value) { m_imageURL = std::move(value); }
    const std::string& manufacturer() const { return m_manufacturer; }
    void setManufacturer(std::string value) { m_manufacturer = std::move(value); }
    const std::string& modelName() const { return m_modelName; }
    void setModelName(std::string value) { m_modelName = std::move(value); }
    const std::string& productName() const { return m_productName; }
    void setProductName(std::string value) { m_productName = std::move(value); }

    // A stored pick that setSelectedCarrier and setSelectedStorage never update.
    const std::shared_ptr<TradeCenterProductVariant>& selectedVariant() const { return m_selectedVariant; }
    void setSelectedVariant(std::shared_ptr<TradeCenterProductVariant> value) {
        m_selectedVariant = std::move(value);
    }
    // Unset means no choice yet, which differs from an empty string; getSelectedVariant returns
    // nullptr while either pick is unset.
    const std::optional<std::string>& selectedCarrier() const { return m_selectedCarrier; }
    void setSelectedCarrier(std::optional<std::string> value) { m_selectedCarrier = std::move(value); }
    const std::optional<std::string>& selectedStorage() const { return m_selectedStorage; }
    void setSelectedStorage(std::optional<std::string> value) { m_selectedStorage = std::move(value); }

private:
    std::string m_categoryType;
    // Both flags default to false, so an object not filled from JSON or an archive asks for
    // neither.
    bool m_defectiveReturnOnly = false;
    std::string m_deviceFamily;
    std::vector<std::shared_ptr<TradeCenterProductVariant>> m_deviceVariants;
    bool m_dueDiligenceRequired = false;
    std::string m_imageURL;
    std::string m_manufacturer;
    std::string m_modelName;
    std::string m_productName;
    // Shared with deviceVariants when the pick was taken from that list, so edits through either
    // pointer show in both.
    std::shared_ptr<TradeCenterProductVariant> m_selectedVariant;
    std::optional<std::string> m_selectedCarrier;
    std::optional<std::string> m_selectedStorage;
};
