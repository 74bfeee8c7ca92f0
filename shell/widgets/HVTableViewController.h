#pragma once
// The base of the list screens. The table itself belongs to the subclass, which makes this controller
// its data source and delegate (setTableDelegates) and keeps its own typed rows. What every list gets
// from here: rows that come into view at the bottom after the customer has dragged the content up
// slide or fade in, one after another while the table rests (0.1 s apart, at most 0.99 s) and at
// once while it moves; a tapped row is deselected 0.2 s after the tap; sections have no footer.
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <cstdint>
#include <memory>
#include <string>

class HVTableViewController : public platform::ViewController,
                              public platform::TableViewDataSource,
                              public platform::TableViewDelegate {
public:
    // Entrance animations of new rows.
    enum AnimationStyle : int {
        kSlideFromRight = 0,
        kFade = 1,
        kSlideUp = 2,
        kZoom = 3,
        kNone = 4,
    };
    static constexpr double kEntranceDuration = 0.35;
    static constexpr double kMaximumStagger = 0.99;
    static constexpr double kDeselectDelay = 0.2;

    HVTableViewController();
    explicit HVTableViewController(std::string nibName);

    // The first row of the latest appended page (-1: none). Set before appending a page; every row
    // that animates in puts it back to -1.
    int reloadIdx() const { return m_reloadIdx; }
    void setReloadIdx(int index) { m_reloadIdx = index; }
    // The total of a paged list, for the subclasses that page.
    std::int64_t totalNumResults() const { return m_totalNumResults; }
    void setTotalNumResults(std::int64_t total) { m_totalNumResults = total; }
    // An AnimationStyle; any other value slides from the right.
    int tableAnimationStyle() const { return m_tableAnimationStyle; }
    void setTableAnimationStyle(int style) { m_tableAnimationStyle = style; }
    double lastYContentOffset() const { return m_lastYContentOffset; }
    void setLastYContentOffset(double offset) { m_lastYContentOffset = offset; }

    // The stagger shared by every table of the program (seconds of the last delay handed out).
    static float staggerAccumulator();
    static void setStaggerAccumulator(float value);

    // Data source defaults; subclasses answer with their rows.
    int tableViewNumberOfRowsInSection(platform::TableView&, int section) override { return 0; }
    std::shared_ptr<platform::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;

    // Subclasses that override these call them as their base.
    void tableViewWillDisplayCell(platform::TableView& table, platform::TableViewCell& cell,
                                  const platform::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& table,
                                          const platform::IndexPath& indexPath) override;
    double tableViewHeightForFooterInSection(platform::TableView&, int) override { return 0; }
    std::shared_ptr<platform::View> tableViewViewForFooterInSection(platform::TableView&, int) override;

protected:
    void viewDidLoad() override;
    // Makes this controller the table's data source and delegate (both held weakly by the table).
    void setTableDelegates(platform::TableView& table);

private:
    // The delay before the row's entrance for the style, moving the shared stagger on.
    double entranceDelay(const platform::TableView& table, const platform::TableViewCell& cell) const;
    void animateEntrance(const platform::TableView& table, platform::TableViewCell& cell, double delay) const;

    int m_reloadIdx = -1;
    std::int64_t m_totalNumResults = 0;
    int m_tableAnimationStyle = kSlideFromRight;
    double m_lastYContentOffset = 0;
};
