#pragma once
// One sellable condition of a product (new, pre-owned, digital...) with its price, member price,
// SKU and stock flags. Built from a "GetProduct" variant, a search entity or a store's
// availability entry; archived inside cart lines.
#include "core/util/Money.h"
#include "platform/foundation/Archivable.h"
#include "platform/foundation/Json.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// "Availability" texts, compared ignoring case.
enum class VariantAvailability : int {
    NotForSale = 0, // "NFS", "NotForSale" and every text not listed here
    PreRelease = 1, // "PR", "Prerelease"
    BackOrder = 2,  // "BO", "BackOrder"
    Available = 3,  // "A", "Available"
};

// "Condition" texts, compared ignoring case.
enum class VariantCondition : int {
    Unknown = 0,
    New = 1,      // "New"
    PreOwned = 2, // "Used"
    Digital = 3,  // "Digital"
    PreOrder = 4, // no answer gives it; getPreOrdersVariant looks for it
    Download = 5, // "Download"
    Refurbished = 6,
};

VariantAvailability variantAvailabilityFromText(std::string_view text);
VariantCondition variantConditionFromText(std::string_view text);

class ProductVariant : public platform::Archivable {
public:
    // What variantProPrice holds when the answer gives no member price (or a member price of 0).
    static constexpr Money kNoProPrice = Money::fromCents(-9900);

    ProductVariant() = default;
    // nullptr when the object is a JSON null, not an object or an empty object.
    static std::shared_ptr<ProductVariant> initWithJSON(const platform::Json& json,
                                                        const std::vector<std::string>& platforms = {});

    VariantAvailability variantAvailability() const { return m_variantAvailability; }
    void setVariantAvailability(VariantAvailability value) { m_variantAvailability = value; }
    VariantCondition variantCondition() const { return m_variantCondition; }
    void setVariantCondition(VariantCondition value) { m_variantCondition = value; }
    // Nothing when the answer gives no price (missing, null or not a number).
    const std::optional<Money>& variantPrice() const { return m_variantPrice; }
    void setVariantPrice(std::optional<Money> value) { m_variantPrice = value; }
    // The member price, or kNoProPrice. Screens ask hasProPrice() before showing it.
    Money variantProPrice() const { return m_variantProPrice; }
    void setVariantProPrice(Money value) { m_variantProPrice = value; }
    const std::string& variantSKU() const { return m_variantSKU; }
    void setVariantSKU(std::string value) { m_variantSKU = std::move(value); }
    bool isInStock() const { return m_isInStock; }
    void setIsInStock(bool value) { m_isInStock = value; }
    // A hold in a store is possible.
    bool variantHopsEnabled() const { return m_variantHopsEnabled; }
    void setVariantHopsEnabled(bool value) { m_variantHopsEnabled = value; }
    bool variantOnlineOnly() const { return m_variantOnlineOnly; }
    void setVariantOnlineOnly(bool value) { m_variantOnlineOnly = value; }
    const std::string& variantStatus() const { return m_variantStatus; }
    void setVariantStatus(std::string value) { m_variantStatus = std::move(value); }
    const std::vector<std::string>& platforms() const { return m_platforms; }
    void setPlatforms(std::vector<std::string> value) { m_platforms = std::move(value); }
    bool variantAviliabileForStorePickUp() const { return m_variantAviliabileForStorePickUp; }
    void setVariantAviliabileForStorePickUp(bool value) { m_variantAviliabileForStorePickUp = value; }
    bool variantOnlinePrice() const { return m_variantOnlinePrice; }
    void setVariantOnlinePrice(bool value) { m_variantOnlinePrice = value; }

    // A member price worth showing: neither kNoProPrice nor 0 nor the regular price.
    bool hasProPrice() const;

    // Archiving. isInStock and variantOnlineOnly are not kept.
    static constexpr const char* kArchiveClassName = "ProductVariant";
    std::string archiveClassName() const override { return kArchiveClassName; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<ProductVariant> initWithCoder(platform::KeyedUnarchiver& coder);

private:
    VariantAvailability m_variantAvailability = VariantAvailability::NotForSale;
    VariantCondition m_variantCondition = VariantCondition::Unknown;
    std::optional<Money> m_variantPrice;
    Money m_variantProPrice = kNoProPrice;
    std::string m_variantSKU;
    bool m_isInStock = false;
    bool m_variantHopsEnabled = false;
    bool m_variantOnlineOnly = false;
    std::string m_variantStatus;
    std::vector<std::string> m_platforms;
    bool m_variantAviliabileForStorePickUp = false;
    bool m_variantOnlinePrice = false;
};
