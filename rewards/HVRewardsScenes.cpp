/*
 * Fills the shared scene registry for the Rewards tab. First it registers the tab root inside a
 * navigation controller, the screens reached from the home screen, and their push segues. Then it
 * registers the catalogue chain on its own storyboard, three nib factories and the shell's
 * card-view factory, and finally the list scenes. Registering only records factories and segue
 * targets; screens are made when the registry is later asked for them. The landscape card reaches
 * the shell through an adapter that forwards each call to its HVCardView.
 */
#include "rewards/HVRewardsScenes.h"

#include "rewards/HVCardView.h"
#include "rewards/HVRenewUserView.h"
#include "rewards/HVRewardsAboutProVC_iphone.h"
#include "rewards/HVRewardsAccountDetailsVC_iphone.h"
#include "rewards/HVRewardsCardsVC_iphone.h"
#include "rewards/HVRewardsCatalogVC_iphone.h"
#include "rewards/HVRewardsHomeVC_iphone.h"
#include "rewards/HVRewardsItemCell.h"
#include "rewards/HVRewardsJoinNowVC_iphone.h"
#include "rewards/HVRewardsLearnMoreVC_iphone.h"
#include "rewards/HVRewardsListScenes.h"
#include "rewards/HVRewardsOrderConfirmationVC_iphone.h"
#include "rewards/HVRewardsOrderSummaryVC_iphone.h"
#include "rewards/HVRewardsPDPVC_iphone.h"
#include "rewards/HVRewardsPINVC_iphone.h"
#include "rewards/HVRewardsSearchVC_iphone.h"
#include "rewards/HVRewardsShippingDetailsVC_iphone.h"
#include "rewards/HVRewardsTermsAndConditionVC_iphone.h"
#include "shell/HVNavigationController.h"
#include "shell/HVShellHooks.h"

#include "platform/ui/SceneRegistry.h"

namespace {

// Taken from the home screen's constant, so the tab's scenes and segues below share one storyboard
// name.
constexpr const char* kStoryboard = HVRewardsHomeVC_iphone::kStoryboard;

// The landscape card as the application delegate knows it.
class HVCardViewOverlay : public HVMemberCardOverlay {
public:
    // The adapter holds the card view by shared pointer and so keeps it alive. Every member
    // dereferences m_view without a check, so the view given must not be null.
    explicit HVCardViewOverlay(std::shared_ptr<HVCardView> view) : m_view(std::move(view)) {}
    std::shared_ptr<platform::View> view() override { return m_view; }
    void loadProCard() override { m_view->loadProCard(); }
    void loadBasicCard() override { m_view->loadBasicCard(); }
    void animateOnScreenWithBackgroundImage(platform::ImagePtr image) override {
        m_view->animateOnScreenWithBackgroundImage(std::move(image));
    }
    void animateOffScreen() override { m_view->animateOffScreen(); }
    bool isHidden() override { return m_view->isHidden(); }

private:
    std::shared_ptr<HVCardView> m_view;
};

// The reward order chain of "RewardsCatalog~iphone": the catalogue screen with its embedded
// catalogue, the reward product page and the order screens after it.
void registerRewardsCatalogScenes() {
    auto& registry = platform::SceneRegistry::shared();
    // The catalogue chain has a storyboard name of its own, taken from the search screen.
    constexpr const char* catalog = HVRewardsSearchVC_iphone::kStoryboard;
    registry.registerScene<HVRewardsSearchVC_iphone>(catalog, HVRewardsSearchVC_iphone::kSceneName, true);
    registry.registerScene<HVRewardsCatalogVC_iphone>(catalog);
    registry.registerScene<HVRewardsPDPVC_iphone>(catalog);
    registry.registerScene<HVRewardsShippingDetailsVC_iphone>(catalog);
    registry.registerScene<HVRewardsOrderSummaryVC_iphone>(catalog);
    registry.registerScene<HVRewardsTermsAndConditionVC_iphone>(catalog);
    registry.registerScene<HVRewardsOrderConfirmationVC_iphone>(catalog);
    // Each segue registered through this helper is a push within the catalogue storyboard. The
    // helper captures the registry by reference and is used only inside this function.
    const auto push = [&registry](const char* source, const char* identifier, const char* destination) {
        registry.registerSegue(catalog, source, identifier,
                               {destination, platform::SegueKind::Push, nullptr, {}});
    };
    push(HVRewardsSearchVC_iphone::kSceneName, HVRewardsSearchVC_iphone::kPDPSegue,
         HVRewardsPDPVC_iphone::kSceneName);
    // From the product page an order goes either straight to the summary or through shipping
    // details first. The summary and shipping details each push the other, so the chain can pass
    // between them more than once.
    push(HVRewardsPDPVC_iphone::kSceneName, HVRewardsPDPVC_iphone::kOrderSegue,
         HVRewardsOrderSummaryVC_iphone::kSceneName);
    push(HVRewardsPDPVC_iphone::kSceneName, HVRewardsPDPVC_iphone::kDetailsSegue,
         HVRewardsShippingDetailsVC_iphone::kSceneName);
    push(HVRewardsShippingDetailsVC_iphone::kSceneName, HVRewardsShippingDetailsVC_iphone::kOrderSegue,
         HVRewardsOrderSummaryVC_iphone::kSceneName);
    push(HVRewardsOrderSummaryVC_iphone::kSceneName, HVRewardsOrderSummaryVC_iphone::kDetailsSegue,
         HVRewardsShippingDetailsVC_iphone::kSceneName);
    push(HVRewardsOrderSummaryVC_iphone::kSceneName, HVRewardsOrderSummaryVC_iphone::kTermsSegue,
         HVRewardsTermsAndConditionVC_iphone::kSceneName);
    push(HVRewardsOrderSummaryVC_iphone::kSceneName, HVRewardsOrderSummaryVC_iphone::kConfirmationSegue,
         HVRewardsOrderConfirmationVC_iphone::kSceneName);
    // The reward item cell's nib is registered together with the catalogue chain whose lists show
    // that cell.
    HVRewardsItemCell::registerNib();
}

} // namespace

void registerRewardsScenes() {
    auto& registry = platform::SceneRegistry::shared();
    // The root is registered with a factory rather than a type. Asking for the tab root yields a
    // navigation controller with the home screen inside it.
    registry.registerScene(
        kStoryboard, "HVNavigationController",
        [] {
            auto home = HVRewardsHomeVC_iphone::create();
            // The tab's root is made inside its navigation controller; its segues belong to its own scene.
            home->setSceneOrigin(kStoryboard, HVRewardsHomeVC_iphone::kSceneName);
            // The factory's result is cast to the base controller type the registry expects.
            return std::static_pointer_cast<platform::ViewController>(HVNavigationController::create(home));
        },
        true);
    registry.registerScene<HVRewardsLearnMoreVC_iphone>(kStoryboard);
    registry.registerScene<HVRewardsJoinNowVC_iphone>(kStoryboard);
    registry.registerScene<HVRewardsAccountDetailsVC_iphone>(kStoryboard);
    registry.registerScene<HVRewardsCardsVC_iphone>(kStoryboard);
    registry.registerScene<HVRewardsPINVC_iphone>(kStoryboard);
    // About Pro is registered under a different storyboard name and a literal scene name, not
    // kStoryboard.
    registry.registerScene<HVRewardsAboutProVC_iphone>("Classes", "HVRewardsAboutProVC_iphone");

    const auto push = [&registry](const char* source, const char* identifier, const char* destination) {
        registry.registerSegue(kStoryboard, source, identifier,
                               {destination, platform::SegueKind::Push, nullptr, {}});
    };
    push(HVRewardsHomeVC_iphone::kSceneName, HVRewardsHomeVC_iphone::kLearnMoreSegue,
         HVRewardsLearnMoreVC_iphone::kSceneName);
    push(HVRewardsHomeVC_iphone::kSceneName, HVRewardsHomeVC_iphone::kAccountSegue,
         HVRewardsAccountDetailsVC_iphone::kSceneName);
    push(HVRewardsHomeVC_iphone::kSceneName, HVRewardsHomeVC_iphone::kCardSegue,
         HVRewardsCardsVC_iphone::kSceneName);
    // The cards screen's no-PIN segue is the route to the PIN help page.
    push(HVRewardsCardsVC_iphone::kSceneName, HVRewardsCardsVC_iphone::kNoPINSegue,
         HVRewardsPINVC_iphone::kSceneName);
    push(HVRewardsLearnMoreVC_iphone::kSceneName, HVRewardsLearnMoreVC_iphone::kJoinNowSegue,
         HVRewardsJoinNowVC_iphone::kSceneName);

    // The catalogue and order screens are registered by the helper above, on their own storyboard.
    registerRewardsCatalogScenes();

    // The renew and card nib factories ignore the owning controller. The About Pro factory below
    // passes it on.
    registry.registerNib(HVRenewUserView::kNibName, [](platform::ViewController*) {
        return std::shared_ptr<platform::View>(HVRenewUserView::makeFromNib());
    });
    registry.registerNib(HVCardView::kNibName, [](platform::ViewController*) {
        return std::shared_ptr<platform::View>(HVCardView::makeFromNib());
    });
    // Replaces the shell's card-view factory. Each call builds a new HVCardView at the given frame
    // and wraps it in the adapter.
    HVShellHooks::shared().makeCardView =
        [](const platform::Rect& frame) -> std::shared_ptr<HVMemberCardOverlay> {
        return std::make_shared<HVCardViewOverlay>(HVCardView::initWithFrame(frame));
    };
    registry.registerNib(HVRewardsAboutProVC_iphone::kNibName, [](platform::ViewController* owner) {
        return HVRewardsAboutProVC_iphone::makeNibView(owner);
    });
    // The list scenes are registered last.
    registerRewardsListScenes();
}
