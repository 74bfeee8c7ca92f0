#include "tools/screen-gallery/GalleryRewardProduct.h"

#include "core/model/RewardProduct.h"
#include "core/service/ServiceFacade.h"
#include "rewards/HVRewardsPDPVC_iphone.h"

namespace gallery {

namespace {

// A T-shirt of the sample catalogue: sizes to choose from, within the demo member's points.
constexpr const char* kRewardKey = "R5001";

} // namespace

void prepareRewardProduct(const std::shared_ptr<platform::ViewController>& shown,
                          const std::function<void(const std::function<bool()>&)>& wait) {
    auto page = std::dynamic_pointer_cast<HVRewardsPDPVC_iphone>(shown);
    if (!page || page->rewardProd())
        return;
    bool done = false;
    ServiceFacade::sharedInstance()->getRewardProductWithKey(
        kRewardKey,
        [&](const std::shared_ptr<RewardProduct>& product, const platform::HttpResponse&) {
            page->loadProduct(product);
            done = true;
        },
        [&](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
            done = true;
        });
    wait([&] { return done; });
}

} // namespace gallery
