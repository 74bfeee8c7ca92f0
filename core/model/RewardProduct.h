#pragma once
// The product page of one reward (the answer of "GetRewardProduct"), with the variants the member
// may order and the one they picked.
#include "platform/foundation/Archivable.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Json.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class RewardProduct : public platform::Archivable {
public:
    static constexpr const char* kArchiveClassName = "RewardProduct";

    std::string archiveClassName() const override { return kArchiveClassName; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<RewardProduct> initWithCoder(platform::KeyedUnarchiver& coder);
    static void registerArchiveClass();

    RewardProduct();
    ~RewardProduct();
    RewardProduct(const RewardProduct&) = delete;
    RewardProduct& operator=(const RewardProduct&) = delete;

    // The answer may wrap the product as {"Reward": {...}}.
    static std::shared_ptr<RewardProduct> initWithJSON(const platform::Json& json);

    // The large picture unless it is shorter than two characters, else the small one.
    std::string getImageURL() const;
    // For a single variant whose description differs from the title: the description in capitals
    // and a blank line; then the marketing text.
    std::string getSubTitleText() const;
    // The picked variant's description in capitals and a blank line (unless it is empty or the
    // title), the category, then a blank line and the marketing text.
    std::string getSubTitleTextWithSelectedVariant() const;
    // The full description and the legal text, a blank line between.
    std::string getDetailsString() const;

    bool active() const { return m_active; }
    void setActive(bool value) { m_active = value; }
    // "Merch", "Coupons", "Digital", "Sweeps" or empty.
    const std::string& categoryType() const { return m_categoryType; }
    void setCategoryType(std::string value) { m_categoryType = std::move(value); }
    // The category sent back with an order ("Digital Content" becomes "DigitalContent").
    const std::string& rewardCategoryType() const { return m_rewardCategoryType; }
    void setRewardCategoryType(std::string value) { m_rewardCategoryType = std::move(value); }
    bool clearanceFlag() const { return m_clearanceFlag; }
    void setClearanceFlag(bool value) { m_clearanceFlag = value; }
    const std::optional<platform::Date>& expirationDate() const { return m_expirationDate; }
    void setExpirationDate(std::optional<platform::Date> value) { m_expirationDate = value; }
    // Plain text (markup stripped).
    const std::string& fullDescription() const { return m_fullDescription; }
    void setFullDescription(std::string value) { m_fullDescription = std::move(value); }
    const std::string& legalText() const { return m_legalText; }
    void setLegalText(std::string value) { m_legalText = std::move(value); }
    bool limitedEditionFlag() const { return m_limitedEditionFlag; }
    void setLimitedEditionFlag(bool value) { m_limitedEditionFlag = value; }
    // As sent (markup kept).
    const std::string& marketingText() const { return m_marketingText; }
    void setMarketingText(std::string value) { m_marketingText = std::move(value); }
    std::int64_t pointCost() const { return m_pointCost; }
    void setPointCost(std::int64_t value) { m_pointCost = value; }
    bool requiresAddress() const { return m_requiresAddress; }
    void setRequiresAddress(bool value) { m_requiresAddress = value; }
    const std::string& rewardKey() const { return m_rewardKey; }
    void setRewardKey(std::string value) { m_rewardKey = std::move(value); }
    const std::string& shortDescription() const { return m_shortDescription; }
    void setShortDescription(std::string value) { m_shortDescription = std::move(value); }
    const std::string& subCategory() const { return m_subCategory; }
    void setSubCategory(std::string value) { m_subCategory = std::move(value); }
    const std::string& title() const { return m_title; }
    void setTitle(std::string value) { m_title = std::move(value); }
    // The in-stock variants, each the answer's own object ("Description", "Sku", ...).
    const std::vector<platform::Json>& variants() const { return m_variants; }
    void setVariants(std::vector<platform::Json> value);
    // nullptr until the member picks a variant; the setter copies (nullptr clears).
    const platform::Json* selectedVariant() const { return m_selectedVariant.get(); }
    void setSelectedVariant(const platform::Json* value);
    const std::string& largeImageURL() const { return m_largeImageURL; }
    void setLargeImageURL(std::string value) { m_largeImageURL = std::move(value); }
    const std::string& smallImageURL() const { return m_smallImageURL; }
    void setSmallImageURL(std::string value) { m_smallImageURL = std::move(value); }

private:
    bool m_active = false;
    std::string m_categoryType;
    std::string m_rewardCategoryType;
    bool m_clearanceFlag = false;
    std::optional<platform::Date> m_expirationDate;
    std::string m_fullDescription;
    std::string m_legalText;
    bool m_limitedEditionFlag = false;
    std::string m_marketingText;
    std::int64_t m_pointCost = 0;
    bool m_requiresAddress = false;
    std::string m_rewardKey;
    std::string m_shortDescription;
    std::string m_subCategory;
    std::string m_title;
    std::vector<platform::Json> m_variants;
    std::unique_ptr<platform::Json> m_selectedVariant;
    std::string m_largeImageURL;
    std::string m_smallImageURL;
};
