/*
 * Lists stores for one query, either the device's coordinate or a typed ZIP code, and loads them
 * page by page from the service facade into a table that ends in a more-results row while the
 * header's total says more stores exist. Each query bumps m_generation, and an answer tagged with
 * an older generation is dropped, so only the newest query fills the list. Ticking a row slides up
 * a save bar by animating two constraint constants that layoutScreen reads back. Saving writes the
 * ticked store into the user's profile and fades the screen away.
 */
#include "stores/HVChooseHomeStoreVC_iphone.h"

#include "stores/HVHomeStoreCell.h"
#include "stores/StoreCoordinateText.h"

#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVKeyboardToolbar.h"
#include "shell/widgets/HVMoreRow.h"
#include "shell/widgets/HVScreenAction.h"

#include "core/model/Store.h"
#include "core/service/LocationService.h"
#include "core/service/Profile.h"
#include "core/service/ServiceFacade.h"
#include "core/service/User.h"
#include "core/util/HVUtils.h"
#include "core/util/ZipCode.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewAnimator.h"

#include <algorithm>

namespace {

// Height of the band above the table: the field is inset 10 at the top and bottom, so 10 + 36 + 10
// = 56.
constexpr double kSearchHeight = 56;

platform::Color brand(const Color& colour) {
    return HVUtilsUI::uiColor(colour);
}

} // namespace

// The Private token forces construction through create, so the screen is always owned by a
// shared_ptr and shared_from_this works. The location request starts before the view loads, so
// startQuery and loadNextPage must cope with a missing table and navigation controller.
std::shared_ptr<HVChooseHomeStoreVC_iphone> HVChooseHomeStoreVC_iphone::create() {
    auto screen = std::make_shared<HVChooseHomeStoreVC_iphone>(Private{});
    screen->setTitle(kTitle);
    LocationService::sharedInstance()->getLocationWithTarget(
        std::static_pointer_cast<LocationServiceTarget>(screen));
    return screen;
}

HVChooseHomeStoreVC_iphone::HVChooseHomeStoreVC_iphone(Private) {}

HVChooseHomeStoreVC_iphone::~HVChooseHomeStoreVC_iphone() {
    // A search still on its way has no screen to take its overlay away.
    if (m_pageInFlight)
        HVActivityIndicator::sharedInstance()->removeActivityIndicator();
}

// Valid only for a screen owned by a shared_ptr, which create guarantees.
std::shared_ptr<HVChooseHomeStoreVC_iphone> HVChooseHomeStoreVC_iphone::self() {
    return std::static_pointer_cast<HVChooseHomeStoreVC_iphone>(shared_from_this());
}

void HVChooseHomeStoreVC_iphone::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    view()->setBackgroundColor(brand(HVUtils::OffWhiteColor()));
    // Keyboard toolbar actions hold this weak pointer, so the toolbar does not keep the screen
    // alive.
    std::weak_ptr<HVChooseHomeStoreVC_iphone> weak = self();

    m_searchTextField = std::make_shared<platform::TextField>();
    m_searchTextField->setPlaceholder("Search by ZIP Code");
    m_searchTextField->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, 16));
    m_searchTextField->setBackgroundColor(platform::Color::whiteColor());
    m_searchTextField->layer().setCornerRadius(3);
    m_searchTextField->layer().setBorderWidth(1);
    m_searchTextField->layer().setBorderColor(brand(HVUtils::LightGrayColor()));
    m_searchTextField->setLeftView(std::make_shared<platform::View>(platform::Rect(0, 0, 10, 36)));
    m_searchTextField->setLeftViewMode(platform::TextFieldViewMode::Always);
    m_searchTextField->setKeyboardType(platform::KeyboardType::NumberPad);
    m_searchTextField->setDelegate(std::static_pointer_cast<platform::TextFieldDelegate>(self()));
    // The left action hides the keyboard, and "Search" runs onSearch with the field's text.
    m_keyboardToolbar = HVKeyboardToolbar::make(
        platform::Rect(0, 0, 320, 70),
        HVKeyboardToolbar::calling(weak, &HVChooseHomeStoreVC_iphone::hideKeyboard), "Search",
        HVKeyboardToolbar::calling(weak, &HVChooseHomeStoreVC_iphone::onSearch));
    m_keyboardToolbar->sizeToFit();
    m_searchTextField->setInputAccessoryView(m_keyboardToolbar);
    view()->addSubview(m_searchTextField);

    m_tableView = std::make_shared<platform::TableView>();
    m_tableView->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(self()));
    m_tableView->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(self()));
    m_tableView->registerCellFactory(HVHomeStoreCell::kReuseIdentifier, [](const std::string& identifier) {
        return std::static_pointer_cast<platform::TableViewCell>(
            std::make_shared<HVHomeStoreCell>(identifier));
    });
    morerow::registerRow(*m_tableView);
    m_tableView->setScrollsToTop(true);
    view()->addSubview(m_tableView);
    // layoutScreen reads this constant as the table's bottom inset: 0 while the save bar is hidden
    // and kSaveBarHeight while it shows.
    m_tableViewBottomConstraint = std::make_shared<platform::LayoutConstraint>(
        m_tableView, platform::LayoutAttribute::Bottom, 0, "tableViewBottomConstraint");

    m_saveBtnView = std::make_shared<platform::View>();
    m_saveBtnView->setBackgroundColor(platform::Color::whiteColor());
    m_saveButton = std::make_shared<platform::Button>();
    m_saveButton->setTitle("SAVE AS MY HOME STORE", platform::ControlState::Normal);
    m_saveButton->setTitleColor(platform::Color::whiteColor(), platform::ControlState::Normal);
    m_saveButton->titleLabel()->setFont(HVBrandFont::fontWithName(HVBrandFont::kBold, 16));
    m_saveButton->setBackgroundColor(brand(HVUtils::RedColor()));
    m_saveButton->layer().setCornerRadius(3);
    m_saveButton->addTarget(this,
                            HVScreenAction::calling(weak.lock(), &HVChooseHomeStoreVC_iphone::onSaveAction),
                            platform::ControlEvents::TouchUpInside);
    m_saveBtnView->addSubview(m_saveButton);
    view()->addSubview(m_saveBtnView);
    // Hidden just below the bottom edge until a store is ticked.
    m_saveBtnViewBottomConstraint = std::make_shared<platform::LayoutConstraint>(
        m_saveBtnView, platform::LayoutAttribute::Bottom, -kSaveBarHeight, "saveBtnViewBottomConstraint");
}

void HVChooseHomeStoreVC_iphone::viewDidLayoutSubviews() {
    platform::ViewController::viewDidLayoutSubviews();
    layoutScreen();
}

// Returns early until viewDidLoad has built the views. Example with 320 x 568 bounds: when hidden,
// the bar constant is -64, the table is (0, 56, 320, 512) and the bar's top is 568 - 64 + 64 =
// 568, just off screen. When shown, the table height is 568 - 56 - 64 = 448 and the bar sits at y
// 504.
void HVChooseHomeStoreVC_iphone::layoutScreen() {
    if (!m_tableView)
        return;
    const auto b = view()->bounds();
    m_searchTextField->setFrame({{12, 10}, {b.width() - 24, kSearchHeight - 20}});
    const double tableBottom = m_tableViewBottomConstraint->constant();
    m_tableView->setFrame(
        {{0, kSearchHeight}, {b.width(), std::max(0.0, b.height() - kSearchHeight - tableBottom)}});
    const double barBottom = m_saveBtnViewBottomConstraint->constant();
    m_saveBtnView->setFrame({{0, b.height() - kSaveBarHeight - barBottom}, {b.width(), kSaveBarHeight}});
    m_saveButton->setFrame({{12, 10}, {b.width() - 24, kSaveBarHeight - 20}});
}

// MARK: Searching

void HVChooseHomeStoreVC_iphone::LocationServiceDidUpdateWithCoordinate(const GeoCoordinate& coordinate) {
    // The device's position was asked for when the screen was made: a ZIP code searched since is the
    // newer query and keeps its list, tick and save bar.
    if (m_query && !m_query->coordinate)
        return;
    // A coordinate query carries an empty ZIP code; loadNextPage picks the endpoint by whether the
    // coordinate is set.
    startQuery({coordinate, {}});
}

void HVChooseHomeStoreVC_iphone::hideKeyboard() {
    if (m_searchTextField)
        m_searchTextField->resignFirstResponder();
}

void HVChooseHomeStoreVC_iphone::onSearch() {
    const std::string zip = m_searchTextField ? m_searchTextField->text() : std::string();
    // Nothing is cleared on a bad ZIP code, so the current list and tick stay. The alert has no
    // delegate.
    if (!ZipCode::hasFiveCharacters(zip)) {
        platform::AlertView::create(kZipErrorTitle, kZipErrorMessage, {}, "OK")->show();
        return;
    }
    hideKeyboard();
    startQuery({std::nullopt, zip});
}

// Resetting m_pageInFlight lets the new query ask for page 1 even while an older page is still
// outstanding. The bumped generation makes that older answer fall through in pageArrived and in
// the failure handler.
void HVChooseHomeStoreVC_iphone::startQuery(Query query) {
    m_query = std::move(query);
    ++m_generation;
    m_pagesLoaded = 0;
    m_pageInFlight = false;
    m_stores.clear();
    m_totalStoreCount = 0;
    // The bar is slid down only when a row was ticked, so a search with nothing ticked starts no
    // animation.
    if (m_lastSelectedIdx >= 0)
        showSaveBar(false);
    m_lastSelectedIdx = -1;
    if (m_tableView)
        m_tableView->reloadData();
    loadNextPage();
}

void HVChooseHomeStoreVC_iphone::moreSearchResults() {
    loadNextPage();
}

// Does nothing without a query, while a page is pending, or without a facade. Otherwise it asks
// for page m_pagesLoaded + 1; after two loaded pages that is page 3.
void HVChooseHomeStoreVC_iphone::loadNextPage() {
    auto facade = ServiceFacade::existingInstance();
    if (!m_query || m_pageInFlight || !facade)
        return;
    m_pageInFlight = true;
    // The overlay is shown only when the screen sits in a navigation controller.
    if (auto navigation = navigationController())
        HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(navigation->view());
    // Captured by value so each callback knows which query it belongs to.
    const int generation = m_generation;
    const int page = m_pagesLoaded + 1;
    std::weak_ptr<HVChooseHomeStoreVC_iphone> weak = self();
    auto success = [weak, generation](const std::vector<std::shared_ptr<Store>>& stores,
                                      const platform::HttpResponse& response) {
        const auto header = response.headers.get("X-Content-Range");
        // A missing header gives the parser an empty string.
        const auto total = static_cast<int>(HVUtils::getTotalCountFromHeaderStr(header ? *header : ""));
        // A screen that is already destroyed drops the answer.
        if (auto screen = weak.lock())
            screen->pageArrived(generation, stores, total);
    };
    auto failure = [weak, generation](const std::optional<platform::NetError>&,
                                      const std::optional<platform::HttpResponse>&) {
        // The overlay stays while a newer search is on its way.
        if (auto screen = weak.lock(); screen && screen->m_generation == generation) {
            HVActivityIndicator::sharedInstance()->removeActivityIndicator();
            screen->m_pageInFlight = false;
            // The more row stays for another try, without its spin.
            morerow::stopSpinning(screen->m_tableView);
        }
    };
    if (m_query->coordinate)
        facade->getStoresByLatitude(storecoordinate::text(m_query->coordinate->latitude),
                                    storecoordinate::text(m_query->coordinate->longitude), page, success,
                                    failure);
    else
        facade->getStoresByZip(m_query->zipCode, page, success, failure);
}

// Worked example with kPageSize 20 and a total of 45: after pages 1 and 2 there are 40 stores and
// 41 rows. Page 3 returns 5 stores, which is short, so the total becomes 45 and the more-results
// row disappears.
void HVChooseHomeStoreVC_iphone::pageArrived(int generation,
                                             const std::vector<std::shared_ptr<Store>>& stores, int total) {
    // An older search's answer is dropped, and the overlay stays for the newer one.
    if (generation != m_generation)
        return;
    HVActivityIndicator::sharedInstance()->removeActivityIndicator();
    m_pageInFlight = false;
    ++m_pagesLoaded;
    m_totalStoreCount = total;
    // Null entries are skipped, and a store id already listed, even from an earlier page, is not
    // added again.
    for (const auto& store : stores) {
        if (!store)
            continue;
        const bool listed = std::any_of(m_stores.begin(), m_stores.end(), [&](const auto& other) {
            return other->storeId() == store->storeId();
        });
        if (!listed)
            m_stores.push_back(store);
    }
    // A short or empty page ends the list, whatever the total said.
    if (static_cast<int>(stores.size()) < kPageSize)
        m_totalStoreCount = static_cast<int>(m_stores.size());
    if (m_tableView)
        m_tableView->reloadData();
}

// MARK: Rows

int HVChooseHomeStoreVC_iphone::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    const int count = static_cast<int>(m_stores.size());
    // Adds one more-results row while fewer stores are listed than the total; 20 stores with a
    // total of 45 gives 21 rows.
    return count + (count < m_totalStoreCount ? 1 : 0);
}

std::shared_ptr<platform::TableViewCell>
HVChooseHomeStoreVC_iphone::tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                           const platform::IndexPath& path) {
    // Any row past the stores is the more-results row, which reports back through
    // moreSearchResults.
    if (path.row >= static_cast<int>(m_stores.size())) {
        return morerow::spinningRow(table, path, std::weak_ptr<HVMoreSearchButtonCellDelegate>(self()));
    }
    auto cell = std::dynamic_pointer_cast<HVHomeStoreCell>(
        table.dequeueReusableCellWithIdentifier(HVHomeStoreCell::kReuseIdentifier));
    if (!cell)
        cell = std::make_shared<HVHomeStoreCell>();
    const auto& store = m_stores[static_cast<std::size_t>(path.row)];
    cell->initWithStore(*store);
    // The tick is matched by store id and bounds-checked, so a reused cell always gets its state
    // set one way or the other.
    const bool ticked = m_lastSelectedIdx >= 0 && m_lastSelectedIdx < static_cast<int>(m_stores.size()) &&
                        m_stores[static_cast<std::size_t>(m_lastSelectedIdx)]->storeId() == store->storeId();
    if (ticked)
        cell->forceSelectCell();
    else
        cell->forceUnSelectCell();
    return cell;
}

double HVChooseHomeStoreVC_iphone::tableViewHeightForRowAtIndexPath(platform::TableView&,
                                                                    const platform::IndexPath& path) {
    // The more-results row and store rows have their own heights, chosen by the same
    // row-versus-count test as cellForRow.
    return path.row >= static_cast<int>(m_stores.size()) ? HVMoreSearchButtonCell::getCellHeight()
                                                         : HVHomeStoreCell::kHeight;
}

std::shared_ptr<platform::View>
HVChooseHomeStoreVC_iphone::tableViewViewForHeaderInSection(platform::TableView& table, int) {
    // A one-point grey rule across the table's width above the list.
    auto line = std::make_shared<platform::View>(platform::Rect(0, 0, table.bounds().width(), 1));
    line->setBackgroundColor(brand(HVUtils::LightGrayColor()));
    return line;
}

void HVChooseHomeStoreVC_iphone::tableViewWillDisplayCell(platform::TableView&, platform::TableViewCell& cell,
                                                          const platform::IndexPath&) {
    // The more-results row asks for the next page as it comes into view (once: a page under way
    // is not asked for again).
    if (cell.reuseIdentifier() == HVMoreSearchButtonCell::kReuseIdentifier)
        moreSearchResults();
}

// Taps on the more-results row are ignored. The previously ticked cell is unticked only if it is
// on screen, because off-screen rows get their state again when their cells are built.
void HVChooseHomeStoreVC_iphone::tableViewDidSelectRowAtIndexPath(platform::TableView& table,
                                                                  const platform::IndexPath& path) {
    if (path.row >= static_cast<int>(m_stores.size()))
        return;
    if (m_lastSelectedIdx >= 0)
        if (auto previous = std::dynamic_pointer_cast<HVHomeStoreCell>(
                table.cellForRowAtIndexPath({path.section, m_lastSelectedIdx})))
            previous->forceUnSelectCell();
    // Tapping the ticked row again clears the tick and hides the save bar.
    if (m_lastSelectedIdx == path.row) {
        m_lastSelectedIdx = -1;
        showSaveBar(false);
        return;
    }
    if (auto cell = std::dynamic_pointer_cast<HVHomeStoreCell>(table.cellForRowAtIndexPath(path)))
        cell->forceSelectCell();
    m_lastSelectedIdx = path.row;
    showSaveBar(true);
}

// The flag is recorded even before viewDidLoad, when there are no constraints to animate yet.
void HVChooseHomeStoreVC_iphone::showSaveBar(bool shown) {
    m_saveBarShown = shown;
    if (!m_tableViewBottomConstraint)
        return;
    std::weak_ptr<HVChooseHomeStoreVC_iphone> weak = self();
    // Inside the animation, the two constants move together and layoutScreen turns them into
    // frames.
    platform::ViewAnimator::animate(kSlideDuration, [weak, shown] {
        auto screen = weak.lock();
        if (!screen)
            return;
        screen->m_tableViewBottomConstraint->setConstant(shown ? kSaveBarHeight : 0);
        screen->m_saveBtnViewBottomConstraint->setConstant(shown ? 0 : -kSaveBarHeight);
        screen->layoutScreen();
    });
}

// Only the first row whose store id matches the profile's home store is ticked. m_lastSelectedIdx
// is set, but the save bar is not shown.
void HVChooseHomeStoreVC_iphone::setHomeStoreCellSelected() {
    auto facade = ServiceFacade::existingInstance();
    auto user = facade ? facade->user() : nullptr;
    auto home = user && user->profile() ? user->profile()->homeStore() : nullptr;
    if (!home)
        return;
    for (std::size_t i = 0; i < m_stores.size(); ++i)
        if (m_stores[i]->storeId() == home->storeId()) {
            m_lastSelectedIdx = static_cast<int>(i);
            if (m_tableView)
                if (auto cell = std::dynamic_pointer_cast<HVHomeStoreCell>(
                        m_tableView->cellForRowAtIndexPath({0, static_cast<int>(i)})))
                    cell->forceSelectCell();
            return;
        }
}

// MARK: Saving and leaving

void HVChooseHomeStoreVC_iphone::onSaveAction() {
    // Does nothing without a valid tick or a signed-in user; a user without a profile gets a fresh
    // profile first.
    if (m_lastSelectedIdx < 0 || m_lastSelectedIdx >= static_cast<int>(m_stores.size()))
        return;
    auto facade = ServiceFacade::existingInstance();
    auto user = facade ? facade->user() : nullptr;
    if (!user)
        return;
    if (!user->profile())
        user->setProfile(Profile::create());
    user->profile()->setHomeStore(m_stores[static_cast<std::size_t>(m_lastSelectedIdx)]);
    willDismiss();
}

void HVChooseHomeStoreVC_iphone::willDismiss() {
    HVUtilsUI::popWithFade(*this);
}

// MARK: The ZIP field

bool HVChooseHomeStoreVC_iphone::textFieldShouldChangeCharactersInRange(platform::TextField& field,
                                                                        platform::CharacterRange range,
                                                                        const std::string& replacement) {
    // ZipCode::editAllowed judges each edit against the current text.
    return ZipCode::editAllowed(field.text(), range.location, range.length, replacement);
}

bool HVChooseHomeStoreVC_iphone::textFieldShouldReturn(platform::TextField&) {
    hideKeyboard();
    onSearch();
    // Returning false keeps the field from acting on return itself, after the keyboard is hidden
    // and the search has run.
    return false;
}
