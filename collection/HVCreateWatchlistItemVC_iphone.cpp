/*
 * Presents a card for creating or editing a saved search over a blurred snapshot of the app: a
 * title field, a search-term field, and a section of facet rows built from product-search answers.
 * loadNewItem, loadItemToEdit or saveSearchWatchlist set the mode. Each change to the term or to
 * the chosen values updates m_searchValues through chosenChanged and sends a facet request, whose
 * ResultsTag lets facetsAnswered drop answers that newer requests have overtaken. m_chosen, the
 * chosen value ids with optional names, is the shared state: it drives the rows' selection, the
 * request's filter and the saved item. Saving writes the item to the top of the stored list and
 * tells the delegate.
 */
#include "collection/HVCreateWatchlistItemVC_iphone.h"

#include "collection/HVWatchlistFilterHeaderView.h"
#include "collection/HVWatchlistNewItemTitleCell.h"

#include "shell/HVTabBarController_iphone.h"
#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVScreenAction.h"

#include "core/model/Filter.h"
#include "core/model/FilterItem.h"
#include "core/model/WatchListItem.h"
#include "core/service/AnalyticsEventFactory.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/util/HVUtils.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageEffects.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewAnimator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

using platform::Rect;

namespace {

// The height of the card's own bar: a 20-point offset plus the 44-point row that the title and
// buttons occupy.
constexpr double kTitleBarHeight = 64;
constexpr double kBlurRadius = 10;

// Two saved searches count as the same when their title, term and both filter lists all match;
// this is how the edited item is found among the stored ones.
bool sameSearch(const WatchListItem& a, const WatchListItem& b) {
    return a.title() == b.title() && a.searchTerm() == b.searchTerm() && a.filterList() == b.filterList() &&
           a.filterNameList() == b.filterNameList();
}

// A numbered default title, zero-padded to at least two digits: 3 gives SavedSearch03 and 123
// gives SavedSearch123.
std::string numberedTitle(long n) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "SavedSearch%02ld", n);
    return buffer;
}

// A white bar button with the brand's condensed bold face, placed in the card bar's 44-point row
// below the 20-point offset.
std::shared_ptr<platform::Button> barButton(const char* title, double x, double width) {
    auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
    button->setFrame(Rect(x, 20, width, 44));
    button->setTitle(std::string(title), platform::ControlState::Normal);
    button->setTitleColor(platform::Color::whiteColor(), platform::ControlState::Normal);
    button->titleLabel()->setFont(HVBrandFont::fontWithName(HVBrandFont::kCondensedBold, 17));
    return button;
}

} // namespace

// The facet names, in the order their rows are shown; namedPick leaves out facets under any other
// name.
const std::vector<std::string>& HVCreateWatchlistItemVC_iphone::facetNames() {
    static const std::vector<std::string> names = {"Products",     "Platform", "Condition", "Category",
                                                   "Availability", "Price",    "ESRB"};
    return names;
}

std::shared_ptr<HVCreateWatchlistItemVC_iphone> HVCreateWatchlistItemVC_iphone::create() {
    return std::make_shared<HVCreateWatchlistItemVC_iphone>();
}

// MARK: Views

void HVCreateWatchlistItemVC_iphone::loadView() {
    // Views stack from back to front: the snapshot, its blurred copy, a translucent black veil,
    // the table below the bar, and the red bar with its title and buttons on top. Sizes come from
    // the screen here; viewWillLayoutSubviews refits them to the view.
    const Rect screen = platform::Screen::main().bounds();
    auto root = std::make_shared<platform::View>(screen);
    root->setBackgroundColor(platform::Color::clearColor());
    m_backgroundImageView = std::make_shared<platform::ImageView>(screen);
    root->addSubview(m_backgroundImageView);
    m_bluredBackgroundImageView = std::make_shared<platform::ImageView>(screen);
    root->addSubview(m_bluredBackgroundImageView);
    m_blackBackground = std::make_shared<platform::View>(screen);
    m_blackBackground->setBackgroundColor(platform::Color::blackColor().withAlpha(0.35));
    root->addSubview(m_blackBackground);
    m_tableView = std::make_shared<platform::TableView>(
        Rect(0, kTitleBarHeight, screen.width(), screen.height() - kTitleBarHeight));
    m_tableView->setBackgroundColor(platform::Color::whiteColor());
    m_tableView->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    root->addSubview(m_tableView);
    m_titleView = std::make_shared<platform::View>(Rect(0, 0, screen.width(), kTitleBarHeight));
    m_titleView->setBackgroundColor(HVUtilsUI::uiColor(HVUtils::RedColor()));
    m_titleLabel = std::make_shared<platform::Label>(Rect(70, 20, screen.width() - 140, 44));
    m_titleLabel->setFont(HVBrandFont::fontWithName(HVBrandFont::kCondensedBold, 20));
    m_titleLabel->setTextColor(platform::Color::whiteColor());
    m_titleLabel->setTextAlignment(platform::TextAlignment::Center);
    m_titleView->addSubview(m_titleLabel);
    m_closeButton = barButton("CLOSE", 8, 64);
    m_approveButton = barButton("SAVE", screen.width() - 72, 64);
    m_titleView->addSubview(m_closeButton);
    m_titleView->addSubview(m_approveButton);
    root->addSubview(m_titleView);
    setView(root);
}

void HVCreateWatchlistItemVC_iphone::viewDidLoad() {
    HVTableViewController::viewDidLoad();
    m_searchValues = std::make_unique<platform::Json>(platform::Json::object());
    setTableAnimationStyle(kNone);
    setTableDelegates(*m_tableView);
    std::weak_ptr<HVCreateWatchlistItemVC_iphone> weak =
        std::static_pointer_cast<HVCreateWatchlistItemVC_iphone>(shared_from_this());
    m_approveButton->addTarget(
        this, HVScreenAction::calling(weak.lock(), &HVCreateWatchlistItemVC_iphone::onApproveButtonAction),
        platform::ControlEvents::TouchUpInside);
    m_closeButton->addTarget(
        this, HVScreenAction::calling(weak.lock(), &HVCreateWatchlistItemVC_iphone::onCloseButtonAction),
        platform::ControlEvents::TouchUpInside);
    // Tapping the veil only ends editing in the two text fields; it does not close the card.
    auto tap = std::make_shared<platform::TapGestureRecognizer>([weak](platform::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->onDismissAction();
    });
    m_blackBackground->addGestureRecognizer(tap);
    // This resets the mode to a new item. loadItemToEdit and saveSearchWatchlist must therefore be
    // called after viewDidLoad, which is also when loadItem first finds the cells it needs.
    loadNewItem();
    const double width = view()->bounds().width();
    m_titleCell = HVWatchlistNewItemTitleCell::create(width);
    // The placeholder shows the title the item gets if the field is left blank.
    m_titleCell->titleTextField()->setPlaceholder(defaultTitle());
    m_searchTermCell = HVWatchlistNewItemSearchTermCell::create(width);
    m_searchTermCell->setDelegate(std::weak_ptr<HVWatchlistNewItemSearchTermCellDelegate>(weak.lock()));
    m_tableView->reloadData();
}

// The bar title follows the mode: NEW SEARCH when no item is loaded (which also sends a fresh
// First request), SAVE SEARCH when opened from search, and EDIT SEARCH otherwise.
void HVCreateWatchlistItemVC_iphone::viewWillAppear(bool animated) {
    HVTableViewController::viewWillAppear(animated);
    m_titleLabel->setText("EDIT SEARCH");
    if (!m_loadingWatchlistItem) {
        m_titleLabel->setText("NEW SEARCH");
        *m_searchValues = platform::Json{{"includeNavigation", "True"}};
        sendFacetRequest(Request::First, true);
    } else if (m_comingFromSearch) {
        m_titleLabel->setText("SAVE SEARCH");
    }
    // The card brings its own bar.
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true, animated);
    // The bar, veil and blur start transparent, and the table starts just below the view's bottom
    // edge, ready for viewDidAppear's fade and spring.
    m_titleView->setAlpha(0);
    m_blackBackground->setAlpha(0);
    m_bluredBackgroundImageView->setAlpha(0);
    // The application behind the card, and its blurred copy made off the main thread.
    auto snapshot = makeWindowImage();
    m_backgroundImageView->setImage(snapshot);
    // The blur is made asynchronously and the callback holds the controller weakly, so a card that
    // has gone away drops the result. With no snapshot, the blurred image is never set.
    if (snapshot) {
        std::weak_ptr<HVCreateWatchlistItemVC_iphone> weak =
            std::static_pointer_cast<HVCreateWatchlistItemVC_iphone>(shared_from_this());
        platform::ImageEffects::applyBlurAsync(snapshot, kBlurRadius, platform::Color::withWhite(0.5, 0.5),
                                               1.0, [weak](platform::ImagePtr blurred) {
                                                   if (auto self = weak.lock())
                                                       self->m_bluredBackgroundImageView->setImage(blurred);
                                               });
    }
    const Rect table = m_tableView->frame();
    m_tableView->setFrame(Rect(table.x(), view()->bounds().height(), table.width(), table.height()));
}

// A snapshot of the root tab bar controller, or null when there is none.
platform::ImagePtr HVCreateWatchlistItemVC_iphone::makeWindowImage() const {
    auto tabs = HVUtilsUI::getRootTabBarController();
    return tabs ? tabs->makeImage() : nullptr;
}

// Gives the navigation bar back to the screens underneath.
void HVCreateWatchlistItemVC_iphone::viewWillDisappear(bool animated) {
    HVTableViewController::viewWillDisappear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

// Keeps the table's current y, so a layout pass during the slide-in or slide-out does not move it;
// its height is the view's height minus the bar.
void HVCreateWatchlistItemVC_iphone::viewWillLayoutSubviews() {
    HVTableViewController::viewWillLayoutSubviews();
    const Rect b = view()->bounds();
    m_blackBackground->setFrame(b);
    m_backgroundImageView->setFrame(b);
    m_bluredBackgroundImageView->setFrame(b);
    m_titleView->setFrame(Rect(0, 0, b.width(), kTitleBarHeight));
    const Rect table = m_tableView->frame();
    m_tableView->setFrame(Rect(0, table.y(), b.width(), b.height() - kTitleBarHeight));
}

// Fades the bar, veil and blur in over 0.25 s while the table springs up to sit under the bar. The
// closures capture the views, not the controller.
void HVCreateWatchlistItemVC_iphone::viewDidAppear(bool animated) {
    HVTableViewController::viewDidAppear(animated);
    platform::StatusBar::shared().setStyle(platform::StatusBarStyle::LightContent, true);
    auto titleView = m_titleView;
    auto black = m_blackBackground;
    auto blurred = m_bluredBackgroundImageView;
    platform::ViewAnimator::animate(0.25, [titleView, black, blurred] {
        titleView->setAlpha(1);
        black->setAlpha(1);
        blurred->setAlpha(1);
    });
    auto table = m_tableView;
    platform::ViewAnimator::animateWithSpring(
        0.4, 0, 0.85, 0, platform::AnimationOptions::CurveEaseOut, [table] {
            const Rect frame = table->frame();
            table->setFrame(Rect(frame.x(), kTitleBarHeight, frame.width(), frame.height()));
        });
}

// MARK: Opening

std::string HVCreateWatchlistItemVC_iphone::defaultTitle() const {
    // Picks the lowest SavedSearchNN that no stored title uses: stored SavedSearch01 and
    // SavedSearch03 give SavedSearch02. When editing, one stored item equal to the edited one is
    // skipped, so its numbered title counts as free.
    const auto stored = WatchListItem::loadWatchList(platform::UserDefaults::standard());
    bool editedSkipped = false;
    std::vector<std::string> taken;
    for (const auto& item : stored) {
        // The saved search being edited stays stored until it is replaced: its title is free.
        if (m_editedItem && !editedSkipped && sameSearch(*item, *m_editedItem)) {
            editedSkipped = true;
            continue;
        }
        taken.push_back(item->title());
    }
    long n = 1;
    while (std::find(taken.begin(), taken.end(), numberedTitle(n)) != taken.end())
        ++n;
    return numberedTitle(n);
}

// New-item mode. viewDidLoad calls this, so any other mode must be set after it.
void HVCreateWatchlistItemVC_iphone::loadNewItem() {
    m_loadingWatchlistItem = false;
    m_comingFromSearch = false;
}

// Edit mode. The item is remembered so that saving replaces it and defaultTitle leaves its title
// free.
void HVCreateWatchlistItemVC_iphone::loadItemToEdit(const std::shared_ptr<WatchListItem>& item) {
    m_loadingWatchlistItem = true;
    m_comingFromSearch = false;
    m_editedItem = item;
    loadItem(item);
}

// Opened from search with a term and filters: saving adds a new item and shows a toast, and
// closing does not save.
void HVCreateWatchlistItemVC_iphone::saveSearchWatchlist(const std::shared_ptr<WatchListItem>& item) {
    m_loadingWatchlistItem = true;
    m_comingFromSearch = true;
    navigationItem().setTitle("SEARCH");
    loadItem(item);
}

// Fills the card from an item, doing nothing until viewDidLoad has made the cells. The request
// values restart from includeNavigation plus the item's term. The chosen values come from the
// item's id and name lists, where a missing name leaves the value unnamed, and are marked selected
// in the FilterItem store before the first request.
void HVCreateWatchlistItemVC_iphone::loadItem(const std::shared_ptr<WatchListItem>& item) {
    if (!item || !m_titleCell)
        return;
    *m_searchValues = platform::Json{{"includeNavigation", "True"}};
    m_titleCell->titleTextField()->setText(item->title());
    m_titleCell->titleTextField()->setPlaceholder(defaultTitle());
    // Terms come from the catalogue's titles ("&amp;"): the row reads them as the result rows do.
    m_givenTerm = item->searchTerm();
    m_searchTermCell->searchTermTextField()->setText(HVUtils::stringByDecodingXMLEntities(m_givenTerm));
    if (!item->searchTerm().empty())
        (*m_searchValues)["search"] = item->searchTerm();
    // The chosen values come from the saved search itself, whatever the facet request does.
    m_chosen.clear();
    const auto& ids = item->filterList();
    const auto& names = item->filterNameList();
    for (std::size_t i = 0; i < ids.size(); ++i)
        m_chosen.emplace_back(ids[i], i < names.size() ? names[i] : std::string());
    for (const auto& [id, name] : m_chosen)
        FilterItem::initWithJSON({{"Name", name.value_or("")}, {"Id", id}})->setSelected(true);
    chosenChanged();
    sendFacetRequest(Request::Item, true);
}

// MARK: Facet requests

void HVCreateWatchlistItemVC_iphone::sendFacetRequest(Request kind, bool overlay) {
    // Each request takes the next ResultsTag, which is also written into m_searchValues, so that
    // only the latest answer counts. An Item request sends only includeNavigation and the tag;
    // every other kind sends the current term and filter. Without a facade nothing is sent and no
    // overlay appears.
    auto facade = ServiceFacade::existingInstance();
    if (!facade)
        return;
    const int tag = ++m_searchServiceTag;
    (*m_searchValues)["ResultsTag"] = std::to_string(tag);
    platform::Json values = *m_searchValues;
    if (kind == Request::Item)
        values = platform::Json{{"includeNavigation", "True"}, {"ResultsTag", std::to_string(tag)}};
    // The overlay covers the navigation controller's view. facetsAnswered removes it, and so does
    // the failure callback.
    if (overlay && navigationController())
        HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(navigationController()->view());
    std::weak_ptr<HVCreateWatchlistItemVC_iphone> weak =
        std::static_pointer_cast<HVCreateWatchlistItemVC_iphone>(shared_from_this());
    facade->productSearch(
        values,
        [weak, kind](const ServiceFacade::ProductSearchResult& result, const platform::HttpResponse&) {
            auto self = weak.lock();
            if (!self)
                return;
            // The tag may come back as a number or as a string; anything else, or a missing tag,
            // gives 0. facetsAnswered discards the answer unless the number equals the current
            // tag.
            int answered = 0;
            if (result.resultsTag) {
                const auto& tag = *result.resultsTag;
                if (tag.is_number_integer())
                    answered = tag.get<int>();
                else if (tag.is_string())
                    answered = std::atoi(tag.get<std::string>().c_str());
            }
            self->facetsAnswered(kind, answered, result.filters);
        },
        [weak](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
            // A failure only removes the overlay, on the main thread; the rows stay as they were.
            platform::runOnMain([weak] {
                if (auto self = weak.lock())
                    self->removeOverlay();
            });
        });
}

void HVCreateWatchlistItemVC_iphone::removeOverlay() {
    HVActivityIndicator::sharedInstance()->removeActivityIndicator();
}

// Handles an answer by request kind. Item builds the rows and, after kItemBuildDuration, reapplies
// the chosen values with a Refresh. Refresh and TermRefresh update rows already built. First, and
// any refresh that arrives before a build, create the rows.
void HVCreateWatchlistItemVC_iphone::facetsAnswered(Request kind, int tag,
                                                    const std::vector<std::shared_ptr<Filter>>& filters) {
    // An answer overtaken by a newer request changes nothing.
    if (tag != m_searchServiceTag)
        return;
    m_filtersArray = filters;
    if (kind == Request::Item) {
        // The first answer is the whole catalogue's: once the rows are built, a refresh with the saved
        // term and values narrows them to what the saved search finds.
        std::weak_ptr<HVCreateWatchlistItemVC_iphone> weak =
            std::static_pointer_cast<HVCreateWatchlistItemVC_iphone>(shared_from_this());
        platform::ViewAnimator::animate(kItemBuildDuration, [weak] {
            if (auto self = weak.lock())
                self->createFilterCells();
        });
        removeOverlay();
        // After the build's animation; timed rather than on its completion, which an endless animation
        // among the new rows (a spinner) would hold back. An editor already closing asks nothing more:
        // its overlay is gone and the answer could come after it.
        platform::DispatchQueue::main().asyncAfter(kItemBuildDuration, [weak] {
            if (auto self = weak.lock(); self && !self->m_closing)
                self->restoreChosenValues();
        });
        return;
    }
    const bool refresh = kind == Request::Refresh || kind == Request::TermRefresh;
    const bool onlyFacets = kind == Request::TermRefresh;
    // A refresh accepted before any first build builds the section all the same.
    if (!refresh || !m_builtFacets)
        createFilterCells(onlyFacets);
    else
        updateFilterCells(onlyFacets);
    removeOverlay();
}

// Marks every chosen value selected in the store again, republishes the filter and the count, and
// sends a Refresh that carries the saved term and filter.
void HVCreateWatchlistItemVC_iphone::restoreChosenValues() {
    for (const auto& pair : m_chosen)
        FilterItem::initWithJSON({{"Name", pair.second.value_or("")}, {"Id", pair.first}})->setSelected(true);
    chosenChanged();
    sendFacetRequest(Request::Refresh, true);
}

// Keeps only facets whose name is in facetNames, ordered by that list rather than by the answer;
// an answer listing Price then Platform yields Platform then Price. When names is given, it gets
// each picked facet's name at the same index.
std::vector<std::shared_ptr<Filter>>
HVCreateWatchlistItemVC_iphone::namedPick(const std::vector<std::shared_ptr<Filter>>& filters,
                                          std::vector<std::string>* names) const {
    std::vector<std::shared_ptr<Filter>> picked;
    for (const auto& name : facetNames())
        for (const auto& facet : filters)
            if (facet && facet->filterName() == name) {
                picked.push_back(facet);
                if (names)
                    names->push_back(name);
            }
    return picked;
}

// Makes one facet row at the view's width. load chooses the row's state: 1 builds it open, 2
// closed, and any other value uses the plain load of the first build.
std::shared_ptr<HVFilterOptionsContainerCell>
HVCreateWatchlistItemVC_iphone::makeRow(const std::shared_ptr<Filter>& facet, int load) {
    // The stored selection of a shown value is whether this saved search has chosen it.
    for (const auto& value : facet->filterOrderedValues())
        if (value)
            value->setSelected(std::any_of(m_chosen.begin(), m_chosen.end(), [&](const auto& pair) {
                return pair.first == value->filterid();
            }));
    auto row = HVFilterOptionsContainerCell::create();
    const Rect frame = row->frame();
    row->setFrame(Rect(frame.x(), frame.y(), view()->bounds().width(), frame.height()));
    row->setDelegate(std::weak_ptr<HVFilterOptionsContainerCellDelegate>(
        std::static_pointer_cast<HVCreateWatchlistItemVC_iphone>(shared_from_this())));
    if (load == 1)
        row->loadFilterOpen(facet);
    else if (load == 2)
        row->loadFilterClose(facet);
    else
        row->loadFilter(facet);
    return row;
}

// A term-only refresh reloads just the facet section, leaving the title and term rows as they are;
// every other case reloads the whole table.
void HVCreateWatchlistItemVC_iphone::reloadFacets(bool onlyFacets) {
    if (onlyFacets)
        m_tableView->reloadSections({1}, platform::TableViewRowAnimation::Automatic);
    else
        m_tableView->reloadData();
}

// An empty answer leaves the existing rows and header as they are. Otherwise the header view is
// recreated, and m_defaultFilter keeps this answer's facets as the list that later refreshes
// rebuild from. Every row starts in its plain state.
void HVCreateWatchlistItemVC_iphone::createFilterCells(bool onlyFacets) {
    if (m_filtersArray.empty())
        return;
    m_filterView = HVWatchlistFilterHeaderView::initWithFrame(view()->bounds());
    m_defaultFilter = namedPick(m_filtersArray, nullptr);
    m_builtFacets = true;
    m_facetRows.clear();
    for (const auto& facet : m_defaultFilter)
        m_facetRows.push_back(makeRow(facet, 0));
    chosenChanged();
    reloadFacets(onlyFacets);
}

// Rebuilds the rows from the newest answer but keeps the facet list of the first build. Each facet
// of m_defaultFilter takes the newer facet of the same name, with any chosen values it no longer
// lists added back. If the newer answer dropped the facet, the row shows the original facet cut
// down to its chosen values. A dropped facet with nothing chosen gets no row.
void HVCreateWatchlistItemVC_iphone::updateFilterCells(bool onlyFacets) {
    for (const auto& row : m_facetRows)
        row->clearView();
    std::vector<std::string> names;
    const auto picked = namedPick(m_filtersArray, &names);
    // A value of the newer answer whose stored selection is on (chosen in the search screen's filter
    // panel, which shares it) joins the chosen values, without a name of its own.
    bool joined = false;
    for (const auto& facet : picked)
        for (const auto& value : facet->filterOrderedValues())
            if (value && value->selected() &&
                std::none_of(m_chosen.begin(), m_chosen.end(),
                             [&](const auto& pair) { return pair.first == value->filterid(); })) {
                m_chosen.emplace_back(value->filterid(), std::nullopt);
                joined = true;
            }
    // The header's count and the next request follow at once rather than at the next change.
    if (joined)
        chosenChanged();
    std::vector<std::shared_ptr<HVFilterOptionsContainerCell>> rows;
    for (const auto& shown : m_defaultFilter) {
        // The chosen values of this facet, as the facet first listed them.
        std::vector<platform::Json> chosenValues;
        for (const auto& value : shown->filterJSON().value("FilterValues", platform::Json::array()))
            if (value.is_object() && std::any_of(m_chosen.begin(), m_chosen.end(), [&](const auto& pair) {
                    return pair.first == value.value("Id", "");
                }))
                chosenValues.push_back(value);
        platform::Json facetJson;
        const auto found = std::find(names.begin(), names.end(), shown->filterName());
        if (found != names.end()) {
            // The newer facet, with the chosen values it lacks put back.
            facetJson = picked[static_cast<std::size_t>(found - names.begin())]->filterJSON();
            auto& values = facetJson["FilterValues"];
            if (!values.is_array())
                values = platform::Json::array();
            for (const auto& value : chosenValues)
                if (std::none_of(values.begin(), values.end(), [&](const platform::Json& listed) {
                        return listed.is_object() && listed.value("Id", "") == value.value("Id", "");
                    }))
                    values.push_back(value);
        } else {
            if (chosenValues.empty())
                continue;
            facetJson = shown->filterJSON();
            facetJson["FilterValues"] = chosenValues;
        }
        auto facet = Filter::initWithJSON(facetJson);
        if (!facet)
            continue;
        // The row the user last expanded reopens, and every other row is built closed.
        rows.push_back(makeRow(facet, facet->filterName() == m_lastSelectedCellTitle ? 1 : 2));
    }
    m_facetRows = std::move(rows);
    reloadFacets(onlyFacets);
}

// MARK: Chosen values

std::vector<std::string> HVCreateWatchlistItemVC_iphone::filterList() const {
    // The ids of the chosen values, in the order they were chosen.
    std::vector<std::string> ids;
    for (const auto& pair : m_chosen)
        ids.push_back(pair.first);
    return ids;
}

// Only values that have a name contribute, so this list can be shorter than filterList and its
// positions need not line up with it.
std::vector<std::string> HVCreateWatchlistItemVC_iphone::filterNamesList() const {
    std::vector<std::string> names;
    for (const auto& pair : m_chosen)
        if (pair.second)
            names.push_back(*pair.second);
    return names;
}

// Keeps the header's count and the request's filter in step with m_chosen. The ids are joined with
// "+", so ids a and b give a+b, and no ids give an empty filter.
void HVCreateWatchlistItemVC_iphone::chosenChanged() {
    if (m_filterView)
        m_filterView->setChosenCount(m_chosen.size());
    std::string joined;
    for (const auto& pair : m_chosen)
        joined += (joined.empty() ? "" : "+") + pair.first;
    (*m_searchValues)["filter"] = joined;
}

// A value already chosen is not added twice, but the request is still sent again.
void HVCreateWatchlistItemVC_iphone::filterSelected(const std::string& filterId,
                                                    const std::string& filterName) {
    TouchEventManager::trackTouchEventWithCustomStr("Filter Selected:\"" + filterId + "\"");
    if (std::none_of(m_chosen.begin(), m_chosen.end(),
                     [&](const auto& pair) { return pair.first == filterId; }))
        m_chosen.emplace_back(filterId, filterName);
    chosenChanged();
    sendFacetRequest(Request::Refresh, true);
}

void HVCreateWatchlistItemVC_iphone::filterUnselected(const std::string& filterId,
                                                      const std::string& filterName) {
    TouchEventManager::trackTouchEventWithCustomStr("Filter UnSelected:\"" + filterId + "\"");
    std::erase_if(m_chosen, [&](const auto& pair) { return pair.first == filterId; });
    // Off in the store too (the row has normally done so), or the next answer would bring it back.
    FilterItem::initWithJSON({{"Name", filterName}, {"Id", filterId}})->setSelected(false);
    chosenChanged();
    sendFacetRequest(Request::Refresh, true);
}

// The row whose size changed is remembered by title so that later rebuilds reopen it, and every
// other row is closed. The empty update block makes the table read the row heights again.
void HVCreateWatchlistItemVC_iphone::containerSizeUpdated(
    const std::shared_ptr<HVFilterOptionsContainerCell>& cell) {
    for (const auto& row : m_facetRows) {
        if (row == cell)
            m_lastSelectedCellTitle = row->titleString();
        else
            row->closeFilter();
    }
    m_tableView->beginUpdates();
    m_tableView->endUpdates();
}

// The field shows the decoded term. If the shown text still equals the decoded form of the given
// term, the encoded original is used, so a given "a &amp; b" shown as "a & b" comes back as "a
// &amp; b"; any edited text is used as typed.
std::string HVCreateWatchlistItemVC_iphone::termFor(const std::string& shown) const {
    return shown == HVUtils::stringByDecodingXMLEntities(m_givenTerm) ? m_givenTerm : shown;
}

// A non-empty term also becomes the title placeholder, while clearing the term removes the search
// value and restores the numbered default. Either way a TermRefresh is sent, without the overlay.
void HVCreateWatchlistItemVC_iphone::searchTermUpdated(const std::string& text) {
    if (!text.empty()) {
        (*m_searchValues)["search"] = termFor(text);
        m_titleCell->titleTextField()->setPlaceholder(text);
    } else {
        m_searchValues->erase("search");
        m_titleCell->titleTextField()->setPlaceholder(defaultTitle());
    }
    sendFacetRequest(Request::TermRefresh, false);
}

// MARK: Saving and closing

void HVCreateWatchlistItemVC_iphone::createWatchlistItem() {
    // A blank title falls back to the shown term, and then to the numbered default.
    const std::string titleText = m_titleCell->titleTextField()->text();
    const std::string termText = m_searchTermCell->searchTermTextField()->text();
    auto item = std::make_shared<WatchListItem>();
    // A title taken from the term reads as the row shows it.
    item->setTitle(titleText.empty() ? (termText.empty() ? defaultTitle() : termText) : titleText);
    item->setSearchTerm(termFor(termText));
    item->setFilterList(filterList());
    item->setFilterNameList(filterNamesList());
    auto& defaults = platform::UserDefaults::standard();
    auto stored = WatchListItem::loadWatchList(defaults);
    // The edited saved search is replaced by its new form, at the top.
    if (m_editedItem) {
        auto found = std::find_if(stored.begin(), stored.end(),
                                  [&](const auto& kept) { return kept && sameSearch(*kept, *m_editedItem); });
        if (found != stored.end())
            stored.erase(found);
        // The new form becomes the edited item, so a second save from the same card replaces it
        // instead of adding another.
        m_editedItem = item;
    }
    // Newest first.
    stored.insert(stored.begin(), item);
    WatchListItem::saveWatchList(stored, defaults);
    defaults.synchronize();
    AnalyticsEventFactory::shopSavedSearchSelected(
        {{"search_title", item->title()},
         {"search_term", item->searchTerm()},
         {"search_filter", item->getFilterNamesString()},
         {"status", m_loadingWatchlistItem ? "update" : "create"}});
    // Only when opened from search: the first "%@" in kAddedToast is replaced by the item's title.
    if (m_comingFromSearch) {
        std::string toast = kAddedToast;
        toast.replace(toast.find("%@"), 2, item->title());
        HVUtilsUI::displayGreenCheckMarkToast(toast);
    }
    if (auto listener = m_delegate.lock())
        listener->didSuccessfullyaddWatchlistItem();
}

// m_closing makes a second tap during the close animation do nothing.
void HVCreateWatchlistItemVC_iphone::onApproveButtonAction() {
    if (m_closing)
        return;
    createWatchlistItem();
    removeView();
}

// Closing saves only in edit mode; a new search, or one opened from search, closes without saving.
void HVCreateWatchlistItemVC_iphone::onCloseButtonAction() {
    if (m_closing)
        return;
    if (m_loadingWatchlistItem && !m_comingFromSearch)
        createWatchlistItem();
    removeView();
}

void HVCreateWatchlistItemVC_iphone::onDismissAction() {
    m_titleCell->titleTextField()->resignFirstResponder();
    m_searchTermCell->searchTermTextField()->resignFirstResponder();
}

// Sets m_closing first, so the buttons and the delayed restore stop acting. It then fades the bar,
// veil and blur out and slides the table below the view over kCloseDuration. Afterwards the card
// pops itself when it is in a navigation stack, and is dismissed otherwise.
void HVCreateWatchlistItemVC_iphone::removeView() {
    m_closing = true;
    removeOverlay();
    platform::StatusBar::shared().setStyle(platform::StatusBarStyle::Default, true);
    std::weak_ptr<HVCreateWatchlistItemVC_iphone> weak =
        std::static_pointer_cast<HVCreateWatchlistItemVC_iphone>(shared_from_this());
    auto titleView = m_titleView;
    auto black = m_blackBackground;
    auto blurred = m_bluredBackgroundImageView;
    auto table = m_tableView;
    const double height = view()->bounds().height();
    platform::ViewAnimator::animate(
        kCloseDuration, 0, platform::AnimationOptions::None,
        [titleView, black, blurred, table, height] {
            titleView->setAlpha(0);
            black->setAlpha(0);
            blurred->setAlpha(0);
            const Rect frame = table->frame();
            table->setFrame(Rect(frame.x(), height, frame.width(), frame.height()));
        },
        [weak](bool) {
            auto self = weak.lock();
            if (!self)
                return;
            if (auto navigation = self->navigationController())
                navigation->popViewControllerAnimated(true);
            else
                self->dismissViewController(false);
        });
}

// MARK: The table

int HVCreateWatchlistItemVC_iphone::tableViewNumberOfRowsInSection(platform::TableView&, int section) {
    // Section 0 holds the title and term rows once the cells exist; section 1 holds one row per
    // facet.
    if (section == 0)
        return m_titleCell ? 2 : 0;
    return static_cast<int>(m_facetRows.size());
}

std::shared_ptr<platform::TableViewCell>
HVCreateWatchlistItemVC_iphone::tableViewCellForRowAtIndexPath(platform::TableView&,
                                                               const platform::IndexPath& indexPath) {
    if (indexPath.section == 0 && indexPath.row == 0 && m_titleCell)
        return m_titleCell;
    if (indexPath.section == 0 && indexPath.row == 1 && m_searchTermCell)
        return m_searchTermCell;
    if (indexPath.section == 1 && indexPath.row >= 0 && indexPath.row < static_cast<int>(m_facetRows.size()))
        return m_facetRows[static_cast<std::size_t>(indexPath.row)];
    // Any other path gets a blank cell rather than null.
    return std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default, "");
}

double
HVCreateWatchlistItemVC_iphone::tableViewHeightForRowAtIndexPath(platform::TableView& table,
                                                                 const platform::IndexPath& indexPath) {
    // Heights come from each row's own frame, and out-of-range paths get 0.
    if (indexPath.section > 1 || indexPath.row >= tableViewNumberOfRowsInSection(table, indexPath.section))
        return 0;
    return tableViewCellForRowAtIndexPath(table, indexPath)->frame().height();
}

double HVCreateWatchlistItemVC_iphone::tableViewHeightForHeaderInSection(platform::TableView&, int section) {
    // Only the facet section has a header, the filter header view, and only once it has been
    // built.
    return section == 1 && m_filterView ? m_filterView->frame().height() : 0;
}

std::shared_ptr<platform::View>
HVCreateWatchlistItemVC_iphone::tableViewViewForHeaderInSection(platform::TableView&, int section) {
    if (section == 1 && m_filterView)
        return m_filterView;
    return std::make_shared<platform::View>();
}
