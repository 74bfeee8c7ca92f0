/*
 * Runs a product search as a sequence of tagged page requests and lists the answers in a table
 * that grows by one page at a time. Every entry point (return key, chosen suggestion, a term set
 * before the view loads) goes through searchOrNextPage, which either starts over through
 * performSearchWithParams or asks for the next page through getMoreSearchResults. Both paths meet
 * in sendPage and requestPage, and the answer returns through pageAnswered or pageFailed to
 * updateTableData and the table's data source. m_serviceTag, m_pageInFlight, m_currentParams,
 * m_searchResults and the total's correction are shared by all of them. Every asynchronous
 * callback holds only a weak pointer to the screen.
 */
#include "trade/HVTradeCenterSearchVC.h"

#include "trade/HVTCProductCell.h"
#include "trade/HVTradeSearchViews.h"
#include "trade/HVTradeStyle.h"

#include "shop/HVZXingScannerVC.h"

#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVSceneLayout.h"

#include "core/model/TradeCenterProduct.h"
#include "core/model/TradeCenterProductNonDevice.h"
#include "core/model/TradeCenterProductVariant.h"
#include "core/model/TradeCenterSearchPage.h"
#include "core/service/ServiceFacade.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/services/URLOpener.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/CharacterRange.h"
#include "platform/ui/ContainerView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/Segue.h"
#include "platform/ui/TableView.h"

#include <nlohmann/json.hpp>

#include <algorithm>

using tradesearch::trimSpacesAndTabs;

namespace {

// Gives an empty string when the values are not an object, the key is absent or its value is not a
// string, so a numeric "offset" would read as empty; the search values store every number as a
// string for this reason.
std::string textValue(const platform::Json& params, const char* key) {
    if (!params.is_object() || !params.contains(key) || !params[key].is_string())
        return {};
    return params[key].get<std::string>();
}

} // namespace

// The current values start as an empty object with no "ServiceTag", so searchOrNextPage never
// treats the first search as a repeat.
HVTradeCenterSearchVC::HVTradeCenterSearchVC()
    : m_currentParams(std::make_unique<platform::Json>(platform::Json::object())) {}

// Drops the keyboard observers added in viewDidLoad. The image cache is cleared only when a
// service facade already exists.
HVTradeCenterSearchVC::~HVTradeCenterSearchVC() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    if (auto facade = ServiceFacade::existingInstance())
        facade->clearImageCache();
}

// Any other number, including the default -1, gives nullopt, and buildBaseSearchParams then sends
// no "productType".
std::optional<std::string> HVTradeCenterSearchVC::getSearchTypeStr(int type) {
    switch (type) {
    case 0:
        return "games";
    case 1:
        return "accessories";
    case 2:
        return "consoles";
    case 3:
        return "devices";
    default:
        return std::nullopt;
    }
}

// MARK: Views

void HVTradeCenterSearchVC::buildMainView(const platform::Rect& frame, bool pinned) {
    // The layout handler holds a weak pointer, so the container never keeps the controller alive.
    // layoutMainView does nothing unless the subclass overrides it.
    auto main = std::make_shared<platform::ContainerView>(frame);
    main->setClipsToBounds(true);
    if (pinned)
        for (auto attribute : {platform::LayoutAttribute::Leading, platform::LayoutAttribute::Trailing,
                               platform::LayoutAttribute::Top, platform::LayoutAttribute::Bottom})
            platform::LayoutConstraint::make(main, attribute, 0);
    std::weak_ptr<HVTradeCenterSearchVC> weak = weakBase();
    main->setLayoutHandler([weak] {
        if (auto self = weak.lock())
            self->layoutMainView();
    });
    m_mainSearchView = main;
}

void HVTradeCenterSearchVC::buildSearchTable(const platform::Color& background) {
    // The bottom constraint is kept so that keyboardDidShow and keyboardDidHide can move the
    // list's bottom edge by changing its constant.
    m_searchTable = std::make_shared<platform::TableView>(platform::Rect(), platform::TableViewStyle::Plain);
    m_searchTable->setBackgroundColor(background);
    m_searchTable->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    m_searchTable->setTableFooterView(std::make_shared<platform::View>());
    m_searchTableBottomConstraint =
        HVSceneLayout::layoutOnly(m_searchTable, platform::LayoutAttribute::Bottom, 0, "searchTableBottom");
}

void HVTradeCenterSearchVC::showResultsCount(std::int64_t count) {
    // The count is set before fitting, because fitResultsCount sizes the label to the text it
    // already holds.
    m_resultsHeader.countLabel->setText(std::to_string(count));
    tradesearch::fitResultsCount(m_resultsHeader);
}

void HVTradeCenterSearchVC::adoptScanner(platform::Segue& segue) {
    // Any destination is kept, but the delegate is set only when it is an HVZXingScannerVC.
    m_barCodeScanner = segue.destinationViewController();
    if (auto scanner = std::dynamic_pointer_cast<HVZXingScannerVC>(m_barCodeScanner))
        scanner->setDelegate(std::dynamic_pointer_cast<HVZXingScannerVCDelegate>(shared_from_this()));
}

// The subclass must build m_searchTable and m_searchTextField before this runs. Without them, no
// cells are registered and no field delegate is set.
void HVTradeCenterSearchVC::viewDidLoad() {
    HVTableViewController::viewDidLoad();
    if (m_searchTable) {
        m_searchTable->registerCellNib(HVMoreSearchButtonCell::kNibName,
                                       HVMoreSearchButtonCell::kReuseIdentifier);
        HVTCProductCell::registerPrototype(*m_searchTable);
        setTableDelegates(*m_searchTable);
    }
    if (m_searchTextField)
        m_searchTextField->setDelegate(std::weak_ptr<platform::TextFieldDelegate>(weakBase().lock()));
    auto& center = platform::NotificationCenter::defaultCenter();
    std::weak_ptr<HVTradeCenterSearchVC> weak = weakBase();
    // Both observers are registered under the screen as owner, and the destructor removes them
    // through removeObserver(this).
    auto owner = std::weak_ptr<const void>(weak.lock());
    center.addObserver(owner, platform::Keyboard::DidShowNotification, [weak] {
        if (auto self = weak.lock())
            self->keyboardDidShow();
    });
    center.addObserver(owner, platform::Keyboard::DidHideNotification, [weak] {
        if (auto self = weak.lock())
            self->keyboardDidHide();
    });
    // A search stored before loading was not sent, because searchOrNextPage returns early while
    // the view is not loaded. It runs here with the stored term and an empty category;
    // m_currentParams has no tag yet, so it is a new search.
    m_resultsModifier = 0;
    // A term given before the view existed (a deep link, an entry call) is searched now.
    if (m_searchTerm)
        performSearchWithSearchTerm(m_searchTerm);
}

// Prefers the navigation controller's view so the overlay also covers the bar. It gives nullptr
// when neither that view nor the screen's own view exists.
std::shared_ptr<platform::View> HVTradeCenterSearchVC::overlayHost() {
    if (auto navigation = navigationController())
        return navigation->view();
    return isViewLoaded() ? view() : nullptr;
}

void HVTradeCenterSearchVC::keyboardDidShow() {
    // The keyboard height is the fixed kKeyboardHeight, not a value read from the notification.
    if (m_searchTableBottomConstraint)
        m_searchTableBottomConstraint->setConstant(kKeyboardHeight);
    if (isViewLoaded())
        view()->setNeedsLayout();
}

void HVTradeCenterSearchVC::keyboardDidHide() {
    if (m_searchTableBottomConstraint)
        m_searchTableBottomConstraint->setConstant(0);
    if (isViewLoaded())
        view()->setNeedsLayout();
}

// MARK: Search values

platform::Json HVTradeCenterSearchVC::buildBaseSearchParams() const {
    // Every value is a string. For example, with 40 products listed and type 3, this gives offset
    // "40", numRecords "20" and productType "devices".
    platform::Json params = platform::Json::object();
    params["offset"] = std::to_string(getCurrentOffset());
    params["numRecords"] = std::to_string(kPageSize);
    if (auto type = getSearchTypeStr(m_searchType))
        params["productType"] = *type;
    return params;
}

platform::Json
HVTradeCenterSearchVC::buildParamsWithSearchTerm(const std::optional<std::string>& term) const {
    auto params = buildBaseSearchParams();
    // The keyword is trimmed of spaces and tabs before sending. A nullopt term sends no keyword,
    // which gives an unfiltered search of the type.
    if (term)
        params["keyword"] = trimSpacesAndTabs(*term);
    return params;
}

platform::Json
HVTradeCenterSearchVC::buildParamsWithSearchTermInCategory(const std::optional<std::string>& term,
                                                           const std::string& category) const {
    // In a category search the term is sent as "deviceFamily", not "keyword". An empty category is
    // left out.
    auto params = buildBaseSearchParams();
    if (!category.empty())
        params["deviceCategory"] = category;
    if (term)
        params["deviceFamily"] = *term;
    return params;
}

std::string HVTradeCenterSearchVC::getSearchTermFromParams(const platform::Json& params) {
    // A present "deviceFamily" wins even when it is not a string; the result is then empty rather
    // than the keyword.
    if (params.is_object() && params.contains("deviceFamily"))
        return textValue(params, "deviceFamily");
    return textValue(params, "keyword");
}

// MARK: Searches and pages

bool HVTradeCenterSearchVC::partlyLoaded() const {
    // For example, 20 listed of a corrected total of 45 gives true, and 45 of 45 gives false. An
    // empty list is never partly loaded.
    return !m_searchResults.empty() &&
           static_cast<std::int64_t>(m_searchResults.size()) < getTotalNumberOfResults();
}

void HVTradeCenterSearchVC::performSearchWithSearchTerm(const std::optional<std::string>& term) {
    // Capturing the term by reference is sound only because searchOrNextPage calls the builder
    // before it returns.
    searchOrNextPage(term, {}, [this, &term] { return buildParamsWithSearchTerm(term); });
}

void HVTradeCenterSearchVC::performSearchWithSearchTermInCategory(const std::optional<std::string>& term,
                                                                  const std::string& category) {
    searchOrNextPage(term, category, [this, &term, &category] {
        return buildParamsWithSearchTermInCategory(term, category);
    });
}

void HVTradeCenterSearchVC::searchOrNextPage(const std::optional<std::string>& term,
                                             const std::string& category,
                                             const std::function<platform::Json()>& params) {
    // This is computed before the members are overwritten. It also needs a "ServiceTag" in the
    // current values, which only a sent new search stores.
    const bool sameSearch =
        term == m_searchTerm && category == m_searchCategory && m_currentParams->contains("ServiceTag");
    m_searchTerm = term;
    m_searchCategory = category;
    // Before the view loads, the term and category are stored and nothing is sent; viewDidLoad
    // sends the term later.
    if (!m_searchTable || !isViewLoaded())
        return;
    // The same search over a partly loaded list asks for its next page; anything else starts again.
    if (sameSearch && partlyLoaded()) {
        getMoreSearchResults();
        return;
    }
    clearCurrentData();
    // The values are built after clearing, so their offset is already "0".
    auto values = params();
    performSearchWithParams(&values);
}

void HVTradeCenterSearchVC::performSearchWithParams(const platform::Json* params) {
    clearCurrentData();
    // The list was just emptied, so the offset is forced to "0" whatever the given values say.
    platform::Json values = params ? *params : buildBaseSearchParams();
    values["offset"] = "0";
    sendPage(std::move(values), true);
}

void HVTradeCenterSearchVC::getMoreSearchResults() {
    // Nothing is sent while a page is on its way, when everything is listed, or when no search has
    // been sent yet.
    if (m_pageInFlight || !partlyLoaded() || !m_currentParams->contains("ServiceTag"))
        return;
    // The copy keeps the current "ServiceTag", so the answer's echoed tag still matches
    // m_serviceTag. For example, with 40 listed, the offset becomes "40".
    platform::Json values = *m_currentParams;
    values["offset"] = std::to_string(getCurrentOffset());
    sendPage(std::move(values), false);
}

void HVTradeCenterSearchVC::sendPage(platform::Json params, bool newSearch) {
    // Without a facade nothing is sent and the in-flight flag stays unset.
    auto facade = ServiceFacade::existingInstance();
    if (!facade)
        return;
    if (newSearch) {
        // Only a new search takes a new tag and replaces the stored values. Later pages reuse
        // both, with their own offset.
        ++m_serviceTag;
        params["ServiceTag"] = std::to_string(m_serviceTag);
        *m_currentParams = params;
    }
    const int tag = m_serviceTag;
    // A missing or non-string offset counts as 0.
    const int offset = std::stoi(textValue(params, "offset").empty() ? "0" : textValue(params, "offset"));
    // This is cleared again only by pageAnswered or pageFailed.
    m_pageInFlight = true;
    std::weak_ptr<HVTradeCenterSearchVC> weak = weakBase();
    requestPage(
        params, tag,
        [weak, tag, offset, params](const Products& products, std::int64_t total) {
            if (auto self = weak.lock())
                self->pageAnswered(tag, offset, params, products, total);
        },
        [weak, tag] {
            if (auto self = weak.lock())
                self->pageFailed(tag);
        });
}

void HVTradeCenterSearchVC::requestPage(const platform::Json& values, int tag,
                                        std::function<void(const Products&, std::int64_t)> answered,
                                        std::function<void()> failed) {
    auto facade = ServiceFacade::existingInstance();
    if (!facade)
        return;
    // Each request shows the overlay. pageAnswered and pageFailed remove it.
    HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(overlayHost());
    std::weak_ptr<HVTradeCenterSearchVC> weak = weakBase();
    facade->getTCSearch(
        values,
        [weak, tag, answered = std::move(answered)](const TradeCenterSearchPage& page,
                                                    const platform::HttpResponse&) {
            auto self = weak.lock();
            if (!self)
                return;
            // An answer of an older search (its tag echoed back) is not this list's.
            if (!page.serviceTag || *page.serviceTag != std::to_string(tag) || tag != self->m_serviceTag)
                return;
            std::int64_t total = 0;
            try {
                // An empty or unreadable total counts as 0, and a negative one is raised to 0
                // below. For example, "137" gives 137.
                total = page.totalNumberOfResults.empty() ? 0 : std::stoll(page.totalNumberOfResults);
            } catch (const std::exception&) {
                total = 0;
            }
            answered(page.tradeCenterProduct, std::max<std::int64_t>(0, total));
        },
        [weak, tag, failed = std::move(failed)](const std::optional<platform::NetError>&,
                                                const std::optional<platform::HttpResponse>&) {
            // The failure is handled on the main queue, and the tag is checked there, because a
            // newer search may start before that block runs.
            platform::runOnMain([weak, tag, failed] {
                if (auto self = weak.lock(); self && tag == self->m_serviceTag)
                    failed();
            });
        });
}

void HVTradeCenterSearchVC::pageAnswered(
    int tag, int offset, const platform::Json& params,
    const std::vector<std::shared_ptr<TradeCenterProductNonDevice>>& products, std::int64_t total) {
    // The flag and the overlay are cleared even when the offset check below drops the page.
    m_pageInFlight = false;
    HVActivityIndicator::sharedInstance()->removeActivityIndicator();
    // A page that does not start where the list ends would list rows twice or leave a gap.
    if (offset != getCurrentOffset())
        return;
    m_totalNumberofResults = total;
    const auto received = static_cast<std::int64_t>(products.size());
    // A total of at most one page is corrected by what the answer left out. For example, a total
    // of 15 with 12 received adds 3, so the header shows 12. A larger total clears the correction.
    if (total < kPageSize + 1)
        m_resultsModifier += std::max<std::int64_t>(0, total - received);
    else
        m_resultsModifier = 0;
    // A short page ends the paging even when the total says more.
    if (received < kPageSize && offset + received < getTotalNumberOfResults())
        m_resultsModifier = m_totalNumberofResults - (offset + received);
    updateTableData(products);
    (void)tag;
    // The term comes from the values this page was requested with, not from the current term.
    didUpdateDataWithSearchTerm(getSearchTermFromParams(params));
}

void HVTradeCenterSearchVC::pageFailed(int tag) {
    // The offset is unchanged, so the failed page is asked for again the next time the
    // more-results row is built.
    if (tag != m_serviceTag)
        return;
    m_pageInFlight = false;
    HVActivityIndicator::sharedInstance()->removeActivityIndicator();
    if (m_moreCell)
        m_moreCell->stopAnimation();
    HVUtilsUI::displayToast(kFailureToast);
}

void HVTradeCenterSearchVC::updateTableData(
    const std::vector<std::shared_ptr<TradeCenterProductNonDevice>>& products) {
    // This is the index of the first appended row, taken before appending. Null products are
    // skipped, so fewer rows than received may be added.
    setReloadIdx(static_cast<int>(m_searchResults.size()));
    for (const auto& product : products)
        if (product)
            m_searchResults.push_back(product);
    // The more-results cell is dequeued once, for the row after the products, and then kept. If
    // dequeuing does not give an HVMoreSearchButtonCell, the row is not listed.
    m_moreRowListed = static_cast<std::int64_t>(m_searchResults.size()) < getTotalNumberOfResults();
    if (m_moreRowListed && !m_moreCell && m_searchTable)
        m_moreCell = std::dynamic_pointer_cast<HVMoreSearchButtonCell>(
            m_searchTable->dequeueReusableCellWithIdentifier(HVMoreSearchButtonCell::kReuseIdentifier,
                                                             {0, static_cast<int>(m_searchResults.size())}));
    if (!m_moreCell)
        m_moreRowListed = false;
    if (m_searchTable)
        m_searchTable->reloadData();
}

void HVTradeCenterSearchVC::clearCurrentData() {
    // The server total, the tag, the current values and the in-flight flag are kept; the next
    // listed answer replaces the total.
    m_resultsModifier = 0;
    m_searchResults.clear();
    m_moreRowListed = false;
    if (m_searchTable)
        m_searchTable->reloadData();
}

std::shared_ptr<TradeCenterProductNonDevice> HVTradeCenterSearchVC::getValueAtIndex(int index) const {
    // Negative indices and indices past the products, such as the more-results row, give nullptr.
    if (index < 0 || static_cast<std::size_t>(index) >= m_searchResults.size())
        return nullptr;
    return m_searchResults[static_cast<std::size_t>(index)];
}

// MARK: The list

int HVTradeCenterSearchVC::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    // The single extra row is the more-results row, counted only while it is listed.
    return static_cast<int>(m_searchResults.size()) + (m_moreRowListed ? 1 : 0);
}

std::shared_ptr<platform::TableViewCell>
HVTradeCenterSearchVC::tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                      const platform::IndexPath& indexPath) {
    // Product rows take a product cell with an off-white selected background. An out-of-range row,
    // or a failed dequeue, gets an empty default cell.
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row < m_searchResults.size()) {
        auto cell = std::dynamic_pointer_cast<HVTCProductCell>(
            table.dequeueReusableCellWithIdentifier(HVTCProductCell::kReuseIdentifier, indexPath));
        if (cell) {
            cell->loadNonDevice(m_searchResults[row]);
            auto selected = std::make_shared<platform::View>();
            selected->setBackgroundColor(tradestyle::offWhite());
            cell->setSelectedBackgroundView(selected);
            return cell;
        }
    } else if (row == m_searchResults.size() && m_moreRowListed && m_moreCell) {
        // Building the row asks for the next page; the in-flight flag keeps that to one request.
        m_moreCell->setDelegate(std::weak_ptr<HVMoreSearchButtonCellDelegate>(weakBase().lock()));
        m_moreCell->startAnimation();
        getMoreSearchResults();
        return m_moreCell;
    }
    return std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default, "");
}

double HVTradeCenterSearchVC::tableViewHeightForRowAtIndexPath(platform::TableView& table,
                                                               const platform::IndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row < m_searchResults.size()) {
        // One prototype cell is dequeued and cached, and its frame height is used for every
        // product row. kPrototypeHeight is used only until such a cell exists.
        if (!m_protoTypeCell)
            m_protoTypeCell = std::dynamic_pointer_cast<HVTCProductCell>(
                table.dequeueReusableCellWithIdentifier(HVTCProductCell::kReuseIdentifier, indexPath));
        return m_protoTypeCell ? m_protoTypeCell->frame().height() : HVTCProductCell::kPrototypeHeight;
    }
    if (m_moreCell)
        return m_moreCell->frame().height();
    return HVMoreSearchButtonCell::getCellHeight();
}

// MARK: Suggestions

bool HVTradeCenterSearchVC::textFieldShouldChangeCharactersInRange(platform::TextField& field,
                                                                   platform::CharacterRange,
                                                                   const std::string& replacement) {
    // For example, "" plus "a" hides nothing, and deleting from "a" gives length 0 and hides the
    // suggestions. "ip" plus "h" gives "iph", length 3, which is asked for as a suggestion
    // keyword.
    const auto [candidate, length] = typedText(field, replacement);
    if (m_typeAheadVC && m_typeAheadVC->isViewLoaded())
        m_typeAheadVC->view()->setHidden(length < 1);
    // A space typed into an empty field is refused, so the text never starts with one.
    if (length == 1 && replacement == " ")
        return false;
    if (length >= 3)
        handleTypeAhead(buildParamsWithSearchTerm(candidate));
    return true;
}

HVTradeCenterSearchVC::Typed HVTradeCenterSearchVC::typedText(const platform::TextField& field,
                                                              const std::string& replacement) {
    // The text as it was with the new characters after it; a deletion counts one less.
    Typed typed{field.text() + replacement};
    typed.length = platform::characterCount(typed.text);
    if (replacement.empty() && typed.length > 0)
        --typed.length;
    return typed;
}

void HVTradeCenterSearchVC::handleTypeAhead(const platform::Json& params) {
    // The suggestion list is created only on the first call and reused afterwards.
    setEnableTypeAhead(true);
    if (m_typeAheadVC)
        m_typeAheadVC->performTypeAheadWithParameters(params);
}

void HVTradeCenterSearchVC::setEnableTypeAhead(bool enable) {
    // Disabling removes the list's view and drops the controller, so the next enable builds a new
    // one.
    if (!enable) {
        if (m_typeAheadVC && m_typeAheadVC->isViewLoaded())
            m_typeAheadVC->view()->removeFromSuperview();
        m_typeAheadVC.reset();
        return;
    }
    // The list takes the table's frame and is added to the table's parent, so it needs the table.
    if (m_typeAheadVC || !m_searchTable)
        return;
    m_typeAheadVC =
        HVTypeAheadVC::initWithTypeAndTableView(HVTypeAheadVC::kTypeTradeProducts, *m_searchTable);
    m_typeAheadVC->setDelegate(std::weak_ptr<HVTypeAheadDelegate>(weakBase().lock()));
    auto list = m_typeAheadVC->view();
    list->setFrame(m_searchTable->frame());
    if (auto parent = m_searchTable->superview())
        parent->addSubview(list);
}

bool HVTradeCenterSearchVC::textFieldShouldReturn(platform::TextField& field) {
    // The untrimmed text is stored as the term and compared by searchOrNextPage; only the sent
    // keyword is trimmed.
    performSearchWithSearchTerm(field.text());
    return true;
}

void HVTradeCenterSearchVC::textFieldDidBeginEditing(platform::TextField&) {
    // A page still on its way for the emptied list is dropped by pageAnswered's offset check,
    // unless it started at 0.
    clearCurrentData();
}

void HVTradeCenterSearchVC::didSelectString(const std::string& string, const platform::IndexPath&) {
    performSearchWithSearchTerm(string);
}

void HVTradeCenterSearchVC::didSelectValue(const std::shared_ptr<TradeCenterProductNonDevice>& value,
                                           const platform::IndexPath&) {
    if (!value)
        return;
    // The games search goes straight to the estimate; a screen without that way fetches the device.
    if (performSegueIfRegistered(kGamesOfferSegue, &value))
        return;
    openDeviceNamed(value->productName());
}

bool HVTradeCenterSearchVC::openScannedWebAddress(const std::string& text) {
    std::string link;
    if (text.starts_with("http://") || text.starts_with("https://"))
        link = text;
    else if (text.starts_with("www."))
        link = "http://" + text;
    if (link.empty())
        return false;
    // A web address is never a product code: one that the check refuses opens nothing at all.
    const auto accepted = platform::URLOpener::check(link);
    // A code that is refused, or that is accepted as another kind, still returns true, so the
    // caller does not search it.
    if (accepted && accepted->kind == platform::HandOffKind::Web)
        platform::URLOpener::shared().openURL(accepted->url);
    return true;
}

bool HVTradeCenterSearchVC::performSegueIfRegistered(const std::string& identifier, const void* sender) {
    return tradesearch::performSegueIfRegistered(*this, identifier, sender);
}

// MARK: Devices

void HVTradeCenterSearchVC::openDeviceNamed(const std::string& productName) {
    auto facade = ServiceFacade::existingInstance();
    // The flag blocks a second fetch until the first one is answered or fails.
    if (!facade || m_openingDevice)
        return;
    m_openingDevice = true;
    HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(overlayHost());
    std::weak_ptr<HVTradeCenterSearchVC> weak = weakBase();
    facade->getTCDeviceDetails(
        platform::Json{{"productName", productName}},
        [weak](const std::shared_ptr<TradeCenterProduct>& device, const platform::HttpResponse&) {
            auto self = weak.lock();
            if (!self)
                return;
            self->m_openingDevice = false;
            self->openDevice(device);
            HVActivityIndicator::sharedInstance()->removeActivityIndicator();
        },
        [weak](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
            // On failure, work moves to the main queue, where the flag is cleared, the overlay
            // removed and the failure toast shown.
            platform::runOnMain([weak] {
                auto self = weak.lock();
                if (!self)
                    return;
                self->m_openingDevice = false;
                HVActivityIndicator::sharedInstance()->removeActivityIndicator();
                HVUtilsUI::displayToast(kFailureToast);
            });
        });
}

void HVTradeCenterSearchVC::openDevice(const std::shared_ptr<TradeCenterProduct>& device) {
    // A variant counts only when it is non-null and its productCondition() has a size of at least
    // 2.
    std::size_t valid = 0;
    if (device)
        for (const auto& variant : device->deviceVariants())
            if (variant && variant->productCondition().size() >= 2)
                ++valid;
    // A null device and a device without a counted variant both get the alert.
    if (valid == 0) {
        platform::AlertView::create(kNoVariantTitle, kNoVariantMessage, {}, "OK")->show();
        return;
    }
    // Fewer than two variants here means exactly one, and it is counted, so front() is never null.
    // That variant is selected, and the screen goes straight to the offer. Otherwise it goes to
    // the details screen.
    if (device->deviceVariants().size() < 2) {
        device->setSelectedVariant(device->deviceVariants().front());
        performSegueIfRegistered(kElectronicsOfferSegue, &device);
    } else {
        performSegueIfRegistered(kElectronicsDetailsSegue, &device);
    }
}
