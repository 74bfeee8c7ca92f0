/*
 * Fetches one sample reward by key and hands it to whichever reward screen the gallery is showing:
 * the product page, shipping form, order summary, order confirmation or terms. The order screens
 * also get sample shipping details. `wait` runs the clock until the fetch succeeds or fails.
 */
#include "tools/screen-gallery/GalleryRewardProduct.h"

#include "core/model/RewardProduct.h"
#include "core/service/ServiceFacade.h"
#include "rewards/HVRewardsOrderConfirmationVC_iphone.h"
#include "rewards/HVRewardsOrderSummaryVC_iphone.h"
#include "rewards/HVRewardsPDPVC_iphone.h"
#include "rewards/HVRewardsShippingDetailsVC_iphone.h"
#include "rewards/HVRewardsTermsAndConditionVC_iphone.h"

#include <nlohmann/json.hpp>

namespace gallery {

namespace {

// A T-shirt of the sample catalogue: sizes to choose from, within the demo member's points.
constexpr const char* kRewardKey = "R5001";

} // namespace

void prepareRewardProduct(const std::shared_ptr<platform::ViewController>& shown,
                          const std::function<void(const std::function<bool()>&)>& wait) {
    auto page = std::dynamic_pointer_cast<HVRewardsPDPVC_iphone>(shown);
    auto form = std::dynamic_pointer_cast<HVRewardsShippingDetailsVC_iphone>(shown);
    auto summary = std::dynamic_pointer_cast<HVRewardsOrderSummaryVC_iphone>(shown);
    auto confirmation = std::dynamic_pointer_cast<HVRewardsOrderConfirmationVC_iphone>(shown);
    auto terms = std::dynamic_pointer_cast<HVRewardsTermsAndConditionVC_iphone>(shown);
    // Leaves alone a product page that already has a product, and every screen outside those five.
    // An empty product page or any of the other four goes on to fetch.
    if ((page && page->rewardProd()) || (!page && !form && !summary && !confirmation && !terms))
        return;
    bool done = false;
    ServiceFacade::sharedInstance()->getRewardProductWithKey(
        kRewardKey,
        [&](const std::shared_ptr<RewardProduct>& product, const platform::HttpResponse&) {
            // The order screens show size M, for the demo member, as the product page hands it on.
            if (product && product->variants().size() > 1)
                product->setSelectedVariant(&product->variants()[1]);
            // Sample shipping details, in the keys the summary and confirmation screens read.
            const platform::Json details = {{"firstname", "Robin"},
                                            {"lastname", "Okafor"},
                                            {"email", "demo@vantorra.example"},
                                            {"addressone", "1200 Larkspur Lane"},
                                            {"addresstwo", ""},
                                            {"zipcode", "97477"},
                                            {"city", "Springfield"},
                                            {"state", "OR"}};
            // A null product is still handed to every screen except the terms page.
            if (page)
                page->loadProduct(product);
            if (form)
                form->loadProduct(product);
            if (summary) {
                summary->loadProduct(product);
                summary->loadUserDetails(details);
            }
            if (confirmation)
                confirmation->loadUserDetails(details, product, "880042");
            if (terms && product)
                terms->loadLegalText(product->legalText());
            done = true;
        },
        [&](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
            // On failure no screen gets anything, and each shows as it stands.
            done = true;
        });
    wait([&] { return done; });
}

} // namespace gallery
