#pragma once
// The slide-down filter panel of the message inbox and of the pre-orders list: a title strip over a
// table of coloured, tickable rows, one per entry of a stored list ("Key", "Label", "Color", key
// names in any letter case). For message categories every row starts ticked and a last row opens
// the push message settings; for pre-order statuses the rows start unticked, without the strip and
// without that row. Each tap tells the delegate at once with the row's key. The host sizes the panel,
// puts it into its container and slides the container; the panel only lays out its rows.
//
// Each key is listed once: entries that share a key (in any letter case) give one row, the first's.
#include "shell/HVChangeSettingsCell.h"
#include "stores/views/HVMessageFilterCell.h"

#include "platform/foundation/Json.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Label;
class LayoutConstraint;
} // namespace platform

class HVMessageFilterViewDelegate {
public:
    virtual ~HVMessageFilterViewDelegate() = default;
    virtual void filterSelected(const std::string& key) = 0;
    virtual void filterUnselected(const std::string& key) = 0;
    virtual void onChangeSettingsPressed() = 0;
};

class HVMessageFilterView : public platform::View,
                            public platform::TableViewDataSource,
                            public platform::TableViewDelegate,
                            public HVMessageFilterCellDelegate,
                            public HVChangeSettingsCellDelegate {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr const char* kNibName = "HVMessageFilterView";
    static constexpr const char* kTitle = "SHOW MESSAGES FROM";
    static constexpr double kTitleHeight = 32;

    // initWithFrame: the panel at the origin with the frame's size, its rows' nibs registered.
    static std::shared_ptr<HVMessageFilterView> initWithFrame(const platform::Rect& frame);
    explicit HVMessageFilterView(Private);
    std::string className() const override { return "HVMessageFilterView"; }

    // Message categories: ticked rows, the settings row last.
    void loadFilters(const platform::Json& entries);
    // Pre-order statuses: unticked rows, no title strip, no settings row.
    void loadStatuses(const platform::Json& entries);

    std::shared_ptr<HVMessageFilterViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<HVMessageFilterViewDelegate> delegate) {
        m_delegate = std::move(delegate);
    }
    bool animateFilters() const { return m_animateFilters; }
    void setAnimateFilters(bool animate) { m_animateFilters = animate; }

    const std::vector<std::shared_ptr<platform::TableViewCell>>& filterViewCells() const {
        return m_filterViewCells;
    }
    // Outlets.
    const std::shared_ptr<platform::View>& backgroundView() const { return m_backgroundView; }
    const std::shared_ptr<platform::View>& titleView() const { return m_titleView; }
    const std::shared_ptr<platform::LayoutConstraint>& titleViewHeightConstraint() const {
        return m_titleViewHeightConstraint;
    }
    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }

    // HVMessageFilterCellDelegate, passed on to the delegate.
    void filterSelected(const std::string& key) override;
    void filterUnselected(const std::string& key) override;
    bool respondsToFilterCallbacks() const override { return delegate() != nullptr; }
    // HVChangeSettingsCellDelegate, passed on to the delegate.
    void onChangeSettingsPressed() override;

    // The table.
    int tableViewNumberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    void tableViewWillDisplayCell(platform::TableView& table, platform::TableViewCell& cell,
                                  const platform::IndexPath& indexPath) override;

    void layoutSubviews() override;

private:
    enum class Kind { Categories, Statuses };
    void build();
    void fill(const platform::Json& entries, Kind kind);

    std::shared_ptr<platform::View> m_backgroundView;
    std::shared_ptr<platform::View> m_titleView;
    std::shared_ptr<platform::Label> m_titleLabel;
    std::shared_ptr<platform::LayoutConstraint> m_titleViewHeightConstraint;
    std::shared_ptr<platform::TableView> m_tableView;
    std::vector<std::shared_ptr<platform::TableViewCell>> m_filterViewCells;
    std::weak_ptr<HVMessageFilterViewDelegate> m_delegate;
    bool m_animateFilters = false;
};
