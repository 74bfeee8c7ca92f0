#pragma once
// One facet as an expandable table row: a title strip with the facet's name, the number of values
// checked in it ("Platform (2)") and a plus/minus sign; open, the row grows to show a grid of
// check-box tiles, one per value. The row's frame height is its state (the strip's height closed,
// the grid's open), which owners answer as the row height. Owners (the filter panel, the
// saved-search editor) register the nib "HVFilterOptionsContainerCell" under the reuse identifier
// of the same name, set the row's width to their table's, make themselves its delegate and load it
// with a facet; a row loaded again must have its tiles removed with clearView first.
#include "shop/HVFilterOptionsView.h"

#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Button;
class Label;
} // namespace platform
class Filter;
class FilterItem;
class HVFilterOptionsContainerCell;
class HVPlusMinusView;

class HVFilterOptionsContainerCellDelegate {
public:
    virtual ~HVFilterOptionsContainerCellDelegate() = default;
    // The customer opened or closed the row; its size animation has started.
    virtual void containerSizeUpdated(const std::shared_ptr<HVFilterOptionsContainerCell>& cell) = 0;
    // Forwarded from a tile of the row.
    virtual void filterSelected(const std::string& filterId, const std::string& filterName) = 0;
    virtual void filterUnselected(const std::string& filterId, const std::string& filterName) = 0;
};

class HVFilterOptionsContainerCell : public platform::TableViewCell, public HVFilterOptionsViewDelegate {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr const char* kNibName = "HVFilterOptionsContainerCell";
    static constexpr const char* kReuseIdentifier = "HVFilterOptionsContainerCell";
    static constexpr double kAnimationDuration = 0.25;
    // Between tiles across, and the left margin.
    static constexpr double kColumnGap = 15;
    // Between lines of tiles, above the first and below the last.
    static constexpr double kLineGap = 10;

    // A row as the nib makes it (closed, without a facet).
    static std::shared_ptr<HVFilterOptionsContainerCell> create();
    explicit HVFilterOptionsContainerCell(Private);
    std::string className() const override { return "HVFilterOptionsContainerCell"; }

    // Fill the row with the facet's values: closed (a sign made now shows plus; an existing one keeps
    // its look), open with a minus sign, or closed with a plus sign after widening the content view
    // to the application window.
    void loadFilter(const std::shared_ptr<Filter>& filter);
    void loadFilterOpen(const std::shared_ptr<Filter>& filter);
    void loadFilterClose(const std::shared_ptr<Filter>& filter);

    // The title strip's button: toggles open and closed and tells the delegate.
    void onSelectionAction();
    // Force a state, animated; nothing when the row is in it already. The delegate is not told.
    void openFilter();
    void closeFilter();
    // Takes the tiles off the row (the list stays until the next load).
    void clearView();
    // Unchecks every checked tile and clears its stored selection; tells nobody.
    void clearFilters();
    // The facet name, with the count of checked values when there are any.
    void updateTitleLabel();
    // Unchecks the flag of the tile showing that very value (not an equal one); its check box, its
    // stored selection and the row's count stay as they are.
    void deselectFilter(const std::shared_ptr<FilterItem>& filterItem);
    // Checks exactly the tiles whose value id is listed, stores those selections and counts them
    // again; tells nobody.
    void showSelection(const std::vector<std::string>& selectedIds);

    const std::string& titleString() const { return m_titleString; }
    std::shared_ptr<HVFilterOptionsContainerCellDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<HVFilterOptionsContainerCellDelegate> delegate) {
        m_delegate = std::move(delegate);
    }
    const std::vector<std::shared_ptr<HVFilterOptionsView>>& filterItemViews() const {
        return m_filterItemViews;
    }
    long activeFilterCount() const { return m_activeFilterCount; }
    bool containerIsOpen() const { return m_containerIsOpen; }
    const platform::Rect& openFrame() const { return m_openFrame; }
    const platform::Rect& closeFrame() const { return m_closeFrame; }

    // The nib's outlets, and the sign made on the first load (null before).
    const std::shared_ptr<platform::View>& containerTitleView() const { return m_containerTitleView; }
    const std::shared_ptr<platform::Button>& containerTitleButton() const { return m_containerTitleButton; }
    const std::shared_ptr<platform::Label>& containerTitleLabel() const { return m_containerTitleLabel; }
    const std::shared_ptr<platform::View>& plusMinusContainerView() const { return m_plusMinusContainerView; }
    const std::shared_ptr<HVPlusMinusView>& plusMinusView() const { return m_plusMinusView; }

    void layoutSubviews() override;

    // HVFilterOptionsViewDelegate: a tile was tapped.
    void filterSelected(const std::string& filterId, const std::string& filterName) override;
    void filterUnselected(const std::string& filterId, const std::string& filterName) override;

private:
    enum class Load { Plain, Open, Close };
    void load(const std::shared_ptr<Filter>& filter, Load how);
    void layoutGrid(const Filter& filter);
    void animateToSize(const platform::Rect& target);
    void wireButton();

    std::string m_titleString;
    std::weak_ptr<HVFilterOptionsContainerCellDelegate> m_delegate;
    std::vector<std::shared_ptr<HVFilterOptionsView>> m_filterItemViews;
    long m_activeFilterCount = 0;
    bool m_containerIsOpen = false;
    platform::Rect m_openFrame;
    platform::Rect m_closeFrame;

    std::shared_ptr<platform::View> m_containerTitleView;
    std::shared_ptr<platform::Button> m_containerTitleButton;
    std::shared_ptr<platform::Label> m_containerTitleLabel;
    std::shared_ptr<platform::View> m_plusMinusContainerView;
    std::shared_ptr<platform::View> m_titleRule;
    std::shared_ptr<platform::View> m_bottomRule;
    std::shared_ptr<HVPlusMinusView> m_plusMinusView;
};
