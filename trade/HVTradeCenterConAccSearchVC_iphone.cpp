/*
 * Runs the trade center's console and accessory search. It shows a list of names to pick from
 * (platform roll-ups for consoles, platforms for accessories), type-ahead suggestions while the
 * customer types, and paged product results. The visible rows are Row values (Name, Suggestion,
 * Product or More) in m_searchCellsArray. m_nonTypeAheadCellsArray keeps the rows from before
 * typing so they can be put back. Two counters drop stale answers: the base's service tag, checked
 * by fetchNames' answers and handed to requestPage, and m_question, checked by suggestion answers.
 * Entry is consolesSelected or accessoriesSelected, or performSearchWithSearchTerm for a deep
 * link; results then grow a page at a time through moreSearchResults.
 */
#include "trade/HVTradeCenterConAccSearchVC_iphone.h"

#include "trade/HVTCProductCell.h"
#include "trade/HVTradeCenterSearchVC.h"
#include "trade/HVTradeSearchViews.h"
#include "trade/HVTradeStyle.h"

#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVNoDataView.h"
#include "shell/widgets/HVSceneLayout.h"

#include "core/model/TradeCenterProductNonDevice.h"
#include "core/model/TradeCenterSearchPage.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/CharacterRange.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewAnimator.h"

#include <nlohmann/json.hpp>

#include <algorithm>

using HVSceneLayout::layoutOnly;
using platform::LayoutAttribute;
using platform::LayoutConstraint;
using platform::Rect;
using Row = HVTradeCenterConAccSearchVC_iphone::Row;

namespace {

// The height of name and suggestion rows.
constexpr double kNameRowHeight = 50;

// Returns an empty string when the key is missing or its value is not a string.
std::string textValue(const platform::Json& values, const char* key) {
    return values.contains(key) && values[key].is_string() ? values[key].get<std::string>() : std::string();
}

// suggestion true gives a translucent white background tagged kBackgroundTag, 15-point book text
// and no chevron. false gives 16-point bold text and a chevron. The label is tagged kLabelTag in
// both cases.
std::shared_ptr<platform::TableViewCell> makeNameCell(const std::string& identifier, bool suggestion) {
    auto cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default, identifier);
    cell->setFrame(Rect(0, 0, 320, kNameRowHeight));
    auto content = cell->contentView();
    if (suggestion) {
        auto background = std::make_shared<platform::View>();
        background->setTag(HVTradeCenterConAccSearchVC_iphone::kBackgroundTag);
        background->setBackgroundColor(platform::Color::whiteColor().withAlpha(0.9));
        // The suggestion background is pinned at 0 to all four edges of the content view.
        for (auto attribute : {LayoutAttribute::Leading, LayoutAttribute::Trailing, LayoutAttribute::Top,
                               LayoutAttribute::Bottom})
            LayoutConstraint::make(background, attribute, 0);
        content->addSubview(background);
    }
    auto label = tradestyle::makeLabel("", suggestion ? tradestyle::kBook : tradestyle::kBold,
                                       suggestion ? 15 : 16, tradestyle::darkGrey());
    label->setTag(HVTradeCenterConAccSearchVC_iphone::kLabelTag);
    LayoutConstraint::make(label, LayoutAttribute::Leading, 15);
    LayoutConstraint::make(label, LayoutAttribute::Trailing, 30);
    LayoutConstraint::make(label, LayoutAttribute::Top, 0);
    LayoutConstraint::make(label, LayoutAttribute::Bottom, 0);
    content->addSubview(label);
    if (!suggestion) {
        auto chevron =
            std::make_shared<platform::ImageView>(platform::Image::imageNamed("icon_chevron_gray"));
        chevron->setContentMode(platform::ContentMode::Center);
        LayoutConstraint::make(chevron, LayoutAttribute::Trailing, 10);
        LayoutConstraint::make(chevron, LayoutAttribute::Top, 0);
        LayoutConstraint::make(chevron, LayoutAttribute::Bottom, 0);
        LayoutConstraint::make(chevron, LayoutAttribute::Width, 8);
        content->addSubview(chevron);
    }
    auto line = std::make_shared<platform::View>();
    line->setBackgroundColor(tradestyle::lightGrey());
    LayoutConstraint::make(line, LayoutAttribute::Leading, 15);
    LayoutConstraint::make(line, LayoutAttribute::Trailing, 0);
    LayoutConstraint::make(line, LayoutAttribute::Bottom, 0);
    // A half-point line along the bottom, 15 points in from the leading edge.
    LayoutConstraint::make(line, LayoutAttribute::Height, 0.5);
    content->addSubview(line);
    return cell;
}

} // namespace

std::shared_ptr<HVTradeCenterConAccSearchVC_iphone> HVTradeCenterConAccSearchVC_iphone::create() {
    return std::make_shared<HVTradeCenterConAccSearchVC_iphone>(Private());
}

HVTradeCenterConAccSearchVC_iphone::HVTradeCenterConAccSearchVC_iphone(Private)
    : m_searchValues(std::make_unique<platform::Json>(platform::Json::object())) {
    setSceneOrigin(kStoryboard, kIdentifier);
}

// MARK: Views

void HVTradeCenterConAccSearchVC_iphone::loadView() {
    auto root = std::make_shared<platform::View>(platform::Screen::main().bounds());
    root->setBackgroundColor(tradestyle::paleBackground());
    buildMainView(root->bounds(), true);
    const auto& main = m_mainSearchView;
    setView(root);

    buildSearchTable(tradestyle::paleBackground());
    // Suggestion rows and name rows get separate identifiers, both made by makeNameCell.
    m_searchTable->registerCellFactory(kTypeAheadCellIdentifier, [](const std::string& identifier) {
        return makeNameCell(identifier, true);
    });
    m_searchTable->registerCellFactory(
        kSearchCellIdentifier, [](const std::string& identifier) { return makeNameCell(identifier, false); });
    main->addSubview(m_searchTable);

    m_resultsHeader = tradesearch::makeResultsHeader(Rect(), kResultsHeaderHeight);
    // The header height lives in this constraint. hideSearchResults moves the header up by exactly
    // this amount.
    m_searchResultsViewHeightConstraint = layoutOnly(m_resultsHeader.view, LayoutAttribute::Height,
                                                     kResultsHeaderHeight, "searchResultsViewHeight");
    main->addSubview(m_resultsHeader.view);

    std::weak_ptr<HVTradeCenterConAccSearchVC_iphone> weak = weakSelf();
    // The scan button's closure holds the screen only weakly.
    auto bar = tradesearch::makeSearchBar(kSearchBarHeight, nullptr, this, [weak] {
        if (auto self = weak.lock())
            self->onBarcodePicker();
    });
    m_searchBarView = bar.view;
    m_searchTextField = bar.field;
    m_scanButton = bar.scanButton;
    main->addSubview(m_searchBarView);

    // The scene's promotion banner is never shown here: only its height constraint remains.
    m_promoHeightConstraint = layoutOnly(main, LayoutAttribute::Height, 0, "promoHeight");
}

// From the top: the search bar, the results header sliding out from under it, the list.
void HVTradeCenterConAccSearchVC_iphone::layoutMainView() {
    // The order matters: the header is laid out before the list, because the list's top comes from
    // the header's frame.
    const Rect bounds = m_mainSearchView->bounds();
    m_searchBarView->setFrame(Rect(0, 0, bounds.width(), kSearchBarHeight));
    const double headerHeight = m_searchResultsViewHeightConstraint->constant();
    m_resultsHeader.view->setFrame(
        Rect(0, kSearchBarHeight + m_resultsHeader.topSpace->constant(), bounds.width(), headerHeight));
    layoutResultsHeader();
    // The list starts at whichever is lower, the bar's bottom or the header's bottom, so a
    // tucked-away header does not push it down.
    const double top = std::max(kSearchBarHeight, m_resultsHeader.view->frame().maxY());
    // Leaves the bottom constraint's constant free under the list, with the height kept at or
    // above 0.
    const double height = bounds.height() - top - m_searchTableBottomConstraint->constant();
    m_searchTable->setFrame(Rect(0, top, bounds.width(), std::max(0.0, height)));
}

void HVTradeCenterConAccSearchVC_iphone::animateAction() {
    // Before the view loads there are no subviews to move.
    if (!isViewLoaded())
        return;
    std::weak_ptr<HVTradeCenterConAccSearchVC_iphone> weak = weakSelf();
    // Marks the layout stale first, then lays out inside the animation, so the frame changes move
    // over kSlideDuration.
    m_mainSearchView->setNeedsLayout();
    platform::ViewAnimator::animate(kSlideDuration, [weak] {
        if (auto self = weak.lock())
            self->m_mainSearchView->layoutIfNeeded();
    });
}

void HVTradeCenterConAccSearchVC_iphone::showSearchResults() {
    m_resultsHeader.topSpace->setConstant(0);
    animateAction();
}

void HVTradeCenterConAccSearchVC_iphone::hideSearchResults() {
    // topSpace is null before loadView has built the header.
    if (m_resultsHeader.topSpace)
        m_resultsHeader.topSpace->setConstant(-m_searchResultsViewHeightConstraint->constant());
    animateAction();
}

std::string HVTradeCenterConAccSearchVC_iphone::capitalizedType() const {
    std::string text = m_productType;
    // Uppercases byte by byte, for example "consoles" becomes "CONSOLES".
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// MARK: Appearance

void HVTradeCenterConAccSearchVC_iphone::viewDidLoad() {
    // The base connects the list, the field and the keyboard.
    HVTradeCenterSearchVC::viewDidLoad();
    // The main search view joins the root only after the base's viewDidLoad has run.
    view()->addSubview(m_mainSearchView);
    m_searchTextField->setFont(
        HVBrandFont::fontWithName(HVBrandFont::kBook, m_searchTextField->font().pointSize()));
    m_searchTextField->setPlaceholder(m_searchPlaceHolderText);
    // The screen's title is set only once a product type has been entered.
    if (!m_productType.empty())
        setTitle(capitalizedType());
    // A deep-linked term handed over before the view existed is searched now.
    if (m_deepLinkSearchTerm)
        performSearchWithSearchTerm(m_deepLinkSearchTerm);
    // Lays out right away, so frames exist before the screen appears.
    m_mainSearchView->setNeedsLayout();
    m_mainSearchView->layoutIfNeeded();
}

void HVTradeCenterConAccSearchVC_iphone::viewWillAppear(bool animated) {
    HVTradeCenterSearchVC::viewWillAppear(animated);
    // The promotion height is held at 0 on every appearance.
    m_promoHeightConstraint->setConstant(0);
    // Coming back from the estimate keeps the search (a chosen roll-up or platform stays).
    if (!m_productType.empty())
        (*m_searchValues)["productType"] = m_productType;
    // The header stays hidden unless results were showing when the screen was left.
    if (!m_showingSearchResults)
        m_resultsHeader.topSpace->setConstant(-m_searchResultsViewHeightConstraint->constant());
    m_gettingMoreResults = false;
    setTableAnimationStyle(0);
    m_mainSearchView->setNeedsLayout();
}

// MARK: Entry

void HVTradeCenterConAccSearchVC_iphone::enterProductType(const std::string& type) {
    m_productType = type;
    (*m_searchValues)["productType"] = type;
    // Any type other than "consoles" is treated as accessories.
    const bool consoles = type == "consoles";
    m_searchPlaceHolderText = consoles ? "Search Consoles" : "Search Accessories";
    m_consolesActive = consoles;
    m_accessoriesActive = !consoles;
    // Before the view loads the field does not exist yet; viewDidLoad sets the placeholder then.
    if (m_searchTextField)
        m_searchTextField->setPlaceholder(m_searchPlaceHolderText);
    setTitle(capitalizedType());
}

void HVTradeCenterConAccSearchVC_iphone::consolesSelected(const platform::Json& rollups) {
    enterProductType("consoles");
    // A pending deep-link term skips the list, because viewDidLoad runs that term's search
    // instead.
    if (!m_deepLinkSearchTerm)
        showList(rollups, true);
}

void HVTradeCenterConAccSearchVC_iphone::accessoriesSelected(const platform::Json& platforms) {
    enterProductType("accessories");
    if (!m_deepLinkSearchTerm)
        showList(platforms, false);
}

// The names become the rows: roll-ups (consoles) or platforms (accessories), each tapped to search.
void HVTradeCenterConAccSearchVC_iphone::showList(const platform::Json& names, bool rollups) {
    // A new tag drops any name list or result page still on its way, and the counter drops pending
    // suggestions.
    newServiceTag();
    ++m_question;
    m_gettingMoreResults = false;
    m_showingSearchResults = false;
    hideSearchResults();
    m_typeAHeadArray.clear();
    m_typeAHeadProducts.clear();
    m_searchCellsArray.clear();
    m_searchResultsArray.clear();
    m_nonDeviceProductArray.clear();
    m_firstSearch = true;
    // Sets only the flag for this level; the other flag keeps its value.
    if (rollups)
        m_platformRollupSelectionActive = true;
    else
        m_platformSelectionActive = true;
    setReloadIdx(0);
    // Input that is not an array gives an empty list, and entries that are not strings are
    // skipped.
    if (names.is_array())
        for (const auto& name : names)
            if (name.is_string())
                m_searchResultsArray.push_back(name.get<std::string>());
    // A total of 0 keeps moreSearchResults from paging a name list.
    m_totalNumberOfResults = 0;
    for (const auto& name : m_searchResultsArray)
        m_searchCellsArray.push_back({Row::Kind::Name, name, nullptr});
    // These name rows become the rows put back after typing.
    m_nonTypeAheadCellsArray = m_searchCellsArray;
    if (m_searchTable)
        m_searchTable->reloadData();
}

// The names of a level again: the roll-ups (consoles) or the product type's platforms (accessories).
void HVTradeCenterConAccSearchVC_iphone::fetchNames(bool rollups) {
    auto facade = ServiceFacade::existingInstance();
    if (!facade)
        return;
    // The spinner covers the overlay host until listAnswered or listFailed removes it.
    HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(overlayHost());
    std::weak_ptr<HVTradeCenterConAccSearchVC_iphone> weak = weakSelf();
    const int tag = newServiceTag();
    auto answered = [weak, tag, rollups](const platform::Json& answer, const platform::HttpResponse&) {
        // The answer is used only if no newer tag has been taken since this request.
        if (auto self = weak.lock(); self && tag == self->serviceTag())
            self->listAnswered(answer, rollups);
    };
    auto failed = [weak](const std::optional<platform::NetError>&,
                         const std::optional<platform::HttpResponse>&) {
        // The failure hops to the main thread and is not checked against the tag.
        platform::runOnMain([weak] {
            if (auto self = weak.lock())
                self->listFailed();
        });
    };
    if (rollups)
        facade->getTCPlatformRollupsOnSuccess(answered, failed);
    else
        facade->getTCPlatformForProductType(platform::Json{{"productType", m_productType}}, answered, failed);
}

void HVTradeCenterConAccSearchVC_iphone::listAnswered(const platform::Json& names, bool rollups) {
    HVNoDataView::sharedInstance()->removeNoDataView();
    // Jumps to the top without animation before the new names load.
    m_searchTable->setContentOffset({0, 0}, false);
    showList(names, rollups);
    HVActivityIndicator::sharedInstance()->removeActivityIndicator();
}

void HVTradeCenterConAccSearchVC_iphone::listFailed() {
    m_gettingMoreResults = false;
    HVUtilsUI::displayToast(kFailureToast);
    HVActivityIndicator::sharedInstance()->removeActivityIndicator();
}

void HVTradeCenterConAccSearchVC_iphone::performSearchWithSearchTerm(const std::optional<std::string>& term) {
    // The term is stored even before the view loads, so viewDidLoad can replay it. nullopt clears
    // it and searches nothing.
    m_deepLinkSearchTerm = term;
    if (!term || !isViewLoaded())
        return;
    m_searchTextField->setText(*term);
    m_resultsHeader.valueLabel->setText(*term);
    (*m_searchValues)["keyword"] = platform::text::trimWhitespaceAndNewlines(*term);
    m_platformRollupSelectionActive = false;
    m_platformRollupSelected = false;
    m_platformSelectionActive = false;
    // Clearing the level flags lets moreSearchResults page through these results.
    m_showingSearchResults = true;
    preformSearch();
}

// MARK: Result pages

void HVTradeCenterConAccSearchVC_iphone::preformSearch(bool nextPage) {
    if (!ServiceFacade::existingInstance())
        return;
    // A new search takes a new tag and resets the offset. A next page keeps the current tag, so
    // its answer still belongs.
    if (!nextPage) {
        newServiceTag();
        m_currentoffset = 0;
    }
    const int tag = serviceTag();
    // The next page starts where the list ends; the offset moves on only when it arrives.
    const int offset = nextPage ? static_cast<int>(m_nonDeviceProductArray.size()) : 0;
    (*m_searchValues)["offset"] = std::to_string(offset);
    (*m_searchValues)["numRecords"] = std::to_string(kPageSize);
    // Only the copy that is sent carries ServiceTag; the stored values never keep it.
    platform::Json values = *m_searchValues;
    values["ServiceTag"] = std::to_string(tag);
    auto weak = weakSelf();
    requestPage(
        values, tag,
        [weak, tag, offset](const Products& products, std::int64_t total) {
            if (auto self = weak.lock())
                self->searchAnswered(tag, offset, products, total);
        },
        [weak, nextPage] {
            if (auto self = weak.lock())
                self->searchFailed(nextPage);
        });
}

void HVTradeCenterConAccSearchVC_iphone::searchAnswered(
    int, int offset, const std::vector<std::shared_ptr<TradeCenterProductNonDevice>>& products,
    std::int64_t total) {
    HVNoDataView::sharedInstance()->removeNoDataView();
    HVActivityIndicator::sharedInstance()->removeActivityIndicator();
    m_gettingMoreResults = false;
    // An offset of 0 marks the first page.
    const bool firstPage = offset == 0;
    // A page that does not start where the list ends would list products twice or leave a gap.
    if (!firstPage && offset != static_cast<int>(m_nonDeviceProductArray.size()))
        return;
    if (firstPage) {
        m_searchTable->setContentOffset({0, 0}, false);
        setTitle(capitalizedType());
    }
    m_currentoffset = offset;
    // A short page cuts the total. Say the service reports 45 and a page at offset 40 brings 3
    // products, fewer than kPageSize: the total becomes min(45, 43) = 43, so paging stops.
    m_totalNumberOfResults = total;
    // A short page ends the paging, whatever the total says.
    if (static_cast<int>(products.size()) < kPageSize)
        m_totalNumberOfResults =
            std::min<std::int64_t>(total, offset + static_cast<std::int64_t>(products.size()));
    // The header count shows the service's total, not the cut one.
    showResultsCount(total);
    updateHeaderValue();
    m_showingSearchResults = true;
    showSearchResults();
    // Typing means type-ahead is active and the field holds more than 2 characters.
    const bool typing = m_typeAHeadActive && platform::characterCount(m_searchTextField->text()) > 2;
    if (!typing)
        m_firstSearch = false;
    // A first page, or an answer that arrives while typing, replaces the list; any other page is
    // appended.
    if (firstPage || typing) {
        m_searchResultsArray.clear();
        m_nonDeviceProductArray.clear();
    }
    // The reload index is the first new row, at the old count.
    setReloadIdx(static_cast<int>(m_searchResultsArray.size()));
    for (const auto& product : products) {
        if (!product)
            continue;
        m_searchResultsArray.push_back(product->productName());
        m_nonDeviceProductArray.push_back(product);
    }
    preloadSearchCells();
}

void HVTradeCenterConAccSearchVC_iphone::updateHeaderValue() {
    // The header shows the first key present, in the order keyword, platformRollup, platform. A
    // value that is not a string shows empty.
    for (const char* key : {"keyword", "platformRollup", "platform"})
        if (m_searchValues->contains(key)) {
            m_resultsHeader.valueLabel->setText(textValue(*m_searchValues, key));
            return;
        }
    // A non-empty deep-link term keeps the header text set by performSearchWithSearchTerm.
    if (m_deepLinkSearchTerm && !m_deepLinkSearchTerm->empty())
        return;
    m_resultsHeader.valueLabel->setText(m_consolesActive ? "CONSOLES" : "ACCESSORIES");
}

void HVTradeCenterConAccSearchVC_iphone::preloadSearchCells() {
    m_searchCellsArray.clear();
    for (const auto& product : m_nonDeviceProductArray)
        m_searchCellsArray.push_back({Row::Kind::Product, product->productName(), product});
    // The More row appears only while fewer products are listed than the total.
    if (static_cast<std::int64_t>(m_nonDeviceProductArray.size()) < m_totalNumberOfResults) {
        // The more cell is dequeued once, at the index just after the products, and reused for
        // later pages.
        if (!m_moreCell)
            m_moreCell = std::dynamic_pointer_cast<HVMoreSearchButtonCell>(
                m_searchTable->dequeueReusableCellWithIdentifier(
                    HVMoreSearchButtonCell::kReuseIdentifier,
                    {0, static_cast<int>(m_searchCellsArray.size())}));
        if (m_moreCell) {
            // The delegate is set each time, holding the screen weakly.
            m_moreCell->setDelegate(std::weak_ptr<HVMoreSearchButtonCellDelegate>(weakSelf().lock()));
            auto selected = std::make_shared<platform::View>();
            selected->setBackgroundColor(tradestyle::offWhite());
            m_moreCell->setSelectedBackgroundView(selected);
            m_searchCellsArray.push_back({Row::Kind::More, {}, nullptr});
        }
    }
    m_nonTypeAheadCellsArray = m_searchCellsArray;
    m_searchTable->reloadData();
}

void HVTradeCenterConAccSearchVC_iphone::searchFailed(bool nextPage) {
    m_gettingMoreResults = false;
    HVActivityIndicator::sharedInstance()->removeActivityIndicator();
    HVUtilsUI::displayToast(kFailureToast);
    // When a next page fails, the list stays and only the more cell's spinner stops.
    if (nextPage) {
        if (m_moreCell)
            m_moreCell->stopAnimation();
        return;
    }
    // When a first page fails, the field is enabled again (textFieldShouldReturn disabled it) and
    // the level is picked again.
    m_searchTextField->setEnabled(true);
    chooseLevelAgain();
}

void HVTradeCenterConAccSearchVC_iphone::chooseLevelAgain() {
    // This only sets the level flags; fetching the names again is left to the caller.
    if (m_consolesActive) {
        m_platformRollupSelectionActive = true;
        m_platformRollupSelected = false;
    } else {
        m_platformSelectionActive = true;
        m_platformSelected = false;
    }
}

void HVTradeCenterConAccSearchVC_iphone::moreSearchResults() {
    // Only a list of results pages; one page at a time.
    if (m_gettingMoreResults || m_platformRollupSelectionActive || m_platformSelectionActive ||
        static_cast<std::int64_t>(m_nonDeviceProductArray.size()) >= m_totalNumberOfResults)
        return;
    // searchAnswered and searchFailed clear this flag again.
    m_gettingMoreResults = true;
    preformSearch(true);
}

// MARK: Typing

bool HVTradeCenterConAccSearchVC_iphone::textFieldShouldChangeCharactersInRange(
    platform::TextField& field, platform::CharacterRange, const std::string& replacement) {
    // typedText gives the field's text after this edit and that text's length.
    const auto [candidate, length] = typedText(field, replacement);
    // A single space typed as the only character is refused, but any other single character is
    // allowed without suggestions.
    if (length == 1)
        return replacement != " ";
    // From 3 characters on, each edit asks for suggestions. With "hal" suggestions are fetched;
    // deleting back to "ha" puts the earlier rows back.
    if (length >= 3) {
        preformTypeAHead(candidate);
        return true;
    }
    restoreRowsBeforeTyping();
    return true;
}

void HVTradeCenterConAccSearchVC_iphone::restoreRowsBeforeTyping() {
    // An answer still on its way is for a text no longer typed.
    ++m_question;
    // The keyword and searchMode are removed too, so a later page request does not use half-typed
    // text.
    m_searchCellsArray = m_nonTypeAheadCellsArray;
    m_searchValues->erase("keyword");
    m_searchValues->erase("searchMode");
    m_searchTable->reloadData();
}

// Editing keeps the rows: suggestions take their place from the third character.
void HVTradeCenterConAccSearchVC_iphone::textFieldDidBeginEditing(platform::TextField&) {}

bool HVTradeCenterConAccSearchVC_iphone::textFieldShouldClear(platform::TextField&) {
    restoreRowsBeforeTyping();
    return true;
}

void HVTradeCenterConAccSearchVC_iphone::preformTypeAHead(const std::string& candidate) {
    auto facade = ServiceFacade::existingInstance();
    if (!facade)
        return;
    (*m_searchValues)["keyword"] = platform::text::trimWhitespaceAndNewlines(candidate);
    // Removing searchMode keeps the UPC mode of a scan from applying to typed text.
    m_searchValues->erase("searchMode");
    m_typeAHeadArray.clear();
    m_typeAHeadProducts.clear();
    // Suggestions are the best matches, whatever page of results is shown underneath.
    (*m_searchValues)["offset"] = "0";
    (*m_searchValues)["numRecords"] = std::to_string(kPageSize);
    // Each request takes a new number, and only the answer for the latest number is used. A
    // failure does nothing, so the rows stay as they are.
    const std::uint64_t question = ++m_question;
    std::weak_ptr<HVTradeCenterConAccSearchVC_iphone> weak = weakSelf();
    facade->getTCSearch(
        *m_searchValues,
        [weak, question](const TradeCenterSearchPage& page, const platform::HttpResponse&) {
            if (auto self = weak.lock(); self && question == self->m_question)
                self->typeAHeadAnswered(question, page.tradeCenterProduct);
        },
        [](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {});
}

void HVTradeCenterConAccSearchVC_iphone::typeAHeadAnswered(
    std::uint64_t, const std::vector<std::shared_ptr<TradeCenterProductNonDevice>>& products) {
    // While typing past 2 characters, the current rows and result names are cleared.
    if (m_typeAHeadActive && platform::characterCount(m_searchTextField->text()) > 2) {
        m_searchCellsArray.clear();
        m_searchResultsArray.clear();
    } else {
        m_firstSearch = false;
    }
    m_typeAHeadArray.clear();
    m_typeAHeadProducts.clear();
    for (const auto& product : products) {
        if (!product)
            continue;
        // Suggestion names are de-duplicated in order, but every product is kept. Two products
        // both named "X" give one row and two products.
        if (std::find(m_typeAHeadArray.begin(), m_typeAHeadArray.end(), product->productName()) ==
            m_typeAHeadArray.end())
            m_typeAHeadArray.push_back(product->productName());
        m_typeAHeadProducts.push_back(product);
    }
    m_searchCellsArray.clear();
    for (const auto& name : m_typeAHeadArray)
        m_searchCellsArray.push_back({Row::Kind::Suggestion, name, nullptr});
    m_searchTable->reloadData();
}

bool HVTradeCenterConAccSearchVC_iphone::textFieldShouldReturn(platform::TextField& field) {
    (*m_searchValues)["keyword"] = platform::text::trimWhitespaceAndNewlines(field.text());
    m_searchValues->erase("searchMode");
    // A returned search leaves the level lists, ends typing, restarts at offset 0 and drops
    // pending suggestions.
    m_platformRollupSelectionActive = false;
    m_platformRollupSelected = false;
    m_platformSelectionActive = false;
    m_typeAHeadActive = false;
    m_currentoffset = 0;
    ++m_question;
    putKeyboardAway();
    m_searchTable->setContentOffset({0, 0}, false);
    animateAction();
    // The search follows the slide (an animation replaced by a newer one may never report its end).
    std::weak_ptr<HVTradeCenterConAccSearchVC_iphone> weak = weakSelf();
    platform::DispatchQueue::main().asyncAfter(kSlideDuration, [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        self->m_searchCellsArray.clear();
        self->m_searchResultsArray.clear();
        self->m_nonDeviceProductArray.clear();
        // The field stays disabled until a first page fails or the back button runs
        // handleNavBarBack.
        self->m_searchTextField->setEnabled(false);
        self->preformSearch();
    });
    return true;
}

void HVTradeCenterConAccSearchVC_iphone::keyboardDidShow() {
    HVTradeCenterSearchVC::keyboardDidShow();
    // Type-ahead counts as active only while the keyboard is shown.
    m_typeAHeadActive = true;
    m_mainSearchView->setNeedsLayout();
}

// The list keeps its bottom: what put the keyboard away has set it.
void HVTradeCenterConAccSearchVC_iphone::keyboardDidHide() {
    m_typeAHeadActive = false;
}

// MARK: Scanning, back and the promotion

void HVTradeCenterConAccSearchVC_iphone::onBarcodePicker() {
    TouchEventManager::trackTouchEvent("-[HVTradeCenterConAccSearchVC_iphone onBarcodePicker:]");
    putKeyboardAway();
    // The scanner is the shop's scene; without it the button does nothing.
    performSegueIfRegistered(kBarcodeScanSegue, this);
}

void HVTradeCenterConAccSearchVC_iphone::dismissSpecialPromoAction() {
    TouchEventManager::trackTouchEvent("-[HVTradeCenterConAccSearchVC_iphone dismissSpecialPromoAction:]");
    // Stores the hide flag under kHidePromoKey in the standard user defaults.
    platform::UserDefaults::standard().setBool(true, kHidePromoKey);
}

void HVTradeCenterConAccSearchVC_iphone::zxResult(const std::string& text) {
    // A scanned web address is handled by openScannedWebAddress; any other text is searched as a
    // UPC after the slide.
    if (openScannedWebAddress(text))
        return;
    putKeyboardAway();
    animateAction();
    std::weak_ptr<HVTradeCenterConAccSearchVC_iphone> weak = weakSelf();
    platform::DispatchQueue::main().asyncAfter(kSlideDuration, [weak, text] {
        auto self = weak.lock();
        if (!self)
            return;
        // A chosen roll-up or platform stays and narrows the code's search.
        (*self->m_searchValues)["keyword"] = text;
        (*self->m_searchValues)["searchMode"] = "UPC";
        self->preformSearch();
    });
}

void HVTradeCenterConAccSearchVC_iphone::handleNavBarBack() {
    // Read before putKeyboardAway changes the responder state.
    const bool keyboardWasUp = m_searchTextField->isFirstResponder() || m_typeAHeadActive;
    // Drops result pages, name lists and suggestions still on their way.
    newServiceTag();
    ++m_question;
    m_searchResultsArray.clear();
    m_nonDeviceProductArray.clear();
    m_typeAHeadArray.clear();
    m_typeAHeadProducts.clear();
    m_searchTextField->setText("");
    m_searchValues->erase("keyword");
    m_searchValues->erase("searchMode");
    putKeyboardAway();
    m_searchTextField->setEnabled(true);
    animateAction();
    m_currentoffset = 0;
    m_gettingMoreResults = false;
    // Clears the roll-up and platform filters and fetches the names for the active level. It runs
    // only inside this call, so capturing this is bound to this call.
    const auto fetchList = [this] {
        m_searchValues->erase("platformRollup");
        m_searchValues->erase("platform");
        fetchNames(m_consolesActive);
    };
    // With no search done yet, back with the keyboard down leaves the screen; with the keyboard up
    // it returns to the name list.
    if (m_firstSearch) {
        if (!keyboardWasUp) {
            if (auto navigation = navigationController())
                navigation->popViewControllerAnimated(true);
            return;
        }
        m_typeAHeadActive = false;
        chooseLevelAgain();
        fetchList();
        return;
    }
    setTitle(capitalizedType());
    if (keyboardWasUp) {
        // Out of the suggestions: the results of the values left (a chosen roll-up or platform stays,
        // and the rows stay results).
        m_typeAHeadActive = false;
        // Runs the search again with the remaining values and shows its first page.
        preformSearch();
        return;
    }
    // Otherwise the results are cleared, the header slides away, and the level's names are fetched
    // again.
    m_searchCellsArray.clear();
    m_searchTable->reloadData();
    m_showingSearchResults = false;
    hideSearchResults();
    chooseLevelAgain();
    fetchList();
}
