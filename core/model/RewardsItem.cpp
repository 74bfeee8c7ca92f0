/*
 * Builds catalogue RewardsItem records from server answers and archives them. parseRewardsFromJSON
 * walks the "Rewards" list and passes each non-empty object to initWithJSON. initWithJSON maps the
 * server category to a catalogue word through categoryTypeForCategory and replaces missing picture
 * URLs with the no-image picture. encodeWithCoder and initWithCoder write and read the same keys.
 * registerArchiveClass makes the type known to the archive registry under the name
 * archiveClassName reports.
 */
#include "core/model/RewardsItem.h"

#include "core/model/NoImagePicture.h"
#include "core/util/NullValueCheck.h"
#include "platform/foundation/Text.h"

#include "platform/foundation/ArchiveRegistry.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

#include <nlohmann/json.hpp>

#include <array>
#include <utility>

std::string RewardsItem::categoryTypeForCategory(std::string_view category, bool ignoringCase) {
    // The table is searched in order and the first match wins; for example "digital content" gives
    // "Digital" when ignoringCase is true but the empty text when it is false.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kCategories{{
        {"Physical", "Merch"},
        {"Coupon", "Coupons"},
        {"Digital Content", "Digital"},
        {"Sweepstakes", "Sweeps"},
    }};
    for (const auto& [server, catalogue] : kCategories) {
        if (ignoringCase ? platform::text::equalsIgnoringCase(category, server) : category == server)
            return std::string(catalogue);
    }
    // Any category not in the table, including the empty text, maps to the empty text.
    return {};
}

std::vector<std::shared_ptr<RewardsItem>> RewardsItem::parseRewardsFromJSON(const platform::Json& json) {
    std::vector<std::shared_ptr<RewardsItem>> items;
    for (const auto& entry : getDictionaryArrayAttributeForKey(json, "Rewards")) {
        // Empty objects in the list produce no item.
        if (!entry.empty())
            items.push_back(initWithJSON(entry));
    }
    return items;
}

std::shared_ptr<RewardsItem> RewardsItem::initWithJSON(const platform::Json& json) {
    auto item = std::make_shared<RewardsItem>();
    item->m_active = getBOOLAttributeForKey(json, "Active");
    // The comparison here is exact, so a server category of "physical" leaves categoryType empty.
    item->m_categoryType = categoryTypeForCategory(getStringAttributeForKey(json, "Category"), false);
    item->m_clearanceFlag = getBOOLAttributeForKey(json, "ClearanceFlag");
    item->m_expirationDate = getDateAttributeForKey(json, "ExpirationDate");

    // Both URLs come from the nested "Image" object. An empty URL is replaced by the no-image
    // picture's URL.
    const platform::Json image = getDictionaryAttributeForKey(json, "Image");
    item->m_largeImageURL = getStringAttributeForKey(image, "LargeUrl");
    if (item->m_largeImageURL.empty())
        item->m_largeImageURL = noImagePictureURL();
    item->m_smallImageURL = getStringAttributeForKey(image, "SmallUrl");
    if (item->m_smallImageURL.empty())
        item->m_smallImageURL = noImagePictureURL();

    item->m_limitedEditionFlag = getBOOLAttributeForKey(json, "LimitedEditionFlag");
    item->m_pointCost = getIntegerAttributeForKey(json, "PointCost");
    item->m_rewardKey = getStringAttributeForKey(json, "RewardKey");
    item->m_shortDescription = getStringAttributeForKey(json, "ShortDescription");
    item->m_subCategory = getStringAttributeForKey(json, "SubCategory");
    item->m_title = getStringAttributeForKey(json, "Title");
    return item;
}

// Archive.

void RewardsItem::encodeWithCoder(platform::KeyedArchiver& coder) const {
    coder.encodeBool(m_active, "active");
    coder.encodeString(m_categoryType, "categoryType");
    coder.encodeBool(m_clearanceFlag, "clearanceFlag");
    // An absent expiration date writes no key at all rather than a placeholder value.
    if (m_expirationDate)
        coder.encodeDate(*m_expirationDate, "expirationDate");
    coder.encodeString(m_largeImageURL, "largeImageURL");
    coder.encodeString(m_smallImageURL, "smallImageURL");
    coder.encodeBool(m_limitedEditionFlag, "limitedEditionFlag");
    coder.encodeInteger(m_pointCost, "pointCost");
    coder.encodeString(m_rewardKey, "rewardKey");
    coder.encodeString(m_shortDescription, "shortDescription");
    coder.encodeString(m_subCategory, "subCategory");
    coder.encodeString(m_title, "title");
}

// Reads back exactly the keys encodeWithCoder writes, so a key renamed in one must be renamed in
// the other. The no-image fallback is not applied here, and the URLs are taken as they were
// archived.
std::shared_ptr<RewardsItem> RewardsItem::initWithCoder(platform::KeyedUnarchiver& coder) {
    auto item = std::make_shared<RewardsItem>();
    item->m_active = coder.decodeBool("active");
    item->m_categoryType = coder.decodeString("categoryType");
    item->m_clearanceFlag = coder.decodeBool("clearanceFlag");
    item->m_expirationDate = coder.decodeDate("expirationDate");
    item->m_largeImageURL = coder.decodeString("largeImageURL");
    item->m_smallImageURL = coder.decodeString("smallImageURL");
    item->m_limitedEditionFlag = coder.decodeBool("limitedEditionFlag");
    item->m_pointCost = coder.decodeInteger("pointCost");
    item->m_rewardKey = coder.decodeString("rewardKey");
    item->m_shortDescription = coder.decodeString("shortDescription");
    item->m_subCategory = coder.decodeString("subCategory");
    item->m_title = coder.decodeString("title");
    return item;
}

// The registry name is kArchiveClassName, the same text archiveClassName returns, which ties
// archived data back to this type.
void RewardsItem::registerArchiveClass() {
    platform::ArchiveRegistry::registerType<RewardsItem>(kArchiveClassName);
}
