// The search screen's views (what its scene lays out), the navigation bar's buttons, the slides of
// the search bar, the appearance cycle and leaving. Requests and the list are in
// HVSearchVC_iphoneSearch.cpp and HVSearchVC_iphoneList.cpp.
#include "shop/HVSearchVC_iphone.h"

#include "shop/HVFilterViewNib.h"
#include "shop/HVSearchProductCell.h"

#include "shell/HVNavigationController.h"
#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVSceneLayout.h"

#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/util/HVUtils.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContainerView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageEffects.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationBarAppearance.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewAnimator.h"

#include <nlohmann/json.hpp>

#include <algorithm>

using HVSceneLayout::layoutOnly;
using platform::LayoutAttribute;
using platform::LayoutConstraint;
using platform::Rect;

namespace {

// Left inset of the white field box. The box's trailing edge keeps this inset plus the scan
// button's side plus a 4-point gap, which leaves 54 points for the scan button.
constexpr double kFieldInset = 10;
// Height of the white field box. It is centred in the search bar at a top offset of
// (kSearchBarHeight - kFieldHeight) / 2.
constexpr double kFieldHeight = 34;
// Side of the square scan button. Its top offset (kSearchBarHeight - kScanSide) / 2 centres it in
// the bar just as the field box is centred.
constexpr double kScanSide = 40;
// Square size for the navigation bar's search button when the "search_icon_on" image can't be
// loaded and has no size to copy.
constexpr double kFallbackButtonSide = 44;

// Pins all four edges of the view to its parent with zero constants. The constraints are made
// before the view is added to a parent.
void fill(const std::shared_ptr<platform::View>& view) {
    for (auto attribute :
         {LayoutAttribute::Leading, LayoutAttribute::Trailing, LayoutAttribute::Top, LayoutAttribute::Bottom})
        LayoutConstraint::make(view, attribute, 0);
}

// Checks only the parent's direct subviews, not deeper descendants. It compares pointer identity,
// so a button that was removed from the bar reports false until it is added again.
bool isSubview(const platform::View& parent, const platform::View* child) {
    const auto& subviews = parent.subviews();
    return std::any_of(subviews.begin(), subviews.end(),
                       [child](const auto& view) { return view.get() == child; });
}

} // namespace

// Returns the controller already held by a shared_ptr. Every callback in this file captures only a
// weak reference to it.
std::shared_ptr<HVSearchVC_iphone> HVSearchVC_iphone::create() {
    return std::make_shared<HVSearchVC_iphone>();
}

// Search values start as an empty JSON object, so viewDidLoad can assign keys such as "sortBy" by
// index.
HVSearchVC_iphone::HVSearchVC_iphone()
    : m_searchValues(std::make_unique<platform::Json>(platform::Json::object())) {}

// Unregisters this object from the default notification center, where viewDidLoad added the
// dashboard and keyboard observers.
HVSearchVC_iphone::~HVSearchVC_iphone() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

// MARK: Views

void HVSearchVC_iphone::loadView() {
    // The root view takes the main screen's bounds as its frame from the start.
    auto root = std::make_shared<platform::View>(platform::Screen::main().bounds());
    root->setBackgroundColor(HVUtilsUI::uiColor(HVUtils::NavBarOffWhiteColor()));
    // Full-size backdrop added before the main container, so it sits behind everything. It stays
    // transparent until setBackgroundImage's blurred copy fades it in.
    m_backgroundBluredImageView = std::make_shared<platform::ImageView>();
    m_backgroundBluredImageView->setContentMode(platform::ContentMode::ScaleAspectFill);
    m_backgroundBluredImageView->setClipsToBounds(true);
    m_backgroundBluredImageView->setUserInteractionEnabled(false);
    fill(m_backgroundBluredImageView);
    root->addSubview(m_backgroundBluredImageView);

    // The container's layout handler runs layoutMainView on each layout pass. The handler holds
    // the controller weakly, so the view the controller owns doesn't keep the controller alive.
    auto main = std::make_shared<platform::ContainerView>(Rect());
    main->setClipsToBounds(true);
    fill(main);
    std::weak_ptr<HVSearchVC_iphone> weak = weakSelf();
    main->setLayoutHandler([weak] {
        if (auto self = weak.lock())
            self->layoutMainView();
    });
    m_searchMainView = main;
    root->addSubview(main);
    // The root must be installed at this point because the sort view below is sized from
    // view()->bounds().
    setView(std::move(root));

    // Clear background so the blurred backdrop shows through. No separators are drawn because
    // type-ahead cells draw their own divider.
    m_searchTableView = std::make_shared<platform::TableView>(Rect(), platform::TableViewStyle::Plain);
    m_searchTableView->setBackgroundColor(platform::Color::clearColor());
    m_searchTableView->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    m_searchTableView->setTableFooterView(std::make_shared<platform::View>());
    // These stored constraints are not applied by a layout engine. layoutMainView reads their
    // constants: Top is the gap under the sort bar, and Bottom is the inset left above the
    // keyboard.
    m_searchTableVerticalConstraint =
        layoutOnly(m_searchTableView, LayoutAttribute::Top, 0, "searchTableVertical");
    m_searchTableBottomConstraint =
        layoutOnly(m_searchTableView, LayoutAttribute::Bottom, 0, "searchTableBottom");
    // Builds each type-ahead row: a translucent white backing, a 15-point-inset label and a
    // hairline. The backing and the label carry tags so they can be found again by tag.
    m_searchTableView->registerCellFactory(kTypeAheadCellIdentifier, [](const std::string& identifier) {
        auto cell =
            std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default, identifier);
        // Backing at 80% white, so the blurred backdrop faintly shows behind the suggestion text.
        auto background = std::make_shared<platform::View>();
        background->setTag(kTypeAheadBackgroundTag);
        background->setBackgroundColor(platform::Color::whiteColor().withAlpha(0.8));
        fill(background);
        cell->contentView()->addSubview(background);
        auto label = std::make_shared<platform::Label>();
        label->setTag(kTypeAheadLabelTag);
        label->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, 15));
        label->setTextColor(HVUtilsUI::uiColor(HVUtils::DarkGrayColor()));
        LayoutConstraint::make(label, LayoutAttribute::Leading, 15);
        LayoutConstraint::make(label, LayoutAttribute::Trailing, 15);
        LayoutConstraint::make(label, LayoutAttribute::Top, 0);
        LayoutConstraint::make(label, LayoutAttribute::Bottom, 0);
        cell->contentView()->addSubview(label);
        // Half-point divider pinned to the bottom. It starts 15 points in, aligned with the label
        // text, and runs to the trailing edge.
        auto line = std::make_shared<platform::View>();
        line->setBackgroundColor(HVUtilsUI::uiColor(HVUtils::LightGrayColor()));
        LayoutConstraint::make(line, LayoutAttribute::Leading, 15);
        LayoutConstraint::make(line, LayoutAttribute::Trailing, 0);
        LayoutConstraint::make(line, LayoutAttribute::Bottom, 0);
        LayoutConstraint::make(line, LayoutAttribute::Height, 0.5);
        cell->contentView()->addSubview(line);
        return cell;
    });
    main->addSubview(m_searchTableView);

    // Built at full open height. viewDidLoad saves that height as the open value and then
    // collapses the bar to zero until results are shown.
    m_sortView = HVSortView::create(Rect(0, 0, view()->bounds().width(), kSortViewHeight));
    m_sortView->setClipsToBounds(true);
    m_sortViewVerticalConstraint = layoutOnly(m_sortView, LayoutAttribute::Top, 0, "sortViewVertical");
    m_sortViewHeightConstraint =
        layoutOnly(m_sortView, LayoutAttribute::Height, kSortViewHeight, "sortViewHeight");
    main->addSubview(m_sortView);

    // buildSearchBar adds the bar into m_searchMainView, so it must run after the container is
    // stored.
    buildSearchBar();
}

void HVSearchVC_iphone::buildSearchBar() {
    // Off-white at 90% opacity. A vertical constant of 0 shows the bar, and minus its height (set
    // in animateSearchbarOut) slides it out of view.
    m_searchBarView = std::make_shared<platform::View>();
    m_searchBarView->setBackgroundColor(HVUtilsUI::uiColor(HVUtils::OffWhiteColor()).withAlpha(0.9));
    m_searchBarVerticalConstraint = layoutOnly(m_searchBarView, LayoutAttribute::Top, 0, "searchBarVertical");

    auto box = std::make_shared<platform::View>();
    box->setBackgroundColor(platform::Color::whiteColor());
    box->layer().setCornerRadius(4);
    box->layer().setBorderWidth(1);
    box->layer().setBorderColor(HVUtilsUI::uiColor(HVUtils::LightGrayColor()));
    // Horizontal layout, traced from the trailing edge: the box ends 54 points in, and the scan
    // button spans from 8 to 48 points in, which leaves a 6-point gap between them.
    LayoutConstraint::make(box, LayoutAttribute::Leading, kFieldInset);
    LayoutConstraint::make(box, LayoutAttribute::Trailing, kFieldInset + kScanSide + 4);
    LayoutConstraint::make(box, LayoutAttribute::Top, (kSearchBarHeight - kFieldHeight) / 2);
    LayoutConstraint::make(box, LayoutAttribute::Height, kFieldHeight);
    m_searchBarView->addSubview(box);

    // The magnifier becomes the field's left view, 30 points wide and the field's height, with the
    // icon centred and shown at all times.
    auto magnifier =
        std::make_shared<platform::ImageView>(platform::Image::imageNamed("search_field_magnifier"));
    magnifier->setFrame(Rect(0, 0, 30, kFieldHeight));
    magnifier->setContentMode(platform::ContentMode::Center);

    // The field fills the rounded box. Pressing Return shows a Search key, and the clear button
    // appears only while editing.
    m_searchTextField = std::make_shared<platform::TextField>();
    m_searchTextField->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, 16));
    m_searchTextField->setTextColor(HVUtilsUI::uiColor(HVUtils::DarkGrayColor()));
    m_searchTextField->setPlaceholder("Search games, consoles and more");
    m_searchTextField->setPlaceholderColor(HVUtilsUI::uiColor(HVUtils::GrayColor()));
    m_searchTextField->setReturnKeyType(platform::ReturnKeyType::Search);
    m_searchTextField->setClearButtonMode(platform::TextFieldViewMode::WhileEditing);
    m_searchTextField->setLeftView(magnifier);
    m_searchTextField->setLeftViewMode(platform::TextFieldViewMode::Always);
    fill(m_searchTextField);
    box->addSubview(m_searchTextField);

    // The button target holds the controller weakly, so a tap after the controller is gone does
    // nothing.
    std::weak_ptr<HVSearchVC_iphone> weak = weakSelf();
    m_scanButton = platform::Button::buttonWithType(platform::ButtonType::Custom);
    m_scanButton->setImage(platform::Image::imageNamed("icon_barcode_scan"), platform::ControlState::Normal);
    m_scanButton->setImage(platform::Image::imageNamed("icon_barcode_scan_on"),
                           platform::ControlState::Highlighted);
    m_scanButton->addTarget(
        this,
        [weak](platform::Control&) {
            if (auto self = weak.lock())
                self->onBarcodePicker();
        },
        platform::ControlEvents::TouchUpInside);
    // Trailing inset is kFieldInset - 2, that is 8 points, with the button centred vertically in
    // the bar.
    LayoutConstraint::make(m_scanButton, LayoutAttribute::Trailing, kFieldInset - 2);
    LayoutConstraint::make(m_scanButton, LayoutAttribute::Top, (kSearchBarHeight - kScanSide) / 2);
    LayoutConstraint::make(m_scanButton, LayoutAttribute::Width, kScanSide);
    LayoutConstraint::make(m_scanButton, LayoutAttribute::Height, kScanSide);
    m_searchBarView->addSubview(m_scanButton);
    // The bar is added last, so it draws above the table and the sort bar when they overlap during
    // slides.
    m_searchMainView->addSubview(m_searchBarView);
}

// The scene's chain from the top: the search bar, the sort bar below it, the list below that; the
// constants move them (the search bar out of view, the sort bar under the facet panel's strip).
void HVSearchVC_iphone::layoutMainView() {
    // Frames come straight from the stored constants. Example: with the bar's constant at minus
    // its height, maxY is 0 and the sort bar starts at its own vertical constant; a bounds height
    // of 600, tableTop of 100 and keyboard inset of 216 give a table height of 284.
    const Rect bounds = m_searchMainView->bounds();
    m_searchBarView->setFrame(
        Rect(0, m_searchBarVerticalConstraint->constant(), bounds.width(), kSearchBarHeight));
    // Lays out the bar's box and scan button inside the new frame in the same pass, before the
    // sort bar is placed under it.
    m_searchBarView->layoutIfNeeded();
    const double sortTop = m_searchBarView->frame().maxY() + m_sortViewVerticalConstraint->constant();
    // Heights are clamped at zero, so a collapsed sort bar or a large keyboard inset never
    // produces a negative frame.
    m_sortView->setFrame(
        Rect(0, sortTop, bounds.width(), std::max(0.0, m_sortViewHeightConstraint->constant())));
    const double tableTop = m_sortView->frame().maxY() + m_searchTableVerticalConstraint->constant();
    const double tableHeight = bounds.height() - tableTop - m_searchTableBottomConstraint->constant();
    m_searchTableView->setFrame(Rect(0, tableTop, bounds.width(), std::max(0.0, tableHeight)));
}

// Marks the container dirty and lays it out at once. Inside an animation block, this turns the
// constant changes into animated frame changes.
void HVSearchVC_iphone::layoutNow() {
    m_searchMainView->setNeedsLayout();
    m_searchMainView->layoutIfNeeded();
}

// Prefers the cached weak reference. If that has expired, it casts the current navigation
// controller, and the result is null when there is none or it is not an HVNavigationController.
std::shared_ptr<HVNavigationController> HVSearchVC_iphone::navController() const {
    if (auto stored = m_navController.lock())
        return stored;
    return std::dynamic_pointer_cast<HVNavigationController>(navigationController());
}

// Falls back to this screen's own view only when it is already loaded, and otherwise returns null
// rather than calling view() before the view exists.
std::shared_ptr<platform::View> HVSearchVC_iphone::navigationView() const {
    if (auto navigation = navController())
        return navigation->view();
    return isViewLoaded() ? const_cast<HVSearchVC_iphone*>(this)->view() : nullptr;
}

void HVSearchVC_iphone::hideNavigationBarShadow() {
    // The search bar sits right under the navigation bar: from here on no bar draws its divider line
    // (an empty shadow image for all of them).
    platform::NavigationBarAppearance::shared().shadowImage =
        platform::Image::imageWithColor(platform::Color::clearColor(), {0, 0});
    // The current bar is asked to redraw so the cleared shadow shows right away, not on its next
    // natural redraw.
    if (auto navigation = navController())
        navigation->navigationBar()->setNeedsDisplay();
}

void HVSearchVC_iphone::takeKeyboard() {
    // A field not yet in the window takes the keyboard once the screen has appeared.
    m_takeKeyboardOnAppear = m_searchTextField && !m_searchTextField->becomeFirstResponder();
}

// Clearing the pending flag stops viewDidAppear from taking the keyboard back while the dashboard
// is open.
void HVSearchVC_iphone::giveUpKeyboard() {
    m_takeKeyboardOnAppear = false;
    if (m_searchTextField)
        m_searchTextField->resignFirstResponder();
}

// MARK: Loading and appearance

void HVSearchVC_iphone::viewDidLoad() {
    // The base class is set up first. Then the table gets this controller's data source and
    // delegate, and the nib cells for products and the "more" row are registered.
    HVTableViewController::viewDidLoad();
    setTableDelegates(*m_searchTableView);
    m_searchTableView->registerCellNib(HVSearchProductCell::kNibName, HVSearchProductCell::kReuseIdentifier);
    m_searchTableView->registerCellNib(HVMoreSearchButtonCell::kNibName,
                                       HVMoreSearchButtonCell::kReuseIdentifier);
    // Cached weakly so navController keeps working through moments when navigationController() may
    // be null.
    m_navController = std::dynamic_pointer_cast<HVNavigationController>(navigationController());

    setTitle("SEARCH");
    // Paging starts at page 1 with no offset on every load.
    m_resultsPerPage = kDefaultResultsPerPage;
    m_pageNumber = 1;
    m_searchResultsOffset = 0;
    addSearchButton();

    // The backdrop starts invisible. A blur that finishes later sets the image and fades the alpha
    // to 1.
    m_backgroundBluredImageView->setAlpha(0);
    // A snapshot whose blur arrived before the view.
    if (m_backgroundImage)
        m_backgroundBluredImageView->setImage(m_backgroundImage);
    *m_searchValues = platform::Json::object();
    // Cleared here so the first appearance may take the keyboard.
    m_returningFromBarcodeScan = false;

    // Re-applies the brand font at the field's current point size.
    m_searchTextField->setFont(
        HVBrandFont::fontWithName(HVBrandFont::kBook, m_searchTextField->font().pointSize()));
    // The text field and the sort view both get this controller as a weak delegate, taken from
    // weakSelf().
    m_searchTextField->setDelegate(std::weak_ptr<platform::TextFieldDelegate>(weakSelf().lock()));
    // The system back button is hidden. The navigation controller's custom back view is kept so
    // close actions and removeBackBtn can show, hide or remove it.
    navigationItem().setHidesBackButton(true);
    if (auto navigation = navController())
        m_backButton = navigation->currBackView();

    // Each observer is keyed to this object by a weak owner, and each handler locks the weak
    // reference first, so a notification after destruction does nothing.
    auto& center = platform::NotificationCenter::defaultCenter();
    std::weak_ptr<HVSearchVC_iphone> weak = weakSelf();
    auto owner = std::weak_ptr<const void>(weak.lock());
    center.addObserver(owner, "DashboardOpening", [weak] {
        if (auto self = weak.lock())
            self->dashBoardOpening();
    });
    center.addObserver(owner, "DashboardClosing", [weak] {
        if (auto self = weak.lock())
            self->dashBoardClosing();
    });
    center.addObserver(owner, platform::Keyboard::DidShowNotification, [weak] {
        if (auto self = weak.lock())
            self->keyboardDidShow();
    });
    center.addObserver(owner, platform::Keyboard::DidHideNotification, [weak] {
        if (auto self = weak.lock())
            self->keyboardDidHide();
    });

    // A fresh screen shows no products yet. The default sort is Popularity with direction "1",
    // both stored as strings in the search values.
    m_showingProducts = false;
    m_firstSearch = true;
    (*m_searchValues)["sortBy"] = "Popularity";
    (*m_searchValues)["sortDirection"] = "1";

    // Saves the open height set in loadView before collapsing the sort bar to zero.
    // animateSearchbarOut restores this saved height.
    m_sortViewOpenHeightValue = m_sortViewHeightConstraint->constant();
    m_sortViewHeightConstraint->setConstant(0);
    m_sortView->setDelegate(std::weak_ptr<HVSortViewDelegate>(weakSelf().lock()));
    m_sortView->setUpSortView();
    // Applies the collapsed sort bar at once, so the list starts directly under the search bar.
    layoutNow();
}

void HVSearchVC_iphone::viewWillAppear(bool animated) {
    HVTableViewController::viewWillAppear(animated);
    // A screen loaded before it was pushed takes the bar's back button now.
    if (!m_backButton)
        if (auto navigation = navController())
            m_backButton = navigation->currBackView();
    // The search button stays disabled on an empty screen, except when a preset search will fill
    // it.
    m_sortAction = false;
    if (!m_showingProducts && !m_presetSearch)
        disableSearchBtn();
    // The search array is emptied on every appearance.
    m_searchArray.clear();
    // The shared bar clips while this screen shows. viewWillDisappear turns clipping off again.
    if (auto navigation = navController())
        navigation->navigationBar()->setClipsToBounds(true);
    // The keyboard is taken only for an empty search screen: no products, no return from a barcode
    // scan, no preset search, and the dashboard closed.
    if (!m_showingProducts && !m_returningFromBarcodeScan && !m_presetSearch && !m_dashboardIsOpen)
        takeKeyboard();
    // Re-adds the bar buttons that viewDidDisappear removed from the shared navigation bar.
    addSearchButton();
    m_gettingMoreResults = false;
    // A return from the watch list skips one reload and then clears the flag, so the list is left
    // as it was.
    if (m_returningFromWatchList)
        m_returningFromWatchList = false;
    else
        m_searchTableView->reloadData();
}

// The delegate hears about both the end of appearing and the end of disappearing.
void HVSearchVC_iphone::viewDidAppear(bool animated) {
    HVTableViewController::viewDidAppear(animated);
    if (auto listener = m_delegate.lock())
        listener->searchFinishedAnimating();
    // Retries the keyboard when takeKeyboard failed earlier because the field was not yet in the
    // window.
    if (m_takeKeyboardOnAppear)
        takeKeyboard();
    m_searchTableView->setScrollsToTop(true);
    // The shadow is cleared again on every appearance.
    hideNavigationBarShadow();
}

void HVSearchVC_iphone::viewWillDisappear(bool animated) {
    HVTableViewController::viewWillDisappear(animated);
    if (auto navigation = navController())
        navigation->navigationBar()->setClipsToBounds(false);
}

// The buttons were added straight onto the shared navigation bar, so they are removed here or they
// would stay over the next screen.
void HVSearchVC_iphone::viewDidDisappear(bool animated) {
    HVTableViewController::viewDidDisappear(animated);
    if (auto listener = m_delegate.lock())
        listener->searchFinishedAnimating();
    removeNavBarButtons();
}

// MARK: Backdrop

void HVSearchVC_iphone::setBackgroundImage(platform::ImagePtr image) {
    // The raw image is stored first. A null image clears it and stops there; otherwise the blurred
    // copy arrives on the main queue and replaces the stored image.
    m_backgroundImage = image;
    if (!image)
        return;
    std::weak_ptr<HVSearchVC_iphone> weak = weakSelf();
    platform::ImageEffects::applyBlurAsync(
        image, kBlurRadius, platform::Color::whiteColor().withAlpha(kBlurTintAlpha), 1.0,
        [weak](platform::ImagePtr blurred) {
            platform::runOnMain([weak, blurred] {
                auto self = weak.lock();
                if (!self || !blurred)
                    return;
                self->m_backgroundImage = blurred;
                // When the view isn't loaded yet, viewDidLoad sets the stored blurred image but
                // leaves the backdrop transparent.
                if (!self->isViewLoaded())
                    return;
                self->m_backgroundBluredImageView->setImage(blurred);
                // The animation holds the backdrop weakly, so a view released before the fade is
                // not kept alive.
                std::weak_ptr<platform::ImageView> backdrop = self->m_backgroundBluredImageView;
                platform::ViewAnimator::animate(kSlideDuration, [backdrop] {
                    if (auto view = backdrop.lock())
                        view->setAlpha(1.0);
                });
            });
        });
}

// MARK: Navigation bar buttons

void HVSearchVC_iphone::addSearchButton() {
    // Does nothing without an HVNavigationController. The first call creates both buttons; later
    // calls reattach or unhide the buttons already made.
    auto navigation = navController();
    if (!navigation)
        return;
    const auto& bar = navigation->navigationBar();
    std::weak_ptr<HVSearchVC_iphone> weak = weakSelf();
    if (!m_searchBtn) {
        auto on = platform::Image::imageNamed("search_icon_on");
        // Both buttons use the highlighted image's size, or 44 by 44 when that image is missing.
        const platform::Size size =
            on ? on->size() : platform::Size(kFallbackButtonSide, kFallbackButtonSide);
        m_searchBtn = platform::Button::buttonWithType(platform::ButtonType::Custom);
        m_searchBtn->setImage(platform::Image::imageNamed("Icon_Search.png"), platform::ControlState::Normal);
        m_searchBtn->setImage(on, platform::ControlState::Highlighted);
        // Right-aligned to the view's width. Example: a width of 375 with a 44-point icon puts the
        // search button at x 331 and the cart button just left of it, at x 287.
        m_searchBtn->setFrame(Rect(view()->bounds().width() - size.width, 0, size.width, size.height));
        m_searchBtn->addTarget(
            this,
            [weak](platform::Control&) {
                if (auto self = weak.lock())
                    self->onSearchCloseAction();
            },
            platform::ControlEvents::TouchUpInside);
        bar->addSubview(m_searchBtn);
        m_cartBtn = HVUtilsUI::creatCartBtnForViewController(this);
        const Rect search = m_searchBtn->frame();
        m_cartBtn->setFrame(Rect(search.x() - search.width(), search.y(), search.width(), search.height()));
        m_cartBtn->addTarget(
            this,
            [weak](platform::Control&) {
                if (auto self = weak.lock())
                    self->onCartAction();
            },
            platform::ControlEvents::TouchUpInside);
        bar->addSubview(m_cartBtn);
        // The cart button is registered for notifications each time it is added to the bar, both
        // here and when it is re-added below.
        navigation->registerCartBtnForNotifications(m_cartBtn);
        // A newly made search button is visible by default, so showSearchBtn is not needed on this
        // path.
        return;
    }
    if (!isSubview(*bar, m_searchBtn.get()))
        bar->addSubview(m_searchBtn);
    showSearchBtn();
    // A cart button already on the bar is just unhidden. One that was removed is added back and
    // registered again.
    if (isSubview(*bar, m_cartBtn.get())) {
        m_cartBtn->setHidden(false);
    } else {
        bar->addSubview(m_cartBtn);
        navigation->registerCartBtnForNotifications(m_cartBtn);
    }
}

// Only detaches the buttons. The objects are kept, so addSearchButton can put the same buttons
// back.
void HVSearchVC_iphone::removeNavBarButtons() {
    if (m_searchBtn)
        m_searchBtn->removeFromSuperview();
    if (m_cartBtn)
        m_cartBtn->removeFromSuperview();
}

// The highlighted image doubles as the disabled look: disabling highlights the button and enabling
// clears the highlight.
void HVSearchVC_iphone::enableSearchBtn() {
    if (!m_searchBtn)
        return;
    m_searchBtn->setHighlighted(false);
    m_searchBtn->setEnabled(true);
}

void HVSearchVC_iphone::disableSearchBtn() {
    if (!m_searchBtn)
        return;
    m_searchBtn->setHighlighted(true);
    m_searchBtn->setEnabled(false);
}

void HVSearchVC_iphone::showSearchBtn() {
    if (m_searchBtn)
        m_searchBtn->setHidden(false);
}

void HVSearchVC_iphone::hideSearchBtn() {
    if (m_searchBtn)
        m_searchBtn->setHidden(true);
}

void HVSearchVC_iphone::removeBackBtn() {
    if (m_backButton)
        m_backButton->removeFromSuperview();
    // Also clears any left bar item, so nothing is left in the back position.
    navigationItem().setLeftBarButtonItem(nullptr);
}

// MARK: Buttons

void HVSearchVC_iphone::onSearchCloseAction() {
    TouchEventManager::trackTouchEvent("-[HVSearchVC_iphone onSearchCloseAction]");
    // Answers still on their way are dropped only when results are shown or a preset search is
    // running.
    if (m_showingProducts || m_presetSearch)
        dropAnswersOnTheirWay();
    if (m_filterView)
        m_filterView->resetFilters();
    // With the filter panel open, the hidden back button is shown again.
    if (m_filterView && m_filterView->filterIsOpen() && m_backButton)
        m_backButton->setHidden(false);
    // Returns to an empty search: it clears rows and cells, reloads the now empty list, slides the
    // search bar back and takes the keyboard.
    if (m_showingProducts) {
        // A preset search keeps the button highlighted while the bar slides back.
        if (m_presetSearch && m_searchBtn)
            m_searchBtn->setHighlighted(true);
        m_showingProducts = false;
        m_searchArray.clear();
        m_productCellArray.clear();
        m_moreRowListed = false;
        m_searchTableView->reloadData();
        animateSearchbarIn();
        takeKeyboard();
    } else if (m_presetSearch) {
        animateSearchbarIn();
        takeKeyboard();
        hideNavigationBarShadow();
        if (auto navigation = navController())
            navigation->navigationBar()->setClipsToBounds(true);
    }
}

void HVSearchVC_iphone::onCartAction() {
    TouchEventManager::trackTouchEvent("-[HVSearchVC_iphone onCartAction:]");
    // The bar buttons are removed before the cart screen is presented, and the cached navigation
    // controller is refreshed if it has expired.
    removeNavBarButtons();
    if (m_navController.expired())
        m_navController = std::dynamic_pointer_cast<HVNavigationController>(navigationController());
    if (auto navigation = navController())
        navigation->presentCart();
}

// MARK: Leaving

void HVSearchVC_iphone::handleNavBarBack() {
    // The highlight is cleared before the dismissal steps run.
    if (m_searchBtn)
        m_searchBtn->setHighlighted(false);
    willDismiss();
}

void HVSearchVC_iphone::willDismiss() {
    // The image cache is cleared only if the service facade already exists.
    if (auto facade = ServiceFacade::existingInstance())
        facade->clearImageCache();
    m_productCellArray.clear();
    m_moreRowListed = false;
    if (m_filterView)
        m_filterView->resetFilters();
    // The list stops asking this screen for rows.
    if (m_searchTableView) {
        m_searchTableView->setDataSource({});
        m_searchTableView->setDelegate({});
    }
    // The flag chooses the destination: one screen back, or all the way to the root.
    removeNavBarButtons();
    auto navigation = navController();
    if (!navigation)
        return;
    if (m_shouldPopToPreviousViewController)
        navigation->popViewControllerAnimated(true);
    else
        navigation->popToRootViewControllerAnimated(true);
}

// MARK: Dashboard and keyboard

void HVSearchVC_iphone::dashBoardOpening() {
    m_dashboardIsOpen = true;
    // Opening the dashboard always drops the keyboard and cancels any pending take.
    giveUpKeyboard();
}

void HVSearchVC_iphone::dashBoardClosing() {
    m_dashboardIsOpen = false;
    // The same conditions as viewWillAppear, minus the dashboard check, because the dashboard was
    // just closed.
    if (!m_showingProducts && !m_returningFromBarcodeScan && !m_presetSearch)
        takeKeyboard();
}

void HVSearchVC_iphone::keyboardDidShow() {
    // Each keyboard showing starts an empty type-ahead list and lifts the table's bottom by
    // kKeyboardInset.
    m_typeAHeadArray.clear();
    m_searchTableBottomConstraint->setConstant(kKeyboardInset);
    m_typeAHeadActive = true;
    layoutNow();
}

void HVSearchVC_iphone::keyboardDidHide() {
    // Only the inset is reset here. Type-ahead stays active after the keyboard hides.
    m_searchTableBottomConstraint->setConstant(0);
    layoutNow();
}

// MARK: Slides

void HVSearchVC_iphone::animateSearchbarOut() {
    // Requires a filter panel; it is read without a null check. The panel is first parked just
    // above the top edge.
    const Rect panel = m_filterView->frame();
    m_filterView->setFrame(Rect(panel.x(), -panel.height(), panel.width(), panel.height()));
    m_searchBarVerticalConstraint->setConstant(-m_searchBarView->frame().height());
    m_sortViewHeightConstraint->setConstant(m_sortViewOpenHeightValue);
    // Adds the panel strip's height to the current offset. Example: with a 40-point strip and a
    // bar of height 50, the bar's constant becomes -50, its maxY becomes 0 and the sort bar's top
    // becomes 40. animateSearchbarIn resets the offset to 0.
    m_sortViewVerticalConstraint->setConstant(m_sortViewVerticalConstraint->constant() +
                                              m_filterView->backgroundView()->frame().height());
    // The constraint changes are applied before the animation, so only the panel's drop to y 0 is
    // animated.
    layoutNow();
    std::weak_ptr<HVSearchVC_iphone> weak = weakSelf();
    platform::ViewAnimator::animate(kSlideDuration, [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        self->enableSearchBtn();
        if (self->m_filterView) {
            const Rect frame = self->m_filterView->frame();
            self->m_filterView->setFrame(Rect(frame.x(), 0, frame.width(), frame.height()));
        }
        self->layoutNow();
    });
}

void HVSearchVC_iphone::animateSearchbarIn() {
    // Removes the filter from the search values and puts every slide constant back to its starting
    // value of zero.
    m_searchValues->erase("filter");
    setTitle("SEARCH");
    m_searchTableVerticalConstraint->setConstant(0);
    m_searchBarVerticalConstraint->setConstant(0);
    m_sortViewHeightConstraint->setConstant(0);
    m_sortViewVerticalConstraint->setConstant(0);
    std::weak_ptr<HVSearchVC_iphone> weak = weakSelf();
    std::weak_ptr<HVFilterView> panel = m_filterView;
    // The panel slides up above the top edge while the layout animates back to the starting state.
    platform::ViewAnimator::animate(
        kSlideDuration,
        [weak, panel] {
            if (auto filter = panel.lock()) {
                const Rect frame = filter->frame();
                filter->setFrame(Rect(frame.x(), -frame.height(), frame.width(), frame.height()));
            }
            if (auto self = weak.lock())
                self->layoutNow();
        },
        [weak, panel](bool) {
            auto self = weak.lock();
            if (!self)
                return;
            self->disableSearchBtn();
            // The panel is removed only if it is still the current one, so a panel made during the
            // animation is kept.
            if (auto filter = panel.lock(); filter && filter == self->m_filterView) {
                filter->removeFromSuperview();
                self->m_filterView.reset();
            }
        });
}
