// The home screen's views and appearance. The banners and the carousel are in
// HVHomeVC_iphoneBanners.cpp, the search field and its suggestions in HVHomeVC_iphoneSearch.cpp.
#include "shell/HVHomeVC_iphone.h"

#include "core/service/AnalyticsEventFactory.h"
#include "core/util/HVUtils.h"
#include "shell/HVNavigationController.h"
#include "shell/HVPromoImageView.h"
#include "shell/HVTutorialVC_iphone.h"
#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVScreenAction.h"

#include "platform/foundation/RunLoop.h"

#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ContainerView.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ViewAnimator.h"

namespace {

using platform::LayoutAttribute;
using platform::LayoutConstraint;

// The main view starts this far below the screen's top; the carousel and the blurred image use its
// negative to reach back up behind the status bar, and the cart and search buttons sit at this
// height in the root view.
constexpr double kStatusBarHeight = 20;
// Both the leading and the trailing inset of the search bar, so the bar is 20 narrower than the
// main view.
constexpr double kSearchBarInset = 10;
// Used twice: as the text field's leading offset inside the search bar and as the cancel button's
// height.
constexpr double kFieldInset = 44;
// Room right of the field for the cancel button, clear of the field's rounded end.
constexpr double kFieldTrailing = 56;
// The cancel button's trailing inset; its width is kFieldTrailing minus this, 56 - 6 = 50, so it
// fills the room left of it by the field.
constexpr double kCancelInset = 6;
// The call-to-action container is 44 high and placed with a bottom constant of 40 in the main
// view.
constexpr double kCallToActionHeight = 44;
constexpr double kCallToActionBottom = 40;
// The button's height; the dark pill uses half of it, 18, as its corner radius, which gives the
// pill fully round ends.
constexpr double kCallToActionButtonHeight = 36;
// The arrow is a 22 by 22 square set 6 right of the button; the button's centre is shifted left by
// (22 + 6) / 2 = 14 so the pair, not the button alone, is centred.
constexpr double kArrowSide = 22;
constexpr double kArrowGap = 6;
constexpr double kPageControlHeight = 20;
constexpr double kPageControlBottom = 10;
// Side of the cart and search buttons when the "icon_search_transparent_box" image cannot be
// loaded.
constexpr double kFallbackButtonSide = 44;

// Pins every edge of `view` with a zero constant; used for the banner picture so it covers the
// whole cell.
void fill(const std::shared_ptr<platform::View>& view) {
    for (auto attribute :
         {LayoutAttribute::Leading, LayoutAttribute::Trailing, LayoutAttribute::Top, LayoutAttribute::Bottom})
        LayoutConstraint::make(view, attribute, 0);
}

} // namespace

// loadView, viewDidLoad and the appearance methods call shared_from_this, which needs the screen
// to be owned by a shared_ptr; create gives it one.
std::shared_ptr<HVHomeVC_iphone> HVHomeVC_iphone::create() {
    return std::make_shared<HVHomeVC_iphone>();
}

// Stops the banner retry timer so it does not fire for a screen that has been destroyed.
HVHomeVC_iphone::~HVHomeVC_iphone() {
    if (m_homeBannerTimer)
        m_homeBannerTimer->invalidate();
}

// MARK: Views

void HVHomeVC_iphone::loadView() {
    // The root takes the screen's bounds at once; addCartAndSearchButtons later reads its width to
    // place the buttons by frame.
    auto root = std::make_shared<platform::View>(platform::Screen::main().bounds());
    root->setBackgroundColor(HVUtilsUI::uiColor(HVUtils::DarkGrayColor()));
    // The content below the status bar's place; the carousel reaches up behind the status bar.
    m_mainView = std::make_shared<platform::View>();
    LayoutConstraint::make(m_mainView, LayoutAttribute::Leading, 0);
    LayoutConstraint::make(m_mainView, LayoutAttribute::Trailing, 0);
    // The only non-zero edge: the content begins kStatusBarHeight (20) below the root's top.
    LayoutConstraint::make(m_mainView, LayoutAttribute::Top, kStatusBarHeight);
    LayoutConstraint::make(m_mainView, LayoutAttribute::Bottom, 0);
    root->addSubview(m_mainView);
    setView(std::move(root));

    // The order of addSubview calls sets the stacking in the main view: the carousel lowest, then
    // the blurred image, the call-to-action, the page control, and the search bar on top.
    buildCarousel();

    // Starts fully transparent and ignores touches, so while it shows nothing the swipes still
    // reach the carousel below it.
    m_bluredImage = std::make_shared<platform::ImageView>();
    m_bluredImage->setContentMode(platform::ContentMode::ScaleAspectFill);
    m_bluredImage->setClipsToBounds(true);
    m_bluredImage->setAlpha(0);
    m_bluredImage->setUserInteractionEnabled(false);
    // Same -20 top as the carousel, so both cover the same area; the constraint is kept in a
    // member so its constant can be changed.
    m_bluredImageTopConstraint =
        LayoutConstraint::make(m_bluredImage, LayoutAttribute::Top, -kStatusBarHeight);
    for (auto attribute : {LayoutAttribute::Leading, LayoutAttribute::Trailing, LayoutAttribute::Bottom})
        LayoutConstraint::make(m_bluredImage, attribute, 0);
    m_mainView->addSubview(m_bluredImage);

    buildCallToAction();

    // Ignores touches: pages change only by swiping the carousel, and the control just mirrors the
    // current index (set to m_collectionViewCurrIdx in viewDidLoad).
    m_homePageControl = std::make_shared<platform::PageControl>();
    m_homePageControl->setUserInteractionEnabled(false);
    // Other pages' dots are white at 40 % opacity, the current one fully white.
    m_homePageControl->setPageIndicatorTintColor(platform::Color::whiteColor().withAlpha(0.4));
    m_homePageControl->setCurrentPageIndicatorTintColor(platform::Color::whiteColor());
    LayoutConstraint::make(m_homePageControl, LayoutAttribute::Leading, 0);
    LayoutConstraint::make(m_homePageControl, LayoutAttribute::Trailing, 0);
    LayoutConstraint::make(m_homePageControl, LayoutAttribute::Bottom, kPageControlBottom);
    LayoutConstraint::make(m_homePageControl, LayoutAttribute::Height, kPageControlHeight);
    m_mainView->addSubview(m_homePageControl);

    buildSearchBar();
}

void HVHomeVC_iphone::buildCarousel() {
    // Horizontal scrolling with zero line and item spacing, together with paging, makes each page
    // stop exactly on one banner; the item size comes from collectionViewSizeForItemAtIndexPath.
    platform::CollectionViewFlowLayout layout;
    layout.setScrollDirection(platform::ScrollDirection::Horizontal);
    layout.setMinimumLineSpacing(0);
    layout.setMinimumInteritemSpacing(0);
    m_collectionView = std::make_shared<platform::CollectionView>(platform::Rect(), layout);
    m_collectionView->setBackgroundColor(HVUtilsUI::uiColor(HVUtils::DarkGrayColor()));
    m_collectionView->setPagingEnabled(true);
    m_collectionView->setShowsHorizontalScrollIndicator(false);
    m_collectionView->setShowsVerticalScrollIndicator(false);
    m_collectionView->setScrollsToTop(false);
    // Kept in a member because viewDidLoad reads its constant (-20) so the drawer edge view lines
    // up with the carousel's top.
    m_collectionViewTopConstraint =
        LayoutConstraint::make(m_collectionView, LayoutAttribute::Top, -kStatusBarHeight);
    for (auto attribute : {LayoutAttribute::Leading, LayoutAttribute::Trailing, LayoutAttribute::Bottom})
        LayoutConstraint::make(m_collectionView, attribute, 0);
    // Cells made for kCellIdentifier get one HVPromoImageView filling the content view, tagged
    // kCellImageTag (200) so it can be found in a reused cell by tag.
    m_collectionView->registerCellFactory(kCellIdentifier, [](const std::string& identifier) {
        auto cell = std::make_shared<platform::CollectionViewCell>(identifier);
        cell->setClipsToBounds(true);
        cell->setBackgroundColor(HVUtilsUI::uiColor(HVUtils::DarkGrayColor()));
        auto picture = std::make_shared<HVPromoImageView>();
        picture->setTag(kCellImageTag);
        fill(picture);
        cell->contentView()->addSubview(picture);
        return cell;
    });
    m_mainView->addSubview(m_collectionView);
}

void HVHomeVC_iphone::buildCallToAction() {
    // The container only holds the pill, the button and the arrow; their frames are set by
    // layoutCallToAction, not by its own layout.
    m_callToActionView = std::make_shared<platform::ContainerView>(platform::Rect());
    LayoutConstraint::make(m_callToActionView, LayoutAttribute::Leading, 0);
    LayoutConstraint::make(m_callToActionView, LayoutAttribute::Trailing, 0);
    LayoutConstraint::make(m_callToActionView, LayoutAttribute::Bottom, kCallToActionBottom);
    LayoutConstraint::make(m_callToActionView, LayoutAttribute::Height, kCallToActionHeight);

    // A dark pill behind the words keeps them readable over any picture.
    m_callToActionBacking = std::make_shared<platform::View>();
    // Black at 45 % opacity.
    m_callToActionBacking->setBackgroundColor(platform::Color::blackColor().withAlpha(0.45));
    m_callToActionBacking->layer().setCornerRadius(kCallToActionButtonHeight / 2);
    m_callToActionBacking->setUserInteractionEnabled(false);
    m_callToActionView->addSubview(m_callToActionBacking);

    // A weak pointer, so the layout handler and the actions built from it do not keep the screen
    // alive through views the screen itself owns.
    std::weak_ptr<HVHomeVC_iphone> weak = std::static_pointer_cast<HVHomeVC_iphone>(shared_from_this());
    // One action shared by the button and the arrow, so a tap on either runs callToAction.
    auto onTap = HVScreenAction::calling(weak.lock(), &HVHomeVC_iphone::callToAction);
    m_callToActionButton = platform::Button::buttonWithType(platform::ButtonType::Custom);
    m_callToActionButton->titleLabel()->setLineBreakMode(platform::LineBreakMode::TruncateTail);
    // Offset -14 from the container's centre, leaving room for the 6 gap and 22 arrow on the right
    // so the button plus arrow sit centred.
    m_callToActionButtonCenterXConstraint =
        LayoutConstraint::make(m_callToActionButton, LayoutAttribute::CenterX, -(kArrowSide + kArrowGap) / 2);
    m_callToActionButtonCenterYConstraint =
        LayoutConstraint::make(m_callToActionButton, LayoutAttribute::CenterY, 0);
    // Only a starting width; the constraint is stored so the width can be changed to suit each
    // banner's title.
    m_callToActionButtonWidthConstraint =
        LayoutConstraint::make(m_callToActionButton, LayoutAttribute::Width, 10);
    LayoutConstraint::make(m_callToActionButton, LayoutAttribute::Height, kCallToActionButtonHeight);
    m_callToActionButton->addTarget(this, onTap, platform::ControlEvents::TouchUpInside);
    m_callToActionView->addSubview(m_callToActionButton);

    m_callToActionArrow = platform::Button::buttonWithType(platform::ButtonType::Custom);
    m_callToActionArrow->setImage(platform::Image::imageNamed("home_cta_arrow"),
                                  platform::ControlState::Normal);
    m_callToActionArrow->addTarget(this, onTap, platform::ControlEvents::TouchUpInside);
    m_callToActionView->addSubview(m_callToActionArrow);

    // The container runs this whenever it lays out, keeping the arrow and pill glued to the
    // button; the weak capture avoids a cycle, since the screen owns the container through
    // m_callToActionView.
    m_callToActionView->setLayoutHandler([weak] {
        if (auto self = weak.lock())
            self->layoutCallToAction();
    });
    m_mainView->addSubview(m_callToActionView);
}

// The button from its constraints, the arrow just right of it, the pill round both.
void HVHomeVC_iphone::layoutCallToAction() {
    // The button is placed from its own constraints first; the arrow and pill are then derived
    // from the button's frame, so this order matters.
    const platform::Rect bounds = m_callToActionView->bounds();
    m_callToActionButton->applyConstraints(bounds);
    const platform::Rect button = m_callToActionButton->frame();
    // Example: button frame x 100, y 4, width 150, height 36 gives maxX 250 and midY 22, so the
    // arrow goes to x 256, y 22 - 11 = 11, size 22 by 22.
    m_callToActionArrow->setFrame(
        platform::Rect(button.maxX() + kArrowGap, button.midY() - kArrowSide / 2, kArrowSide, kArrowSide));
    // The pill pads 12 left of the button and 8 right of the arrow: with the example, left 88,
    // right 250 + 6 + 22 + 8 = 286, width 198, y 4, height 36.
    const double left = button.x() - 12;
    const double right = button.maxX() + kArrowGap + kArrowSide + 8;
    m_callToActionBacking->setFrame(
        platform::Rect(left, button.y(), right - left, kCallToActionButtonHeight));
}

void HVHomeVC_iphone::buildSearchBar() {
    m_searchBar = std::make_shared<platform::View>();
    // Leading, trailing, top and height are kept in members so the bar's place and size can be
    // changed: viewWillAppear resets the top to kSearchBarTop and viewWillDisappear the height to
    // kSearchBarHeight.
    m_searchBarLeadingConstraint =
        LayoutConstraint::make(m_searchBar, LayoutAttribute::Leading, kSearchBarInset);
    m_searchBarTrailingConstraint =
        LayoutConstraint::make(m_searchBar, LayoutAttribute::Trailing, kSearchBarInset);
    m_searchBarTopConstraint = LayoutConstraint::make(m_searchBar, LayoutAttribute::Top, kSearchBarTop);
    m_searchBarHeightConstraint =
        LayoutConstraint::make(m_searchBar, LayoutAttribute::Height, kSearchBarHeight);

    // The field's background picture ignores touches so taps on it reach the text field laid over
    // it.
    m_searchBarImageView =
        std::make_shared<platform::ImageView>(platform::Image::imageNamed("home_search_field"));
    m_searchBarImageView->setUserInteractionEnabled(false);
    LayoutConstraint::make(m_searchBarImageView, LayoutAttribute::Leading, 0);
    LayoutConstraint::make(m_searchBarImageView, LayoutAttribute::Trailing, 0);
    LayoutConstraint::make(m_searchBarImageView, LayoutAttribute::Top, 0);
    LayoutConstraint::make(m_searchBarImageView, LayoutAttribute::Height, kSearchBarHeight);
    m_searchBar->addSubview(m_searchBarImageView);

    m_searchBarTextField = std::make_shared<platform::TextField>();
    m_searchBarTextField->setFont(platform::Font::fontWithName("SolidoHV-Book", 16));
    m_searchBarTextField->setTextColor(HVUtilsUI::uiColor(HVUtils::DarkGrayColor()));
    m_searchBarTextField->setPlaceholder("Search games, consoles and more");
    m_searchBarTextField->setPlaceholderColor(HVUtilsUI::uiColor(HVUtils::GrayColor()));
    m_searchBarTextField->setReturnKeyType(platform::ReturnKeyType::Search);
    m_searchBarTextField->setClearButtonMode(platform::TextFieldViewMode::WhileEditing);
    // The screen is the field's delegate through a weak pointer; its TextFieldDelegate methods
    // decide when editing starts and ends, clearing, changes and the Search key.
    m_searchBarTextField->setDelegate(std::weak_ptr<platform::TextFieldDelegate>(
        std::static_pointer_cast<HVHomeVC_iphone>(shared_from_this())));
    LayoutConstraint::make(m_searchBarTextField, LayoutAttribute::Leading, kFieldInset);
    LayoutConstraint::make(m_searchBarTextField, LayoutAttribute::Trailing, kFieldTrailing);
    LayoutConstraint::make(m_searchBarTextField, LayoutAttribute::Top, 8);
    // Inside the 50-high bar: 8 from the top and 34 high, leaving 8 below; 44 from the left and 56
    // from the right, the latter matching the cancel button's room.
    LayoutConstraint::make(m_searchBarTextField, LayoutAttribute::Height, 34);
    m_searchBar->addSubview(m_searchBarTextField);

    std::weak_ptr<HVHomeVC_iphone> weak = std::static_pointer_cast<HVHomeVC_iphone>(shared_from_this());
    // A word, not a second cross: the field's own clear button already shows one.
    m_searchBarCloseButton = platform::Button::buttonWithType(platform::ButtonType::Custom);
    m_searchBarCloseButton->setTitle("Cancel", platform::ControlState::Normal);
    m_searchBarCloseButton->titleLabel()->setFont(platform::Font::fontWithName("SolidoHV-Book", 13));
    m_searchBarCloseButton->setTitleColor(HVUtilsUI::uiColor(HVUtils::GrayColor()),
                                          platform::ControlState::Normal);
    m_searchBarCloseButton->setTitleColor(HVUtilsUI::uiColor(HVUtils::RedColor()),
                                          platform::ControlState::Highlighted);
    // Hidden at first; a tap runs dismissSearch.
    m_searchBarCloseButton->setHidden(true);
    m_searchBarCloseButton->addTarget(this,
                                      HVScreenAction::calling(weak.lock(), &HVHomeVC_iphone::dismissSearch),
                                      platform::ControlEvents::TouchUpInside);
    LayoutConstraint::make(m_searchBarCloseButton, LayoutAttribute::Trailing, kCancelInset);
    LayoutConstraint::make(m_searchBarCloseButton, LayoutAttribute::Top, 3);
    // 56 - 6 = 50 wide and 44 high, 3 from the bar's top.
    LayoutConstraint::make(m_searchBarCloseButton, LayoutAttribute::Width, kFieldTrailing - kCancelInset);
    LayoutConstraint::make(m_searchBarCloseButton, LayoutAttribute::Height, kFieldInset);
    m_searchBar->addSubview(m_searchBarCloseButton);

    // The suggestions area starts just below the 50-high bar with a height of 0 and clips its
    // contents, so suggestions stay hidden until its height constraint grows.
    m_typeAHeadView = std::make_shared<platform::View>();
    m_typeAHeadView->setClipsToBounds(true);
    LayoutConstraint::make(m_typeAHeadView, LayoutAttribute::Leading, 0);
    LayoutConstraint::make(m_typeAHeadView, LayoutAttribute::Trailing, 0);
    LayoutConstraint::make(m_typeAHeadView, LayoutAttribute::Top, kSearchBarHeight);
    m_typeAHeadViewHeightConstraint = LayoutConstraint::make(m_typeAHeadView, LayoutAttribute::Height, 0);
    m_searchBar->addSubview(m_typeAHeadView);

    m_mainView->addSubview(m_searchBar);
}

void HVHomeVC_iphone::addCartAndSearchButtons() {
    // The box image also sets the button size; without it both buttons fall back to 44 by 44.
    auto box = platform::Image::imageNamed("icon_search_transparent_box");
    const platform::Size size = box ? box->size() : platform::Size(kFallbackButtonSide, kFallbackButtonSide);
    std::weak_ptr<HVHomeVC_iphone> weak = std::static_pointer_cast<HVHomeVC_iphone>(shared_from_this());

    m_searchButton = platform::Button::buttonWithType(platform::ButtonType::Custom);
    m_searchButton->setImage(platform::Image::imageNamed("icon_search_solo"), platform::ControlState::Normal);
    // The pressed and selected looks show the box image.
    m_searchButton->setImage(box, platform::ControlState::Highlighted);
    m_searchButton->setImage(box, platform::ControlState::Selected);
    // Frames, not constraints, in the root view: the search button flush with the right edge at y
    // 20. On a 320-wide view with a 44 box it sits at x 276 and the cart at x 232.
    m_searchButton->setFrame(
        platform::Rect(view()->bounds().width() - size.width, kStatusBarHeight, size.width, size.height));
    m_searchButton->addTarget(this, HVScreenAction::calling(weak.lock(), &HVHomeVC_iphone::onSearchAction),
                              platform::ControlEvents::TouchUpInside);

    // The cart button is made by HVUtilsUI; only its frame and tap action are set here.
    m_cartButton = HVUtilsUI::creatCartBtnForViewController(this);
    m_cartButton->setFrame(
        platform::Rect(m_searchButton->frame().x() - size.width, kStatusBarHeight, size.width, size.height));
    m_cartButton->addTarget(this, HVScreenAction::calling(weak.lock(), &HVHomeVC_iphone::onCartAction),
                            platform::ControlEvents::TouchUpInside);

    // The search button is added last, so it sits above the cart button where they could overlap.
    view()->addSubview(m_cartButton);
    view()->addSubview(m_searchButton);
}

// MARK: Appearance

void HVHomeVC_iphone::viewDidLoad() {
    // The base class runs first; the views built in loadView already exist here.
    platform::ViewController::viewDidLoad();
    // Tells the next viewWillAppear to put the search bar back in place and lay the box over the
    // search button.
    m_shouldShowSearchBar = true;
    // Title font and colours are set here, white normally and red while pressed.
    const auto font = platform::Font::fontWithName("SolidoHV-Book", kCallToActionFontSize);
    m_callToActionButton->titleLabel()->setFont(font);
    m_callToActionButton->setTitleColor(platform::Color::whiteColor(), platform::ControlState::Normal);
    m_callToActionButton->setTitleColor(HVUtilsUI::uiColor(HVUtils::RedColor()),
                                        platform::ControlState::Highlighted);

    // The left edge of the carousel is the drawer's: touches there do not move the banners.
    auto edge = std::make_shared<platform::View>();
    edge->setBackgroundColor(platform::Color::clearColor());
    LayoutConstraint::make(edge, LayoutAttribute::Leading, 0);
    LayoutConstraint::make(edge, LayoutAttribute::Top, m_collectionViewTopConstraint->constant());
    LayoutConstraint::make(edge, LayoutAttribute::Bottom, 0);
    // The edge view covers the leftmost tenth of the view width, for example 32 on a 320-wide
    // screen, and starts at the carousel's -20 top.
    LayoutConstraint::make(edge, LayoutAttribute::Width, 0.1 * view()->bounds().width());
    // Placed just above the carousel, so it still lies under the blurred image, the
    // call-to-action, the page control and the search bar, which keep their taps.
    m_mainView->insertSubviewAbove(edge, m_collectionView.get());

    // The index starts at 0 before the buttons and the page control use it.
    m_collectionViewCurrIdx = 0;
    addCartAndSearchButtons();
    auto self = std::static_pointer_cast<HVHomeVC_iphone>(shared_from_this());
    // The collection view holds the screen weakly as data source and delegate, so it does not keep
    // it alive.
    m_collectionView->setDataSource(std::weak_ptr<platform::CollectionViewDataSource>(self));
    m_collectionView->setDelegate(std::weak_ptr<platform::CollectionViewDelegate>(self));
    // Banners handed over before the view loaded.
    m_homePageControl->setNumberOfPages(shownPromoCount());
    m_homePageControl->setCurrentPage(m_collectionViewCurrIdx);
    // Logged once per view load, not per appearance.
    AnalyticsEventFactory::homeScreenLoaded();
    m_lastXContentOffset = 0;
    // The tilt effect on the call-to-action has no counterpart on the desktop.
}

void HVHomeVC_iphone::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    // Until the splash is removed this method leaves the status bar style alone; viewDidAppear
    // sets light content in every case.
    if (m_splashViewHidden)
        platform::StatusBar::shared().setStyle(platform::StatusBarStyle::LightContent, false);
    // Runs only while the flag is set, then clears it; viewDidLoad sets it, so at least the first
    // appearance runs this.
    if (m_shouldShowSearchBar) {
        m_shouldShowSearchBar = false;
        m_searchBarTopConstraint->setConstant(kSearchBarTop);
        m_typeAHeadViewHeightConstraint->setConstant(0);
        if (m_searchButton) {
            // The box over the search button, which the button's pressed look matches.
            auto box = std::make_shared<platform::ImageView>(
                platform::Image::imageNamed("icon_search_transparent_box"));
            box->setFrame(m_searchButton->frame());
            // Tag kSearchIconTag (301) marks this overlay so it can be found in the view later.
            box->setTag(kSearchIconTag);
            box->setUserInteractionEnabled(false);
            view()->addSubview(box);
        }
    }
    // While the built-in promotions are shown, each appearance asks the application delegate for
    // the banners again.
    if (m_lastPromoRequest)
        updateHomeBanners();
    // Layout is forced first so the carousel reports its item count from current data; with none,
    // the built-in promotions and their retry timer are loaded.
    view()->layoutIfNeeded();
    if (m_collectionView->numberOfItemsInSection(0) == 0)
        loadDefaultPromos();
}

void HVHomeVC_iphone::viewDidAppear(bool animated) {
    platform::ViewController::viewDidAppear(animated);
    // The cart button shows the cart's badge once a navigation controller holds this screen.
    if (auto navigation = std::dynamic_pointer_cast<HVNavigationController>(navigationController());
        navigation && m_cartButton)
        navigation->registerCartBtnForNotifications(m_cartButton);
    // Sets the call-to-action for the banner now on screen, after the views have their final size.
    alignCollectionViewArrowWithText(m_collectionViewCurrIdx);
    platform::StatusBar::shared().setStyle(platform::StatusBarStyle::LightContent, false);
    std::weak_ptr<HVHomeVC_iphone> weak = std::static_pointer_cast<HVHomeVC_iphone>(shared_from_this());
    auto& center = platform::NotificationCenter::defaultCenter();
    // Observers are tied to the screen through this weak owner; removing this screen's observers
    // first keeps repeated appearances from adding the same observers twice.
    const std::weak_ptr<const void> owner = weak;
    center.removeObserver(this);
    center.addObserver(owner, platform::Keyboard::DidShowNotification,
                       [weak](const platform::Notification& note) {
                           if (auto self = weak.lock())
                               self->keyboardDidShow(note);
                       });
    center.addObserver(owner, platform::Keyboard::DidHideNotification, [weak] {
        if (auto self = weak.lock())
            self->keyboardDidHide();
    });
    // Another part of the program posts "DashboardOpening"; the screen answers through
    // dashBoardOpening while it is on screen.
    center.addObserver(owner, "DashboardOpening", [weak] {
        if (auto self = weak.lock())
            self->dashBoardOpening();
    });
    // Asked on every appearance; whether a tutorial is actually shown is up to
    // HVTutorialVC_iphone.
    displayTutorial();
}

void HVHomeVC_iphone::viewWillDisappear(bool animated) {
    platform::ViewController::viewWillDisappear(animated);
    // Ends any editing, which dismisses the keyboard before the screen leaves.
    view()->endEditing(true);
    m_searchBarHeightConstraint->setConstant(kSearchBarHeight);
    std::weak_ptr<HVHomeVC_iphone> weak = std::static_pointer_cast<HVHomeVC_iphone>(shared_from_this());
    // The search bar's height change is animated over 0.25 s; only when that animation ends is the
    // suggestions area collapsed.
    animateLayout(0.25, [weak](bool) {
        if (auto self = weak.lock())
            self->setSuggestionsHeight(0);
    });
    // Removes the observers added in viewDidAppear, so keyboard and drawer notifications do not
    // reach this screen while it is hidden.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void HVHomeVC_iphone::viewDidDisappear(bool animated) {
    platform::ViewController::viewDidDisappear(animated);
    // The search text is cleared once the screen is gone, and the status bar returns to the
    // default style for the next screen.
    m_searchBarTextField->setText("");
    platform::StatusBar::shared().setStyle(platform::StatusBarStyle::Default, false);
}

void HVHomeVC_iphone::displayTutorial() {
    HVTutorialVC_iphone::displayHomeTutorial();
}

void HVHomeVC_iphone::onCartAction() {
    // Does nothing unless the screen sits in an HVNavigationController.
    if (auto navigation = std::dynamic_pointer_cast<HVNavigationController>(navigationController()))
        navigation->presentCart();
}

void HVHomeVC_iphone::onSearchAction() {
    if (auto navigation = std::dynamic_pointer_cast<HVNavigationController>(navigationController()))
        navigation->presentSearch();
}

// Callers change constraint constants first; the animation then lays out the root view so those
// changes move smoothly. The view is held weakly, and `completion` may be null.
void HVHomeVC_iphone::animateLayout(double duration, std::function<void(bool)> completion) {
    std::weak_ptr<platform::View> weakView = view();
    platform::ViewAnimator::animate(
        duration,
        [weakView] {
            if (auto view = weakView.lock())
                view->layoutIfNeeded();
        },
        std::move(completion));
}
