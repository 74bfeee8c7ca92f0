#pragma once
// One entry of a rewards catalogue page or catalogue search.
#include "platform/foundation/Archivable.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Json.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RewardsItem : public platform::Archivable {
public:
    static constexpr const char* kArchiveClassName = "RewardsItem";

    std::string archiveClassName() const override { return kArchiveClassName; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<RewardsItem> initWithCoder(platform::KeyedUnarchiver& coder);
    static void registerArchiveClass();

    // The entries of "Rewards", in answer order.
    static std::vector<std::shared_ptr<RewardsItem>> parseRewardsFromJSON(const platform::Json& json);
    static std::shared_ptr<RewardsItem> initWithJSON(const platform::Json& json);

    // The catalogue word of a server category: "Physical" -> "Merch", "Coupon" -> "Coupons",
    // "Digital Content" -> "Digital", "Sweepstakes" -> "Sweeps", anything else "". The catalogue
    // compares exactly, the product page ignoring case.
    static std::string categoryTypeForCategory(std::string_view category, bool ignoringCase);

    bool active() const { return m_active; }
    void setActive(bool value) { m_active = value; }
    // "Merch", "Coupons", "Digital", "Sweeps" or empty.
    const std::string& categoryType() const { return m_categoryType; }
    void setCategoryType(std::string value) { m_categoryType = std::move(value); }
    bool clearanceFlag() const { return m_clearanceFlag; }
    void setClearanceFlag(bool value) { m_clearanceFlag = value; }
    const std::optional<platform::Date>& expirationDate() const { return m_expirationDate; }
    void setExpirationDate(std::optional<platform::Date> value) { m_expirationDate = value; }
    // Both pictures fall back to the no-image picture.
    const std::string& largeImageURL() const { return m_largeImageURL; }
    void setLargeImageURL(std::string value) { m_largeImageURL = std::move(value); }
    const std::string& smallImageURL() const { return m_smallImageURL; }
    void setSmallImageURL(std::string value) { m_smallImageURL = std::move(value); }
    bool limitedEditionFlag() const { return m_limitedEditionFlag; }
    void setLimitedEditionFlag(bool value) { m_limitedEditionFlag = value; }
    std::int64_t pointCost() const { return m_pointCost; }
    void setPointCost(std::int64_t value) { m_pointCost = value; }
    // The key by which the product page is requested.
    const std::string& rewardKey() const { return m_rewardKey; }
    void setRewardKey(std::string value) { m_rewardKey = std::move(value); }
    const std::string& shortDescription() const { return m_shortDescription; }
    void setShortDescription(std::string value) { m_shortDescription = std::move(value); }
    const std::string& subCategory() const { return m_subCategory; }
    void setSubCategory(std::string value) { m_subCategory = std::move(value); }
    const std::string& title() const { return m_title; }
    void setTitle(std::string value) { m_title = std::move(value); }

private:
    bool m_active = false;
    std::string m_categoryType;
    bool m_clearanceFlag = false;
    std::optional<platform::Date> m_expirationDate;
    std::string m_largeImageURL;
    std::string m_smallImageURL;
    bool m_limitedEditionFlag = false;
    std::int64_t m_pointCost = 0;
    std::string m_rewardKey;
    std::string m_shortDescription;
    std::string m_subCategory;
    std::string m_title;
};
