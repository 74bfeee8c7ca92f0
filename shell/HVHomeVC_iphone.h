#pragma once
// The home tab's root screen ("Home~iphone"): the retailer's promotions as a full-screen carousel of
// banners with a page control and one call-to-action button that always names the banner on screen,
// a product search field with type-ahead suggestions, and the cart and search buttons at the top
// right. A tap on a banner (or its button) runs the banner's action: a search, a search for one facet
// value, a web page, or the trade-in tab.
//
// The application delegate fetches the banners and hands them over; while the server gives nothing
// usable this screen shows its own three promotions and asks again every 30 seconds and on each
// appearance. Whichever set is shown first removes the launch's splash screen.
#include "platform/foundation/Date.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ContainerView.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "shell/widgets/HVTypeAheadVC.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Button;
class ImageView;
class LayoutConstraint;
class PageControl;
class Timer;
class View;
} // namespace platform
class Promo;

class HVHomeVC_iphone : public platform::ViewController,
                        public platform::CollectionViewDataSource,
                        public platform::CollectionViewDelegate,
                        public platform::TextFieldDelegate,
                        public HVTypeAheadDelegate {
public:
    static constexpr const char* kCellIdentifier = "HomeCell";
    static constexpr int kCellImageTag = 200;
    static constexpr int kSearchIconTag = 301;
    static constexpr double kBannerRetryInterval = 30.0;
    static constexpr int kMaximumServerBanners = 5;
    static constexpr int kTradeTabIndex = 2;
    static constexpr double kSearchBarHeight = 50;
    static constexpr double kSearchBarEditingHeight = 300;
    static constexpr double kSearchBarTop = 44;
    static constexpr double kCallToActionFontSize = 18;
    static constexpr const char* kSearchStoryboardIdentifier = "Pop_Up_Search_ID";
    // The built-in promotions' pictures.
    static constexpr const char* kTradePlaceholderImage = "promo_placeholder_trade";
    static constexpr const char* kRewardsPlaceholderImage = "promo_placeholder_lmr";
    static constexpr const char* kPreownedPlaceholderImage = "promo_placeholder_preowned";

    static std::shared_ptr<HVHomeVC_iphone> create();
    ~HVHomeVC_iphone() override;

    // What the application delegate calls.
    const std::vector<std::shared_ptr<Promo>>& promos() const { return m_promos; }
    // A new list from the server: shown from its first banner on (its first picture follows).
    void setPromos(std::vector<std::shared_ptr<Promo>> promos);
    // The server's banners are shown once the first one has its picture: the others' pictures are
    // asked for, the retry stops and the splash goes.
    void firstPromoImageLoaded(const std::shared_ptr<Promo>& promo);
    // The home screen's own three promotions, and the retry timer.
    void loadDefaultPromos();
    // Decodes the default promotions' pictures (each on a thread of its own), so that showing them
    // later finds them ready; safe on any thread.
    static void preloadDefaultPromoArtwork();
    // Asks the application delegate for the banners again.
    void updateHomeBanners();

    // Actions.
    void callToAction();
    void onCartAction();
    void onSearchAction();
    void dismissSearch();
    void dashBoardOpening();
    void keyboardDidShow(const platform::Notification& notification);
    void keyboardDidHide();
    void displayTutorial();
    // Sets the call-to-action button for banner `index` (kept inside the list).
    void alignCollectionViewArrowWithText(int index);

    // State.
    int promoCount() const { return m_promoCount; }
    int collectionViewCurrIdx() const { return m_collectionViewCurrIdx; }
    const std::optional<platform::Date>& lastPromoRequest() const { return m_lastPromoRequest; }
    // While set, the built-in promotions are on screen and the banners are asked for again.
    bool showsDefaultPromos() const { return m_lastPromoRequest.has_value(); }
    const std::shared_ptr<platform::Timer>& homeBannerTimer() const { return m_homeBannerTimer; }
    bool splashViewHidden() const { return m_splashViewHidden; }
    double lastXContentOffset() const { return m_lastXContentOffset; }
    double lastXContentOffsetDelta() const { return m_lastXContentOffsetDelta; }

    // The screen's parts (null before the view loads).
    const std::shared_ptr<platform::View>& mainView() const { return m_mainView; }
    const std::shared_ptr<platform::CollectionView>& collectionView() const { return m_collectionView; }
    const std::shared_ptr<platform::PageControl>& homePageControl() const { return m_homePageControl; }
    const std::shared_ptr<platform::ImageView>& bluredImage() const { return m_bluredImage; }
    const std::shared_ptr<platform::View>& searchBar() const { return m_searchBar; }
    const std::shared_ptr<platform::ImageView>& searchBarImageView() const { return m_searchBarImageView; }
    const std::shared_ptr<platform::TextField>& searchBarTextField() const { return m_searchBarTextField; }
    const std::shared_ptr<platform::Button>& searchBarCloseButton() const { return m_searchBarCloseButton; }
    const std::shared_ptr<platform::View>& typeAHeadView() const { return m_typeAHeadView; }
    const std::shared_ptr<platform::LayoutConstraint>& typeAHeadViewHeightConstraint() const {
        return m_typeAHeadViewHeightConstraint;
    }
    const std::shared_ptr<platform::LayoutConstraint>& searchBarHeightConstraint() const {
        return m_searchBarHeightConstraint;
    }
    const std::shared_ptr<platform::LayoutConstraint>& searchBarTopConstraint() const {
        return m_searchBarTopConstraint;
    }
    const std::shared_ptr<platform::ContainerView>& callToActionView() const { return m_callToActionView; }
    const std::shared_ptr<platform::Button>& callToActionButton() const { return m_callToActionButton; }
    const std::shared_ptr<platform::Button>& callToActionArrow() const { return m_callToActionArrow; }
    const std::shared_ptr<platform::LayoutConstraint>& callToActionButtonWidthConstraint() const {
        return m_callToActionButtonWidthConstraint;
    }
    const std::shared_ptr<platform::Button>& searchButton() const { return m_searchButton; }
    const std::shared_ptr<platform::Button>& cartButton() const { return m_cartButton; }
    const std::shared_ptr<HVTypeAheadVC>& typeAheadVC() const { return m_typeAheadVC; }

    platform::StatusBarStyle preferredStatusBarStyle() const override {
        return platform::StatusBarStyle::LightContent;
    }

    // CollectionViewDataSource
    int collectionViewNumberOfItemsInSection(platform::CollectionView&, int section) override;
    std::shared_ptr<platform::CollectionViewCell>
    collectionViewCellForItemAtIndexPath(platform::CollectionView& collection,
                                         const platform::IndexPath& indexPath) override;
    // CollectionViewDelegate
    platform::Size collectionViewSizeForItemAtIndexPath(platform::CollectionView& collection,
                                                        const platform::IndexPath&) override;
    void collectionViewDidSelectItemAtIndexPath(platform::CollectionView&,
                                                const platform::IndexPath&) override;
    void scrollViewWillBeginDragging(platform::ScrollView& scrollView) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(platform::ScrollView& scrollView) override;
    // TextFieldDelegate
    bool textFieldShouldBeginEditing(platform::TextField& field) override;
    bool textFieldShouldEndEditing(platform::TextField& field) override;
    bool textFieldShouldClear(platform::TextField& field) override;
    bool textFieldShouldChangeCharactersInRange(platform::TextField& field, platform::CharacterRange range,
                                                const std::string& replacement) override;
    bool textFieldShouldReturn(platform::TextField& field) override;
    // HVTypeAheadDelegate
    void didSelectString(const std::string& string, const platform::IndexPath& indexPath) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void buildCarousel();
    void buildSearchBar();
    void buildCallToAction();
    void addCartAndSearchButtons();
    void layoutCallToAction();
    // Shows `promos` in place of the shown list; a different list starts again at its first banner.
    void replacePromos(std::vector<std::shared_ptr<Promo>> promos);
    void showPage(int page);
    // The number of banners the carousel shows: promoCount, never past the list.
    int shownPromoCount() const;
    void reloadCarousel();
    void removeSplash();
    void startBannerTimer();
    void stopBannerTimer();
    // Pushes the search screen and covers the navigation with the loading overlay; null when no
    // search screen could be pushed.
    std::shared_ptr<platform::ViewController> pushSearchScreen();
    void searchForTerm(const std::string& term);
    void animateLayout(double duration, std::function<void(bool)> completion = nullptr);
    void setSuggestionsHeight(double height);

    std::vector<std::shared_ptr<Promo>> m_promos;
    int m_promoCount = 0;
    int m_collectionViewCurrIdx = 0;
    std::optional<platform::Date> m_lastPromoRequest;
    std::shared_ptr<platform::Timer> m_homeBannerTimer;
    bool m_splashViewHidden = false;
    bool m_shouldShowSearchBar = false;
    double m_lastXContentOffset = 0;
    double m_lastXContentOffsetDelta = 0;
    bool m_firstTimeScrolling = false;

    std::shared_ptr<platform::View> m_mainView;
    std::shared_ptr<platform::CollectionView> m_collectionView;
    std::shared_ptr<platform::LayoutConstraint> m_collectionViewTopConstraint;
    std::shared_ptr<platform::PageControl> m_homePageControl;
    std::shared_ptr<platform::ImageView> m_bluredImage;
    std::shared_ptr<platform::LayoutConstraint> m_bluredImageTopConstraint;
    std::shared_ptr<platform::View> m_searchBar;
    std::shared_ptr<platform::LayoutConstraint> m_searchBarLeadingConstraint;
    std::shared_ptr<platform::LayoutConstraint> m_searchBarTrailingConstraint;
    std::shared_ptr<platform::LayoutConstraint> m_searchBarTopConstraint;
    std::shared_ptr<platform::LayoutConstraint> m_searchBarHeightConstraint;
    std::shared_ptr<platform::ImageView> m_searchBarImageView;
    std::shared_ptr<platform::TextField> m_searchBarTextField;
    std::shared_ptr<platform::Button> m_searchBarCloseButton;
    std::shared_ptr<platform::View> m_typeAHeadView;
    std::shared_ptr<platform::LayoutConstraint> m_typeAHeadViewHeightConstraint;
    std::shared_ptr<platform::ContainerView> m_callToActionView;
    std::shared_ptr<platform::View> m_callToActionBacking;
    std::shared_ptr<platform::Button> m_callToActionButton;
    std::shared_ptr<platform::Button> m_callToActionArrow;
    std::shared_ptr<platform::LayoutConstraint> m_callToActionButtonCenterXConstraint;
    std::shared_ptr<platform::LayoutConstraint> m_callToActionButtonCenterYConstraint;
    std::shared_ptr<platform::LayoutConstraint> m_callToActionButtonWidthConstraint;
    std::shared_ptr<platform::Button> m_searchButton;
    std::shared_ptr<platform::Button> m_cartButton;
    std::shared_ptr<HVTypeAheadVC> m_typeAheadVC;
};
