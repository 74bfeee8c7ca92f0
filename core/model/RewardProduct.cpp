#include "core/model/RewardProduct.h"

#include "core/model/RewardsItem.h"
#include "core/util/HVUtils.h"
#include "core/util/NullValueCheck.h"
#include "platform/foundation/Text.h"

#include <nlohmann/json.hpp>

namespace {

std::string plainText(std::string text) {
    return text.empty() ? text : HVUtils::stringByStrippingHTML(text);
}

// Characters, not bytes, so that a one-letter non-ASCII address still counts as one.
std::size_t characterCount(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

} // namespace

RewardProduct::RewardProduct() = default;
RewardProduct::~RewardProduct() = default;

void RewardProduct::setVariants(std::vector<platform::Json> value) {
    m_variants = std::move(value);
}

void RewardProduct::setSelectedVariant(const platform::Json* value) {
    m_selectedVariant = value ? std::make_unique<platform::Json>(*value) : nullptr;
}

std::shared_ptr<RewardProduct> RewardProduct::initWithJSON(const platform::Json& answer) {
    const platform::Json* source = &answer;
    if (answer.is_object()) {
        auto wrapped = answer.find("Reward");
        if (wrapped != answer.end() && wrapped->is_object())
            source = &*wrapped;
    }
    const platform::Json& json = *source;

    auto product = std::make_shared<RewardProduct>();
    product->m_active = getBOOLAttributeForKey(json, "Active");

    product->m_categoryType =
        RewardsItem::categoryTypeForCategory(getStringAttributeForKey(json, "Category"), true);
    // Sent back with an order exactly as received, untrimmed.
    if (json.is_object()) {
        auto category = json.find("Category");
        if (category != json.end() && category->is_string()) {
            const auto& text = category->get_ref<const std::string&>();
            product->m_rewardCategoryType = text == "Digital Content" ? "DigitalContent" : text;
        }
    }

    product->m_clearanceFlag = getBOOLAttributeForKey(json, "ClearanceFlag");
    product->m_expirationDate = getDateAttributeForKey(json, "ExpirationDate");
    product->m_fullDescription = plainText(getStringAttributeForKey(json, "FullDescription"));
    product->m_legalText = plainText(getStringAttributeForKey(json, "LegalText"));
    product->m_limitedEditionFlag = getBOOLAttributeForKey(json, "LimitedEditionFlag");
    product->m_marketingText = getStringAttributeForKey(json, "MarketingText");
    product->m_pointCost = getIntegerAttributeForKey(json, "PointCost");
    product->m_requiresAddress = getBOOLAttributeForKey(json, "RequiresAddress");
    product->m_rewardKey = getStringAttributeForKey(json, "RewardKey");
    product->m_shortDescription = getStringAttributeForKey(json, "ShortDescription");
    product->m_subCategory = getStringAttributeForKey(json, "SubCategory");
    product->m_title = getStringAttributeForKey(json, "Title");

    // A variant without the in-stock flag is not offered.
    for (const auto& variant : getDictionaryArrayAttributeForKey(json, "Variants")) {
        if (getBOOLAttributeForKey(variant, "IsInStock"))
            product->m_variants.push_back(variant);
    }

    const platform::Json image = getDictionaryAttributeForKey(json, "Image");
    product->m_smallImageURL = getStringAttributeForKey(image, "SmallUrl");
    product->m_largeImageURL = getStringAttributeForKey(image, "LargeUrl");
    return product;
}

std::string RewardProduct::getImageURL() const {
    return characterCount(m_largeImageURL) >= 2 ? m_largeImageURL : m_smallImageURL;
}

std::string RewardProduct::getSubTitleText() const {
    std::string text;
    if (m_variants.size() == 1) {
        const std::string description = getStringAttributeForKey(m_variants.front(), "Description");
        if (!platform::text::equalsIgnoringCase(description, m_title))
            text = platform::text::toUpper(description) + "\n\n";
    }
    if (!m_marketingText.empty())
        text += m_marketingText;
    return text;
}

std::string RewardProduct::getSubTitleTextWithSelectedVariant() const {
    const std::string description =
        m_selectedVariant ? getStringAttributeForKey(*m_selectedVariant, "Description") : std::string();
    std::string text;
    if (!description.empty() && description != m_title)
        text = platform::text::toUpper(description) + "\n\n";
    text += m_categoryType;
    if (!m_marketingText.empty())
        text += "\n\n" + m_marketingText;
    return text;
}

std::string RewardProduct::getDetailsString() const {
    return m_fullDescription + "\n\n" + m_legalText;
}
