/*
 * Builds catalogue products from search results, from single-product answers or from an archive,
 * and answers questions about their variants. A product holds a heap-held JSON attribute object, a
 * list of variants and cached values such as the lowest price. Most variant queries scan the list
 * in order and return the first match. A process-wide web host, guarded by a mutex, turns image
 * paths into absolute URLs and can be changed at run time. encodeWithCoder and initWithCoder must
 * stay in step on key names and value kinds.
 */
#include "core/model/Product.h"

#include "core/util/HVUtils.h"
#include "core/util/NullValueCheck.h"
#include "core/util/TextScanning.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/Text.h"

#include <nlohmann/json.hpp>

#include <mutex>

using platform::Json;

namespace {

// Function-local statics are created on first use, so the host and its lock are ready before any
// product code runs, whatever the global initialisation order.
std::mutex& webHostMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& webHostSlot() {
    static std::string host = "www.vantorra.com";
    return host;
}

constexpr const char* kReleaseDateUnknown = "Release Date Unknown";

} // namespace

// Attributes start as an empty object. Accessors dereference this pointer without checking, and no
// member resets it.
Product::Product() : m_attributes(std::make_unique<Json>(Json::object())) {}

Product::~Product() = default;

// Products built earlier keep the old host, because initWithJSON copies the host into the
// attribute text.
void Product::setWebHost(std::string host) {
    std::lock_guard lock(webHostMutex());
    webHostSlot() = std::move(host);
}

// Returns a copy made under the lock, so a caller never reads the string while setWebHost is
// writing it.
std::string Product::webHost() {
    std::lock_guard lock(webHostMutex());
    return webHostSlot();
}

void Product::setAttributes(const Json& value) {
    *m_attributes = value;
}

std::vector<std::shared_ptr<Product>> Product::parseProductsFromSearchResultsJSON(const Json& entityList) {
    std::vector<std::shared_ptr<Product>> products;
    // An array gives one product per entry that isEmpty does not reject. A single non-empty value
    // counts as a one-entry list.
    if (entityList.is_array()) {
        products.reserve(entityList.size());
        for (const Json& entity : entityList) {
            if (!isEmpty(entity))
                products.push_back(initProductWithVariants(entity));
        }
    } else if (!isEmpty(entityList)) {
        products.push_back(initProductWithVariants(entityList));
    }
    return products;
}

std::shared_ptr<Product> Product::initProductWithVariants(const Json& entity) {
    auto product = initWithJSON(entity);
    // A search entity gives at most one variant, built from the entity itself with the platforms
    // under "PlatformShortNames". A null variant is not stored.
    if (auto variant = ProductVariant::initWithJSON(
            entity, ::getStringArrayAttributeForKey(entity, "PlatformShortNames")))
        product->m_productsVariant.push_back(std::move(variant));
    return product;
}

std::shared_ptr<Product> Product::initWithJSON(const Json& entity) {
    auto product = std::make_shared<Product>();
    product->m_productRating = ::getFloatAttributeForKey(entity, "AverageOverallRating");
    product->m_name = ::getStringAttributeForKey(entity, "DisplayName");
    product->m_productID = ::getStringAttributeForKey(entity, "BaseCatalogProductId");
    (*product->m_attributes)["ImageLargeBox"] =
        "http://" + webHost() + ::getStringAttributeForKey(entity, "ImageLargeBox");
    return product;
}

std::shared_ptr<Product> Product::initWithSingleProductJSON(const Json& json) {
    auto product = std::make_shared<Product>();
    product->m_productRating = ::getFloatAttributeForKey(json, "AverageRating");
    product->m_name = ::getStringAttributeForKey(json, "Title");
    product->m_productID = ::getStringAttributeForKey(json, "ProductKey");
    product->m_releaseDate = ::getDateAttributeForKey(json, "ReleaseDate");
    product->m_releaseDateString = ::getStringAttributeForKey(json, "ReleaseDateString");
    // The whole answer becomes the attribute object only when it is an object; otherwise the empty
    // object stays.
    if (json.is_object())
        *product->m_attributes = json;
    // The product-level "Platforms" list is read once and given to every variant. Variants whose
    // builder returns null are dropped.
    auto platforms = ::getStringArrayAttributeForKey(json, "Platforms");
    for (const Json* variantJson : getDictionaryRefsForKey(json, "Variants")) {
        if (auto variant = ProductVariant::initWithJSON(*variantJson, platforms))
            product->m_productsVariant.push_back(std::move(variant));
    }
    return product;
}

// Null gives nothing, and any other non-object gives an empty list. In an object, a string value
// is taken as it is; an array value adds its strings, numbers and booleans, the last two as
// numberDescription text. Top-level numbers and nested objects are skipped. For example,
// {"a":"x","b":[1,"y"]} gives "x", the text of 1, then "y", in the object's iteration order.
std::optional<std::vector<std::string>> Product::parseStupidArray(const Json& dict) {
    if (dict.is_null())
        return std::nullopt;
    std::vector<std::string> values;
    if (!dict.is_object())
        return values;
    auto add = [&values](const Json& value) {
        if (value.is_string())
            values.push_back(value.get<std::string>());
        else if (value.is_number() || value.is_boolean())
            values.push_back(textscan::numberDescription(value));
    };
    for (const auto& [key, value] : dict.items()) {
        if (value.is_string()) {
            add(value);
        } else if (value.is_array()) {
            for (const Json& element : value)
                add(element);
        }
    }
    return values;
}

std::vector<std::string> Product::platforms() const {
    // Platforms come from the first variant only. With no variants, or a null first entry, the
    // list is empty.
    return m_productsVariant.empty() || !m_productsVariant.front() ? std::vector<std::string>()
                                                                   : m_productsVariant.front()->platforms();
}

// Keeps the smallest price among the priced variants and caches it in m_lowestPrice, which
// encodeWithCoder writes. Call this before archiving if the stored price must be current. With no
// priced variants the cache is cleared. For example, prices 19.99, none and 14.99 give 14.99.
std::optional<Money> Product::getLowestPrice() {
    std::optional<Money> lowest;
    for (const auto& variant : m_productsVariant) {
        if (variant && variant->variantPrice() && (!lowest || *variant->variantPrice() < *lowest))
            lowest = variant->variantPrice();
    }
    m_lowestPrice = lowest;
    return lowest;
}

// Takes a plain function pointer, so only lambdas without captures fit. Null list entries are
// skipped.
std::shared_ptr<ProductVariant> Product::firstVariantWhere(bool (*test)(const ProductVariant&)) const {
    for (const auto& variant : m_productsVariant) {
        if (variant && test(*variant))
            return variant;
    }
    return nullptr;
}

// Returns the first variant in list order with exactly this condition; later variants with the
// same condition are never returned.
std::shared_ptr<ProductVariant> Product::getVariantForCondition(VariantCondition condition) const {
    for (const auto& variant : m_productsVariant) {
        if (variant && variant->variantCondition() == condition)
            return variant;
    }
    return nullptr;
}

std::shared_ptr<ProductVariant> Product::getNewVariant() const {
    return getVariantForCondition(VariantCondition::New);
}

std::shared_ptr<ProductVariant> Product::getDigitalVariant() const {
    return getVariantForCondition(VariantCondition::Digital);
}

std::shared_ptr<ProductVariant> Product::getPreOrdersVariant() const {
    return getVariantForCondition(VariantCondition::PreOrder);
}

std::shared_ptr<ProductVariant> Product::getUsedVariant() const {
    // Pre-owned and refurbished both count as used, and whichever comes first in the list wins.
    return firstVariantWhere([](const ProductVariant& variant) {
        return variant.variantCondition() == VariantCondition::PreOwned ||
               variant.variantCondition() == VariantCondition::Refurbished;
    });
}

std::shared_ptr<ProductVariant> Product::getNewPreOrderVariant() const {
    // These return the same variant as getNewVariant or getDigitalVariant, but only while some
    // variant is pre-release.
    return isPrelease() ? getVariantForCondition(VariantCondition::New) : nullptr;
}

std::shared_ptr<ProductVariant> Product::getDigitalPreOrderVariant() const {
    return isPrelease() ? getVariantForCondition(VariantCondition::Digital) : nullptr;
}

bool Product::isPrelease() const {
    return firstVariantWhere([](const ProductVariant& variant) {
               return variant.variantAvailability() == VariantAvailability::PreRelease;
           }) != nullptr;
}

bool Product::isOnlineOnly() const {
    // True when no variant is sold other than online. This also holds when there are no variants
    // at all.
    return firstVariantWhere([](const ProductVariant& variant) { return !variant.variantOnlineOnly(); }) ==
           nullptr;
}

// Built from the parsed date. hasReleaseDate and getReleaseDateString use the server's text
// instead, so the two kinds of result are independent.
std::string Product::getReleaseDate() const {
    if (!m_releaseDate)
        return kReleaseDateUnknown;
    return "Release Date " + HVUtils::standardDateStrFromDate(*m_releaseDate);
}

bool Product::hasReleaseDate() const {
    // Missing and empty text both count as no date here, while getReleaseDateString treats only
    // missing text as unknown.
    return m_releaseDateString && !m_releaseDateString->empty();
}

std::string Product::getReleaseDateString() const {
    if (!m_releaseDateString)
        return kReleaseDateUnknown;
    return "Release Date " + *m_releaseDateString;
}

std::string Product::getStringAttributeForKey(std::string_view key) const {
    return ::getStringAttributeForKey(*m_attributes, key);
}

Json Product::getArrayAttributeForKey(std::string_view key) const {
    return ::getArrayAttributeForKey(*m_attributes, key);
}

Json Product::getDictionaryAttributeForKey(std::string_view key) const {
    // The attributes are null after setAttributes(null) or after unarchiving an archive without
    // them. Then this gives null, and getNumberAttributeForKey gives -1; otherwise the shared
    // helpers decide.
    if (m_attributes->is_null())
        return Json();
    return ::getDictionaryAttributeForKey(*m_attributes, key);
}

Json Product::getNumberAttributeForKey(std::string_view key) const {
    if (m_attributes->is_null())
        return Json(-1.0);
    return ::getNumberAttributeForKey(*m_attributes, key);
}

std::optional<std::string> Product::getBoxArtURL() const {
    // There are three outcomes. Null attributes give an empty text. A missing "BoxArt" object or
    // "LargeUrl" gives nothing. A URL that is not a string is turned into text by
    // numberDescription.
    if (m_attributes->is_null())
        return std::string();
    const Json* boxArt = nullptr;
    if (m_attributes->is_object()) {
        auto it = m_attributes->find("BoxArt");
        if (it != m_attributes->end() && it->is_object())
            boxArt = &*it;
    }
    if (!boxArt)
        return std::nullopt;
    auto url = boxArt->find("LargeUrl");
    if (url == boxArt->end())
        return std::nullopt;
    if (url->is_string())
        return url->get<std::string>();
    return textscan::numberDescription(*url);
}

std::string Product::getGameLibraryProductId() const {
    // Returns the first "Links" URL that holds the marker, with every "user/gamelibrary/" removed;
    // links without a string "Url" are skipped. For example, "a/user/gamelibrary/7" gives "a/7". A
    // URL holding the marker with no slash after it comes back unchanged.
    constexpr std::string_view marker = "user/gamelibrary";
    for (const Json* link : getDictionaryRefsForKey(*m_attributes, "Links")) {
        auto url = link->find("Url");
        if (url == link->end() || !url->is_string())
            continue;
        const auto& text = url->get_ref<const std::string&>();
        if (text.find(marker) != std::string::npos)
            return platform::text::replaceAll(text, "user/gamelibrary/", "");
    }
    return {};
}

bool Product::isLoyaltyProduct() const {
    // Any link with the game-library marker makes the product a loyalty product.
    return !getGameLibraryProductId().empty();
}

int Product::translateESRBRatingString(std::string_view rating) {
    // The text is lower-cased first, so matching ignores case. The result is always between 0 and
    // 7. The E10 tests use substrings, so "everyone 10+" gives 3: the exact "everyone" test fails
    // and the "10" test matches. Unmatched text gives 0, the same as "none".
    std::string text = platform::text::toLower(rating);
    auto is = [&](std::string_view value) { return text == value; };
    auto has = [&](std::string_view value) { return text.find(value) != std::string::npos; };
    if (is("none") || is("n"))
        return 0;
    if (is("early") || is("ec"))
        return 1;
    if (is("everyone") || is("e"))
        return 2;
    if (is("e10+") || has("e10") || has("10") || has("ten"))
        return 3;
    if (is("teen") || is("t"))
        return 4;
    if (is("mature") || is("m"))
        return 5;
    if (has("adults") || is("ao"))
        return 6;
    if (has("pending") || is("rp"))
        return 7;
    return 0;
}

std::optional<std::string> Product::getESRBImage(std::string_view rating) {
    // The array is indexed by translateESRBRatingString's result, which stays within its eight
    // entries; index 0 has no image. For example, "T" gives 4 and then "esrb_t".
    static constexpr const char* suffixes[] = {nullptr, "ec", "e", "etenplus", "t", "m", "ao", "rp"};
    const char* suffix = suffixes[translateESRBRatingString(rating)];
    if (!suffix)
        return std::nullopt;
    return std::string("esrb_") + suffix;
}

// The lowest price is kept in cents and left out when there is none.
void Product::encodeWithCoder(platform::KeyedArchiver& coder) const {
    // Key names and value kinds here must match initWithCoder.
    coder.encodeString(m_name, "name");
    coder.encodeString(m_productID, "productID");
    coder.encodeFloat(m_productRating, "productRating");
    if (m_lowestPrice)
        coder.encodeInteger(m_lowestPrice->cents(), "lowestPrice");
    coder.encodeObjectArray(m_productsVariant, "productsVariant");
    // Platforms are archived from the first variant, and initWithCoder reads them into
    // m_platforms, not into a variant.
    coder.encodeStringArray(platforms(), "platforms");
    coder.encodeJson(*m_attributes, "attributes");
}

std::shared_ptr<Product> Product::initWithCoder(platform::KeyedUnarchiver& coder) {
    auto product = std::make_shared<Product>();
    product->m_name = coder.decodeString("name");
    product->m_productID = coder.decodeString("productID");
    product->m_productRating = coder.decodeFloat("productRating");
    // The presence check keeps a zero price apart from no price. For example, a stored 1499 reads
    // back as 14.99.
    if (coder.containsValueForKey("lowestPrice"))
        product->m_lowestPrice = Money::fromCents(coder.decodeInteger("lowestPrice"));
    product->m_productsVariant = coder.decodeObjectArray<ProductVariant>("productsVariant");
    product->m_platforms = coder.decodeStringArray("platforms");
    // Attributes missing from the archive read as absent (null), as an unarchived nil would.
    *product->m_attributes = coder.decodeJson("attributes").value_or(Json());
    return product;
}
