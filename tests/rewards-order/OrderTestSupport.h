/*
 * Test helpers for the reward order screens. `reward` builds a one-variant reward product, with
 * that variant already selected. `details` builds the profile fields the shipping form and summary
 * read. `OrderFixture` extends the catalogue fixture. A test calls `push` to build a screen from
 * the catalogue scene, loads its data, and only then calls `show`, which puts the screen on the
 * Rewards tab.
 */
#pragma once
// The reward order screens on the Rewards tab over the scripted transport: a reward handed to the
// product page as the catalogue does, and the form and summary reached from it.
#include "rewards-catalog/CatalogTestSupport.h"

#include "core/model/Address.h"
#include "core/model/RewardProduct.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "rewards/HVRewardsOrderConfirmationVC_iphone.h"
#include "rewards/HVRewardsOrderSummaryVC_iphone.h"
#include "rewards/HVRewardsShippingDetailsVC_iphone.h"
#include "rewards/HVRewardsTermsAndConditionVC_iphone.h"

namespace ordertest {

using namespace catalogtest;

// `requiresAddress` picks between a shipped reward and one that only needs contact details.
// `legal` and `category` let a test vary the terms text and the reward segment.
inline std::shared_ptr<RewardProduct> reward(bool requiresAddress,
                                             const std::string& legal = "One per member.",
                                             const std::string& category = "Physical") {
    auto product = RewardProduct::initWithJSON(
        {{"Reward",
          {{"RewardKey", "RK1"},
           {"Title", "Lumora Tee"},
           {"Category", category},
           {"PointCost", 2500},
           {"RequiresAddress", requiresAddress},
           {"FullDescription", "A soft tee."},
           {"LegalText", legal},
           {"Variants", Json::array({{{"Sku", "RK1-M"}, {"Description", "M"}, {"IsInStock", true}}})}}}});
    // Selects the only variant so screens that read the selected variant find one. The pointer
    // refers into the product's own variant list, so that list must not change afterwards.
    product->setSelectedVariant(&product->variants().front());
    return product;
}

// The keys are the ones the tests later look up, such as "city" and "firstname". `state` lets a
// test start from a different state value.
inline Json details(const std::string& state = "OR") {
    return {{"firstname", "Robin"},         {"lastname", "Okafor"},
            {"email", "robin@example.com"}, {"addressone", "1200 Larkspur Lane"},
            {"addresstwo", "Apt 4"},        {"zipcode", "97477"},
            {"city", "Springfield"},        {"state", state}};
}

class OrderFixture : public CatalogFixture {
protected:
    void TearDown() override {
        // Closes any alert a test left open before the catalogue fixture tears down, so it does
        // not stay over the next test.
        platform::AlertView::dismissAll();
        CatalogFixture::TearDown();
    }
    // Shows the Rewards tab and builds the named scene, but does not push it. The cast yields null
    // when the scene is not a `Screen`. The caller loads product and details before calling
    // `show`.
    template <class Screen> std::shared_ptr<Screen> push(const char* scene) {
        showRewardsTab();
        auto screen = std::dynamic_pointer_cast<Screen>(
            platform::SceneRegistry::shared().instantiate("RewardsCatalog~iphone", scene));
        return screen;
    }
    void show(const std::shared_ptr<platform::ViewController>& screen) {
        // Pushes without animation and pumps, so the screen is on top and laid out before the test
        // reads it.
        rewardsTab()->pushViewController(screen, false);
        pump();
    }
};

} // namespace ordertest
