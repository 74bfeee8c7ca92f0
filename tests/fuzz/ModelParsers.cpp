/*
 * Supplies the record fuzz target with two tables: named entries that each take one parsed JSON
 * value, and named helpers that take the raw input text. Each JSON entry hands the value to one
 * family of record parsers. It then drives the results through getters, setters, selections and
 * keyed-archive round trips, so every parser and reader on that road sees arbitrary shapes.
 * prepare must run before any entry so the archiver knows the record types. The entries share only
 * that archive registry and the process's user defaults, which cleanUp empties between runs.
 */
#include "ModelParsers.h"

#include "core/model/ActiveOffer.h"
#include "core/model/CartItem.h"
#include "core/model/DigitalProduct.h"
#include "core/model/Filter.h"
#include "core/model/GameLibraryItem.h"
#include "core/model/OrderItem.h"
#include "core/model/Preorder.h"
#include "core/model/Product.h"
#include "core/model/Promo.h"
#include "core/model/RewardProduct.h"
#include "core/model/RewardsEvent.h"
#include "core/model/RewardsItem.h"
#include "core/model/SearchResult.h"
#include "core/model/ShopRecordArchiveTypes.h"
#include "core/model/SortByOption.h"
#include "core/model/Store.h"
#include "core/model/TradeCenterProduct.h"
#include "core/model/TradeCenterProductCondition.h"
#include "core/model/TradeCenterProductNonDevice.h"
#include "core/model/TradeCenterProductVariant.h"
#include "core/model/TradeCenterQuestion.h"
#include "core/model/TradeCenterSearchPage.h"
#include "core/model/TradeOffer.h"
#include "core/model/Video.h"
#include "core/model/WatchListItem.h"
#include "core/util/HVUtils.h"
#include "core/util/Money.h"
#include "core/util/NullValueCheck.h"
#include "platform/foundation/ArchiveRegistry.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"

#include <nlohmann/json.hpp>

namespace modelfuzz {
namespace {

using platform::Json;

// Archives the record and reads it back as the same type; callers test the returned pointer before
// use, since the read back may come back empty.
template <class T> std::shared_ptr<T> roundTrip(const T& record) {
    return platform::KeyedUnarchiver::unarchiveObjectWithData<T>(
        platform::KeyedArchiver::archivedDataWithRootObject(record));
}

// Calls each product reader once, including the ones that fetch attributes by key, so missing,
// mistyped or odd attributes all reach the getters.
void readProduct(Product& product) {
    product.getLowestPrice();
    product.getNewVariant();
    product.getUsedVariant();
    product.getNewPreOrderVariant();
    product.getDigitalPreOrderVariant();
    product.isOnlineOnly();
    product.platforms();
    product.getReleaseDate();
    product.getReleaseDateString();
    product.getBoxArtURL();
    product.getGameLibraryProductId();
    product.getArrayAttributeForKey("Images");
    product.getDictionaryAttributeForKey("BoxArt");
    product.getNumberAttributeForKey("AverageRating");
    // The rating is read as text from whatever the JSON holds and passed straight to the static
    // image lookup, so any string reaches it.
    Product::getESRBImage(product.getStringAttributeForKey("EsrbRating"));
    for (const auto& variant : product.productsVariant())
        variant->hasProPrice();
    // The restored copy is read again so data that only survives archiving is exercised too.
    if (auto restored = roundTrip(product))
        restored->getLowestPrice();
}

// Runs every store reader, then parses the hours again on the archived and restored copy.
void readStore(Store& store) {
    store.parseHours();
    store.getMall();
    store.getFormatedAddress();
    store.getCityStateZip();
    store.getSingleLineAddress();
    store.getDistanceInMiles();
    store.isInCheckInBounds();
    // The store's phone text goes through the shared phone formatter, the same one the "phone"
    // text helper drives.
    HVUtils::formatPhoneNumber(store.getPhoneNumber());
    if (auto restored = roundTrip(store))
        restored->parseHours();
}

void parseSingleProduct(const Json& value) {
    readProduct(*Product::initWithSingleProductJSON(value));
}

// Each product from a search list is read, then placed in a cart line and archived, so cart
// archiving sees parsed products.
void parseSearchProducts(const Json& value) {
    auto products = Product::parseProductsFromSearchResultsJSON(value);
    for (const auto& product : products) {
        readProduct(*product);
        CartItem line;
        line.setProduct(product);
        // A cart line gets a variant only when the product has one; the first is taken.
        if (!product->productsVariant().empty())
            line.setVariant(product->productsVariant().front());
        // The quantity is the list's size, so 3 products give three lines of quantity 3 each.
        line.setQuantity(static_cast<int>(products.size()));
        if (auto restored = roundTrip(line))
            restored->quantity();
    }
}

void parseStupidArray(const Json& value) {
    // The result is discarded; only the parse itself runs.
    Product::parseStupidArray(value);
}

void parseStoreList(const Json& value) {
    for (const auto& store : Store::parseStoresFromJSON(value))
        readStore(*store);
}

void parseStoreObject(const Json& value) {
    readStore(*Store::initWithJSON(value));
}

// The value is parsed twice into two independent lists, so edits to one leave the other as parsed.
void parseFilters(const Json& value) {
    auto previous = Filter::parseFiltersFromJSON(value);
    auto next = Filter::parseFiltersFromJSON(value);
    for (std::size_t i = 0; i < previous.size(); ++i) {
        auto& values = previous[i]->filterOrderedValues();
        // Ticks every other value of the facet, indices 0, 2, 4 and so on.
        for (std::size_t k = 0; k < values.size(); k += 2)
            values[k]->setSelected(true);
        // Carry the ticks into a facet that lacks the ticked values.
        auto& target = next[next.size() - 1 - i]->filterOrderedValues();
        // The counter grows while the list shrinks, so 5 values lose 3, 4 lose 2 and 2 lose 1,
        // leaving ticked values with no match in the target.
        for (std::size_t k = 0; k < target.size() && k < 3; ++k)
            target.erase(target.begin());
        // The JSON update takes the facet at the same index, while the ticks are copied into the
        // facet from the other end.
        previous[i]->updateFilterJson(*next[i]);
        previous[i]->copySelectedItems(next[next.size() - 1 - i]);
        previous[i]->removeUnselectedFilterItems();
        // The unselected items were just removed, so the list may be empty; front is taken only
        // when something is left.
        if (!values.empty())
            previous[i]->removeFilterItem(*values.front());
        previous[i]->resetFilters();
    }
}

void parsePromos(const Json& value) {
    for (const auto& promo : Promo::parsePromosWithNewJSON(value))
        promo->promoTypeStr();
    for (const auto& promo : Promo::parsePromosWithJSON(value))
        promo->promoTypeStr();
}

void parseVideos(const Json& value) {
    Video::parseVideosFromJSON(value);
}

void parseSearchResult(const Json& value) {
    SearchResult::fromSearchEntity(value);
}

// Trade-in: the device with a selection made from its own variants, the search page, the quotes.
void parseTradeDevice(const Json& value) {
    // Each of the device's variants is selected in turn by its own carrier and storage, so the
    // selected-variant lookup can match it.
    auto device = TradeCenterProduct::createPayload(value);
    Money total;
    for (const auto& variant : device->deviceVariants()) {
        device->setSelectedCarrier(variant->carrierName());
        device->setSelectedStorage(variant->storageAmount());
        device->getSelectedVariant();
        for (const auto& [key, grade] : variant->productCondition()) {
            // One total gathers every grade's cash and credit prices across all variants and is
            // formatted once at the end.
            total += grade->baseCashPrice() + grade->baseCreditPrice();
            for (const auto& question : grade->questions()) {
                // Each question is flipped from its default, so the non-default answer is taken
                // before its price adjustment is added.
                question->setCurrentState(!question->defaultState());
                total += question->priceAdjustment();
            }
        }
    }
    total.formatted();
}

void parseTradeSearch(const Json& value) {
    // Three prices of each hit are summed and rendered as plain text.
    for (const auto& hit : TradeCenterProductNonDevice::createPayload(value).tradeCenterProduct) {
        (hit->proBestCashPrice() + hit->proBestCreditPrice() + hit->cashPrice()).plainText();
        hit->proBestCreditPrice();
    }
}

void readTradeOffers(const std::vector<std::shared_ptr<TradeOffer>>& offers) {
    for (const auto& offer : offers) {
        offer->isExpired();
        offer->productDetails();
        // Each offer's non-device product is fetched and read for its best cash price.
        offer->getTradeCenterProductNonDevice()->proBestCashPrice();
    }
}

void parseTradeOffers(const Json& value) {
    // Both quote parsers read the same value.
    readTradeOffers(TradeOffer::parsePayload(value));
    readTradeOffers(TradeOffer::parseTradeOffersFromJSON(value));
}

// Rewards: the five list parsers, the product page and their date texts.
void parseRewards(const Json& value) {
    // Each of the five list parsers takes the whole value and picks out its own part.
    for (const auto& item : RewardsItem::parseRewardsFromJSON(value))
        item->categoryType();
    for (const auto& event : RewardsEvent::parseRewardEventsWithJSON(value)) {
        event->formattedDate();
        event->longFormattedDate();
    }
    for (const auto& item : OrderItem::parseOrderItemsWithJSON(value)) {
        item->formattedDate();
        item->longFormattedDate();
    }
    for (const auto& offer : ActiveOffer::parseActiveOffersWithJSON(value))
        offer->formattedDate();
    for (const auto& product : DigitalProduct::parseDigitalProductsWithJSON(value))
        product->purchasedDate();
}

void parseRewardProduct(const Json& value) {
    auto product = RewardProduct::initWithJSON(value);
    product->getImageURL();
    product->getSubTitleText();
    product->getDetailsString();
    product->getSubTitleTextWithSelectedVariant();
    if (!product->variants().empty()) {
        // Selects the last variant by its address in the product's list, so the subtitle is built
        // with and without a selection.
        product->setSelectedVariant(&product->variants().back());
        product->getSubTitleTextWithSelectedVariant();
    }
}

// Collection: both pre-order answers, the game library, sort choices and a saved search built from
// the value's texts, archived and read back.
void parseCollection(const Json& value) {
    for (const auto& preorder : Preorder::parseNewPreordersWithJSON(value)) {
        preorder->productID();
        preorder->isReleased();
        (preorder->balancePaidNumber() + preorder->balanceDueNumber()).formatted();
    }
    for (const auto& preorder : Preorder::parsePreordersWithJSON(value)) {
        preorder->productID();
        preorder->isReleased();
    }
    for (const auto& item : GameLibraryItem::parseItemsWithJSON(value)) {
        item->platformsString();
        // The item's list text becomes a type and then text again, exercising both lookups.
        GameLibraryItem::getListTypeString(GameLibraryItem::getTypeFromString(item->listType()));
    }
    for (const auto& option : SortByOption::parseSortByFromJson(value))
        roundTrip(*option);
    SortByOption::initWithOneOption(value);

    WatchListItem search;
    // The saved search is built from the value's own texts and text arrays by key, so any strings
    // reach the archive.
    search.setTitle(getStringAttributeForKey(value, "Title"));
    search.setSearchTerm(getStringAttributeForKey(value, "SearchTerm"));
    search.setFilterList(getStringArrayAttributeForKey(value, "Filters"));
    search.setFilterNameList(getStringArrayAttributeForKey(value, "Platforms"));
    if (auto restored = roundTrip(search))
        restored->getFilterNamesString();
}

// Only objects have keys to read; for each key, every typed reader is tried whatever the element's
// real type is.
void readEveryKind(const Json& value) {
    if (!value.is_object())
        return;
    for (const auto& [key, element] : value.items()) {
        getStringAttributeForKey(value, key);
        getStringArrayAttributeForKey(value, key);
        getDictionaryArrayAttributeForKey(value, key);
        getIntegerAttributeForKey(value, key);
        getNumberAttributeForKey(value, key);
        getBOOLAttributeForKey(value, key);
        getDateAttributeForKey(value, key);
        // Money parsing gets the element itself, not a key.
        Money::fromJson(element);
    }
}

} // namespace

void prepare() {
    // Only errors are logged, so parser warnings stay quiet.
    platform::log::setMinimumLevel(platform::log::Level::Error);
    registerShopRecordArchiveTypes();
    // Saved searches and sort options are registered by class name alongside the shop record
    // types, which the round trips above read back.
    platform::ArchiveRegistry::registerType<WatchListItem>(WatchListItem::kArchiveClassName);
    platform::ArchiveRegistry::registerType<SortByOption>(SortByOption::kArchiveClassName);
}

const std::vector<JsonParser>& jsonParsers() {
    // Built once on first call; the order is fixed.
    static const std::vector<JsonParser> parsers{
        {"readers", readEveryKind},
        {"Product single", parseSingleProduct},
        {"Product search list", parseSearchProducts},
        {"Product parseStupidArray", parseStupidArray},
        {"Store list", parseStoreList},
        {"Store object", parseStoreObject},
        {"Filter navigation", parseFilters},
        {"Promo lists", parsePromos},
        {"Video list", parseVideos},
        {"SearchResult entity", parseSearchResult},
        {"TradeCenterProduct device", parseTradeDevice},
        {"TradeCenterProductNonDevice search page", parseTradeSearch},
        {"TradeOffer quotes", parseTradeOffers},
        {"Rewards lists", parseRewards},
        {"RewardProduct page", parseRewardProduct},
        {"Collection records", parseCollection},
    };
    // The readers entry comes first, ahead of the record families.
    return parsers;
}

const std::vector<TextHelper>& textHelpers() {
    // Each helper discards its result; only the call runs.
    static const std::vector<TextHelper> helpers{
        {"strip HTML", [](std::string_view text) { HVUtils::stringByStrippingHTML(text); }},
        {"XML entities", [](std::string_view text) { HVUtils::stringByDecodingXMLEntities(text); }},
        {"phone", [](std::string_view text) { HVUtils::formatPhoneNumber(text); }},
        {"hex colour", [](std::string_view text) { HVUtils::colorWithHexString(text); }},
        {"content range", [](std::string_view text) { HVUtils::getTotalCountFromHeaderStr(text); }},
        {"money text", [](std::string_view text) { Money::fromText(text); }},
        {"store hours", [](std::string_view text) { Store::parseHoursFromString(text); }},
        {"number scanning",
         [](std::string_view text) {
             // The same text goes through all three scanners.
             scanDouble(text);
             scanInteger(text);
             scanBool(text);
         }},
    };
    return helpers;
}

void cleanUp() {
    // This process sets no data folder, so the shared store it empties lives in memory only.
    platform::UserDefaults::standard().removeAll();
}

} // namespace modelfuzz
