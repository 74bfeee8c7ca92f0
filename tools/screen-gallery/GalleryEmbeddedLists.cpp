/*
 * Fills a not-yet-loaded rewards catalogue at once. Fills an ALERTS page that has no list by
 * fetching suggestions, running `wait` until the fetch succeeds or fails.
 */
#include "tools/screen-gallery/GalleryEmbeddedLists.h"

#include "collection/HVGameLibraryDetailVC_iphone.h"
#include "core/model/GameLibraryItem.h"
#include "core/service/ServiceFacade.h"
#include "rewards/HVRewardsCatalogVC_iphone.h"

namespace gallery {

void prepareEmbeddedLists(const std::shared_ptr<platform::ViewController>& shown,
                          const std::function<void(const std::function<bool()>&)>& wait) {
    if (auto catalogue = std::dynamic_pointer_cast<HVRewardsCatalogVC_iphone>(shown);
        catalogue && !catalogue->isViewLoaded()) {
        // As the catalogue screen prepares its embedded catalogue, whose title it shows.
        catalogue->displayCatalog();
        catalogue->setTitle("REWARDS");
        return;
    }
    auto alerts = std::dynamic_pointer_cast<HVGameLibraryDetailVC_iphone>(shown);
    if (!alerts || alerts->alerts())
        return;
    // The page holds the library's list weakly: the gallery keeps it, as the library does.
    static std::shared_ptr<HVGameLibraryDetailVC_iphone::Items> kept;
    // Each call makes a fresh list and releases the previous one. A failed fetch still hands the
    // page this empty list.
    kept = std::make_shared<HVGameLibraryDetailVC_iphone::Items>();
    bool done = false;
    ServiceFacade::sharedInstance()->getGameLibarySuggestionsOnSuccess(
        [&](const HVGameLibraryDetailVC_iphone::Items& items, const platform::HttpResponse&) {
            // Null items are left out.
            for (const auto& item : items)
                if (item)
                    kept->push_back(item);
            done = true;
        },
        [&](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
            done = true;
        });
    // The callbacks reach `done` and `kept` by reference. `done` lives in this frame, which stays
    // alive while wait runs the clock.
    wait([&] { return done; });
    alerts->setAlerts(kept);
}

} // namespace gallery
