#pragma once
// The slide-down facet panel of the product search. Closed, it is a strip over the results with the
// result count, a short title with the term, the FILTER button and a marker while values are
// selected. Open, it covers the results with one expandable row per facet (HVFilterOptionsContainerCell)
// and a bar with the save-search and clear-all controls.
//
// Every check or uncheck hands the owner the new list of selected value ids at once; the owner
// searches again and feeds each answer's facets back through updateFilters, which rebuilds the rows
// while keeping what is selected. Selections live in the user defaults through FilterItem, so they
// outlive the panel; loading for a plain search, clear all and resetFilters clear them.
//
// Only the facets named in kFacetOrder are shown, in that order, and only those of the first answer
// the panel was loaded with. Main thread only.
#include "shop/HVFilterOptionsContainerCell.h"

#include "platform/foundation/NumberFormatter.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Button;
class ImageView;
class Label;
class LayoutConstraint;
} // namespace platform
class Filter;
class HVFilterViewNib;
class WatchListItem;

class HVFilterViewDelegate {
public:
    virtual ~HVFilterViewDelegate() = default;
    // The panel starts opening.
    virtual void filterOpen() = 0;
    // The panel closes.
    virtual void filterClosed() = 0;
    // A value was checked or unchecked, or all were cleared: the selected ids, in the order chosen.
    virtual void filtersUpdated(const std::vector<std::string>& filterList) = 0;
    // The save-search control: the term with the selected ids and names.
    virtual void addItemToWatchlist(const std::shared_ptr<WatchListItem>& item) = 0;
};

class HVFilterView : public platform::View,
                     public HVFilterOptionsContainerCellDelegate,
                     public platform::TableViewDataSource,
                     public platform::TableViewDelegate {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr std::array<const char*, 7> kFacetOrder = {
        "Products", "Platform", "Condition", "Category", "Availability", "Price", "ESRB"};
    static constexpr double kAnimationDuration = 0.25;
    static constexpr double kFadeDuration = 0.35;
    static constexpr double kFadeStep = 0.1;
    static constexpr double kFadeLimit = 1.0;
    static constexpr double kLastFadeDelay = 0.99;

    // The panel in the frame, closed; the same frame is its open frame.
    static std::shared_ptr<HVFilterView> initWithFrame(const platform::Rect& frame);
    HVFilterView(Private, const platform::Rect& frame);
    ~HVFilterView() override;
    std::string className() const override { return "HVFilterView"; }

    std::shared_ptr<HVFilterViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<HVFilterViewDelegate> delegate) { m_delegate = std::move(delegate); }

    // The first load for a plain search: every stored selection of the facets is cleared.
    void loadFiltersForSearch(const std::vector<std::shared_ptr<Filter>>& filters, double searchbarOffSet,
                              const std::string& searchValue, std::int64_t productCount);
    // The first load for a search whose values were chosen beforehand: the stored selections are
    // collected as the selected values.
    void loadFiltersForShop(const std::vector<std::shared_ptr<Filter>>& filters, double searchbarOffSet,
                            const std::string& searchValue, std::int64_t productCount);
    // Every later answer: rebuilds the rows from its facets, keeping the selected values (a facet the
    // answer lacks stays while it has some), the last opened or closed row open.
    void updateFilters(const std::vector<std::shared_ptr<Filter>>& filters, std::int64_t productCount);
    // The count only.
    void updateProductCount(std::int64_t productCount);

    // The FILTER / DONE button.
    void onOpenFilterAction();
    void closeFilter();
    void onClearAllFiltersAction();
    void onAddToWatchlist();
    // Clears the stored selection of every value the panel's facets have seen; the rows stay.
    void resetFilters();
    // A search started from the panel failed, so the list still shows the last answer: the panel
    // goes back to the selection that answer was searched with (ticks, stored selections, counts).
    void filterUpdateFailed();

    // State.
    bool filterIsOpen() const { return m_filterIsOpen; }
    bool animateFilters() const { return m_animateFilters; }
    const platform::Rect& openFrame() const { return m_openFrame; }
    const platform::Rect& closeFrame() const { return m_closeFrame; }
    const std::vector<std::shared_ptr<Filter>>& defaultFilter() const { return m_defaultFilter; }
    const std::vector<std::string>& currentFilterList() const { return m_currentFilterList; }
    const std::vector<std::shared_ptr<HVFilterOptionsContainerCell>>& filterViewCells() const {
        return m_filterViewCells;
    }
    const std::vector<std::string>& filterList() const { return m_filterList; }
    const std::vector<std::string>& filterNameList() const { return m_filterNameList; }
    const std::string& lastSelectedCellTitle() const { return m_lastSelectedCellTitle; }
    const std::shared_ptr<HVFilterOptionsContainerCell>& selectedCell() const { return m_selectedCell; }
    const std::string& searchTerm() const { return m_searchTerm; }
    // The running delay of the rows' fade-in, shared by every panel.
    static double fadeDelay();
    static void setFadeDelay(double delay);

    // The nib's outlets.
    const std::shared_ptr<HVFilterViewNib>& backgroundView() const { return m_backgroundView; }
    std::shared_ptr<platform::ImageView> filterBackgroundImage() const;
    std::shared_ptr<platform::View> filterSearchDisplayView() const;
    std::shared_ptr<platform::Button> filterButton() const;
    std::shared_ptr<platform::Label> filterButtonTitleLabel() const;
    std::shared_ptr<platform::Label> filterSearchCountLabel() const;
    std::shared_ptr<platform::LayoutConstraint> filterSearchCountWidthConstraint() const;
    std::shared_ptr<platform::Label> filterSearchTitle() const;
    std::shared_ptr<platform::View> filterActiveView() const;
    std::shared_ptr<platform::LayoutConstraint> filterActiveLeftConstraint() const;
    std::shared_ptr<platform::TableView> filterTableView() const;
    std::shared_ptr<platform::View> clearAllFilterView() const;
    std::shared_ptr<platform::LayoutConstraint> clearAllFilterViewBottomConstraint() const;
    std::shared_ptr<platform::Button> clearAllButton() const;
    std::shared_ptr<platform::Button> saveSearchButton() const;

    // HVFilterOptionsContainerCellDelegate.
    void containerSizeUpdated(const std::shared_ptr<HVFilterOptionsContainerCell>& cell) override;
    void filterSelected(const std::string& filterId, const std::string& filterName) override;
    void filterUnselected(const std::string& filterId, const std::string& filterName) override;

    // The facet table.
    int tableViewNumberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    void tableViewWillDisplayCell(platform::TableView& table, platform::TableViewCell& cell,
                                  const platform::IndexPath& indexPath) override;

private:
    void wire();
    void setUp(const std::vector<std::shared_ptr<Filter>>& filters, double offset, const std::string& term,
               std::int64_t count);
    void showCount(std::int64_t count);
    void showTitle(const std::string& term);
    void showActiveMarker(bool shown);
    // The facets in the fixed order; the names taken go to `names` when given.
    static std::vector<std::shared_ptr<Filter>>
    inFacetOrder(const std::vector<std::shared_ptr<Filter>>& filters, std::vector<std::string>* names);
    void clearUnlistedSelections();
    void appendSelected(const std::vector<std::shared_ptr<Filter>>& facets);
    std::shared_ptr<HVFilterOptionsContainerCell> dequeueRow();
    // Rows for the facets: closed for a load; for an update, the last opened or closed row open and
    // the others closed.
    void makeRows(const std::vector<std::shared_ptr<Filter>>& facets, bool update);
    void updateClearAllFilterView();
    void animateLayout(std::function<void()> completion = nullptr);
    void sendFiltersUpdated();
    void rememberListedSelection();

    std::weak_ptr<HVFilterViewDelegate> m_delegate;
    platform::Rect m_openFrame;
    platform::Rect m_closeFrame;
    bool m_filterIsOpen = false;
    bool m_animateFilters = true;
    std::vector<std::shared_ptr<Filter>> m_defaultFilter;
    std::vector<std::string> m_currentFilterList;
    std::vector<std::shared_ptr<HVFilterOptionsContainerCell>> m_filterViewCells;
    std::vector<std::string> m_filterList;
    std::vector<std::string> m_filterNameList;
    // The selection of the last load or update, which the list shows.
    std::vector<std::string> m_listedFilterList;
    std::vector<std::string> m_listedFilterNameList;
    std::string m_lastSelectedCellTitle;
    std::shared_ptr<HVFilterOptionsContainerCell> m_selectedCell;
    std::string m_searchTerm;
    platform::NumberFormatter m_numberFormater{platform::NumberFormatter::Style::Decimal};
    std::shared_ptr<HVFilterViewNib> m_backgroundView;
};
