#pragma once
// The content of the interface file "HVFilterView": the facet panel's backdrop. At its top the strip
// that shows while the panel is closed (active marker, result count, title, FILTER button), below it
// the facet table, and at the bottom a bar with the save-search control and the clear-all control,
// which slides up into the bar while values are selected. The panel takes its outlets from here as
// a nib's owner would, and moves the marker, the count's width and the clear-all control through
// the constants of their constraints; this view places everything from those constants.
#include "platform/ui/View.h"

#include <memory>

namespace platform {
class Button;
class ImageView;
class Label;
class LayoutConstraint;
class TableView;
} // namespace platform

class HVFilterViewNib : public platform::View {
public:
    static constexpr const char* kNibName = "HVFilterView";
    static constexpr double kStripHeight = 44;
    static constexpr double kBottomBarHeight = 50;
    static constexpr double kActiveMarkerWidth = 5;
    static constexpr double kCountLeft = 15;
    static constexpr double kCountFontSize = 15;
    static constexpr double kTitleFontSize = 14;
    static constexpr const char* kFunnelImage = "filter_funnel_white";
    static constexpr const char* kSaveSearchImage = "filter_save_search";
    static constexpr const char* kClearAllImage = "filter_clear_all";
    static constexpr const char* kSaveSearchTitle = "SAVE SEARCH";
    static constexpr const char* kClearAllTitle = "CLEAR ALL";

    HVFilterViewNib();
    std::string className() const override { return "HVFilterViewNib"; }

    const std::shared_ptr<platform::ImageView>& filterBackgroundImage() const {
        return m_filterBackgroundImage;
    }
    const std::shared_ptr<platform::View>& filterSearchDisplayView() const {
        return m_filterSearchDisplayView;
    }
    const std::shared_ptr<platform::Button>& filterButton() const { return m_filterButton; }
    const std::shared_ptr<platform::Label>& filterButtonTitleLabel() const {
        return m_filterButtonTitleLabel;
    }
    const std::shared_ptr<platform::Label>& filterSearchCountLabel() const {
        return m_filterSearchCountLabel;
    }
    const std::shared_ptr<platform::LayoutConstraint>& filterSearchCountWidthConstraint() const {
        return m_filterSearchCountWidthConstraint;
    }
    const std::shared_ptr<platform::Label>& filterSearchTitle() const { return m_filterSearchTitle; }
    const std::shared_ptr<platform::View>& filterActiveView() const { return m_filterActiveView; }
    const std::shared_ptr<platform::LayoutConstraint>& filterActiveLeftConstraint() const {
        return m_filterActiveLeftConstraint;
    }
    const std::shared_ptr<platform::TableView>& filterTableView() const { return m_filterTableView; }
    const std::shared_ptr<platform::View>& clearAllFilterView() const { return m_clearAllFilterView; }
    const std::shared_ptr<platform::LayoutConstraint>& clearAllFilterViewBottomConstraint() const {
        return m_clearAllFilterViewBottomConstraint;
    }
    const std::shared_ptr<platform::Button>& clearAllButton() const { return m_clearAllButton; }
    const std::shared_ptr<platform::Button>& saveSearchButton() const { return m_saveSearchButton; }
    const std::shared_ptr<platform::View>& bottomBar() const { return m_bottomBar; }

    // The strip, the table and the bottom bar fill the part of the backdrop that its superview
    // shows (the backdrop may be taller than the panel holding it).
    void layoutSubviews() override;

private:
    void buildStrip();
    void buildBottomBar();
    void layoutStrip(double width);

    std::shared_ptr<platform::ImageView> m_filterBackgroundImage;
    std::shared_ptr<platform::View> m_filterSearchDisplayView;
    std::shared_ptr<platform::Button> m_filterButton;
    std::shared_ptr<platform::ImageView> m_filterButtonIcon;
    std::shared_ptr<platform::Label> m_filterButtonTitleLabel;
    std::shared_ptr<platform::Label> m_filterSearchCountLabel;
    std::shared_ptr<platform::LayoutConstraint> m_filterSearchCountWidthConstraint;
    std::shared_ptr<platform::Label> m_filterSearchTitle;
    std::shared_ptr<platform::View> m_filterActiveView;
    std::shared_ptr<platform::LayoutConstraint> m_filterActiveLeftConstraint;
    std::shared_ptr<platform::View> m_stripRule;
    std::shared_ptr<platform::TableView> m_filterTableView;
    std::shared_ptr<platform::View> m_bottomBar;
    std::shared_ptr<platform::View> m_bottomRule;
    std::shared_ptr<platform::View> m_bottomDivider;
    std::shared_ptr<platform::Button> m_saveSearchButton;
    std::shared_ptr<platform::View> m_clearAllHolder;
    std::shared_ptr<platform::View> m_clearAllFilterView;
    std::shared_ptr<platform::LayoutConstraint> m_clearAllFilterViewBottomConstraint;
    std::shared_ptr<platform::Button> m_clearAllButton;
};
