/*
 * Runs a search's filter panel: a strip with the result count, the search term and a FILTER/DONE
 * button that slides the panel open, over a table with one expandable facet row per facet. Both
 * loads take the facets in kFacetOrder and build the rows; updateFilters rebuilds them from a
 * later answer, merges its values into the first answer's facets and reopens the row last opened.
 * Tiles report selections through the rows, and the panel keeps them in parallel id and name
 * lists, sends them to its delegate on each change, and snapshots them after each load so
 * filterUpdateFailed can roll back. The table takes its row count, rows and heights from
 * m_filterViewCells. Panels must come from initWithFrame, because wiring needs the panel's shared
 * pointer.
 */
#include "shop/HVFilterView.h"

#include "shop/HVFilterViewNib.h"

#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVScreenAction.h"

#include "core/model/Filter.h"
#include "core/model/FilterItem.h"
#include "core/model/WatchListItem.h"
#include "core/service/TouchEventManager.h"
#include "core/util/HVUtils.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/ViewAnimator.h"

#include <algorithm>

using platform::Rect;

namespace {

// Shared by every panel, as the rows of one reload fade in one after another.
double g_fadeDelay = 0;

// Linear search; the lists hold a few selected ids, so no set is kept.
bool contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

double HVFilterView::fadeDelay() {
    return g_fadeDelay;
}

void HVFilterView::setFadeDelay(double delay) {
    g_fadeDelay = delay;
}

// The constructor cannot hand out the shared pointer yet, so the table and the buttons are wired
// only once make_shared has returned.
std::shared_ptr<HVFilterView> HVFilterView::initWithFrame(const Rect& frame) {
    auto panel = std::make_shared<HVFilterView>(Private(), frame);
    panel->wire();
    return panel;
}

HVFilterView::HVFilterView(Private, const Rect& frame) : View(frame) {
    m_backgroundView = std::make_shared<HVFilterViewNib>();
    setFrame(frame);
    // The construction frame is the open frame; the closed frame is taken later in setUp.
    m_openFrame = frame;
    // What the panel does not cover stays out of sight while it slides.
    setClipsToBounds(true);
    // The background is as tall as the frame minus its top offset: a frame at y 64 and 568 high
    // gets a 504-point background.
    m_backgroundView->setFrame(Rect(0, 0, frame.width(), frame.height() - frame.y()));
    addSubview(m_backgroundView);
    // The panel starts closed even though its frame is the open one; setUp shrinks it to the
    // strip.
    m_filterIsOpen = false;
    m_backgroundView->filterTableView()->registerCellNib(HVFilterOptionsContainerCell::kNibName,
                                                         HVFilterOptionsContainerCell::kReuseIdentifier);
    m_backgroundView->filterTableView()->setScrollsToTop(false);
    m_animateFilters = true;
    TouchEventManager::trackTouchEvent("-[HVFilterView initWithFrame:]");
}

HVFilterView::~HVFilterView() = default;

// The table's data source and delegate are the panel itself, and the strip's three buttons call
// the panel on touch-up: filter toggles, clear-all clears, and save search builds a watch-list
// item.
void HVFilterView::wire() {
    auto self = std::static_pointer_cast<HVFilterView>(shared_from_this());
    auto& table = *m_backgroundView->filterTableView();
    table.setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(self));
    table.setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(self));
    auto on = [&](const std::shared_ptr<platform::Button>& button, void (HVFilterView::*action)()) {
        button->addTarget(this, HVScreenAction::calling(self, action),
                          platform::ControlEvents::TouchUpInside);
    };
    on(m_backgroundView->filterButton(), &HVFilterView::onOpenFilterAction);
    on(m_backgroundView->clearAllButton(), &HVFilterView::onClearAllFiltersAction);
    on(m_backgroundView->saveSearchButton(), &HVFilterView::onAddToWatchlist);
}

// Outlets.

std::shared_ptr<platform::ImageView> HVFilterView::filterBackgroundImage() const {
    return m_backgroundView->filterBackgroundImage();
}
std::shared_ptr<platform::View> HVFilterView::filterSearchDisplayView() const {
    return m_backgroundView->filterSearchDisplayView();
}
std::shared_ptr<platform::Button> HVFilterView::filterButton() const {
    return m_backgroundView->filterButton();
}
std::shared_ptr<platform::Label> HVFilterView::filterButtonTitleLabel() const {
    return m_backgroundView->filterButtonTitleLabel();
}
std::shared_ptr<platform::Label> HVFilterView::filterSearchCountLabel() const {
    return m_backgroundView->filterSearchCountLabel();
}
std::shared_ptr<platform::LayoutConstraint> HVFilterView::filterSearchCountWidthConstraint() const {
    return m_backgroundView->filterSearchCountWidthConstraint();
}
std::shared_ptr<platform::Label> HVFilterView::filterSearchTitle() const {
    return m_backgroundView->filterSearchTitle();
}
std::shared_ptr<platform::View> HVFilterView::filterActiveView() const {
    return m_backgroundView->filterActiveView();
}
std::shared_ptr<platform::LayoutConstraint> HVFilterView::filterActiveLeftConstraint() const {
    return m_backgroundView->filterActiveLeftConstraint();
}
std::shared_ptr<platform::TableView> HVFilterView::filterTableView() const {
    return m_backgroundView->filterTableView();
}
std::shared_ptr<platform::View> HVFilterView::clearAllFilterView() const {
    return m_backgroundView->clearAllFilterView();
}
std::shared_ptr<platform::LayoutConstraint> HVFilterView::clearAllFilterViewBottomConstraint() const {
    return m_backgroundView->clearAllFilterViewBottomConstraint();
}
std::shared_ptr<platform::Button> HVFilterView::clearAllButton() const {
    return m_backgroundView->clearAllButton();
}
std::shared_ptr<platform::Button> HVFilterView::saveSearchButton() const {
    return m_backgroundView->saveSearchButton();
}

// Loading.

std::vector<std::shared_ptr<Filter>>
HVFilterView::inFacetOrder(const std::vector<std::shared_ptr<Filter>>& filters,
                           std::vector<std::string>* names) {
    std::vector<std::shared_ptr<Filter>> ordered;
    // Output follows kFacetOrder, not the answer. If the order lists A then B and the answer holds
    // B, C and A, the result is A, B: C is dropped because it is not listed, and null facets are
    // skipped. Two facets with the same listed name are both kept, in answer order. names gains
    // one entry per facet added, so it stays parallel to the result.
    for (const char* name : kFacetOrder) {
        for (const auto& filter : filters) {
            if (!filter || filter->filterName() != name)
                continue;
            ordered.push_back(filter);
            if (names)
                names->push_back(name);
        }
    }
    return ordered;
}

void HVFilterView::showActiveMarker(bool shown) {
    auto marker = filterActiveView();
    // A constant of 0 puts the marker at its place; minus its width moves it left by that width,
    // so a 4-point marker gets -4.
    filterActiveLeftConstraint()->setConstant(shown ? 0 : -marker->frame().width());
}

void HVFilterView::showCount(std::int64_t count) {
    auto label = filterSearchCountLabel();
    // The width is measured in bold at the label's own size, and one point is added: text
    // measuring 24.3 points gets a constraint of 25.3.
    const std::string text = m_numberFormater.stringFromNumber(static_cast<double>(count));
    label->setText(text);
    const platform::Font bold = HVBrandFont::fontWithName(HVBrandFont::kBold, label->font().pointSize());
    const double width = platform::TextLayout::measure(text, bold, {0, label->frame().height()},
                                                       platform::LineBreakMode::TruncateMiddle, 1)
                             .width;
    filterSearchCountWidthConstraint()->setConstant(width + 1);
    // The title beside the count follows its width.
    m_backgroundView->setNeedsLayout();
}

void HVFilterView::showTitle(const std::string& searched) {
    auto label = filterSearchTitle();
    // The term as the customer reads it; a saved search keeps it as it was sent.
    const std::string term = HVUtils::stringByDecodingXMLEntities(searched);
    // An empty term gives "results"; "red shoes" gives "for red shoes".
    const std::string text = term.empty() ? "results" : "for " + term;
    const platform::Font bold = HVBrandFont::fontWithName(HVBrandFont::kBold, label->font().pointSize());
    platform::AttributedString title(text, label->font(), label->textColor());
    // Each non-empty part is bolded at its first match in the text: for "red shoes" the range
    // starts at 4 and is 9 long. For an empty term only "results" is bolded, from 0 to 7. The rest
    // keeps the label's font and colour.
    for (const std::string& part : {term, std::string("results")}) {
        if (part.empty())
            continue;
        if (const auto at = text.find(part); at != std::string::npos)
            title.setFont(bold, {at, part.size()});
    }
    label->setAttributedText(std::move(title));
}

void HVFilterView::setUp(const std::vector<std::shared_ptr<Filter>>& filters, double offset,
                         const std::string& term, std::int64_t count) {
    // Every load starts from nothing: no rows, no selections, no answer names, and the active
    // marker hidden. The rollback snapshot is left to rememberListedSelection at the end of the
    // load.
    m_filterViewCells.clear();
    m_filterList.clear();
    m_filterNameList.clear();
    m_currentFilterList.clear();
    showActiveMarker(false);
    filterButtonTitleLabel()->setText("FILTER");
    showTitle(term);
    m_searchTerm = term;
    showCount(count);
    const double strip = filterSearchDisplayView()->frame().height();
    // The panel shrinks to the strip's height at the given offset and keeps the open width. That
    // frame becomes the closed frame which the close animations return to.
    setFrame(Rect(frame().x(), offset, m_openFrame.width(), strip));
    m_backgroundView->setFrame(Rect(0, 0, m_openFrame.width(), strip));
    m_closeFrame = frame();
    // The first answer's facets, in facet order, are what later updates merge into and what
    // rollback and reset walk.
    m_defaultFilter = inFacetOrder(filters, nullptr);
}

// Turns off the stored selection of every value whose id is not listed. After setUp the list is
// empty, so for a plain search every value ends up unselected.
void HVFilterView::clearUnlistedSelections() {
    for (const auto& facet : m_defaultFilter)
        for (const auto& value : facet->filterOrderedValues())
            if (!contains(m_filterList, value->filterid()))
                value->setSelected(false);
}

void HVFilterView::appendSelected(const std::vector<std::shared_ptr<Filter>>& facets) {
    for (const auto& facet : facets) {
        for (const auto& value : facet->filterOrderedValues()) {
            // Already-listed ids are skipped, so an id in two facets is listed once, with the name
            // of its first occurrence.
            if (value->selected() && !contains(m_filterList, value->filterid())) {
                m_filterList.push_back(value->filterid());
                m_filterNameList.push_back(value->name());
            }
        }
    }
}

// Rows come from the pool first, then from the table's nib registration, and last from create().
// Each facet therefore gets a distinct row object within one pass.
std::shared_ptr<HVFilterOptionsContainerCell> HVFilterView::dequeueRow() {
    auto& table = *filterTableView();
    // A row handed back to the table stays in its reuse pool as well, so the pool may offer a row
    // already taken in this pass: such a row is passed over.
    while (auto pooled =
               table.dequeueReusableCellWithIdentifier(HVFilterOptionsContainerCell::kReuseIdentifier)) {
        auto row = std::dynamic_pointer_cast<HVFilterOptionsContainerCell>(pooled);
        if (row &&
            std::find(m_filterViewCells.begin(), m_filterViewCells.end(), row) == m_filterViewCells.end())
            return row;
    }
    auto made =
        std::dynamic_pointer_cast<HVFilterOptionsContainerCell>(table.dequeueReusableCellWithIdentifier(
            HVFilterOptionsContainerCell::kReuseIdentifier, platform::IndexPath{0, 0}));
    // Without the registered nib the row is made as the nib would make it.
    return made ? made : HVFilterOptionsContainerCell::create();
}

void HVFilterView::makeRows(const std::vector<std::shared_ptr<Filter>>& facets, bool update) {
    std::weak_ptr<HVFilterOptionsContainerCellDelegate> weakSelf =
        std::static_pointer_cast<HVFilterView>(shared_from_this());
    for (const auto& facet : facets) {
        auto row = dequeueRow();
        const Rect current = row->frame();
        // The row takes the panel's width before loading, so its grid of tiles is laid out for
        // this table.
        row->setFrame(Rect(current.x(), current.y(), frame().width(), current.height()));
        row->setDelegate(weakSelf);
        // A fresh load shows each row closed. An update reopens only the row whose facet name
        // matches the one the customer last opened, and closes the rest.
        if (!update)
            row->loadFilter(facet);
        else if (facet->filterName() == m_lastSelectedCellTitle)
            row->loadFilterOpen(facet);
        else
            row->loadFilterClose(facet);
        // Rows are kept in facet order; table row i is facets[i].
        m_filterViewCells.push_back(row);
    }
}

void HVFilterView::loadFiltersForSearch(const std::vector<std::shared_ptr<Filter>>& filters,
                                        double searchbarOffSet, const std::string& searchValue,
                                        std::int64_t productCount) {
    setUp(filters, searchbarOffSet, searchValue, productCount);
    // A plain search starts with nothing selected.
    clearUnlistedSelections();
    makeRows(m_defaultFilter, false);
    rememberListedSelection();
    m_animateFilters = true;
    filterTableView()->reloadData();
}

void HVFilterView::loadFiltersForShop(const std::vector<std::shared_ptr<Filter>>& filters,
                                      double searchbarOffSet, const std::string& searchValue,
                                      std::int64_t productCount) {
    setUp(filters, searchbarOffSet, searchValue, productCount);
    // Selections already stored in the facets are kept: they are listed first, so the clearing
    // below spares them. The marker then shows when any remain.
    appendSelected(m_defaultFilter);
    clearUnlistedSelections();
    makeRows(m_defaultFilter, false);
    if (!m_filterList.empty())
        showActiveMarker(true);
    rememberListedSelection();
    m_animateFilters = true;
    filterTableView()->reloadData();
}

void HVFilterView::updateFilters(const std::vector<std::shared_ptr<Filter>>& filters,
                                 std::int64_t productCount) {
    // Old rows lose their tiles before the table asks for the new rows; a reused row must be
    // cleared before it is loaded again.
    for (const auto& row : m_filterViewCells)
        row->clearView();
    m_filterViewCells.clear();
    m_currentFilterList.clear();
    showCount(productCount);
    // m_currentFilterList receives the answer's facet names in the same order as taken, so a
    // name's position indexes taken below.
    const auto taken = inFacetOrder(filters, &m_currentFilterList);

    // The first answer's facets learn the values first seen in later answers.
    for (const auto& known : m_defaultFilter)
        for (const auto& fresh : taken)
            if (fresh->filterName() == known->filterName())
                known->updateFilterJson(*fresh);

    std::vector<std::shared_ptr<Filter>> shown;
    for (const auto& known : m_defaultFilter) {
        const auto at =
            std::find(m_currentFilterList.begin(), m_currentFilterList.end(), known->filterName());
        if (at != m_currentFilterList.end()) {
            // The shown facet is built from the known facet and the answer's facet of the same
            // name; with duplicate names, the first in the answer is used.
            shown.push_back(
                known->copySelectedItems(taken[static_cast<std::size_t>(at - m_currentFilterList.begin())]));
            continue;
        }
        // A facet the answer lacks stays while some of its values are selected.
        auto selectedOnly = known->removeUnselectedFilterItems();
        if (!selectedOnly->filterOrderedValues().empty())
            shown.push_back(selectedOnly);
    }
    makeRows(shown, true);
    // Selected values in the answer that are not yet listed join the lists, so the list sent next
    // matches the checked tiles.
    appendSelected(taken);
    rememberListedSelection();
    updateClearAllFilterView();
    setNeedsLayout();
    // Rows rebuilt in place do not fade in again.
    m_animateFilters = false;
    filterTableView()->reloadData();
}

void HVFilterView::updateProductCount(std::int64_t productCount) {
    showCount(productCount);
}

// Opening and closing.

void HVFilterView::animateLayout(std::function<void()> completion) {
    // Weak, so a panel released during the animation is simply not laid out. The completion runs
    // whether or not the animation finished.
    std::weak_ptr<HVFilterView> weakSelf = std::static_pointer_cast<HVFilterView>(shared_from_this());
    platform::ViewAnimator::animate(
        kAnimationDuration,
        [weakSelf] {
            if (auto panel = weakSelf.lock())
                panel->layoutIfNeeded();
        },
        [completion = std::move(completion)](bool) {
            if (completion)
                completion();
        });
}

void HVFilterView::onOpenFilterAction() {
    TouchEventManager::trackTouchEvent("-[HVFilterView onOpenFilterAction:]");
    std::weak_ptr<HVFilterView> weakSelf = std::static_pointer_cast<HVFilterView>(shared_from_this());
    // Closing: the delegate hears filterClosed at once, while the frames are still animating. The
    // open flag turns false only after that call, so the delegate still sees the panel open while
    // it is told.
    if (m_filterIsOpen) {
        filterButtonTitleLabel()->setText("FILTER");
        platform::ViewAnimator::animate(
            kAnimationDuration,
            [weakSelf] {
                auto panel = weakSelf.lock();
                if (!panel)
                    return;
                panel->setFrame(panel->m_closeFrame);
                panel->m_backgroundView->setFrame(
                    Rect(0, 0, panel->m_closeFrame.width(), panel->m_closeFrame.height()));
                panel->layoutIfNeeded();
            },
            [weakSelf](bool) {
                auto panel = weakSelf.lock();
                if (!panel)
                    return;
                // Once closed, the marker returns when selections exist. A layout animation
                // follows, and the rows then fade in again through a reload.
                if (!panel->m_filterList.empty())
                    panel->showActiveMarker(true);
                panel->animateLayout([weakSelf] {
                    if (auto closed = weakSelf.lock()) {
                        closed->m_animateFilters = true;
                        closed->filterTableView()->reloadData();
                    }
                });
            });
        if (auto listener = delegate())
            listener->filterClosed();
        m_filterIsOpen = false;
        return;
    }
    filterButtonTitleLabel()->setText("DONE");
    // The marker is hidden while open; with no selections it is hidden already.
    if (!m_filterList.empty())
        showActiveMarker(false);
    const Rect screen = platform::Screen::main().bounds();
    const double strip = filterSearchDisplayView()->frame().height();
    platform::ViewAnimator::animate(kAnimationDuration, [weakSelf, screen, strip] {
        auto panel = weakSelf.lock();
        if (!panel)
            return;
        panel->setFrame(panel->m_openFrame);
        // The background fills the screen below the strip, less 10 points: on a 568-point screen
        // with a 44-point strip it is 514 high.
        panel->m_backgroundView->setFrame(Rect(0, 0, screen.width(), screen.height() - strip - 10));
        panel->layoutIfNeeded();
    });
    if (auto listener = delegate())
        listener->filterOpen();
    // The flag is set after the delegate is told, so filterOpen still sees the panel closed.
    m_filterIsOpen = true;
}

void HVFilterView::closeFilter() {
    TouchEventManager::trackTouchEvent("-[HVFilterView closeFilter]");
    // Forcing a close on a closed panel does nothing; the toggle above would open it instead.
    if (!m_filterIsOpen)
        return;
    filterButtonTitleLabel()->setText("FILTER");
    // Unlike the toggle, the flag turns false before any animation or delegate call.
    m_filterIsOpen = false;
    std::weak_ptr<HVFilterView> weakSelf = std::static_pointer_cast<HVFilterView>(shared_from_this());
    auto toClosed = [weakSelf] {
        if (auto panel = weakSelf.lock()) {
            panel->setFrame(panel->m_closeFrame);
            panel->m_backgroundView->setFrame(
                Rect(0, 0, panel->m_closeFrame.width(), panel->m_closeFrame.height()));
            panel->layoutIfNeeded();
        }
    };
    platform::ViewAnimator::animate(kAnimationDuration, toClosed, [weakSelf, toClosed](bool) {
        auto panel = weakSelf.lock();
        if (!panel)
            return;
        if (!panel->m_filterList.empty())
            panel->showActiveMarker(true);
        // The same closed frames are animated a second time. The delegate hears filterClosed only
        // when that pass ends, and the rows are not reloaded.
        platform::ViewAnimator::animate(kAnimationDuration, toClosed, [weakSelf](bool) {
            if (auto closed = weakSelf.lock())
                if (auto listener = closed->delegate())
                    listener->filterClosed();
        });
    });
}

// Selections.

void HVFilterView::updateClearAllFilterView() {
    auto control = clearAllFilterView();
    // With no selections, the clear-all control is moved down by its own height: a 50-point
    // control gets -50. With any selection it sits at 0.
    clearAllFilterViewBottomConstraint()->setConstant(m_filterList.empty() ? -control->frame().height() : 0);
    setNeedsLayout();
    animateLayout();
}

void HVFilterView::sendFiltersUpdated() {
    if (auto listener = delegate())
        listener->filtersUpdated(m_filterList);
}

void HVFilterView::onClearAllFiltersAction() {
    TouchEventManager::trackTouchEvent("-[HVFilterView onClearAllFiltersAction:]");
    // Held because the delegate, told at the end, may release the panel.
    auto keepAlive = shared_from_this();
    for (const auto& row : m_filterViewCells) {
        // Rows are closed and their tiles unchecked without telling anyone, so the lists below are
        // cleared once. The delegate then gets a single update.
        row->closeFilter();
        row->clearFilters();
    }
    // The closed rows' heights.
    filterTableView()->beginUpdates();
    filterTableView()->endUpdates();
    m_selectedCell.reset();
    // Forgetting the last opened row means the next updateFilters reopens none.
    m_lastSelectedCellTitle.clear();
    m_filterList.clear();
    m_filterNameList.clear();
    updateClearAllFilterView();
    sendFiltersUpdated();
}

void HVFilterView::filterSelected(const std::string& filterId, const std::string& filterName) {
    TouchEventManager::trackTouchEventWithCustomStr("Filter Selected:\"" + filterId + "\"");
    auto keepAlive = shared_from_this();
    // A tile flips between checked and unchecked, so a select arrives only for an id not listed.
    // It is appended with its name at the same position.
    m_filterList.push_back(filterId);
    m_filterNameList.push_back(filterName);
    updateClearAllFilterView();
    sendFiltersUpdated();
}

void HVFilterView::filterUnselected(const std::string& filterId, const std::string& filterName) {
    TouchEventManager::trackTouchEventWithCustomStr("Filter UnSelected:\"" + filterId + "\"");
    auto keepAlive = shared_from_this();
    // Each removed id takes the name at its own position with it, so the two lists stay parallel
    // when two selected values share a name.
    for (std::size_t i = m_filterList.size(); i-- > 0;) {
        if (m_filterList[i] != filterId)
            continue;
        m_filterList.erase(m_filterList.begin() + static_cast<std::ptrdiff_t>(i));
        // A name is erased only where one exists at that position.
        if (i < m_filterNameList.size())
            m_filterNameList.erase(m_filterNameList.begin() + static_cast<std::ptrdiff_t>(i));
    }
    updateClearAllFilterView();
    sendFiltersUpdated();
}

void HVFilterView::onAddToWatchlist() {
    TouchEventManager::trackTouchEvent("-[HVFilterView onAddToWatchlist:]");
    auto listener = delegate();
    // Without a delegate nothing is built.
    if (!listener)
        return;
    auto item = std::make_shared<WatchListItem>();
    item->setSearchTerm(m_searchTerm);
    // Copies: the panel's own lists go on changing with its selections.
    item->setFilterList(m_filterList);
    item->setFilterNameList(m_filterNameList);
    listener->addItemToWatchlist(item);
}

void HVFilterView::resetFilters() {
    for (const auto& facet : m_defaultFilter)
        facet->resetFilters();
}

void HVFilterView::rememberListedSelection() {
    // The snapshot that filterUpdateFailed restores. It is taken after each load and update, but
    // not on each tap.
    m_listedFilterList = m_filterList;
    m_listedFilterNameList = m_filterNameList;
}

void HVFilterView::filterUpdateFailed() {
    // The lists return to the last snapshot, which undoes every tap since the last load or update.
    m_filterList = m_listedFilterList;
    m_filterNameList = m_listedFilterNameList;
    // Values without a row keep their stored selection in step as well.
    for (const auto& facet : m_defaultFilter)
        for (const auto& value : facet->filterOrderedValues())
            value->setSelected(contains(m_filterList, value->filterid()));
    for (const auto& row : m_filterViewCells)
        row->showSelection(m_filterList);
    // The marker is shown only on a closed panel, matching the open and close paths.
    if (!m_filterIsOpen)
        showActiveMarker(!m_filterList.empty());
    updateClearAllFilterView();
}

// Rows.

void HVFilterView::containerSizeUpdated(const std::shared_ptr<HVFilterOptionsContainerCell>& cell) {
    // The row's title is what updateFilters matches to reopen this facet after the next answer.
    m_selectedCell = cell;
    if (cell)
        m_lastSelectedCellTitle = cell->titleString();
    auto& table = *filterTableView();
    const int rows = table.numberOfRowsInSection(0);
    for (int row = 0; row < rows; ++row) {
        // Only rows on screen: one scrolled away keeps its state.
        auto shown = std::dynamic_pointer_cast<HVFilterOptionsContainerCell>(
            table.cellForRowAtIndexPath(platform::IndexPath{0, row}));
        // Every other visible row is forced closed without telling this delegate again, so at most
        // one visible row stays open.
        if (shown && shown != cell)
            shown->closeFilter();
    }
    // The resized rows must not fade in again. The empty update makes the table ask for heights
    // again, which now follow the rows' frames, and animates the change.
    m_animateFilters = false;
    table.beginUpdates();
    table.endUpdates();
}

int HVFilterView::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(m_filterViewCells.size());
}

std::shared_ptr<platform::TableViewCell>
HVFilterView::tableViewCellForRowAtIndexPath(platform::TableView&, const platform::IndexPath& path) {
    // A row outside the list gets a blank cell rather than an index error.
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= m_filterViewCells.size())
        return std::make_shared<platform::TableViewCell>();
    return m_filterViewCells[static_cast<std::size_t>(path.row)];
}

double HVFilterView::tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath& path) {
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= m_filterViewCells.size())
        return 0;
    // A row's height is its frame height, which the row sets: the title strip when closed, the
    // grid when open.
    return m_filterViewCells[static_cast<std::size_t>(path.row)]->frame().height();
}

void HVFilterView::tableViewWillDisplayCell(platform::TableView& table, platform::TableViewCell& cell,
                                            const platform::IndexPath&) {
    // Once the customer scrolls, the fade stays off until a load, or a toggle that closes the
    // panel, turns it on again.
    if (table.isDecelerating() || table.isDragging())
        m_animateFilters = false;
    if (!m_animateFilters)
        return;
    cell.setAlpha(0);
    double delay = 0;
    // A row at or above the scroll offset restarts the shared delay at 0 and appears with no
    // delay. Each row below it adds kFadeStep, so the next rows wait one step, then two. Once the
    // total reaches kFadeLimit, rows wait kLastFadeDelay instead.
    if (cell.frame().minY() <= table.contentOffset().y) {
        g_fadeDelay = 0;
    } else {
        g_fadeDelay += kFadeStep;
        delay = g_fadeDelay < kFadeLimit ? g_fadeDelay : kLastFadeDelay;
    }
    // Weak, so a cell released before the fade starts is left alone.
    std::weak_ptr<platform::View> weakCell = cell.weak_from_this();
    platform::ViewAnimator::animate(kFadeDuration, delay, platform::AnimationOptions::None, [weakCell] {
        if (auto shown = weakCell.lock())
            shown->setAlpha(1);
    });
}
