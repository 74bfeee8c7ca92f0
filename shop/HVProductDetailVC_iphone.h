#pragma once
// The product page: one catalogue product as its "GetProduct" answer describes it (box art, title,
// platforms, publisher, developer, release date, one buy button per sellable condition with its
// price and the member price on the pre-owned button, the rating as stars and a counting score,
// the age rating), the title banner and the navigation bar that move while the customer scrolls,
// and the stretchable header. Callers set the product before pushing the page; the page never
// loads it itself. Registered as "Main~iphone"/"ProductDetailViewController".
// The media tabs (HVSegmentVC) are a child screen under the buttons; a loyalty member sees the game
// library's buttons and the ear mark on the box art for a game the library can hold. The availability
// panel and the add-to-cart overlay hang on this page in views that stay collapsed until those
// companions fill them.
#include "shop/HVSegmentDelegate.h"

#include "shop/HVCartAddition.h"
#include "shop/HVProductCart.h"

#include "shell/widgets/HVGameLibraryView.h"

#include "core/service/LocationServiceTarget.h"
#include "platform/ui/AlertView.h"

#include "platform/ui/Geometry.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Product;
class ProductVariant;
class Store;
class HVCountingLabel;
class HVSegmentVC;
namespace platform {
class Button;
class ImageView;
class Label;
class LayoutConstraint;
class NumberFormatter;
class TextView;
class Timer;
class URLOpener;
class View;
} // namespace platform

class HVProductDetailVC_iphone : public platform::ViewController,
                                 public HVSegmentDelegate,
                                 public HVGameLibraryViewDelegate,
                                 public HVProductCartDelegate,
                                 public platform::AlertViewDelegate,
                                 public platform::ScrollViewDelegate,
                                 public LocationServiceTarget {
public:
    static constexpr const char* kStoryboard = "Main~iphone";
    static constexpr const char* kIdentifier = "ProductDetailViewController";

    // The header's collapsed and stretched heights, and the box art's resting and leftmost places.
    static constexpr double kHeaderCollapsed = 133;
    static constexpr double kHeaderStretched = 325;
    static constexpr double kHeaderRange = kHeaderStretched - kHeaderCollapsed;
    static constexpr double kBoxArtRestX = 15;
    static constexpr double kBoxArtLeftmostX = -150;
    static constexpr double kStatusBarHeight = 20;
    // Scrolling further than this from where a drag began moves the navigation bar.
    static constexpr int kNavBarThreshold = 40;

    // Tags inside the buy-button views and the title banner.
    static constexpr int kConditionCaptionTag = 39;
    static constexpr int kRegularPriceTag = 40;
    static constexpr int kNewPriceTag = 41;
    static constexpr int kDownloadPriceTag = 42;
    static constexpr int kMemberPriceTag = 43;
    static constexpr int kPreOrderPriceTag = 45;
    static constexpr int kSinglePriceTag = 46;
    static constexpr int kMemberCaptionTag = 47;
    static constexpr int kRegularCaptionTag = 48;
    static constexpr int kBannerNameTag = 49;
    static constexpr int kBannerFirstPriceTag = 50;
    static constexpr int kBannerSecondPriceTag = 51;
    static constexpr int kHeaderOverlayTag = 10;
    static constexpr int kBlurTag = 511;
    static constexpr int kCartOverlayTag = 512;
    static constexpr int kHoldSheetTag = 900;
    static constexpr int kHoldNewTag = 901;
    static constexpr int kHoldPreOwnedTag = 902;
    static constexpr int kAvailabilitySpinnerTag = 600;
    static constexpr double kHoldSheetHeight = 184;

    static constexpr const char* kNoHomeStoreText = "Not Currently Available At Home Store";
    static constexpr const char* kCheckStoreText = "CHECK STORE AVAILABILITY";
    static constexpr const char* kNoConnectivityToast = "Unable to update data due to no connectivity.";
    static constexpr const char* kPickUpTitle = "AVAILABLE AT HOME STORE";

    static std::shared_ptr<HVProductDetailVC_iphone> create();
    HVProductDetailVC_iphone();
    ~HVProductDetailVC_iphone() override;
    std::string className() const override { return "HVProductDetailVC_iphone"; }

    const std::shared_ptr<Product>& product() const { return m_product; }
    void setProduct(std::shared_ptr<Product> product) { m_product = std::move(product); }

    // Collapses a view: a height-equals-0 constraint.
    static void hideView(const std::shared_ptr<platform::View>& view);
    // Whether hideView collapsed it.
    static bool isCollapsed(const platform::View& view);

    // Availability and pick-up. The home-store panel goes and the nearby row invites a store check
    // instead.
    void hideHomeStoreAvailability();
    // Asks whether the home store can hold the product; the panel spins until the answer.
    void checkHomeStoreAvailability();
    void setNoHomeStoreAvailability();
    // Condition name ("New", "Pre-Owned", ...) to the home store's variant.
    void setHomeStoreAvailabilityStatus(const std::map<std::string, std::shared_ptr<ProductVariant>>& status);
    // The stores near `coordinate` that have the product; with `launchHOPS` the store list opens on
    // the answer.
    void getStoresWithCoordinate(const GeoCoordinate& coordinate, bool launchHOPS);
    void checkAvailability();
    void onPickUpAtHomeStore();
    // The hold sheet's buttons (tag 901 New, 902 Pre-Owned).
    void onHoldBtn(int senderTag);
    // Opens the store list with the nearby stores.
    void launchHOPSView();
    // The add-to-cart overlay's pick-up choice: the store list with the page's condition.
    void selectPickUpAtStore() override;
    // The blurred backdrop under the page's sheets, and the touch on it that dismisses them.
    void blurBGForOverlay();
    void handleCartDismissTouch(const platform::GestureRecognizer* recognizer);

    // LocationServiceTarget
    void LocationServiceDidUpdateWithCoordinate(const GeoCoordinate& coordinate) override;
    void LocationServiceFailedToUpdate() override {}

    // Nearby availability: nothing until an answer arrives.
    const std::optional<std::vector<std::shared_ptr<Store>>>& storeAvailability() const {
        return m_storeAvailability;
    }
    std::int64_t totalAvailability() const { return m_totalAvailability; }
    void handleSearchBtn();

    // HVSegmentDelegate
    void updateContainterSize(float height) override;
    void segmentContainerNeedsResize(int height, bool state) override;
    void segmentControllerPushingViewController() override {}
    void animateContainerHeight(int height);

    // Header, banner and navigation bar.
    void showBoxArt();
    void hideBoxArt();
    void headerExpandAnimation();
    void headerCollapseAnimation();
    void handleHeaderDrag(platform::GestureRecognizer::State state, platform::Point velocity);
    void bannerTapped();
    void showNavBar();
    void hideNavBar();
    void prepareForNavigation();
    void scrollToGameLibrary();

    // Buying: the add-to-cart overlay over the blurred page, the cart, check-out now.
    static constexpr int kItemLimitCheckoutAlertTag = 530;
    static constexpr int kItemLimitAddAlertTag = 531;
    static constexpr int kSecondPreOrderAlertTag = 700;
    static constexpr int kMaxCopiesPerSku = 10;
    static constexpr const char* kItemLimitTitle = "Item Limit Exceeded";
    static constexpr const char* kItemLimitMessage = "You may not have more than 10 copies of the same item.";
    static constexpr const char* kSecondPreOrderMessage = "Are you sure you want to pre-order another copy?";
    void handlePurchaseBtn(const platform::Button* sender);
    void handlePreOrderBtn(const platform::Button* sender);
    void showCartOverlay();
    void dismissCartOverlay();
    void drawAddToCartOverlay();
    void checkout();
    // HVProductCartDelegate
    void addProductToCartWithPickUpSelected(bool pickUpSelected) override;
    void purchaseProductWithPickUpSelected(bool pickUpSelected) override;
    // AlertViewDelegate
    void alertViewDidDismissWithButtonIndex(platform::AlertView& alert, int buttonIndex) override;
    // The opener check-out hands the cart's link to (nullptr: the shared one).
    void setURLOpener(platform::URLOpener* opener) { m_urlOpener = opener; }
    std::shared_ptr<HVProductCart> cartOverlay() const;
    const std::shared_ptr<platform::Button>& preOwnedBtn() const { return m_preOwnedBtn; }
    const std::shared_ptr<platform::Button>& downloadBtn() const { return m_downloadBtn; }
    std::shared_ptr<platform::Button> preOrderBtn() const;
    std::shared_ptr<platform::Button> preOrderDownloadBtn() const;

    // Game library (buttons, ear mark, the library screen).
    static constexpr const char* kGameLibraryFailedToast = "Unable to update your Game Library.";
    static constexpr const char* kGameLibraryStoryboard = "GameLibrary~iphone";
    static constexpr const char* kGameLibraryClassName = "HVGameLibrary_iphoneViewController";
    void setupGameLibraryView();
    void setupEarmarkViewForListType(int listType);
    void onViewLibraryBtn();
    // HVGameLibraryViewDelegate
    void gameLibraryBtnSelected(int listType, HVGameLibraryView& view) override;
    void gameLibraryBtnUnSelected(int listType, HVGameLibraryView& view) override;

    // ScrollViewDelegate
    void scrollViewWillBeginDragging(platform::ScrollView& scrollView) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView&, bool) override {}

    // Page state.
    int currentConditionStatus() const { return m_currentConditionStatus; }
    bool isPhysical() const { return m_isPhysical; }
    bool isWhiteGlove() const { return m_isWhiteGlove; }
    float rating() const { return m_rating; }
    float ratingCounter() const { return m_ratingCounter; }
    bool isNavBarShowing() const { return m_isNavBarShowing; }
    bool isHeaderAnimating() const { return m_isHeaderAnimating; }
    platform::Point cachedSrollViewOffset() const { return m_cachedSrollViewOffset; }
    double boxArtStartY() const { return m_boxArtStartY; }

    // Outlets, for the companions of the page and for tests.
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return m_scrollView; }
    const std::shared_ptr<platform::View>& headerArt() const { return m_headerArt; }
    const std::shared_ptr<platform::ImageView>& boxArtImg() const { return m_boxArtImg; }
    const std::shared_ptr<platform::LayoutConstraint>& headerHeightConstraint() const {
        return m_headerHeightConstraint;
    }
    const std::shared_ptr<platform::LayoutConstraint>& boxArtImgXConstraint() const { return m_boxArtImgX; }
    const std::shared_ptr<platform::LayoutConstraint>& boxArtImgYConstraint() const { return m_boxArtImgY; }
    const std::shared_ptr<platform::LayoutConstraint>& bannerYConstraint() const { return m_bannerY; }
    const std::shared_ptr<platform::View>& bannerView() const { return m_bannerView; }
    const std::shared_ptr<platform::Label>& gameTitle() const { return m_gameTitle; }
    const std::shared_ptr<platform::Label>& platformLbl() const { return m_platformLbl; }
    const std::shared_ptr<platform::Label>& publisherLbl() const { return m_publisherLbl; }
    const std::shared_ptr<platform::Label>& developerLbl() const { return m_developerLbl; }
    const std::shared_ptr<platform::Label>& releaseDateLabel() const { return m_releaseDateLabel; }
    const std::shared_ptr<platform::View>& onlineOnlyView() const { return m_onlineOnlyView; }
    const std::shared_ptr<platform::View>& productRatingView() const { return m_productRatingView; }
    const std::shared_ptr<platform::View>& starsView() const { return m_starsView; }
    const std::shared_ptr<HVCountingLabel>& scoreLbl() const { return m_scoreLbl; }
    const std::shared_ptr<platform::View>& preOwnedBtnView() const { return m_preOwnedBtnView; }
    const std::shared_ptr<platform::View>& buyNewBtnView() const { return m_buyNewBtnView; }
    const std::shared_ptr<platform::Button>& buyNewBtn() const { return m_buyNewBtn; }
    const std::shared_ptr<platform::View>& downloadBtnView() const { return m_downloadBtnView; }
    const std::shared_ptr<platform::View>& preOrderBtnView() const { return m_preOrderBtnView; }
    const std::shared_ptr<platform::View>& preOrderDownloadBtnView() const {
        return m_preOrderDownloadBtnView;
    }
    const std::shared_ptr<platform::View>& availabilityViewContainer() const {
        return m_availabilityViewContainer;
    }
    const std::shared_ptr<platform::View>& nearbyAvailabilityView() const { return m_nearbyAvailabilityView; }
    const std::shared_ptr<platform::Label>& nearbyAvailabilityLbl() const { return m_nearbyAvailabilityLbl; }
    const std::shared_ptr<platform::View>& nearbyAvailabilityArrow() const {
        return m_nearbyAvailabilityArrow;
    }
    const std::shared_ptr<platform::Button>& nearbyAvailabilityBtn() const { return m_nearbyAvailabilityBtn; }
    const std::shared_ptr<platform::View>& homeStoreAvailabilityLoadingView() const {
        return m_homeStoreAvailabilityLoadingView;
    }
    const std::shared_ptr<platform::Button>& homeStoreAvailabilityBtn() const {
        return m_homeStoreAvailabilityBtn;
    }
    const std::shared_ptr<platform::ImageView>& availabilityCheckmarkNew() const {
        return m_availabilityCheckmarkNew;
    }
    const std::shared_ptr<platform::ImageView>& availabilityCheckmarkUsed() const {
        return m_availabilityCheckmarkUsed;
    }
    const std::shared_ptr<platform::View>& gameLibraryViewContainer() const {
        return m_gameLibraryViewContainer;
    }
    const std::shared_ptr<HVGameLibraryView>& gameLibraryView() const { return m_gameLibraryView; }
    const std::shared_ptr<platform::Button>& viewLibraryBtn() const { return m_viewLibraryBtn; }
    const std::shared_ptr<platform::ImageView>& earMarkImgView() const { return m_earMarkImgView; }
    const std::shared_ptr<platform::Label>& earMarkLbl() const { return m_earMarkLbl; }
    const std::shared_ptr<HVSegmentVC>& segVC() const { return m_segVC; }
    const std::shared_ptr<platform::View>& esrbRatingView() const { return m_esrbRatingView; }
    const std::shared_ptr<platform::ImageView>& esrbImgView() const { return m_esrbImgView; }
    const std::shared_ptr<platform::TextView>& esrbTextView() const { return m_esrbTextView; }
    const std::shared_ptr<platform::View>& containerVC() const { return m_containerVC; }
    const std::shared_ptr<platform::LayoutConstraint>& segControllerHeightConstraint() const {
        return m_segControllerHeight;
    }
    // The buy-button views shown, top to bottom.
    std::vector<std::shared_ptr<platform::View>> shownBuyButtonViews() const;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void moveNavBar(bool showing);

    // Set-up steps.
    void buildViews();
    void setUpTitleBlock();
    void readRating();
    void orderVariants();
    void setUpPreReleaseButtons();
    void setUpReleasedButtons();
    void setUpPreOwnedPrices(const class ProductVariant& variant);
    void writeBannerPrice(const char* format, const std::string& price);
    void stackButtons();
    void setUpAgeRating();
    void embedSegmentController();
    void setUpBuyActions();
    // The chosen condition's copy on its way into the cart; nullopt when the 10-copy limit refused it
    // (after its alert).
    std::optional<HVCartAddition> chosenCartAddition(bool pickUpSelected, int limitAlertTag);
    // Hands the cart, with `addition` when given, to the web check-out; the cart changes only once the
    // link was handed on.
    void checkOutCart(const std::optional<HVCartAddition>& addition);
    void buildGameLibraryViews();
    // Adds the product to a library list or takes it off, as the tapped button asks.
    void changeGameLibrary(int listType, HVGameLibraryView& libraryView, bool add);
    void layoutEarMark();
    std::string formatPrice(const class ProductVariant& variant) const;
    // Availability set-up: the panel's and the nearby row's insides, then the checks.
    void buildAvailabilityViews();
    void setUpAvailability();
    // The store list as both roads open it (null when the scene is not the list).
    std::shared_ptr<platform::ViewController> makeStoreList(int conditionStatus);
    void pushHold(int condition);

    // Stars and score.
    void calculateStarRating();
    void starAnimation();
    void countScore();

    // Places every view from its constraints' constants.
    void layoutPage();
    // Puts one of the views that float over the scrolling content (box art, ear mark, status-bar
    // cover, banner) in front of it.
    void raiseOverContent(const std::shared_ptr<platform::View>& floating);
    double heightOf(const platform::View& view) const;
    // The navigation bar's frame in window coordinates, and how far the page's view sits below the
    // window's top.
    std::shared_ptr<platform::View> navigationBarView() const;
    double pageTopInWindow() const;

    std::shared_ptr<Product> m_product;
    int m_currentConditionStatus = 0;
    bool m_isPhysical = false;
    bool m_isWhiteGlove = false;
    float m_rating = 0;
    float m_ratingCounter = 0;
    bool m_modalShowing = false;
    bool m_isFirstLoad = false;
    bool m_isNavBarShowing = false;
    // Whether the bar kept to its bounds before it went away, to be put back when it returns.
    bool m_navBarClipsToBounds = false;
    bool m_isHeaderAnimating = false;
    platform::Point m_cachedSrollViewOffset{0, 0};
    double m_boxArtStartY = 0;
    double m_scrollViewStartScrollPosition = 0;
    int m_bannerCounter = kBannerFirstPriceTag;
    std::shared_ptr<platform::NumberFormatter> m_moneyFormater;
    std::shared_ptr<platform::Timer> m_starTimer;
    std::weak_ptr<platform::View> m_navBackView;
    std::weak_ptr<platform::View> m_navIconsView;

    std::shared_ptr<platform::ScrollView> m_scrollView;
    std::shared_ptr<platform::View> m_content;
    std::shared_ptr<platform::LayoutConstraint> m_scrollContentTop;
    std::shared_ptr<platform::View> m_headerArt;
    std::shared_ptr<platform::LayoutConstraint> m_headerHeightConstraint;
    std::shared_ptr<platform::ImageView> m_boxArtImg;
    std::shared_ptr<platform::LayoutConstraint> m_boxArtImgX;
    std::shared_ptr<platform::LayoutConstraint> m_boxArtImgY;
    std::shared_ptr<platform::View> m_bannerView;
    // Behind the status bar's texts, over the box art that scrolls up past the navigation bar.
    std::shared_ptr<platform::View> m_statusBarCover;
    std::shared_ptr<platform::LayoutConstraint> m_bannerY;

    std::shared_ptr<platform::Label> m_gameTitle;
    std::shared_ptr<platform::LayoutConstraint> m_gameTitleHeight;
    std::shared_ptr<platform::Label> m_platformLbl;
    std::shared_ptr<platform::Label> m_publisherLbl;
    std::shared_ptr<platform::Label> m_developerLbl;
    std::shared_ptr<platform::Label> m_releaseDateLabel;
    std::shared_ptr<platform::LayoutConstraint> m_releaseDateTop;
    std::shared_ptr<platform::LayoutConstraint> m_releaseDateHeight;
    std::shared_ptr<platform::View> m_onlineOnlyView;
    std::shared_ptr<platform::LayoutConstraint> m_onlineOnlyTop;
    std::shared_ptr<platform::LayoutConstraint> m_onlineOnlyHeight;

    std::shared_ptr<platform::View> m_productRatingView;
    std::shared_ptr<platform::LayoutConstraint> m_productRatingViewHeight;
    std::shared_ptr<platform::View> m_starsView;
    std::shared_ptr<HVCountingLabel> m_scoreLbl;

    std::shared_ptr<platform::View> m_preOwnedBtnView;
    std::shared_ptr<platform::Button> m_preOwnedBtn;
    std::shared_ptr<platform::LayoutConstraint> m_preOwnedRegPriceWidth;
    std::shared_ptr<platform::LayoutConstraint> m_preOwnedProPriceWidth;
    std::shared_ptr<platform::View> m_buyNewBtnView;
    std::shared_ptr<platform::Button> m_buyNewBtn;
    std::shared_ptr<platform::LayoutConstraint> m_buyNewBtnTop;
    std::shared_ptr<platform::View> m_downloadBtnView;
    std::shared_ptr<platform::Button> m_downloadBtn;
    std::shared_ptr<platform::LayoutConstraint> m_downloadBtnTop;
    std::shared_ptr<platform::View> m_preOrderBtnView;
    std::shared_ptr<platform::LayoutConstraint> m_preorderBtnTop;
    std::shared_ptr<platform::View> m_preOrderDownloadBtnView;
    std::shared_ptr<platform::LayoutConstraint> m_preOrderDownloadTop;

    std::shared_ptr<platform::View> m_availabilityViewContainer;
    std::shared_ptr<platform::View> m_nearbyAvailabilityView;
    std::shared_ptr<platform::Label> m_nearbyAvailabilityLbl;
    std::shared_ptr<platform::View> m_nearbyAvailabilityArrow;
    std::shared_ptr<platform::View> m_gameLibraryViewContainer;
    std::shared_ptr<HVGameLibraryView> m_gameLibraryView;
    std::shared_ptr<platform::Button> m_viewLibraryBtn;
    std::shared_ptr<platform::ImageView> m_earMarkImgView;
    std::shared_ptr<platform::Label> m_earMarkLbl;
    std::shared_ptr<HVSegmentVC> m_segVC;
    bool m_isGameLibraryBusy = false;
    platform::URLOpener* m_urlOpener = nullptr;
    std::shared_ptr<platform::View> m_esrbRatingView;
    std::shared_ptr<platform::ImageView> m_esrbImgView;
    std::shared_ptr<platform::TextView> m_esrbTextView;
    std::shared_ptr<platform::View> m_containerVC;
    std::shared_ptr<platform::LayoutConstraint> m_containerVCTop;
    std::shared_ptr<platform::LayoutConstraint> m_segControllerHeight;
    std::shared_ptr<platform::View> m_recommendsContainer;

    // Availability and pick-up.
    std::shared_ptr<platform::View> m_homeStoreAvailabilityLoadingView;
    std::shared_ptr<platform::Button> m_homeStoreAvailabilityBtn;
    std::shared_ptr<platform::ImageView> m_availabilityCheckmarkNew;
    std::shared_ptr<platform::ImageView> m_availabilityCheckmarkUsed;
    std::shared_ptr<platform::Button> m_nearbyAvailabilityBtn;
    std::optional<std::vector<std::shared_ptr<Store>>> m_storeAvailability;
    std::int64_t m_totalAvailability = 0;
    bool m_homeStoreAvailabilityHidden = false;
    // One nearby request at a time; a tap while it runs opens the list on its answer.
    bool m_nearbyRequestInFlight = false;
    bool m_launchOnNearbyAnswer = false;
    // A push of the list or the hold screen is under way until the page appears again.
    bool m_pickUpPushing = false;
};
