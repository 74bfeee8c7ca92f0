/*
 * Fills an empty trade estimate or estimate summary with sample data fetched through the service
 * facade before the screen is drawn. Three cases are tried in order: an estimate given a device
 * name gets that device's first variant, any other empty estimate gets a game whose PRO credit
 * beats its base credit, and an empty summary gets the first unexpired saved offer. Each fetch
 * blocks in `wait` until either callback sets its flag, so a failed answer also ends the wait. The
 * returned function undoes the location source and any home store set here, and it is empty when
 * nothing was changed.
 */
#include "tools/screen-gallery/GalleryTradeSummary.h"

#include "trade/HVTradeCenterOfferVC_iphone.h"
#include "trade/HVTradeCenterSummaryVC_iphone.h"

#include "core/model/Store.h"
#include "core/model/TradeCenterProduct.h"
#include "core/model/TradeCenterProductNonDevice.h"
#include "core/model/TradeCenterSearchPage.h"
#include "core/model/TradeOffer.h"
#include "core/service/Profile.h"
#include "core/service/ServiceFacade.h"
#include "core/service/User.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/FixedLocationSource.h"
#include "platform/services/PermissionStore.h"

#include <nlohmann/json.hpp>

namespace gallery {
namespace {

// Among the sample stores.
constexpr double kLatitude = 44.004;
constexpr double kLongitude = -122.003;

} // namespace

std::function<void()> prepareTradeSummary(const std::shared_ptr<platform::ViewController>& shown,
                                          const std::function<void(const std::function<bool()>&)>& wait,
                                          const std::string& deviceName) {
    auto facade = ServiceFacade::sharedInstance();
    if (auto estimate = std::dynamic_pointer_cast<HVTradeCenterOfferVC_iphone>(shown);
        estimate && facade && !deviceName.empty() && !estimate->nonDeviceProduct() && !estimate->product()) {
        bool found = false;
        std::shared_ptr<TradeCenterProduct> device;
        facade->getTCDeviceDetails(
            {{"productName", deviceName}},
            [&](const std::shared_ptr<TradeCenterProduct>& answer, const platform::HttpResponse&) {
                device = answer;
                found = true;
            },
            [&](const auto&, const auto&) { found = true; });
        // The success or failure callback writes to these locals, so nothing below reads `device`
        // before this wait.
        wait([&] { return found; });
        if (device && !device->deviceVariants().empty()) {
            // The panel itself, without the explainer that opens over it the first time.
            platform::UserDefaults::standard().setBool(true, HVTradeCenterOfferVC_iphone::kHideConditionKey);
            // The first variant is selected before the product is handed over, so the estimate
            // opens on a concrete variant.
            device->setSelectedVariant(device->deviceVariants().front());
            estimate->tradeProduct(device);
        }
        // With a device name, the game search is never tried, even when the device fetch found
        // nothing.
        return {};
    }
    // The estimate shows a sample game with PRO values above its regular ones.
    if (auto estimate = std::dynamic_pointer_cast<HVTradeCenterOfferVC_iphone>(shown);
        estimate && facade && !estimate->nonDeviceProduct() && !estimate->product()) {
        bool found = false;
        std::shared_ptr<TradeCenterProductNonDevice> game;
        facade->getTCSearch(
            {{"productType", "games"}, {"offset", "0"}, {"numRecords", "20"}},
            [&](const TradeCenterSearchPage& page, const platform::HttpResponse&) {
                // `!game` keeps the earliest qualifying hit: PRO 12 over base 10 qualifies, while
                // PRO 10 against base 10 does not.
                for (const auto& hit : page.tradeCenterProduct)
                    if (!game && hit->proBestCreditPrice() > hit->bestBaseCreditPrice())
                        game = hit;
                found = true;
            },
            [&](const auto&, const auto&) { found = true; });
        wait([&] { return found; });
        if (game)
            estimate->nonDeviceTradeProduct(game, true);
        return {};
    }
    auto summary = std::dynamic_pointer_cast<HVTradeCenterSummaryVC_iphone>(shown);
    if (!summary || summary->product() || summary->nonDeviceProduct() || !facade)
        return {};

    // The device is among the sample stores, and may be located without asking anyone.
    static auto permissionDefaults = platform::UserDefaults::inMemory();
    // Both are static because the store's address is handed to the summary below and must outlive
    // this call; the in-memory defaults keep the granted status out of the standard defaults.
    static platform::PermissionStore permissions(*permissionDefaults);
    permissions.setStatus(platform::PermissionKind::Location,
                          platform::AuthorizationStatus::AuthorizedWhenInUse);
    platform::Location here;
    here.coordinate = {kLatitude, kLongitude};
    here.horizontalAccuracy = 50;
    HVTradeCenterSummaryVC_iphone::setLocationSource(std::make_shared<platform::FixedLocationSource>(here),
                                                     &permissions);

    bool done = false;
    std::shared_ptr<TradeOffer> quote;
    facade->getTradeOffersOnSuccess(
        [&](const std::vector<std::shared_ptr<TradeOffer>>& offers, const platform::HttpResponse&) {
            // Expired offers are skipped, and the first remaining one is kept.
            for (const auto& offer : offers)
                if (!quote && !offer->isExpired())
                    quote = offer;
            done = true;
        },
        [&](const auto&, const auto&) { done = true; });
    wait([&] { return done; });
    // Without a quote, the summary stays empty, but the location source set above remains in
    // place.
    if (quote)
        summary->showProduct(quote->getTradeCenterProductNonDevice(), quote->productDetails(),
                             quote->creditAmount(), quote->cashAmount(), quote->proCreditAmount(),
                             quote->proCashAmount(), "");

    auto user = facade->user();
    auto profile = user ? user->profile() : nullptr;
    // The home store is left alone when it is already set; only the location source is undone
    // afterwards.
    if (!profile || profile->homeStore())
        return [] { HVTradeCenterSummaryVC_iphone::setLocationSource(nullptr); };
    // The flag is reused for the second fetch, so it must be cleared first.
    done = false;
    std::shared_ptr<Store> nearby;
    // These strings are the same coordinates as `kLatitude` and `kLongitude`, written to six
    // decimals.
    facade->getStoresByLatitude(
        "44.004000", "-122.003000", 1,
        [&](const std::vector<std::shared_ptr<Store>>& stores, const platform::HttpResponse&) {
            if (!stores.empty())
                nearby = stores.front();
            done = true;
        },
        [&](const auto&, const auto&) { done = true; });
    wait([&] { return done; });
    // When no store answered, `nearby` is null and the home store stays unset.
    profile->setHomeStore(nearby);
    // The profile is captured by value so it outlives this call, and it is reset to null because
    // this path runs only when it had no home store.
    return [profile] {
        profile->setHomeStore(nullptr);
        HVTradeCenterSummaryVC_iphone::setLocationSource(nullptr);
    };
}

} // namespace gallery
