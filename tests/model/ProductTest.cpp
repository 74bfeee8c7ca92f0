/*
 * Checks how Product turns catalog JSON into a record: the detailed product answer, search-result
 * entities, variants and their enums, attribute readers, ESRB and game-library lookups, and keyed
 * archiving. Most tests build from two fixtures through detailedProduct() and searchProducts(),
 * which go straight to the two static parse entry points, so each call yields a fresh record. The
 * static web host is state shared by all tests: the search test sets it before parsing and puts it
 * back afterwards. The archive tests register Product and ProductVariant by class name in SetUp,
 * before any unarchiving needs them.
 */
#include "core/model/Product.h"

#include "RecordFixtures.h"
#include "platform/foundation/ArchiveRegistry.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

#include <gtest/gtest.h>

using platform::Json;
using recordfixtures::json;

namespace {

// Parses the "Product" object of the detailed fixture anew on each call, so a test that calls it
// twice works on two independent records.
std::shared_ptr<Product> detailedProduct() {
    return Product::initWithSingleProductJSON(recordfixtures::load("get_product.json")["Product"]);
}

// Hands the search answer's entity list, not the whole answer, to the list parser.
std::vector<std::shared_ptr<Product>> searchProducts() {
    return Product::parseProductsFromSearchResultsJSON(
        recordfixtures::load("search_results.json")["SearchResult"]["EntityList"]);
}

TEST(Product, SingleProductReadsItsFieldsAndKeepsTheRawAttributes) {
    auto product = detailedProduct();
    EXPECT_EQ(product->name(), "Starfall Odyssey");
    EXPECT_EQ(product->productID(), "com-100234");
    EXPECT_FLOAT_EQ(product->productRating(), 4.5f);
    // From the same fixture the two release-date readers are pinned to different day texts, so a
    // change to either one's formatting shows up here.
    EXPECT_EQ(product->getReleaseDate(), "Release Date 01/31/2026");
    EXPECT_EQ(product->getReleaseDateString(), "Release Date 02/01/2026");
    EXPECT_TRUE(product->hasReleaseDate());
    EXPECT_EQ(product->getStringAttributeForKey("Publisher"), "Nimbus Works");
    // The raw attributes keep a JSON null as it came, while the string reader turns that null into
    // an empty string.
    EXPECT_TRUE(product->attributes().at("Description").is_null());
    EXPECT_EQ(product->getStringAttributeForKey("Description"), "");
    EXPECT_EQ(product->getBoxArtURL(), "https://img.example.test/box/100234.jpg");
    EXPECT_EQ(product->platforms(), (std::vector<std::string>{"NV5", "PX"}));
}

TEST(Product, VariantsReadTheirCodesPricesAndFlags) {
    auto product = detailedProduct();
    const auto& variants = product->productsVariant();
    ASSERT_EQ(variants.size(), 6u); // the null and the empty object make no variant
    struct Expected {
        VariantCondition condition;
        VariantAvailability availability;
        // priceCents is empty where the variant has no readable price, and the loop then checks
        // only that variantPrice() is empty too.
        std::optional<std::int64_t> priceCents;
        std::int64_t proPriceCents;
        // hasProPrice is checked apart from the cents: the Digital row has a pro price of 5999 yet
        // no pro price flag, and rows without a pro price read -9900 cents.
        bool hasProPrice;
        const char* sku;
        bool inStock;
        bool hops;
        bool onlineOnly;
    } expected[] = {
        {VariantCondition::New, VariantAvailability::Available, 5999, 5399, true, "100234-N", true, true,
         false},
        {VariantCondition::PreOwned, VariantAvailability::Available, 4499, -9900, false, "100234-U", true,
         true, false},
        {VariantCondition::Digital, VariantAvailability::PreRelease, 5999, 5999, false, "100234-D", false,
         false, true},
        {VariantCondition::Refurbished, VariantAvailability::BackOrder, 3950, -9900, false, "", false, false,
         false},
        {VariantCondition::Download, VariantAvailability::NotForSale, std::nullopt, -9900, false, "", false,
         false, false},
        {VariantCondition::Unknown, VariantAvailability::NotForSale, std::nullopt, -9900, false, "", false,
         false, false},
    };
    for (std::size_t i = 0; i < variants.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& variant = *variants[i];
        const auto& e = expected[i];
        EXPECT_EQ(variant.variantCondition(), e.condition);
        EXPECT_EQ(variant.variantAvailability(), e.availability);
        ASSERT_EQ(variant.variantPrice().has_value(), e.priceCents.has_value());
        if (e.priceCents) {
            EXPECT_EQ(variant.variantPrice()->cents(), *e.priceCents);
        }
        EXPECT_EQ(variant.variantProPrice().cents(), e.proPriceCents);
        EXPECT_EQ(variant.hasProPrice(), e.hasProPrice);
        EXPECT_EQ(variant.variantSKU(), e.sku);
        EXPECT_EQ(variant.isInStock(), e.inStock);
        EXPECT_EQ(variant.variantHopsEnabled(), e.hops);
        EXPECT_EQ(variant.variantOnlineOnly(), e.onlineOnly);
        // Every variant reports the product's platform list rather than one of its own.
        EXPECT_EQ(variant.platforms(), (std::vector<std::string>{"NV5", "PX"}));
    }
    EXPECT_EQ(variants[0]->variantStatus(), "Active");
}

TEST(Product, AvailabilityAndConditionTexts) {
    struct Case {
        const char* text;
        VariantAvailability expected;
    } availabilities[] = {
        {"NFS", VariantAvailability::NotForSale}, {"NotForSale", VariantAvailability::NotForSale},
        {"pr", VariantAvailability::PreRelease},  {"PRERELEASE", VariantAvailability::PreRelease},
        {"BO", VariantAvailability::BackOrder},   {"backorder", VariantAvailability::BackOrder},
        {"a", VariantAvailability::Available},    {"Available", VariantAvailability::Available},
        {"", VariantAvailability::NotForSale},    {"In stock", VariantAvailability::NotForSale},
    };
    // Availability texts match short codes and full words in any case; an empty or unrecognized
    // text, such as "In stock", falls back to NotForSale.
    for (const auto& c : availabilities) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(variantAvailabilityFromText(c.text), c.expected);
    }
    struct ConditionCase {
        const char* text;
        VariantCondition expected;
    } conditions[] = {
        {"new", VariantCondition::New},
        {"USED", VariantCondition::PreOwned},
        {"Digital", VariantCondition::Digital},
        {"download", VariantCondition::Download},
        {"Refurbished", VariantCondition::Refurbished},
        {"Pre-Owned", VariantCondition::Unknown},
        {"PreOrder", VariantCondition::Unknown},
        {"", VariantCondition::Unknown},
    };
    // Conditions match whole words in any case, with "used" giving PreOwned; "Pre-Owned",
    // "PreOrder" and "" are not recognized and give Unknown.
    for (const auto& c : conditions) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(variantConditionFromText(c.text), c.expected);
    }
}

TEST(Product, VariantPickers) {
    auto product = detailedProduct();
    const auto& variants = product->productsVariant();
    // The pickers return the same shared pointers held in productsVariant(), so pointer identity
    // is compared, not contents.
    EXPECT_EQ(product->getNewVariant(), variants[0]);
    EXPECT_EQ(product->getUsedVariant(), variants[1]);
    EXPECT_EQ(product->getDigitalVariant(), variants[2]);
    // No variant in the fixture suits getPreOrdersVariant(), so it is null even though the product
    // counts as prerelease through its PreRelease Digital variant.
    EXPECT_EQ(product->getPreOrdersVariant(), nullptr);
    EXPECT_TRUE(product->isPrelease());
    EXPECT_EQ(product->getNewPreOrderVariant(), variants[0]);
    EXPECT_EQ(product->getDigitalPreOrderVariant(), variants[2]);
    // isOnlineOnly() stays false although the Digital variant is online-only.
    EXPECT_FALSE(product->isOnlineOnly());
}

TEST(Product, UsedVariantIsWhicheverOfPreOwnedAndRefurbishedComesFirst) {
    // Both orders are tried, and in each the first element must come back, so neither condition is
    // preferred over the other.
    for (bool refurbishedFirst : {false, true}) {
        SCOPED_TRACE(refurbishedFirst);
        Json used = {{"Condition", "Used"}};
        Json refurbished = {{"Condition", "Refurbished"}};
        Json variants =
            refurbishedFirst ? Json::array({refurbished, used}) : Json::array({used, refurbished});
        // An object holding only "Variants" is enough to build a product.
        auto product = Product::initWithSingleProductJSON({{"Variants", variants}});
        EXPECT_EQ(product->getUsedVariant(), product->productsVariant()[0]);
    }
}

TEST(Product, PreOrderPickersNeedAPreReleaseVariant) {
    // The only availability here is "A" and the Digital variant has none, so no variant is
    // PreRelease, and both preorder pickers give null even though a New variant exists.
    auto product = Product::initWithSingleProductJSON(
        json(R"({"Variants": [{"Condition": "New", "Availability": "A"}, {"Condition": "Digital"}]})"));
    ASSERT_NE(product->getNewVariant(), nullptr);
    EXPECT_FALSE(product->isPrelease());
    EXPECT_EQ(product->getNewPreOrderVariant(), nullptr);
    EXPECT_EQ(product->getDigitalPreOrderVariant(), nullptr);
}

TEST(Product, LowestPriceSkipsVariantsWithoutAPrice) {
    auto product = detailedProduct();
    // The lowest is the Refurbished 3950 cents, below the 4499 and 5999 of the others; the two
    // unpriced variants are left out rather than counted as zero.
    EXPECT_EQ(product->getLowestPrice(), Money::fromCents(3950));
    // After getLowestPrice() has run, lowestPrice() reports the same amount.
    EXPECT_EQ(product->lowestPrice(), Money::fromCents(3950));
}

TEST(Product, ProductWithoutVariants) {
    // "Variants": null gives a product with no variants, which the checks below read as no price,
    // online-only, not prerelease, no platforms and an unknown release date.
    auto product = Product::initWithSingleProductJSON(json(R"({"Title": "Bare", "Variants": null})"));
    EXPECT_FALSE(product->getLowestPrice().has_value());
    EXPECT_FALSE(product->lowestPrice().has_value());
    EXPECT_TRUE(product->isOnlineOnly());
    EXPECT_FALSE(product->isPrelease());
    EXPECT_TRUE(product->platforms().empty());
    EXPECT_EQ(product->getUsedVariant(), nullptr);
    EXPECT_EQ(product->getReleaseDate(), "Release Date Unknown");
    // The answer's missing text reads as "", which fills the format with nothing.
    EXPECT_EQ(product->getReleaseDateString(), "Release Date ");
    EXPECT_FALSE(product->hasReleaseDate());
}

TEST(Product, PricesOfOnlyUnpricedVariantsGiveNoLowestPrice) {
    auto product = Product::initWithSingleProductJSON(json(
        R"({"Variants": [{"Condition": "New", "Price": null}, {"Condition": "Used", "Price": "TBD"}]})"));
    ASSERT_EQ(product->productsVariant().size(), 2u);
    EXPECT_FALSE(product->getLowestPrice().has_value());
}

TEST(Product, SearchEntitiesBecomeLightProductsWithOneVariant) {
    // The web host is static state read while parsing, so it is set just before searchProducts()
    // and put back right after, leaving it as later tests expect.
    Product::setWebHost("www.vantorra.test");
    auto products = searchProducts();
    Product::setWebHost("www.vantorra.com");
    ASSERT_EQ(products.size(), 2u);

    const auto& first = *products[0];
    EXPECT_EQ(first.name(), "Starfall Odyssey");
    EXPECT_EQ(first.productID(), "100234");
    EXPECT_FLOAT_EQ(first.productRating(), 4.2f);
    // The large box image URL is built from the web host and the product ID.
    EXPECT_EQ(first.getStringAttributeForKey("ImageLargeBox"),
              "http://www.vantorra.test/images/100234_large.jpg");
    ASSERT_EQ(first.productsVariant().size(), 1u);
    EXPECT_EQ(first.platforms(), std::vector<std::string>{"NV5"});
    EXPECT_TRUE(first.isPrelease());
    EXPECT_TRUE(first.isOnlineOnly());
    // Search entities carry no pro price, so their single variant reads the kNoProPrice constant.
    EXPECT_EQ(first.productsVariant()[0]->variantProPrice(), ProductVariant::kNoProPrice);
    EXPECT_FALSE(first.releaseDateString().has_value());
    // Unlike the bare product above, whose text is "Release Date ", a light product with no
    // release date text gets the Unknown wording.
    EXPECT_EQ(first.getReleaseDateString(), "Release Date Unknown");

    const auto& second = *products[1];
    EXPECT_EQ(second.productID(), "100999");
    // With no image for this entity, the URL is just the scheme and the host.
    EXPECT_EQ(second.getStringAttributeForKey("ImageLargeBox"), "http://www.vantorra.test");
    EXPECT_EQ(second.platforms(), std::vector<std::string>{"SWB"});
    EXPECT_EQ(second.getUsedVariant()->variantSKU(), "100999-U");
    EXPECT_EQ(second.getUsedVariant()->variantPrice(), Money::fromCents(1999));
    EXPECT_TRUE(second.getUsedVariant()->hasProPrice());
}

TEST(Product, SearchResultListShapes) {
    // Null, an empty array and an empty object all give no products, while a non-empty object on
    // its own is read as a list of one.
    EXPECT_TRUE(Product::parseProductsFromSearchResultsJSON(Json()).empty());
    EXPECT_TRUE(Product::parseProductsFromSearchResultsJSON(Json::array()).empty());
    EXPECT_TRUE(Product::parseProductsFromSearchResultsJSON(Json::object()).empty());
    auto single = Product::parseProductsFromSearchResultsJSON(json(R"({"DisplayName": "Solo"})"));
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0]->name(), "Solo");
}

TEST(Product, AttributeReadersOfNullAttributes) {
    // setAttributes(Json()) makes the attributes null, so each reader's fallback is exercised; the
    // number reader's fallback is -1.0.
    Product product;
    product.setAttributes(Json());
    EXPECT_EQ(product.getStringAttributeForKey("Title"), "");
    EXPECT_TRUE(product.getArrayAttributeForKey("Images").empty());
    EXPECT_TRUE(product.getDictionaryAttributeForKey("BoxArt").is_null());
    EXPECT_EQ(product.getNumberAttributeForKey("Rating"), Json(-1.0));
    EXPECT_EQ(product.getBoxArtURL(), "");
    EXPECT_EQ(product.getGameLibraryProductId(), "");

    // A product left as constructed differs: its BoxArt reads as an object and its Rating as 0.
    Product present;
    EXPECT_TRUE(present.getDictionaryAttributeForKey("BoxArt").is_object());
    EXPECT_EQ(present.getNumberAttributeForKey("Rating"), Json(0));
}

TEST(Product, BoxArtUrl) {
    struct Case {
        const char* attributes;
        // The result is optional: a BoxArt with a null LargeUrl gives "", while a missing, empty
        // or null BoxArt gives no value at all.
        std::optional<std::string> expected;
    } cases[] = {
        {R"({"BoxArt": {"LargeUrl": "https://x/y.jpg"}})", "https://x/y.jpg"},
        {R"({"BoxArt": {"LargeUrl": null}})", ""},
        {R"({"BoxArt": {}})", std::nullopt},
        {R"({})", std::nullopt},
        {R"({"BoxArt": null})", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        Product product;
        product.setAttributes(json(c.attributes));
        EXPECT_EQ(product.getBoxArtURL(), c.expected);
    }
}

TEST(Product, GameLibraryIdComesFromTheFirstLibraryLink) {
    // The fixture's first library link gives a full URL as the ID, and that product counts as a
    // loyalty product.
    EXPECT_EQ(detailedProduct()->getGameLibraryProductId(), "https://api.example.test/55012");
    EXPECT_TRUE(detailedProduct()->isLoyaltyProduct());
    struct Case {
        const char* links;
        const char* expected;
    } cases[] = {
        {R"([{"Url": "user/gamelibrary/123"}])", "123"},
        {R"([{"Url": "user/gamelibrary123"}])", "user/gamelibrary123"},
        {R"([{"Url": "https://x/catalog/1"}])", ""},
        {R"(null)", ""},
        {R"({"Url": "user/gamelibrary/7"})", "7"},
        {R"([{"Url": 5}, {"Url": "user/gamelibrary/8"}])", "8"},
    };
    // "user/gamelibrary/123" gives the part after the last slash, the same text without that slash
    // comes back whole, a catalog URL or null gives "", a lone object is read like a one-element
    // array, and a non-string Url is passed over for the next link.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.links);
        Product product;
        product.setAttributes({{"Links", json(c.links)}});
        EXPECT_EQ(product.getGameLibraryProductId(), c.expected);
        // isLoyaltyProduct() is true exactly when the library ID is non-empty, in every case here.
        EXPECT_EQ(product.isLoyaltyProduct(), std::string(c.expected) != "");
    }
}

TEST(Product, EsrbRatings) {
    struct Case {
        const char* rating;
        int code;
        std::optional<std::string> image;
    } cases[] = {
        {"None", 0, std::nullopt},
        {"N", 0, std::nullopt},
        {"Early", 1, "esrb_ec"},
        {"EC", 1, "esrb_ec"},
        {"Everyone", 2, "esrb_e"},
        {"e", 2, "esrb_e"},
        {"E10+", 3, "esrb_etenplus"},
        {"Everyone 10+", 3, "esrb_etenplus"},
        {"ten and up", 3, "esrb_etenplus"},
        {"Teen", 4, "esrb_t"},
        {"T", 4, "esrb_t"},
        {"Mature", 5, "esrb_m"},
        {"m", 5, "esrb_m"},
        {"Adults Only", 6, "esrb_ao"},
        {"AO", 6, "esrb_ao"},
        {"Rating Pending", 7, "esrb_rp"},
        {"RP", 7, "esrb_rp"},
        {"Early Childhood", 0, std::nullopt},
        {"", 0, std::nullopt},
    };
    // Full names and short codes both match, in any case, giving codes 1 to 7 and an image name;
    // "None", "N", "" and unlisted text such as "Early Childhood" give 0 and no image.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rating);
        EXPECT_EQ(Product::translateESRBRatingString(c.rating), c.code);
        EXPECT_EQ(Product::getESRBImage(c.rating), c.image);
    }
}

TEST(Product, ParseStupidArray) {
    // A null value gives no list at all, not an empty one.
    EXPECT_FALSE(Product::parseStupidArray(Json()).has_value());
    auto values =
        Product::parseStupidArray(json(R"({"a": "x", "b": ["y", "z"], "c": {"d": "no"}, "e": "w"})"));
    ASSERT_TRUE(values.has_value());
    EXPECT_EQ(*values, (std::vector<std::string>{"x", "y", "z", "w"}));
}

class ProductArchive : public ::testing::Test {
protected:
    // Registers both types under their archive class names before each test, so the unarchiver can
    // rebuild the root Product and its variants by name.
    void SetUp() override {
        platform::ArchiveRegistry::registerType<Product>(Product::kArchiveClassName);
        platform::ArchiveRegistry::registerType<ProductVariant>(ProductVariant::kArchiveClassName);
    }
};

TEST_F(ProductArchive, RoundTripKeepsWhatCartLinesNeed) {
    auto product = detailedProduct();
    // The result is dropped; the call is made before archiving so that the restored copy has a
    // lowest price to compare.
    product->getLowestPrice();
    auto data = platform::KeyedArchiver::archivedDataWithRootObject(*product);
    auto restored = platform::KeyedUnarchiver::unarchiveObjectWithData<Product>(data);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->name(), product->name());
    EXPECT_EQ(restored->productID(), product->productID());
    EXPECT_FLOAT_EQ(restored->productRating(), 4.5f);
    EXPECT_EQ(restored->lowestPrice(), Money::fromCents(3950));
    EXPECT_EQ(restored->attributes(), product->attributes());
    EXPECT_EQ(restored->platforms(), product->platforms());
    // The release date and its text do not survive the archive, so both come back empty.
    EXPECT_FALSE(restored->releaseDate().has_value());
    EXPECT_FALSE(restored->releaseDateString().has_value());
    ASSERT_EQ(restored->productsVariant().size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const auto& before = *product->productsVariant()[i];
        const auto& after = *restored->productsVariant()[i];
        EXPECT_EQ(after.variantCondition(), before.variantCondition());
        EXPECT_EQ(after.variantAvailability(), before.variantAvailability());
        EXPECT_EQ(after.variantPrice(), before.variantPrice());
        EXPECT_EQ(after.variantProPrice(), before.variantProPrice());
        EXPECT_EQ(after.hasProPrice(), before.hasProPrice());
        EXPECT_EQ(after.variantSKU(), before.variantSKU());
        EXPECT_EQ(after.variantHopsEnabled(), before.variantHopsEnabled());
        EXPECT_EQ(after.variantStatus(), before.variantStatus());
        EXPECT_EQ(after.platforms(), before.platforms());
        // Stock and online-only flags come back false for every variant, including the first two,
        // which were in stock before archiving.
        EXPECT_FALSE(after.isInStock());
        EXPECT_FALSE(after.variantOnlineOnly());
    }
}

TEST_F(ProductArchive, ProductWithoutAPriceStaysWithoutOne) {
    auto product = Product::initWithSingleProductJSON(json(R"({"Title": "Bare"})"));
    // Called before archiving, as above, so the check shows that a product with no price still
    // restores with none.
    product->getLowestPrice();
    auto restored = platform::KeyedUnarchiver::unarchiveObjectWithData<Product>(
        platform::KeyedArchiver::archivedDataWithRootObject(*product));
    ASSERT_NE(restored, nullptr);
    EXPECT_FALSE(restored->lowestPrice().has_value());
}

} // namespace
