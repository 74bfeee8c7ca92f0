#pragma once
// The Trade Center hub ("TRADE", "TradeCenter~iphone"/"TradeCenterMain_ID"): four category buttons
// (games, consoles, electronics, accessories) that fetch their lists and open the matching search,
// the learn-more page, the saved trades and the retailer's trade offers on the web. Reached from the
// landing by a cross-fade, it lays a four-page tutorial over a blurred picture of itself on the first
// visit. The Trade Center's links land here too: handleDeepLink brings a hub up on the Trade tab,
// and the hub opens the category's search with the link's term when it appears.
//
// Every button ignores further taps until the hub next appears, or until its request fails.
#include "trade/HVSavedTradesBar.h"
#include "trade/HVTCTutorialPageCell.h"

#include "shell/HVNavigationHooks.h"
#include "shell/widgets/HVTapGuard.h"

#include "platform/foundation/Json.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Image.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Button;
class ImageView;
class Label;
class LayoutConstraint;
class PageControl;
class ScrollView;
class Segue;
class TabBarController;
class View;
} // namespace platform

class HVTradeCenterMainVC_iphone : public platform::ViewController,
                                   public HVSegueFinishing,
                                   public HVTCTutorialPageCellDelegate,
                                   public platform::CollectionViewDataSource,
                                   public platform::CollectionViewDelegate {
public:
    static constexpr const char* kStoryboard = "TradeCenter~iphone";
    static constexpr const char* kIdentifier = "TradeCenterMain_ID";
    static constexpr const char* kGamesSegue = "To Games Search Segue";
    static constexpr const char* kConsolesSegue = "To Consoles Search Segue";
    static constexpr const char* kAccessoriesSegue = "To Accessories Search Segue";
    static constexpr const char* kElectronicsSegue = "To Electronics Search Segue";
    static constexpr const char* kOnePageSegue = "main to one page";
    static constexpr const char* kHideTutorialKey = "HideTradeCenterTutorial";
    static constexpr const char* kFailureToast = "Unable to retrieve data.";
    static constexpr const char* kSavedTradesFormat = HVSavedTradesBar::kTitleFormat;
    static constexpr const char* kBottomText = "We buy your games, electronics and more for\ncash or credit.";
    static constexpr const char* kBottomImageName = "trade_landing_collage";
    static constexpr const char* kSavedTradesUpdated = "SaveTradesUpdated";

    // Deep-link categories.
    static constexpr long kCategoryGames = 0;
    static constexpr long kCategoryElectronics = 1;
    static constexpr long kCategoryConsoles = 2;
    static constexpr long kCategoryAccessories = 3;
    static constexpr long kCategoryValues = 4;
    static constexpr long kCategoryNone = 5;

    static constexpr double kShortScreenHeight = 568;
    static constexpr double kTutorialShowDuration = 0.25;
    static constexpr double kTutorialHideDuration = 0.4;
    static constexpr double kBlurRadius = 10;
    static constexpr double kBlurSaturation = 1.0;
    static constexpr double kBottomImageRest = -12;
    static constexpr double kBottomImageHeight = 120;

    static std::shared_ptr<HVTradeCenterMainVC_iphone> create();
    HVTradeCenterMainVC_iphone();
    ~HVTradeCenterMainVC_iphone() override;
    std::string className() const override { return "HVTradeCenterMainVC_iphone"; }

    // The links' entry: a hub on the Trade tab's stack, set up for the category (0 to 4) and term.
    static void handleDeepLink(long category, const std::optional<std::string>& term);
    void setupForDeepLinkinCategory(long category, const std::optional<std::string>& term);
    void clearDeepLink();
    void completeDeepLink();

    // The texts of a list answer, in order.
    static std::vector<std::string> namesOf(const platform::Json& answer);
    // Device categories in name order, the server's "other" (any letter case) last.
    static std::vector<std::string> orderedDeviceCategories(std::vector<std::string> names);

    // Told by the cross-fade segue once it has pushed the hub.
    void segueFinished() override;
    void dismissTutorial() override;
    void updateSavedTradeValue();
    // A picture of the application's screen at the hub's size.
    platform::ImagePtr makeImage();
    // Carried over from the older tab bar layout; nothing calls them.
    static void hideTabBar(platform::TabBarController& tabs);
    static void showTabBar(platform::TabBarController& tabs);

    // Storyboard actions.
    void onGamesTradeAction();
    void onConsolesTradeAction();
    void onElectronicsTradeAction();
    void onAccessoriesTradeAction();
    void onLearnMoreAction();
    void onSavedTrades();
    void onTradeOffersAction();
    void onSkipTutorialAction();
    void onShowTutorialAction() {}

    void prepareForSegue(platform::Segue& segue, const void* sender) override;

    // The tutorial's pager.
    int numberOfSectionsInCollectionView(platform::CollectionView&) override { return 1; }
    int collectionViewNumberOfItemsInSection(platform::CollectionView&, int section) override;
    std::shared_ptr<platform::CollectionViewCell>
    collectionViewCellForItemAtIndexPath(platform::CollectionView& collectionView,
                                         const platform::IndexPath& indexPath) override;
    platform::Size collectionViewSizeForItemAtIndexPath(platform::CollectionView& collectionView,
                                                        const platform::IndexPath& indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(platform::CollectionView&,
                                                const platform::IndexPath&) override {}
    void scrollViewDidEndDecelerating(platform::ScrollView& scrollView) override;

    // State.
    long deepLinkCategory() const { return m_deepLinkCategory; }
    const std::optional<std::string>& deepLinkSearchTerm() const { return m_deepLinkSearchTerm; }
    const std::vector<std::string>& dataArray() const { return m_dataArray; }
    bool buttonPressed() const { return m_tapGuard.pressed(); }
    bool isSegueFinished() const { return m_isSegueFinished; }
    bool hasAnimated() const { return m_hasAnimated; }
    bool isTutorialShown() const { return m_tutorialShown; }
    const platform::ImagePtr& backgroundImage() const { return m_backgroundImage; }
    double saveTradesViewDefaultHeight() const { return m_saveTradesViewDefaultHeight; }

    // Outlets.
    const std::shared_ptr<platform::View>& mainView() const { return m_mainView; }
    const std::shared_ptr<platform::ScrollView>& mainScrollView() const { return m_mainScrollView; }
    const std::shared_ptr<platform::View>& mainContentView() const { return m_mainContentView; }
    const std::shared_ptr<platform::LayoutConstraint>& mainContentViewWidthConstraint() const {
        return m_mainContentViewWidthConstraint;
    }
    const std::shared_ptr<platform::LayoutConstraint>& mainContentViewHeightConstraint() const {
        return m_mainContentViewHeightConstraint;
    }
    const std::shared_ptr<platform::View>& tutorialView() const { return m_tutorialView; }
    const std::shared_ptr<platform::LayoutConstraint>& tutorialTopConstraint() const {
        return m_tutorialTopConstraint;
    }
    const std::shared_ptr<platform::LayoutConstraint>& tutorialBottomConstraint() const {
        return m_tutorialBottomConstraint;
    }
    const std::shared_ptr<platform::View>& tutorialShadowView() const { return m_tutorialShadowView; }
    const std::shared_ptr<platform::CollectionView>& tutorialCollectionView() const {
        return m_tutorialCollectionView;
    }
    const std::shared_ptr<platform::PageControl>& tutorialPageControl() const {
        return m_tutorialPageControl;
    }
    const std::shared_ptr<platform::ImageView>& backgroundImageView() const { return m_backgroundImageView; }
    const std::shared_ptr<platform::Button>& skipTutorialButton() const { return m_skipTutorialButton; }
    const std::shared_ptr<platform::Button>& saveTradesButton() const { return m_saveTradesBar.button; }
    const std::shared_ptr<platform::LayoutConstraint>& saveTradeViewHeightConstraint() const {
        return m_saveTradeViewHeightConstraint;
    }
    const std::shared_ptr<platform::ImageView>& bottomImage() const { return m_bottomImage; }
    const std::shared_ptr<platform::LayoutConstraint>& bottomImageBottomConstraint() const {
        return m_bottomImageBottomConstraint;
    }
    const std::shared_ptr<platform::Label>& bottomTextOneLabel() const { return m_bottomTextOneLabel; }
    const std::shared_ptr<platform::Button>& gamesButton() const { return m_categoryButtons[0]; }
    const std::shared_ptr<platform::Button>& consolesButton() const { return m_categoryButtons[1]; }
    const std::shared_ptr<platform::Button>& electronicsButton() const { return m_categoryButtons[2]; }
    const std::shared_ptr<platform::Button>& accessoriesButton() const { return m_categoryButtons[3]; }
    const std::shared_ptr<platform::Button>& learnMoreButton() const { return m_learnMoreButton; }
    const std::shared_ptr<platform::Button>& tradeOffersButton() const { return m_tradeOffersButton; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    std::weak_ptr<HVTradeCenterMainVC_iphone> weakSelf();
    // The three categories that fetch a list first.
    enum class ListCategory { Consoles, Electronics, Accessories };
    void requestList(ListCategory category);
    void listArrived(ListCategory category, const platform::Json& answer);
    void listFailed();
    // Deep links of the categories that fetch a list.
    void completeDeepLinkWithList(long category);
    void buildMainView();
    void buildTutorialView();
    void styleTutorialCard();
    void parkTutorial();
    void layoutScreen();
    void layoutTutorial();
    bool shortScreen() const;
    void hideOwnTabBar();

    long m_deepLinkCategory = kCategoryNone;
    std::optional<std::string> m_deepLinkSearchTerm;
    std::vector<std::string> m_dataArray;
    HVTapGuard m_tapGuard;
    bool m_isSegueFinished = false;
    bool m_hasAnimated = false;
    bool m_tutorialShown = false;
    // The answer of a deep link's request is awaited; the hub asks only once at a time.
    bool m_deepLinkRequestPending = false;
    platform::ImagePtr m_backgroundImage;
    double m_saveTradesViewDefaultHeight = 0;

    std::shared_ptr<platform::View> m_mainView;
    std::shared_ptr<platform::ScrollView> m_mainScrollView;
    std::shared_ptr<platform::View> m_mainContentView;
    std::shared_ptr<platform::LayoutConstraint> m_mainContentViewWidthConstraint;
    std::shared_ptr<platform::LayoutConstraint> m_mainContentViewHeightConstraint;
    std::shared_ptr<platform::Label> m_headingLabel;
    std::shared_ptr<platform::Button> m_categoryButtons[4];
    std::shared_ptr<platform::Button> m_learnMoreButton;
    std::shared_ptr<platform::Button> m_tradeOffersButton;
    HVSavedTradesBar::Views m_saveTradesBar;
    std::shared_ptr<platform::LayoutConstraint> m_saveTradeViewHeightConstraint;
    std::shared_ptr<platform::ImageView> m_bottomImage;
    std::shared_ptr<platform::LayoutConstraint> m_bottomImageBottomConstraint;
    std::shared_ptr<platform::Label> m_bottomTextOneLabel;

    std::shared_ptr<platform::View> m_tutorialView;
    std::shared_ptr<platform::LayoutConstraint> m_tutorialTopConstraint;
    std::shared_ptr<platform::LayoutConstraint> m_tutorialBottomConstraint;
    std::shared_ptr<platform::ImageView> m_backgroundImageView;
    std::shared_ptr<platform::View> m_tutorialShadowView;
    std::shared_ptr<platform::CollectionView> m_tutorialCollectionView;
    std::shared_ptr<platform::PageControl> m_tutorialPageControl;
    std::shared_ptr<platform::Button> m_skipTutorialButton;
};
