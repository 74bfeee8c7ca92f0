/*
 * Builds a loyalty reward from a rewards answer and keeps it in the keyed archive. The answer may
 * be the reward object itself or may wrap it under "Reward". initWithJSON reads fields through the
 * null-safe readers and strips HTML from the full description and the legal text. It keeps only
 * in-stock variant dictionaries, as raw JSON. The subtitle and details getters compose display
 * text from these fields. getSubTitleTextWithSelectedVariant also uses the variant that
 * setSelectedVariant copies in. registerArchiveClass registers the type with the archive registry
 * under its archive class name. encodeWithCoder and initWithCoder must agree on every key.
 */
#include "core/model/RewardProduct.h"

#include "core/model/RewardsItem.h"
#include "core/util/HVUtils.h"
#include "core/util/NullValueCheck.h"
#include "platform/foundation/Text.h"

#include "platform/foundation/ArchiveRegistry.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

#include <nlohmann/json.hpp>

namespace {

std::string plainText(std::string text) {
    // An empty text skips the HTML stripping and is returned as is.
    return text.empty() ? text : HVUtils::stringByStrippingHTML(text);
}

// Characters, not bytes, so that a one-letter non-ASCII address still counts as one.
std::size_t characterCount(const std::string& text) {
    std::size_t count = 0;
    // Each byte that is not a UTF-8 continuation byte (10xxxxxx) starts a character. For example,
    // "é" is the two bytes 0xC3 0xA9 and counts once.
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
    // Copies the variant, so the product does not depend on the caller's JSON living on. A null
    // pointer clears the selection.
    m_selectedVariant = value ? std::make_unique<platform::Json>(*value) : nullptr;
}

std::shared_ptr<RewardProduct> RewardProduct::initWithJSON(const platform::Json& answer) {
    const platform::Json* source = &answer;
    // The "Reward" member is read instead of the answer only when both the answer and that member
    // are objects. Otherwise the answer is read directly.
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
        // The order's category is set only when "Category" is a JSON string, and otherwise stays
        // empty. "Digital Content" becomes "DigitalContent", and any other text is kept character
        // for character.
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
    // Both image URLs are read from the same "Image" dictionary.
    product->m_smallImageURL = getStringAttributeForKey(image, "SmallUrl");
    product->m_largeImageURL = getStringAttributeForKey(image, "LargeUrl");
    return product;
}

std::string RewardProduct::getImageURL() const {
    // The large URL needs at least two characters. For example, "" or "/" falls back to the small
    // URL.
    return characterCount(m_largeImageURL) >= 2 ? m_largeImageURL : m_smallImageURL;
}

std::string RewardProduct::getSubTitleText() const {
    std::string text;
    // The upper-cased description, followed by a blank line, is added only when there is exactly
    // one variant and its description differs from the title ignoring case. With two variants,
    // only the marketing text remains.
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
    // Unlike getSubTitleText, the title comparison here is case-sensitive, and the variant count
    // is not checked. Without a selected variant, the text starts with the category type.
    if (!description.empty() && description != m_title)
        text = platform::text::toUpper(description) + "\n\n";
    // The category type is always included, even when it is empty.
    text += m_categoryType;
    if (!m_marketingText.empty())
        text += "\n\n" + m_marketingText;
    return text;
}

std::string RewardProduct::getDetailsString() const {
    // The blank line between the two texts is always there, even when both are empty.
    return m_fullDescription + "\n\n" + m_legalText;
}

// Archive. The order's category and the picked variant are not kept.

void RewardProduct::encodeWithCoder(platform::KeyedArchiver& coder) const {
    coder.encodeBool(m_active, "active");
    coder.encodeString(m_categoryType, "categoryType");
    coder.encodeBool(m_clearanceFlag, "clearanceFlag");
    if (m_expirationDate)
        coder.encodeDate(*m_expirationDate, "expirationDate");
    coder.encodeString(m_fullDescription, "fullDescription");
    coder.encodeString(m_legalText, "legalText");
    coder.encodeBool(m_limitedEditionFlag, "limitedEditionFlag");
    coder.encodeString(m_marketingText, "marketingText");
    coder.encodeInteger(m_pointCost, "pointCost");
    coder.encodeBool(m_requiresAddress, "requiresAddress");
    coder.encodeString(m_rewardKey, "rewardKey");
    coder.encodeString(m_shortDescription, "shortDescription");
    coder.encodeString(m_subCategory, "subCategory");
    coder.encodeString(m_title, "title");
    // The variants are stored as one JSON array. initWithCoder keeps only its object elements, and
    // a missing or non-array value gives no variants.
    coder.encodeJson(platform::Json(m_variants), "variants");
    coder.encodeString(m_largeImageURL, "largeImageURL");
    coder.encodeString(m_smallImageURL, "smallImageURL");
}

std::shared_ptr<RewardProduct> RewardProduct::initWithCoder(platform::KeyedUnarchiver& coder) {
    auto product = std::make_shared<RewardProduct>();
    product->m_active = coder.decodeBool("active");
    product->m_categoryType = coder.decodeString("categoryType");
    product->m_clearanceFlag = coder.decodeBool("clearanceFlag");
    product->m_expirationDate = coder.decodeDate("expirationDate");
    product->m_fullDescription = coder.decodeString("fullDescription");
    product->m_legalText = coder.decodeString("legalText");
    product->m_limitedEditionFlag = coder.decodeBool("limitedEditionFlag");
    product->m_marketingText = coder.decodeString("marketingText");
    product->m_pointCost = coder.decodeInteger("pointCost");
    product->m_requiresAddress = coder.decodeBool("requiresAddress");
    product->m_rewardKey = coder.decodeString("rewardKey");
    product->m_shortDescription = coder.decodeString("shortDescription");
    product->m_subCategory = coder.decodeString("subCategory");
    product->m_title = coder.decodeString("title");
    // Moves each object element out of the decoded array instead of copying it. The array is not
    // used afterwards.
    if (auto variants = coder.decodeJson("variants"); variants && variants->is_array()) {
        for (auto& variant : *variants) {
            if (variant.is_object())
                product->m_variants.push_back(std::move(variant));
        }
    }
    product->m_largeImageURL = coder.decodeString("largeImageURL");
    product->m_smallImageURL = coder.decodeString("smallImageURL");
    return product;
}

void RewardProduct::registerArchiveClass() {
    platform::ArchiveRegistry::registerType<RewardProduct>(kArchiveClassName);
}
