// The search screen's requests: typed searches with their suggestions, the sort bar and the facet
// panel, the next page, the answers and failures, and the entry operations of other screens.
#include "shop/HVSearchVC_iphone.h"

#include "shop/HVSearchProductCell.h"

#include "shell/HVNavigationController.h"
#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVNoDataView.h"

#include "core/model/Filter.h"
#include "core/model/Product.h"
#include "core/service/AnalyticsEventFactory.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/util/NullValueCheck.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Text.h"
#include "platform/ui/CharacterRange.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TableView.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace {

// Shows or hides the status bar's network spinner; requests turn it on and their answers or
// failures turn it off.
void networkIndicator(bool visible) {
    platform::StatusBar::shared().setNetworkActivityIndicatorVisible(visible);
}

// Removes the large loading overlay shown over the navigation view when a search or product fetch
// starts.
void removeLoadingOverlay() {
    HVActivityIndicator::sharedInstance()->removeActivityIndicator();
}

// The distinct "Title" texts of a suggestion answer, first occurrence first; entries of another
// shape are left out.
std::vector<std::string> distinctTitles(const platform::Json& answer) {
    std::vector<std::string> titles;
    // An answer that is not an array yields no titles, which clears the suggestion rows.
    if (!answer.is_array())
        return titles;
    for (const auto& entry : answer) {
        // Empty titles are skipped and repeats keep their first position, so "A", "B", "A" gives
        // "A", "B".
        const auto title = getStringAttributeForKey(entry, "Title");
        if (title.empty() || std::find(titles.begin(), titles.end(), title) != titles.end())
            continue;
        titles.push_back(title);
    }
    return titles;
}

// A row is a product in one condition: the same product listed new and pre-owned is two rows.
std::string rowKey(const Product& product) {
    // With no variant the key is the ID alone; otherwise the first variant's condition number and
    // SKU are appended, so ID "42", condition 1 and SKU "X" give "42\n1\nX".
    std::string key = product.productID();
    if (!product.productsVariant().empty() && product.productsVariant().front()) {
        const auto& variant = *product.productsVariant().front();
        key +=
            '\n' + std::to_string(static_cast<int>(variant.variantCondition())) + '\n' + variant.variantSKU();
    }
    return key;
}

// The two request values a sort key sets; a direction of "0" is ascending and "1" descending, as
// showSortInBar reads them.
struct SortChoice {
    const char* sortBy;
    const char* direction;
};

// Any key not listed, the empty string included, falls back to Popularity, descending.
SortChoice sortForKey(const std::string& key) {
    if (key == "priceAscending")
        return {"Price", "0"};
    if (key == "priceDescending")
        return {"Price", "1"};
    if (key == "releaseDate")
        return {"Release", "1"};
    return {"Popularity", "1"};
}

} // namespace

// Each request gets a new number that is also sent as ResultsTag. Answers and failures compare
// their captured tag with m_searchServiceTag, so only the newest request's answer is used.
int HVSearchVC_iphone::nextTag() {
    ++m_searchServiceTag;
    (*m_searchValues)["ResultsTag"] = std::to_string(m_searchServiceTag);
    return m_searchServiceTag;
}

// MARK: Typing

bool HVSearchVC_iphone::textFieldShouldChangeCharactersInRange(platform::TextField& field,
                                                               platform::CharacterRange range,
                                                               const std::string& replacement) {
    // The text the edit leaves, wherever it happens and whatever it removes.
    const std::string candidate = platform::replacingCharactersInRange(field.text(), range, replacement);
    // Editing discards a preset search's facets, so the next answer loads the panel with the
    // answer's own facets.
    m_performSearchFilters.clear();
    m_hasPerformSearchFilters = false;
    // Counts characters, not bytes, so multi-byte text does not reach the three-character
    // threshold early.
    const std::size_t length = platform::characterCount(candidate);
    // A field that would hold just one character refuses a lone space, so a term cannot start with
    // one.
    if (length == 1)
        return replacement != " ";
    // Below three characters the edit is allowed but no suggestions are asked for.
    if (length < 3)
        return true;
    // A replacement equal to the field's current text ignoring case is refused and asks for
    // nothing; with "abc" in the field, pasting "ABC" changes nothing.
    if (platform::text::toLower(field.text()) == platform::text::toLower(replacement))
        return false;
    // From three characters on, each accepted edit asks for suggestions for the text it would
    // leave.
    preformTypeAHead(candidate);
    return true;
}

void HVSearchVC_iphone::preformTypeAHead(const std::string& text) {
    auto facade = ServiceFacade::existingInstance();
    if (!facade)
        return;
    networkIndicator(true);
    // Each request takes a new question number; performSearch also raises it, so suggestions
    // answering older text or a search already started are ignored.
    const int question = ++m_typeAheadQuestion;
    std::weak_ptr<HVSearchVC_iphone> weak = weakSelf();
    facade->getTypeAhead(
        platform::text::trimWhitespaceAndNewlines(text),
        [weak, question](const platform::Json& answer, const platform::HttpResponse&) {
            auto self = weak.lock();
            // An answer for older text, or one overtaken by a search, is dropped.
            if (!self || question != self->m_typeAheadQuestion)
                return;
            // The page flag is cleared here too, so a suggestion answer also releases
            // moreSearchResults.
            self->m_gettingMoreResults = false;
            // The rows are replaced, not merged; the table shows them only while m_typeAHeadActive
            // is set.
            self->m_typeAHeadArray = distinctTitles(answer);
            if (self->m_searchTableView)
                self->m_searchTableView->reloadData();
            networkIndicator(false);
            removeLoadingOverlay();
        },
        [weak, question](const std::optional<platform::NetError>&,
                         const std::optional<platform::HttpResponse>&) {
            // The failure is moved onto the main queue and checked against the current question
            // there, so only the latest request can toast.
            platform::runOnMain([weak, question] {
                auto self = weak.lock();
                if (!self || question != self->m_typeAheadQuestion)
                    return;
                HVUtilsUI::displayToast(kTypeAheadFailedText);
                networkIndicator(false);
                removeLoadingOverlay();
            });
        });
}

bool HVSearchVC_iphone::textFieldShouldReturn(platform::TextField& field) {
    // While products are listed, return asks for nothing and the keyboard is simply allowed to
    // close.
    if (m_showingProducts)
        return true;
    startTermSearch(field.text());
    return true;
}

void HVSearchVC_iphone::startTermSearch(const std::string& term) {
    // The term is also kept as m_searchItem, which labels the facet panel when the first answer
    // builds it.
    m_searchItem = term;
    (*m_searchValues)["search"] = term;
    (*m_searchValues)["includeNavigation"] = "True";
    (*m_searchValues)["searchMode"] = "TitleKeyword";
    performSearch();
}

// MARK: Searches that replace the list

void HVSearchVC_iphone::performSearch() {
    HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(navigationView());
    // Suggestions still on their way are overtaken by the search.
    ++m_typeAheadQuestion;
    // m_replacingTag marks a search in flight that will replace the list, so moreSearchResults
    // waits until its answer or failure clears it.
    const int tag = nextTag();
    m_replacingTag = tag;
    // The sort and facet values being sent are kept; they become the listed order only when this
    // search answers.
    m_sentOrder = currentOrder();
    (*m_searchValues)["includeNavigation"] = "True";
    (*m_searchValues)["resultsPerPage"] = std::to_string(m_resultsPerPage);
    // A replacing search always asks for the first page; readPagination may then take the offset
    // from the answer.
    m_searchResultsOffset = 0;
    (*m_searchValues)["offset"] = std::to_string(m_searchResultsOffset);
    networkIndicator(true);
    if (m_searchTextField)
        AnalyticsEventFactory::productSearch(m_searchTextField->text());
    auto facade = ServiceFacade::existingInstance();
    if (!facade)
        return;
    std::weak_ptr<HVSearchVC_iphone> weak = weakSelf();
    facade->productSearch(
        *m_searchValues,
        [weak, tag](const ServiceFacade::ProductSearchResult& result, const platform::HttpResponse&) {
            // A missing paging object is passed as an empty one, which sends readPagination down
            // its no-paging branch.
            if (auto self = weak.lock())
                self->searchAnswered(tag, result.products, result.filters,
                                     result.pagination ? *result.pagination : platform::Json::object());
        },
        [weak, tag](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
            platform::runOnMain([weak, tag] {
                if (auto self = weak.lock())
                    self->searchFailed(tag);
            });
        });
}

void HVSearchVC_iphone::readPagination(const platform::Json& pagination, std::size_t received) {
    // A positive ResultsPerPage means the answer carries paging values. Example: ResultsPerPage
    // 20, offset 40 and no PageNumber give page 40 / 20 + 1 = 3.
    const auto perPage = static_cast<int>(getIntegerAttributeForKey(pagination, "ResultsPerPage"));
    m_pagingKnown = perPage > 0;
    if (m_pagingKnown) {
        // Without an offset in the answer, the offset this request sent is kept.
        if (pagination.is_object() && pagination.contains("offset"))
            m_searchResultsOffset = static_cast<int>(getIntegerAttributeForKey(pagination, "offset"));
        m_resultsPerPage = perPage;
        const auto page = static_cast<int>(getIntegerAttributeForKey(pagination, "PageNumber"));
        m_pageNumber = page > 0 ? page : m_searchResultsOffset / m_resultsPerPage + 1;
        m_totalNumberOfResults = getIntegerAttributeForKey(pagination, "TotalResults");
        return;
    }
    // No paging values: the page asked for is what came, and nothing lies beyond it.
    m_pageNumber = m_searchResultsOffset / std::max(1, m_resultsPerPage) + 1;
    m_totalNumberOfResults = m_searchResultsOffset + static_cast<std::int64_t>(received);
}

void HVSearchVC_iphone::searchAnswered(int tag, const std::vector<std::shared_ptr<Product>>& products,
                                       const std::vector<std::shared_ptr<Filter>>& filters,
                                       const platform::Json& pagination) {
    // A stale tag, an unloaded view or a missing table drops the answer without touching any
    // state.
    if (tag != m_searchServiceTag || !isViewLoaded() || !m_searchTableView)
        return;
    // Clearing the replacing tag lets moreSearchResults ask for pages again.
    m_replacingTag = 0;
    m_listedOrder = m_sentOrder;
    m_gettingMoreResults = false;
    m_typeAHeadActive = false;
    readPagination(pagination, products.size());
    m_filterArray = filters;
    m_searchArray = products;
    // Later answers refresh the existing panel. The first answer builds the panel, sized from the
    // search bar's top to the bottom of the main view, switches the screen to product mode and
    // slides the search bar out.
    if (m_showingProducts && m_filterView) {
        m_filterView->updateFilters(m_filterArray, m_totalNumberOfResults);
    } else {
        const auto bounds = m_searchMainView->bounds();
        m_filterView = HVFilterView::initWithFrame(
            platform::Rect(0, 0, bounds.width(), bounds.height() - m_searchBarView->frame().y()));
        m_filterView->setDelegate(std::weak_ptr<HVFilterViewDelegate>(weakSelf().lock()));
        if (m_hasPerformSearchFilters) {
            // A preset search's facets; after the first answer the answer's own, so the panel is
            // never left without rows.
            m_filterView->loadFiltersForShop(m_firstSearch ? m_performSearchFilters : m_filterArray, 0,
                                             m_searchItem, m_totalNumberOfResults);
            m_filterView->updateFilters(m_filterArray, m_totalNumberOfResults);
        } else {
            m_filterView->loadFiltersForSearch(m_filterArray, 0, m_searchItem, m_totalNumberOfResults);
        }
        m_searchMainView->addSubview(m_filterView);
        m_showingProducts = true;
        animateSearchbarOut();
    }
    // Rebuilds the rows from m_searchArray and decides whether the more row follows.
    preloadProductCells();
    // The first answer of a search sets the sort bar from the values sent.
    if (m_firstSearch) {
        m_firstSearch = false;
        showSortInBar();
    }
    // The bar's direction toggles are recorded with the listed order, so a later failure can put
    // them back.
    if (m_sortView) {
        m_listedOrder.priceAscending = m_sortView->priceSortAscending();
        m_listedOrder.releaseDateAscending = m_sortView->releaseDateSortAscending();
    }
    giveUpKeyboard();
    HVNoDataView::sharedInstance()->removeNoDataView();
    removeLoadingOverlay();
    m_searchTableBottomConstraint->setConstant(0);
    layoutNow();
    m_searchTableView->setScrollsToTop(true);
}

void HVSearchVC_iphone::searchFailed(int tag) {
    // A superseded search's failure says nothing about the one under way.
    if (tag != m_searchServiceTag || !isViewLoaded() || !m_searchTableView)
        return;
    // The list is no longer being replaced, so the next page may be asked for again.
    m_replacingTag = 0;
    networkIndicator(false);
    // The list keeps what it showed: the bar, the panel and the values go back to it.
    if (m_showingProducts)
        restoreListedOrder();
    // Only one message is shown: a facet toast while the panel is open, a sort toast after a sort,
    // otherwise the no-data view over the table.
    if (m_showingFilters && m_filterView) {
        HVUtilsUI::displayToast(kFiltersFailedText);
    } else if (m_sortAction) {
        HVUtilsUI::displayToast(kSortFailedText);
    } else {
        HVNoDataView::sharedInstance()->showNoDataViewWithText(m_searchTableView, kNoDataText);
    }
    removeLoadingOverlay();
    m_searchTableBottomConstraint->setConstant(0);
    layoutNow();
    giveUpKeyboard();
    // With the values back, the next page continues the list instead of replacing it. A page asked
    // for before this search carries an older tag and is dropped, and a row built meanwhile asked
    // nothing: no page is on its way, so the row stops and waits for a tap (or asks when shown again).
    if (m_showingProducts) {
        m_sortAction = false;
        m_filterAction = false;
        m_gettingMoreResults = false;
        if (m_moreRowListed && m_moreCell)
            m_moreCell->stopAnimation();
    }
}

HVSearchVC_iphone::ListOrder HVSearchVC_iphone::currentOrder() const {
    // The filter stays absent when the values have no filter key, so restoring the order erases
    // the key instead of writing an empty one.
    ListOrder order{getStringAttributeForKey(*m_searchValues, "sortBy"),
                    getStringAttributeForKey(*m_searchValues, "sortDirection"), std::nullopt};
    if (m_searchValues->contains("filter"))
        order.filter = getStringAttributeForKey(*m_searchValues, "filter");
    return order;
}

void HVSearchVC_iphone::restoreListedOrder() {
    (*m_searchValues)["sortBy"] = m_listedOrder.sortBy;
    (*m_searchValues)["sortDirection"] = m_listedOrder.sortDirection;
    if (m_listedOrder.filter)
        (*m_searchValues)["filter"] = *m_listedOrder.filter;
    else
        m_searchValues->erase("filter");
    // The bar, the direction toggles and the panel are reset to the order that is still listed.
    showSortInBar();
    if (m_sortView)
        m_sortView->restoreSortDirections(m_listedOrder.priceAscending, m_listedOrder.releaseDateAscending);
    if (m_filterView)
        m_filterView->filterUpdateFailed();
}

void HVSearchVC_iphone::showSortInBar() {
    if (!m_sortView)
        return;
    const std::string sortBy = getStringAttributeForKey(*m_searchValues, "sortBy");
    // Only "0" counts as ascending; an unknown sortBy shows best sellers.
    const bool ascending = getStringAttributeForKey(*m_searchValues, "sortDirection") == "0";
    if (sortBy == "Price")
        ascending ? m_sortView->activatePriceAscending() : m_sortView->activatePriceDescending();
    else if (sortBy == "Release")
        ascending ? m_sortView->activateReleaseDateAscending() : m_sortView->activateReleaseDateDescending();
    else
        m_sortView->activateBestSellers();
}

// MARK: The list

void HVSearchVC_iphone::preloadProductCells() {
    // Reset first, so the more row disappears unless this answer shows that more pages exist.
    m_moreRowListed = false;
    // Only sort and facet answers clear the rows; other answers add to them.
    if (m_sortAction || m_filterAction)
        m_productCellArray.clear();
    // Set to the row count before new rows are added, which is the index where the new rows begin.
    setReloadIdx(static_cast<int>(m_productCellArray.size()));
    if (!m_searchArray.empty()) {
        // Keys of rows already listed, so a product repeated on a later page is not added again.
        std::set<std::string> listed;
        for (const auto& product : m_productCellArray)
            listed.insert(rowKey(*product));
        for (const auto& product : m_searchArray)
            if (product && listed.insert(rowKey(*product)).second)
                m_productCellArray.push_back(product);
        // The answer's paging tells what remains: the row follows while the total reaches the end of
        // the pages listed, and a page that came back short (an empty entry left out) does not end
        // the list. A total that is an exact multiple asks once more; the empty page ends it. An
        // answer without paging values says nothing of more pages, so the list ends with it.
        const bool moreExist =
            m_pagingKnown &&
            m_totalNumberOfResults >= static_cast<std::int64_t>(m_pageNumber) * m_resultsPerPage;
        if (moreExist) {
            // One more cell is dequeued and kept for all later answers; if it is not the expected
            // type, no more row is listed.
            if (!m_moreCell)
                m_moreCell = std::dynamic_pointer_cast<HVMoreSearchButtonCell>(
                    m_searchTableView->dequeueReusableCellWithIdentifier(
                        HVMoreSearchButtonCell::kReuseIdentifier,
                        {0, static_cast<int>(m_productCellArray.size())}));
            if (m_moreCell)
                m_moreCell->startAnimation();
            m_moreRowListed = m_moreCell != nullptr;
        }
    }
    m_searchTableView->reloadData();
    // A sort answer scrolls back to the top; a facet answer only clears its flag.
    if (m_sortAction) {
        m_sortAction = false;
        m_searchTableView->setContentOffset({0, 0});
    }
    m_filterAction = false;
}

// MARK: The next page

void HVSearchVC_iphone::moreSearchResults() {
    // One page at a time, and none while a search that replaces the list is under way.
    if (m_gettingMoreResults || m_replacingTag != 0)
        return;
    // Set before the request and cleared by its answer or failure, a suggestion answer or
    // dropAnswersOnTheirWay.
    m_gettingMoreResults = true;
    const int tag = nextTag();
    // The next page starts after the pages listed, so page 2 with 20 per page asks from offset 40.
    m_searchResultsOffset = m_pageNumber * m_resultsPerPage;
    (*m_searchValues)["includeNavigation"] = "False";
    networkIndicator(true);
    (*m_searchValues)["resultsPerPage"] = std::to_string(m_resultsPerPage);
    (*m_searchValues)["offset"] = std::to_string(m_searchResultsOffset);
    auto facade = ServiceFacade::existingInstance();
    if (facade) {
        std::weak_ptr<HVSearchVC_iphone> weak = weakSelf();
        facade->productSearch(
            *m_searchValues,
            [weak, tag](const ServiceFacade::ProductSearchResult& result, const platform::HttpResponse&) {
                if (auto self = weak.lock())
                    self->moreAnswered(tag, result.products,
                                       result.pagination ? *result.pagination : platform::Json::object());
            },
            [weak, tag](const std::optional<platform::NetError>&,
                        const std::optional<platform::HttpResponse>&) {
                platform::runOnMain([weak, tag] {
                    if (auto self = weak.lock())
                        self->moreFailed(tag);
                });
            });
    }
    if (m_searchTextField)
        AnalyticsEventFactory::productSearch(m_searchTextField->text());
}

void HVSearchVC_iphone::moreAnswered(int tag, const std::vector<std::shared_ptr<Product>>& products,
                                     const platform::Json& pagination) {
    // A stale tag, an unloaded view or a missing table drops the page.
    if (tag != m_searchServiceTag || !isViewLoaded() || !m_searchTableView)
        return;
    m_gettingMoreResults = false;
    networkIndicator(false);
    m_typeAHeadActive = false;
    readPagination(pagination, products.size());
    // m_searchArray holds only this page; preloadProductCells appends it after the rows already
    // listed.
    m_searchArray = products;
    preloadProductCells();
    removeLoadingOverlay();
    m_searchTableBottomConstraint->setConstant(0);
    layoutNow();
    giveUpKeyboard();
    m_searchTableView->setScrollsToTop(true);
}

void HVSearchVC_iphone::moreFailed(int tag) {
    // A failure for an older tag is ignored, so it cannot clear the flag of a newer page.
    if (tag != m_searchServiceTag || !isViewLoaded())
        return;
    m_gettingMoreResults = false;
    networkIndicator(false);
    removeLoadingOverlay();
    m_searchTableBottomConstraint->setConstant(0);
    layoutNow();
    giveUpKeyboard();
    HVUtilsUI::displayToast(kMoreFailedText);
    // The row stays for another try; it stops spinning meanwhile.
    if (m_moreRowListed && m_moreCell)
        m_moreCell->stopAnimation();
}

// MARK: Closing a search

void HVSearchVC_iphone::dropAnswersOnTheirWay() {
    // A newer tag: pages, sorts, facet changes and a preset's facets asked for the closed search are
    // dropped when they land, and nothing waits for them any more.
    ++m_searchServiceTag;
    // With the flags cleared, the next page or search can start at once instead of waiting for
    // answers that will be dropped.
    m_replacingTag = 0;
    m_gettingMoreResults = false;
    removeLoadingOverlay();
}

// MARK: Sort bar and facet panel

void HVSearchVC_iphone::applySort(const char* touch, const char* sortBy, const char* direction) {
    TouchEventManager::trackTouchEvent(touch);
    m_searchTableView->setContentOffset(m_searchTableView->contentOffset());
    // The flag makes the answer clear the rows and scroll to the top, and makes a failure show the
    // sort toast.
    m_sortAction = true;
    (*m_searchValues)["sortBy"] = sortBy;
    (*m_searchValues)["sortDirection"] = direction;
    performSearch();
}

void HVSearchVC_iphone::sortPriceAscending() {
    // The five sort actions differ only in the values sent: "Price", "Release" or "Popularity",
    // with direction "0" for ascending and "1" for descending.
    applySort("-[HVSearchVC_iphone sortPriceAscending]", "Price", "0");
}
void HVSearchVC_iphone::sortPriceDescending() {
    applySort("-[HVSearchVC_iphone sortPriceDescending]", "Price", "1");
}
void HVSearchVC_iphone::sortBestSellers() {
    applySort("-[HVSearchVC_iphone sortBestSellers]", "Popularity", "1");
}
void HVSearchVC_iphone::sortReleaseDateAscending() {
    applySort("-[HVSearchVC_iphone sortReleaseDateAscending]", "Release", "0");
}
void HVSearchVC_iphone::sortReleaseDateDescending() {
    applySort("-[HVSearchVC_iphone sortReleaseDateDescending]", "Release", "1");
}

void HVSearchVC_iphone::filterOpen() {
    // While the panel is open, a failed search shows the facet toast.
    m_showingFilters = true;
    giveUpKeyboard();
    if (m_backButton)
        m_backButton->setHidden(true);
}

void HVSearchVC_iphone::filterClosed() {
    if (m_backButton)
        m_backButton->setHidden(false);
    m_showingFilters = false;
}

void HVSearchVC_iphone::filtersUpdated(const std::vector<std::string>& filterList) {
    (*m_searchValues)["filter"] = platform::text::join(filterList, "+");
    // The flag makes the answer replace the rows instead of adding to them.
    m_filterAction = true;
    performSearch();
}

// MARK: Entry operations

void HVSearchVC_iphone::runAfterFacetFetch(std::function<void()> next) {
    auto facade = ServiceFacade::existingInstance();
    if (!facade)
        return;
    std::weak_ptr<HVSearchVC_iphone> weak = weakSelf();
    // A search closed or overtaken meanwhile raised the tag: the fetch then answers for nothing.
    const int tag = m_searchServiceTag;
    // The facets of the whole catalogue: no term, no sort, no value, no tag.
    facade->productSearch(
        platform::Json{{"includeNavigation", "True"}},
        [weak, next, tag](const ServiceFacade::ProductSearchResult& result, const platform::HttpResponse&) {
            auto self = weak.lock();
            if (!self || tag != self->m_searchServiceTag)
                return;
            // These facets are what searchInCategory selects from and what the panel first shows
            // for a preset search.
            self->m_performSearchFilters = result.filters;
            self->m_hasPerformSearchFilters = true;
            next();
        },
        [weak, tag](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
            platform::runOnMain([weak, tag] {
                auto self = weak.lock();
                // A failure for a closed or overtaken search changes nothing; otherwise the
                // overlay is removed and the no-data view shown.
                if (!self || !self->m_searchTableView || tag != self->m_searchServiceTag)
                    return;
                removeLoadingOverlay();
                HVNoDataView::sharedInstance()->showNoDataViewWithText(self->m_searchTableView, kNoDataText);
            });
        });
}

// Names are matched ignoring case. The matching value is marked selected, and its ID is appended
// to the accumulated filter with "+", so "7" followed by ID "9" becomes "7+9".
void HVSearchVC_iphone::searchInCategory(const std::string& filterName, const std::string& categoryName) {
    for (const auto& facet : m_performSearchFilters) {
        if (!facet || !platform::text::equalsIgnoringCase(facet->filterName(), filterName))
            continue;
        // Only the first facet of the name is searched.
        for (const auto& value : facet->filterOrderedValues()) {
            if (!value || !platform::text::equalsIgnoringCase(value->name(), categoryName))
                continue;
            value->setSelected(true);
            const std::string id = value->filterid();
            // A matched value with an empty ID is still marked selected but adds nothing to the
            // filter.
            if (!id.empty()) {
                m_shopFilterItem = m_shopFilterItem.empty() ? id : m_shopFilterItem + "+" + id;
                (*m_searchValues)["filter"] = m_shopFilterItem;
            }
            return;
        }
        // The search ends at the first facet of that name even when none of its values matched.
        return;
    }
}

void HVSearchVC_iphone::performSearchWithSearchTerm(const std::string& term, const std::string& sortBy,
                                                    const std::vector<std::string>& filters, bool forShop) {
    HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(navigationView());
    giveUpKeyboard();
    m_presetSearch = true;
    m_firstSearch = true;
    // Every Shop menu row titles its search "SHOP", whichever category it opens.
    if (forShop)
        setTitle("SHOP");
    *m_searchValues = platform::Json::object();
    m_searchItem = term;
    (*m_searchValues)["search"] = term;
    // An unknown or empty sort key falls back to Popularity, descending.
    const SortChoice sort = sortForKey(sortBy);
    (*m_searchValues)["sortBy"] = sort.sortBy;
    (*m_searchValues)["sortDirection"] = sort.direction;
    // Without filters the search starts at once, with no catalogue-wide facet fetch first.
    if (filters.empty()) {
        performSearch();
        return;
    }
    std::weak_ptr<HVSearchVC_iphone> weak = weakSelf();
    runAfterFacetFetch([weak, filters] {
        auto self = weak.lock();
        if (!self)
            return;
        for (const auto& text : filters) {
            // "Facet:Value"; text after a second colon is ignored.
            const auto colon = text.find(':');
            // "Platform:Switch:x" gives facet "Platform" and value "Switch"; text without a colon
            // gives an empty value, which matches only a value with an empty name.
            const std::string facet = text.substr(0, colon);
            std::string value;
            if (colon != std::string::npos) {
                value = text.substr(colon + 1);
                value = value.substr(0, value.find(':'));
            }
            self->searchInCategory(facet, value);
        }
        self->performSearch();
    });
}

void HVSearchVC_iphone::performSearchFilterCategoryName(const std::string& filterName,
                                                        const std::string& categoryName, bool forShop) {
    HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(navigationView());
    giveUpKeyboard();
    m_presetSearch = true;
    if (forShop)
        setTitle("SHOP");
    hideNavigationBarShadow();
    if (auto navigation = navController())
        navigation->navigationBar()->setClipsToBounds(true);
    // Moving the search bar up by its own height hides it while the category search runs.
    m_searchBarVerticalConstraint->setConstant(-m_searchBarView->frame().height());
    layoutNow();
    m_searchItem = categoryName;
    std::weak_ptr<HVSearchVC_iphone> weak = weakSelf();
    runAfterFacetFetch([weak, filterName, categoryName] {
        auto self = weak.lock();
        if (!self)
            return;
        self->searchInCategory(filterName, categoryName);
        // Set inside the callback, so the first answer of this search shows the sort bar.
        self->m_firstSearch = true;
        self->m_searchItem = categoryName;
        (*self->m_searchValues)["sortBy"] = "Popularity";
        (*self->m_searchValues)["sortDirection"] = "1";
        self->performSearch();
        // The search button is shown once the request has been sent, not when it answers.
        self->showSearchBtn();
    });
}
