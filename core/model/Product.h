#pragma once
// A catalogue product: title, id, rating, release data, its sellable variants and the raw JSON of
// the product as attributes. Built fully from a "GetProduct" answer's "Product" object, or lightly
// (one variant) from each entity of an "EnhancedProductSearch" answer. Archived inside cart lines.
#include "core/model/ProductVariant.h"
#include "core/util/Money.h"
#include "platform/foundation/Archivable.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Json.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Product : public platform::Archivable {
public:
    Product();
    ~Product() override;
    Product(const Product&) = delete;
    Product& operator=(const Product&) = delete;

    // The value of "SearchResult"."EntityList": one product per entry that is neither null nor an
    // empty object; a single object counts as one entity; null gives an empty list.
    static std::vector<std::shared_ptr<Product>>
    parseProductsFromSearchResultsJSON(const platform::Json& entityList);
    // A search entity as a product with one variant made from the same entity.
    static std::shared_ptr<Product> initProductWithVariants(const platform::Json& entity);
    // A search entity: rating, name, id and the absolute "ImageLargeBox" attribute (no variants).
    static std::shared_ptr<Product> initWithJSON(const platform::Json& entity);
    // The "Product" object of "GetProduct": every key kept as attributes, one variant per "Variants" object.
    static std::shared_ptr<Product> initWithSingleProductJSON(const platform::Json& product);
    // The texts of a dictionary's values, lists flattened one level, in key order; nothing for null.
    static std::optional<std::vector<std::string>> parseStupidArray(const platform::Json& dict);

    // The web host put in front of search entities' "ImageLargeBox" ("http://" + host + path).
    static void setWebHost(std::string host);
    static std::string webHost();

    const std::string& name() const { return m_name; }
    void setName(std::string value) { m_name = std::move(value); }
    const std::string& productID() const { return m_productID; }
    void setProductID(std::string value) { m_productID = std::move(value); }
    float productRating() const { return m_productRating; }
    void setProductRating(float value) { m_productRating = value; }
    // Set by getLowestPrice().
    const std::optional<Money>& lowestPrice() const { return m_lowestPrice; }
    void setLowestPrice(std::optional<Money> value) { m_lowestPrice = value; }
    const std::optional<platform::Date>& releaseDate() const { return m_releaseDate; }
    void setReleaseDate(std::optional<platform::Date> value) { m_releaseDate = value; }
    // Nothing for a search product; the answer's text (possibly "") for a "GetProduct" product.
    const std::optional<std::string>& releaseDateString() const { return m_releaseDateString; }
    void setReleaseDateString(std::optional<std::string> value) { m_releaseDateString = std::move(value); }
    std::vector<std::shared_ptr<ProductVariant>>& productsVariant() { return m_productsVariant; }
    const std::vector<std::shared_ptr<ProductVariant>>& productsVariant() const { return m_productsVariant; }
    void setProductsVariant(std::vector<std::shared_ptr<ProductVariant>> value) {
        m_productsVariant = std::move(value);
    }
    // Always the first variant's platforms (empty without variants); setPlatforms() is kept but
    // does not change what this answers.
    std::vector<std::string> platforms() const;
    void setPlatforms(std::vector<std::string> value) { m_platforms = std::move(value); }
    // The raw JSON values (nulls included); an object, or null when a caller set it so.
    const platform::Json& attributes() const { return *m_attributes; }
    void setAttributes(const platform::Json& value);

    // The lowest variant price; nothing when no variant has a price. Also stored in lowestPrice.
    std::optional<Money> getLowestPrice();
    std::shared_ptr<ProductVariant> getVariantForCondition(VariantCondition condition) const;
    std::shared_ptr<ProductVariant> getNewVariant() const;
    std::shared_ptr<ProductVariant> getDigitalVariant() const;
    std::shared_ptr<ProductVariant> getPreOrdersVariant() const;
    // The first pre-owned or refurbished variant, whichever comes first.
    std::shared_ptr<ProductVariant> getUsedVariant() const;
    // nullptr unless isPrelease(); then the first new (digital) variant.
    std::shared_ptr<ProductVariant> getNewPreOrderVariant() const;
    std::shared_ptr<ProductVariant> getDigitalPreOrderVariant() const;
    // Any variant is pre-release.
    bool isPrelease() const;
    // Every variant is online-only (true without variants).
    bool isOnlineOnly() const;
    std::vector<std::string> getPlatforms() const { return platforms(); }
    // "Release Date 01/31/2026" or "Release Date Unknown".
    std::string getReleaseDate() const;
    bool hasReleaseDate() const;
    // "Release Date " + releaseDateString, or "Release Date Unknown" when there is none.
    std::string getReleaseDateString() const;

    // Null-safe reads of attributes. When the attributes are null: "", an empty list, null and
    // the number -1.0; otherwise the reader of the same name (core/util/NullValueCheck.h).
    std::string getStringAttributeForKey(std::string_view key) const;
    platform::Json getArrayAttributeForKey(std::string_view key) const;
    platform::Json getDictionaryAttributeForKey(std::string_view key) const;
    platform::Json getNumberAttributeForKey(std::string_view key) const;

    // "BoxArt"."LargeUrl": "" when the attributes are null or the URL is a JSON null, nothing
    // when it is absent.
    std::optional<std::string> getBoxArtURL() const;
    // The product's id for game-library requests, from the first "Links" "Url" holding
    // "user/gamelibrary" ("user/gamelibrary/" removed); "" when there is none.
    std::string getGameLibraryProductId() const;
    bool isLoyaltyProduct() const;

    // The age-rating code 0-7 of a rating text ("Teen" -> 4, "Everyone 10+" -> 3, "Rating Pending" -> 7).
    static int translateESRBRatingString(std::string_view rating);
    // The rating's image resource name ("esrb_t"), nothing for code 0.
    static std::optional<std::string> getESRBImage(std::string_view rating);

    // Archiving. releaseDate and releaseDateString are not kept.
    static constexpr const char* kArchiveClassName = "Product";
    std::string archiveClassName() const override { return kArchiveClassName; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<Product> initWithCoder(platform::KeyedUnarchiver& coder);

private:
    std::shared_ptr<ProductVariant> firstVariantWhere(bool (*test)(const ProductVariant&)) const;

    std::string m_name;
    std::string m_productID;
    float m_productRating = 0;
    std::optional<Money> m_lowestPrice;
    std::optional<platform::Date> m_releaseDate;
    std::optional<std::string> m_releaseDateString;
    std::vector<std::shared_ptr<ProductVariant>> m_productsVariant;
    std::vector<std::string> m_platforms;
    std::unique_ptr<platform::Json> m_attributes;
};
