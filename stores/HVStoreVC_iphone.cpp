/*
 * Builds the store locator's screen by hand and serves its list. loadView creates the search bar,
 * map, location button and list container; layoutScene places them on every layout pass, reading
 * two constraints' constants as the list's top offset and height cap. Switching modes animates the
 * top constant between 0 (list) and the map's height. The table shows an optional home-store card,
 * then the listed stores, then a more row whenever paging is not done; building that row asks for
 * the next page. Edits to the ZIP field are filtered, and emptying the field resets the list.
 */
#include "stores/HVStoreVC_iphone.h"

#include "stores/HVStoreDetailVC_iphone.h"
#include "stores/StoreListCell.h"
#include "stores/views/HVStoreMapView.h"

#include "shell/HVNavigationController.h"
#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVKeyboardToolbar.h"
#include "shell/widgets/HVMoreRow.h"
#include "shell/widgets/HVNoDataView.h"
#include "shell/widgets/HVSceneLayout.h"
#include "shell/widgets/HVScreenAction.h"
#include "shell/widgets/HVWidgetColor.h"

#include "core/model/Store.h"
#include "core/service/Profile.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/service/User.h"
#include "core/util/HVUtils.h"
#include "core/util/ZipCode.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CharacterRange.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Segue.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewAnimator.h"

#include <algorithm>
#include <cmath>

using platform::Rect;

namespace {

// Frame of the accessory toolbar shown above the number pad.
constexpr double kToolbarWidth = 320;
constexpr double kToolbarHeight = 70;
// The field is inset 8 on the left, between field and toggle, and on the right, so with a 375-wide
// view it is 375 - 24 - 64 = 287 wide.
constexpr double kFieldInset = 8;
constexpr double kFieldHeight = 34;
constexpr double kToggleWidth = 64;
constexpr double kLocationButtonSize = 36;
// The share of the area below the search bar that the map takes in map mode.
constexpr double kMapShare = 0.58;

// Converts the model's colour type into the platform's for view setters.
platform::Color brand(const Color& colour) {
    return HVUtilsUI::uiColor(colour);
}

} // namespace

// The Private tag lets only create() construct the screen, so every instance is owned by a
// shared_ptr, which self() and the weak captures depend on.
std::shared_ptr<HVStoreVC_iphone> HVStoreVC_iphone::create() {
    return std::make_shared<HVStoreVC_iphone>(Private{});
}

HVStoreVC_iphone::HVStoreVC_iphone(Private) {}

// The activity overlay is a shared instance; a screen destroyed while showing it takes the overlay
// down with it.
HVStoreVC_iphone::~HVStoreVC_iphone() {
    if (m_overlayShown)
        HVActivityIndicator::sharedInstance()->removeActivityIndicator();
}

// Works only once a shared_ptr owns the screen, so it cannot be called from the constructor.
std::shared_ptr<HVStoreVC_iphone> HVStoreVC_iphone::self() {
    return std::static_pointer_cast<HVStoreVC_iphone>(shared_from_this());
}

// MARK: The view

void HVStoreVC_iphone::loadView() {
    // The scene's root: the search bar, the map under it and the list's container over or under the map.
    auto root =
        HVSceneLayout::rootViewFor(self(), platform::Screen::main().bounds(), &HVStoreVC_iphone::layoutScene);
    root->setBackgroundColor(platform::Color::whiteColor());

    // Frames start empty; layoutScene gives every view its real frame.
    m_mapView = std::make_shared<HVStoreMapView>(Rect());
    root->addSubview(m_mapView);
    m_userLocationBtn =
        std::make_shared<platform::Button>(Rect(0, 0, kLocationButtonSize, kLocationButtonSize));
    m_userLocationBtn->setImage(platform::Image::imageNamed(kUserLocationImage),
                                platform::ControlState::Normal);
    m_userLocationBtn->setBackgroundColor(platform::Color::whiteColor());
    // A radius of half the side makes the button a circle.
    m_userLocationBtn->layer().setCornerRadius(kLocationButtonSize / 2);
    m_userLocationBtn->layer().setBorderWidth(1);
    m_userLocationBtn->layer().setBorderColor(brand(HVUtils::LightGrayColor()));
    // Stays hidden until hideKeyboard finds a device coordinate.
    m_userLocationBtn->setHidden(true);
    root->addSubview(m_userLocationBtn);

    // The table always fills this container; moving or resizing the container moves the list.
    m_listContainer = std::make_shared<platform::View>(Rect());
    m_listContainer->setBackgroundColor(platform::Color::whiteColor());
    m_storeTableView = std::make_shared<platform::TableView>(Rect());
    m_storeTableView->setSeparatorStyle(platform::TableViewCellSeparatorStyle::SingleLine);
    m_listContainer->addSubview(m_storeTableView);
    root->addSubview(m_listContainer);

    // Added after the map and list so the bar stays drawn above the list as the list slides up to
    // the top.
    m_searchBar = std::make_shared<platform::View>(Rect());
    m_searchBar->setBackgroundColor(brand(HVUtils::OffWhiteColor()));
    m_searchField = std::make_shared<platform::TextField>(Rect());
    m_searchField->setBackgroundColor(platform::Color::whiteColor());
    m_searchField->setBorderStyle(platform::TextBorderStyle::RoundedRect);
    m_searchField->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, 15));
    m_searchField->setTextColor(HVWidgetColor::ui(HVUtils::DarkGrayColor()));
    m_searchField->setPlaceholder("Search by ZIP Code");
    // The number pad has no return key, so the accessory toolbar built in viewDidLoad carries the
    // Search and dismiss actions.
    m_searchField->setKeyboardType(platform::KeyboardType::NumberPad);
    m_searchField->setReturnKeyType(platform::ReturnKeyType::Search);
    m_searchBar->addSubview(m_searchField);
    m_mapToggleBtn = std::make_shared<platform::Button>(Rect());
    m_mapToggleBtn->setTitle(kListTitle, platform::ControlState::Normal);
    m_mapToggleBtn->setTitleColor(platform::Color::whiteColor(), platform::ControlState::Normal);
    m_mapToggleBtn->setBackgroundColor(brand(HVUtils::RedColor()));
    m_mapToggleBtn->layer().setCornerRadius(3);
    m_searchBar->addSubview(m_mapToggleBtn);
    root->addSubview(m_searchBar);

    // The list's distance from below the search bar (the map's height in map mode, 0 in list mode),
    // and its height.
    m_tableViewTopConstraint = std::make_shared<platform::LayoutConstraint>(
        m_listContainer, platform::LayoutAttribute::Top, 0, "tableViewTopConstraint");
    // A height constant of 0 means no cap; the list then takes all the room below its top.
    m_tableViewHeightConstraint = std::make_shared<platform::LayoutConstraint>(
        m_listContainer, platform::LayoutAttribute::Height, 0, "tableViewHeightConstraint");
    setView(root);
}

// 0 before the view exists; otherwise 58% of the area below the bar, rounded. With a 667-high
// view: (667 - 50) * 0.58 = 357.86, so 358.
double HVStoreVC_iphone::mapHeight() const {
    if (!isViewLoaded())
        return 0;
    // view() is non-const; the isViewLoaded check above keeps this call from loading the view.
    auto* screen = const_cast<HVStoreVC_iphone*>(this);
    return std::round((screen->view()->bounds().height() - kSearchBarHeight) * kMapShare);
}

void HVStoreVC_iphone::layoutScene() {
    const Rect bounds = view()->bounds();
    m_searchBar->setFrame(Rect(0, 0, bounds.width(), kSearchBarHeight));
    const double fieldY = (kSearchBarHeight - kFieldHeight) / 2;
    m_searchField->setFrame(
        Rect(kFieldInset, fieldY, bounds.width() - 3 * kFieldInset - kToggleWidth, kFieldHeight));
    m_mapToggleBtn->setFrame(
        Rect(bounds.width() - kFieldInset - kToggleWidth, fieldY, kToggleWidth, kFieldHeight));
    // The map height is computed before the location button is placed, because the button sits 10
    // points in from the map's bottom-right corner.
    const double map = mapHeight();
    m_mapView->setFrame(Rect(0, kSearchBarHeight, bounds.width(), map));
    m_userLocationBtn->setFrame(Rect(bounds.width() - kLocationButtonSize - 10,
                                     kSearchBarHeight + map - kLocationButtonSize - 10, kLocationButtonSize,
                                     kLocationButtonSize));
    const double top = m_tableViewTopConstraint->constant();
    // Clamped at 0 so a top offset larger than the space never gives a negative height. With a 667
    // view and top 358, room is 667 - 50 - 358 = 259.
    const double room = std::max(0.0, bounds.height() - kSearchBarHeight - top);
    // A positive constant caps the height at the room left, so a cap of 617 with 259 of room still
    // gives 259.
    const double height = m_tableViewHeightConstraint->constant() > 0
                              ? std::min(room, m_tableViewHeightConstraint->constant())
                              : room;
    m_listContainer->setFrame(Rect(0, kSearchBarHeight + top, bounds.width(), height));
    // Uses the container's bounds, so the table starts at the container's own origin.
    m_storeTableView->setFrame(m_listContainer->bounds());
}

void HVStoreVC_iphone::viewDidLoad() {
    HVTableViewController::viewDidLoad();
    // 1.
    setTableAnimationStyle(kFade);
    setTableDelegates(*m_storeTableView);
    m_storeTableView->setScrollsToTop(true);
    // Registered before the first reload so the more row can be dequeued from the start.
    morerow::registerRow(*m_storeTableView);
    // 2.
    navigationItem().setTitle(m_isChooseHomeStoreActive ? kChooseHomeStoreTitle : kTitle);
    // 3.
    m_isParsingStores = false;
    // Held weakly by the field, so the field does not keep the screen alive.
    m_searchField->setDelegate(std::weak_ptr<platform::TextFieldDelegate>(self()));
    // 4.
    m_mapToggleBtn->titleLabel()->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, 14));
    // The map delegate is made before the gestures that feed didDragMap are attached.
    makeMapDelegate();
    std::weak_ptr<HVStoreVC_iphone> weak = self();
    // Passes true, so a tap on the button also reloads page 1 of the current query; the drawer's
    // switch passes false.
    m_mapToggleBtn->addTarget(
        this,
        [weak](platform::Control&) {
            if (auto screen = weak.lock())
                screen->toggleMapMode(true);
        },
        platform::ControlEvents::TouchUpInside);
    m_userLocationBtn->addTarget(this,
                                 HVScreenAction::calling(weak.lock(), &HVStoreVC_iphone::handleMyLocationBtn),
                                 platform::ControlEvents::TouchUpInside);
    // 5.
    platform::NotificationCenter::defaultCenter().addObserver(
        std::weak_ptr<const void>(self()), "DashboardOpening", std::function<void()>([weak] {
            if (auto screen = weak.lock())
                screen->hideKeyboard();
        }));
    // 6.
    auto tap = std::make_shared<platform::TapGestureRecognizer>();
    // Does not cancel touches, so the map still gets the taps that select pins.
    tap->setCancelsTouchesInView(false);
    tap->addTarget(this, [weak](platform::GestureRecognizer&) {
        if (auto screen = weak.lock())
            screen->hideKeyboard();
    });
    m_mapView->addGestureRecognizer(tap);
    m_panRec = std::make_shared<platform::PanGestureRecognizer>();
    // Together with gestureRecognizerShouldRecognizeSimultaneously returning true, the map keeps
    // panning while didDragMap follows the same drag.
    m_panRec->setCancelsTouchesInView(false);
    m_panRec->setDelegate(std::weak_ptr<platform::GestureRecognizerDelegate>(self()));
    m_panRec->addTarget(this, [weak](platform::GestureRecognizer& recognizer) {
        if (auto screen = weak.lock())
            screen->didDragMap(recognizer);
    });
    m_mapView->addGestureRecognizer(m_panRec);
    // 8.
    m_keyboardToolbar =
        HVKeyboardToolbar::make(Rect(0, 0, kToolbarWidth, kToolbarHeight),
                                HVKeyboardToolbar::calling(weak, &HVStoreVC_iphone::hideKeyboard), "Search",
                                HVKeyboardToolbar::calling(weak, &HVStoreVC_iphone::onSearch));
    // The toolbar's Search item runs onSearch, and its other item closes the keyboard.
    m_searchField->setInputAccessoryView(m_keyboardToolbar);
    // 9. The drawer's switch before the view loaded chose the list.
    m_tableViewTopConstraint->setConstant(m_isInListView ? 0 : mapHeight());
    m_mapToggleBtn->setTitle(m_isInListView ? kMapTitle : kListTitle, platform::ControlState::Normal);
    // Applies the new constant before the first reload, so rows are laid out at their final place.
    view()->layoutIfNeeded();
    m_storeTableView->reloadData();
}

void HVStoreVC_iphone::viewWillAppear(bool animated) {
    HVTableViewController::viewWillAppear(animated);
    // In choose mode the title turns to the home-store title once the profile has a home store.
    if (m_isChooseHomeStoreActive && homeStore())
        navigationItem().setTitle(kHomeStoreTitle);
    platform::StatusBar::shared().setNetworkActivityIndicatorVisible(true);
    // Runs on every appearance; the network indicator is turned on here and off by whatever
    // finishes the request.
    askForLocation();
}

void HVStoreVC_iphone::viewDidAppear(bool animated) {
    HVTableViewController::viewDidAppear(animated);
    // In map mode the list sits below the map; when choosing the home store it reaches from the map's
    // top to the bottom instead.
    if (!m_isInListView && !m_isAnimating) {
        // Skipped while a switch animates, so the animation's target is not overwritten. In choose
        // mode, a 667 view with the map at y 50 gets a cap of 617.
        if (m_isChooseHomeStoreActive)
            m_tableViewHeightConstraint->setConstant(view()->bounds().height() - m_mapView->frame().y());
        else
            m_tableViewTopConstraint->setConstant(mapHeight());
        view()->setNeedsLayout();
    }
    // Pins come back with the screen (they go when it leaves).
    if (storeAnnotations().empty() && !m_stores.empty())
        handleAnnotations();
}

void HVStoreVC_iphone::viewDidDisappear(bool animated) {
    HVTableViewController::viewDidDisappear(animated);
    hideKeyboard();
    removeAllPins();
}

// Null at any missing link: no facade, no user, no profile, or no home store.
std::shared_ptr<Store> HVStoreVC_iphone::homeStore() const {
    auto facade = ServiceFacade::existingInstance();
    auto user = facade ? facade->user() : nullptr;
    auto profile = user ? user->profile() : nullptr;
    return profile ? profile->homeStore() : nullptr;
}

// MARK: Map and list

void HVStoreVC_iphone::animateListTop(double target) {
    // The flag makes toggleMapMode ignore taps until the completion clears it.
    m_isAnimating = true;
    // Flushes any pending layout first, so only the change of the top constant animates.
    view()->layoutIfNeeded();
    std::weak_ptr<HVStoreVC_iphone> weak = self();
    platform::ViewAnimator::animate(
        kSwitchDuration,
        [weak, target] {
            if (auto screen = weak.lock()) {
                screen->m_tableViewTopConstraint->setConstant(target);
                screen->view()->layoutIfNeeded();
            }
        },
        [weak](bool) {
            if (auto screen = weak.lock())
                screen->m_isAnimating = false;
        });
}

// List to map slides the list down to the map's height; map to list slides it to 0 and closes the
// keyboard.
void HVStoreVC_iphone::toggleMapMode(bool fromButton) {
    TouchEventManager::trackTouchEvent("-[HVStoreVC_iphone toggleMapMode:]");
    if (m_isAnimating)
        return;
    // Before the view loads only the mode is chosen; the view lays itself out in it.
    if (!isViewLoaded()) {
        m_isInListView = !m_isInListView;
        return;
    }
    double target = 0;
    if (m_isInListView) {
        target = mapHeight();
        m_mapToggleBtn->setTitle(kListTitle, platform::ControlState::Normal);
        m_isInListView = false;
    } else {
        m_mapToggleBtn->setTitle(kMapTitle, platform::ControlState::Normal);
        hideKeyboard();
        m_isInListView = true;
    }
    animateListTop(target);
    if (!fromButton)
        return;
    // The button loads the first page again: of the current query, or, once the ZIP field was
    // emptied, of the device's location (when there is none yet, its answer starts the search).
    if (m_query) {
        // A copy, because startQuery replaces m_query and must not be handed a reference into it.
        const Query query = *m_query;
        startQuery(query);
    } else if (m_currCoord) {
        // A device query at the last known coordinate, with no ZIP text.
        startQuery({QueryKind::Device, *m_currCoord, {}});
    }
}

void HVStoreVC_iphone::setZipCode(const std::string& zipCode, const std::string& displayType) {
    // Forces the view to load, so the button, field and constraints exist before they are used.
    view();
    // Any other text, including an empty one, chooses map mode; "LIST" and "list" both choose the
    // list.
    const bool list = platform::text::equalsIgnoringCase(displayType, "list");
    m_isInListView = list;
    m_mapToggleBtn->setTitle(list ? kMapTitle : kListTitle, platform::ControlState::Normal);
    if (list)
        hideKeyboard();
    // Animates even when the screen is already in that mode, so the list is put back at its place.
    animateListTop(list ? 0 : mapHeight());
    m_searchField->setText(zipCode);
    // An empty ZIP only sets the mode and clears the field; nothing is searched.
    if (!zipCode.empty())
        onSearch();
}

void HVStoreVC_iphone::willDismiss() {
    // The navigation controller tags this view when the drawer opened it; that case leaves with a
    // fade.
    if (view()->tag() == HVNavigationController::kOpenedFromDashboardTag) {
        HVUtilsUI::popWithFade(*this);
        return;
    }
    // Any other pushed locator still goes back the plain way: the back button must never be dead.
    auto nav = navigationController();
    // Pops only when this screen is on top and is not the stack's root.
    if (nav && nav->viewControllers().size() > 1 && nav->topViewController().get() == this)
        nav->popViewControllerAnimated(true);
}

void HVStoreVC_iphone::homestoreDidUpdate() {
    // Pins again without fitting, and the list with its new first row.
    const bool fitted = m_firstAnnotationsLoaded;
    handleAnnotations();
    m_firstAnnotationsLoaded = fitted;
    if (m_storeTableView)
        m_storeTableView->reloadData();
}

// MARK: Rows

int HVStoreVC_iphone::firstStoreRow() const {
    // The home-store card takes row 0, shifting every listed store down by one.
    return homeStore() ? 1 : 0;
}

bool HVStoreVC_iphone::hasMoreRow() const {
    // Both conditions must hold. With 20 of 45 listed the row shows; a short page or a page with
    // no new store ends paging even below the total.
    return !m_pagingEnded && static_cast<std::int64_t>(m_stores.size()) < m_totalStoreCount;
}

int HVStoreVC_iphone::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    // With a home store, 20 stores and a total of 45: 20 + 1 + 1 = 22 rows.
    return static_cast<int>(m_stores.size()) + firstStoreRow() + (hasMoreRow() ? 1 : 0);
}

std::shared_ptr<Store> HVStoreVC_iphone::storeForRow(int row) const {
    auto home = homeStore();
    if (home && row == 0)
        return home;
    // Row 1 maps to m_stores[0] with a home store, and to m_stores[1] without one; the more row's
    // index falls past the end and yields null.
    const int index = row - (home ? 1 : 0);
    if (index < 0 || index >= static_cast<int>(m_stores.size()))
        return nullptr;
    return m_stores[static_cast<std::size_t>(index)];
}

std::shared_ptr<StoreListCell> HVStoreVC_iphone::storeCardRow(const char* identifier,
                                                              const std::shared_ptr<Store>& store,
                                                              double width, bool home) {
    auto cell = std::make_shared<StoreListCell>(identifier);
    auto card = StoreListCell::makeCard(store, width);
    card->setTag(kCardTag);
    if (home)
        card->homeStoreView();
    else
        card->basicStoreViewWithDisclosureArrow();
    // The card ignores touches so a tap reaches the row and selects it.
    card->setUserInteractionEnabled(false);
    cell->setStoreView(card);
    // The row takes the card's height as its initial frame.
    cell->setFrame(Rect(0, 0, width, card->frame().height()));
    return cell;
}

std::shared_ptr<platform::TableViewCell>
HVStoreVC_iphone::tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                 const platform::IndexPath& path) {
    auto home = homeStore();
    const double width = StoreListCell::cardWidth(table);
    // Built afresh from the profile each time.
    if (home && path.row == 0)
        return storeCardRow(kHomeStoreCellIdentifier, home, width, true);
    // Any row with no store behind it is the more row.
    auto store = storeForRow(path.row);
    if (!store) {
        auto more = morerow::spinningRow(table, path, std::weak_ptr<HVMoreSearchButtonCellDelegate>(self()));
        // The row asks for the next page as it is built; the query's page goes out once.
        getMoreResults();
        return more;
    }
    // A reused cell only gets the new store; its card style stays from when it was built.
    auto cell = std::dynamic_pointer_cast<StoreListCell>(
        table.dequeueReusableCellWithIdentifier(kStoreCellIdentifier));
    if (!cell)
        cell = storeCardRow(kStoreCellIdentifier, store, width, false);
    cell->storeView()->setStore(store);
    // The home store's own row is folded away: it already shows as row 0.
    cell->setClipsToBounds(home && home->storeId() == store->storeId());
    return cell;
}

double HVStoreVC_iphone::tableViewHeightForRowAtIndexPath(platform::TableView&,
                                                          const platform::IndexPath& path) {
    // The home store's own row is folded away (it shows as row 0); every other row is as high.
    auto home = homeStore();
    // Row 0 is never folded, because it is the home-store card itself.
    if (home && path.row > 0)
        if (auto store = storeForRow(path.row); store && store->storeId() == home->storeId())
            return 0;
    return kRowHeight;
}

void HVStoreVC_iphone::tableViewDidSelectRowAtIndexPath(platform::TableView& table,
                                                        const platform::IndexPath& path) {
    // Taps on the more row do nothing.
    if (!storeForRow(path.row))
        return;
    TouchEventManager::trackTouchEvent("-[HVStoreVC_iphone tableView:didSelectRowAtIndexPath:]");
    // Remembered for prepareForSegue, which looks the store up again by this row.
    m_selectedStore = path;
    table.deselectRowAtIndexPath(path, true);
    // Segues only while this screen is on top, so a second tap during a push does not push twice.
    if (auto nav = navigationController(); nav && nav->topViewController().get() == this)
        performSegueWithIdentifier(kDetailSegue);
}

void HVStoreVC_iphone::prepareForSegue(platform::Segue& segue, const void*) {
    // Only the detail segue with a remembered row sets anything up.
    if (segue.identifier() != kDetailSegue || !m_selectedStore)
        return;
    auto details = std::dynamic_pointer_cast<HVStoreDetailVC_iphone>(segue.destinationViewController());
    if (!details)
        return;
    details->setDelegate(std::weak_ptr<HVStoreDetailDelegate>(self()));
    details->setStore(storeForRow(m_selectedStore->row));
    if (m_isChooseHomeStoreActive)
        details->chooseHomeStoreActive();
    // The detail screen gets the device coordinate only when one is known.
    if (m_currCoord)
        details->setCoord(*m_currCoord);
}

// MARK: The ZIP field

bool HVStoreVC_iphone::textFieldShouldChangeCharactersInRange(platform::TextField& field,
                                                              platform::CharacterRange range,
                                                              const std::string& replacement) {
    // ZipCode::editAllowed decides which edits the field takes; a rejected edit changes nothing.
    if (!ZipCode::editAllowed(field.text(), range.location, range.length, replacement))
        return false;
    // Emptying the field leaves the ZIP search: the list waits for the next query.
    const std::size_t current = platform::characterCount(field.text());
    // Clamped so a range running past the text cannot wrap the unsigned subtraction. Deleting all
    // of "12345" gives 5 - 5 + 0 = 0, which resets the list.
    const std::size_t removed = std::min(range.length, current);
    if (current - removed + platform::characterCount(replacement) == 0)
        resetTableViewData();
    return true;
}

bool HVStoreVC_iphone::textFieldShouldReturn(platform::TextField&) {
    hideKeyboard();
    // Returning false only closes the keyboard; searching is left to the toolbar's Search item.
    return false;
}

void HVStoreVC_iphone::textFieldDidBeginEditing(platform::TextField&) {
    // Hidden while typing; hideKeyboard shows it again once a coordinate is known.
    m_userLocationBtn->setHidden(true);
}

void HVStoreVC_iphone::hideKeyboard() {
    // Before the view loads there is no field, and the call does nothing.
    if (!m_searchField)
        return;
    if (m_currCoord)
        m_userLocationBtn->setHidden(false);
    if (m_searchField->isFirstResponder())
        m_searchField->resignFirstResponder();
}
