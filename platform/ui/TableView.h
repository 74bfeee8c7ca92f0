#pragma once
// A list of rows in sections on a scroll view. Row, header and footer heights are read from the
// delegate for the whole table, but cells are asked of the data source only for rows in the visible
// area (screens fetch their next page when a late row is built); cells that leave it go to the reuse
// pool of their identifier. Editing shows delete and reorder controls (a row dragged by its grip
// follows the finger through any layout until it is let go, kept within what shows: the bounds less
// the content insets; with the finger near the top or bottom of what shows, or past it, the table
// scrolls that way, the row going along); a leftward swipe on an editable row shows its delete
// confirmation; row and section updates keep the visible cells that stay.
// Note: inside begin/endUpdates each insert or delete applies at once, in the order called.
// Rows that leave go the way their row animation names (Right and Left slide them out sideways, Top
// and Bottom move them up or down as they fade, the others fade, None removes them at once) while
// the rows that stay move to their new places; rows that come in fade in.
//
// Looks. Plain: section headers float, each staying at the top of the visible area (below the content
// inset) while its section is in view, pushed up by the next section; rows have a hairline under them,
// inset from the left, and a table without a table footer view continues those lines below its last
// row. Grouped: sections sit apart on a grey ground (every section gets the header and footer heights
// as spacing, titled or not), header titles are small grey capitals just above their section, footer
// titles small grey text below it, and each section's rows are framed by full-width lines with inset
// lines between rows.
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {

class PanGestureRecognizer;
class TableView;
class Timer;

enum class TableViewStyle { Plain, Grouped };
enum class TableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };
enum class TableViewCellSeparatorStyle { None, SingleLine };

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(TableView&) { return 1; }
    virtual int tableViewNumberOfRowsInSection(TableView&, int section) = 0;
    virtual std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView&, const IndexPath&) = 0;
    virtual std::optional<std::string> tableViewTitleForHeaderInSection(TableView&, int) {
        return std::nullopt;
    }
    virtual std::optional<std::string> tableViewTitleForFooterInSection(TableView&, int) {
        return std::nullopt;
    }
    virtual bool tableViewCanEditRowAtIndexPath(TableView&, const IndexPath&) { return false; }
    virtual void tableViewCommitEditingStyle(TableView&, TableViewCellEditingStyle, const IndexPath&) {}
    virtual bool tableViewCanMoveRowAtIndexPath(TableView&, const IndexPath&) { return false; }
    virtual void tableViewMoveRowAtIndexPath(TableView&, const IndexPath& from, const IndexPath& to) {}
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    // Heights: a negative answer means the table's default.
    virtual double tableViewHeightForRowAtIndexPath(TableView&, const IndexPath&) { return -1; }
    virtual double tableViewHeightForHeaderInSection(TableView&, int) { return -1; }
    virtual double tableViewHeightForFooterInSection(TableView&, int) { return -1; }
    virtual std::shared_ptr<View> tableViewViewForHeaderInSection(TableView&, int) { return nullptr; }
    virtual std::shared_ptr<View> tableViewViewForFooterInSection(TableView&, int) { return nullptr; }
    virtual void tableViewWillDisplayCell(TableView&, TableViewCell&, const IndexPath&) {}
    virtual void tableViewDidEndDisplayingCell(TableView&, TableViewCell&, const IndexPath&) {}
    virtual void tableViewWillDisplayHeaderView(TableView&, View&, int section) {}
    // Returns the row to select instead, or none to select nothing.
    virtual std::optional<IndexPath> tableViewWillSelectRowAtIndexPath(TableView&,
                                                                       const IndexPath& indexPath) {
        return indexPath;
    }
    virtual void tableViewDidSelectRowAtIndexPath(TableView&, const IndexPath&) {}
    virtual void tableViewDidDeselectRowAtIndexPath(TableView&, const IndexPath&) {}
    virtual TableViewCellEditingStyle tableViewEditingStyleForRowAtIndexPath(TableView&, const IndexPath&) {
        return TableViewCellEditingStyle::Delete;
    }
    // Whether an editable row's content moves right while the table is editing (it does by default,
    // also for rows with no editing control of the table's own).
    virtual bool tableViewShouldIndentWhileEditingRowAtIndexPath(TableView&, const IndexPath&) {
        return true;
    }
    virtual std::string tableViewTitleForDeleteConfirmationButton(TableView&, const IndexPath&) {
        return "Delete";
    }
    virtual IndexPath tableViewTargetIndexPathForMove(TableView&, const IndexPath& from,
                                                      const IndexPath& proposed) {
        return proposed;
    }
};

class TableView : public ScrollView {
public:
    using CellFactory = std::function<std::shared_ptr<TableViewCell>(const std::string& reuseIdentifier)>;
    static constexpr double kDefaultRowHeight = 44;
    static constexpr double kDefaultHeaderHeight = 22;
    static constexpr double kGroupedHeaderHeight = 35;
    static constexpr double kGroupedFooterHeight = 10;
    static constexpr double kGroupedTitledFooterHeight = 30;
    static constexpr double kAnimationDuration = 0.3;

    explicit TableView(const Rect& frame = {}, TableViewStyle style = TableViewStyle::Plain);
    ~TableView() override;
    std::string className() const override { return "TableView"; }

    TableViewStyle style() const { return m_style; }
    void setDataSource(std::weak_ptr<TableViewDataSource> dataSource);
    std::shared_ptr<TableViewDataSource> dataSource() const { return m_dataSource.lock(); }
    void setDelegate(std::weak_ptr<TableViewDelegate> delegate);
    std::shared_ptr<TableViewDelegate> delegate() const { return m_delegate.lock(); }

    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height);
    double sectionHeaderHeight() const { return m_headerHeight; }
    void setSectionHeaderHeight(double height);
    double sectionFooterHeight() const { return m_footerHeight; }
    void setSectionFooterHeight(double height);
    Color separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(const Color& color);
    TableViewCellSeparatorStyle separatorStyle() const { return m_separatorStyle; }
    void setSeparatorStyle(TableViewCellSeparatorStyle style);
    // The left and right insets of the lines between rows (15 points from the left by default).
    EdgeInsets separatorInset() const { return m_separatorInset; }
    void setSeparatorInset(const EdgeInsets& inset);
    const std::shared_ptr<View>& tableHeaderView() const { return m_tableHeader; }
    void setTableHeaderView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& tableFooterView() const { return m_tableFooter; }
    void setTableFooterView(std::shared_ptr<View> view);

    // Reuse.
    void registerCellFactory(const std::string& reuseIdentifier, CellFactory factory);
    // A cell from the nib registered with the scene registry under `nibName`.
    void registerCellNib(const std::string& nibName, const std::string& reuseIdentifier);
    // A pooled cell, or null.
    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& reuseIdentifier);
    // A pooled cell, else a new one from the registered factory (null when none is registered).
    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& reuseIdentifier,
                                                                     const IndexPath& indexPath);

    // Data.
    void reloadData();
    void reloadSections(const std::vector<int>& sections, TableViewRowAnimation animation);
    void reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void beginUpdates();
    // Reads the heights again and moves the rows there (animated).
    void endUpdates();
    void insertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void insertSections(const std::vector<int>& sections, TableViewRowAnimation animation);
    void deleteSections(const std::vector<int>& sections, TableViewRowAnimation animation);
    void moveRowAtIndexPath(const IndexPath& from, const IndexPath& to);
    int numberOfSections() const;
    int numberOfRowsInSection(int section) const;

    // Geometry and visible rows.
    std::vector<std::shared_ptr<TableViewCell>> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleRows() const;
    // The cell on screen for the row, or null (rows off screen have none).
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(const IndexPath& indexPath) const;
    std::optional<IndexPath> indexPathForCell(const TableViewCell* cell) const;
    std::optional<IndexPath> indexPathForRowAtPoint(Point point) const;
    Rect rectForRowAtIndexPath(const IndexPath& indexPath) const;
    Rect rectForHeaderInSection(int section) const;
    std::shared_ptr<View> headerViewForSection(int section) const;
    void scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position, bool animated);

    // Selection.
    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool allows) { m_allowsSelection = allows; }
    bool allowsMultipleSelection() const { return m_allowsMultipleSelection; }
    void setAllowsMultipleSelection(bool allows) { m_allowsMultipleSelection = allows; }
    bool allowsSelectionDuringEditing() const { return m_allowsSelectionDuringEditing; }
    void setAllowsSelectionDuringEditing(bool allows) { m_allowsSelectionDuringEditing = allows; }
    bool allowsMultipleSelectionDuringEditing() const { return m_allowsMultipleSelectionDuringEditing; }
    void setAllowsMultipleSelectionDuringEditing(bool allows) {
        m_allowsMultipleSelectionDuringEditing = allows;
    }
    void selectRowAtIndexPath(const IndexPath& indexPath, bool animated, TableViewScrollPosition position);
    void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated);
    std::optional<IndexPath> indexPathForSelectedRow() const;
    std::vector<IndexPath> indexPathsForSelectedRows() const;
    // What a tap on the row does (delegate asked and told).
    void userSelectRowAtIndexPath(const IndexPath& indexPath);

    // Editing.
    bool isEditing() const { return m_editing; }
    void setEditing(bool editing, bool animated);
    // What a leftward swipe on the row does: shows its delete confirmation when it may be deleted.
    bool showDeleteConfirmationForRowAtIndexPath(const IndexPath& indexPath);
    void hideDeleteConfirmation();

    // How many cells the data source has built (for tests of lazy building).
    std::size_t cellsRequested() const { return m_cellsRequested; }

    void layoutSubviews() override;
    void setFrame(const Rect& frame) override;
    void draw(GraphicsContext& context, const Rect& rect) override;
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

protected:
    void contentOffsetDidChange() override;

private:
    struct Section {
        double top = 0;
        double header = 0;
        double footer = 0;
        std::vector<double> rowTops;
        std::vector<double> rowHeights;
        double bottom = 0;
    };
    using Mapping = std::function<std::optional<IndexPath>(const IndexPath&)>;
    using SectionMapping = std::function<std::optional<int>(int)>;

    void computeGeometry();
    void ensureGeometry() const;
    void tile(bool animated);
    void installCell(const IndexPath& indexPath, bool animated);
    void recycle(const IndexPath& indexPath, const std::shared_ptr<TableViewCell>& cell);
    void configureEditing(TableViewCell& cell, const IndexPath& indexPath);
    void configureSeparators(TableViewCell& cell, const IndexPath& indexPath) const;
    // Where a section's header stands now (floating in the plain style).
    Rect headerFrame(const Section& section, const Rect& visible) const;
    void applyMapping(const Mapping& mapping, TableViewRowAnimation animation);
    // Takes a cell that no longer shows a row off the table, the way the animation says.
    void animateOut(const IndexPath& indexPath, const std::shared_ptr<TableViewCell>& cell,
                    TableViewRowAnimation animation);
    void dropHeaders();
    std::shared_ptr<View> makeHeaderFooter(int section, bool header);
    void handleSwipe();
    // Reordering by the grip (TableViewReordering.cpp).
    void handleReorder(TableViewCell* cell, PanGestureRecognizer& pan);
    // Puts the held row under the finger and has the others make room where it would land.
    void followFinger(TableViewCell& lifted);
    // The held row's centre for where the finger is now: under it, within what shows.
    double heldRowCentreY(const TableViewCell& lifted) const;
    // The part of the bounds that shows (less the content insets, which lie under bars).
    Rect shownArea() const;
    // How fast (points a second, positive downwards) the finger holding a row scrolls the table now:
    // none outside the bands at the edges of what shows, or where the content ends that way.
    double autoscrollSpeed() const;
    // Starts or stops the scrolling that the held row's finger asks for.
    void updateAutoscroll();
    void autoscrollStep();
    void stopAutoscroll();
    // Where the lifted row would land for where it is now held (the delegate's say included).
    IndexPath reorderTargetFor(const TableViewCell& lifted, const IndexPath& from) const;
    // Where a row is shown: its own place, or, while another row is held by its grip, the place it
    // moves to so that the held row's landing slot is open and the slot it left is closed.
    Rect shownRectForRow(const IndexPath& indexPath) const;
    void commitDelete(TableViewCell& cell);

    TableViewStyle m_style;
    std::weak_ptr<TableViewDataSource> m_dataSource;
    std::weak_ptr<TableViewDelegate> m_delegate;
    double m_rowHeight = kDefaultRowHeight;
    double m_headerHeight = kDefaultHeaderHeight;
    double m_footerHeight = kDefaultHeaderHeight;
    Color m_separatorColor = Color::withWhite(0.8);
    TableViewCellSeparatorStyle m_separatorStyle = TableViewCellSeparatorStyle::SingleLine;
    EdgeInsets m_separatorInset{0, 15, 0, 0};
    std::shared_ptr<View> m_tableHeader;
    std::shared_ptr<View> m_tableFooter;
    std::map<std::string, CellFactory> m_factories;
    std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>> m_pool;
    std::map<IndexPath, std::shared_ptr<TableViewCell>> m_visible;
    std::map<int, std::shared_ptr<View>> m_headers;
    std::map<int, std::shared_ptr<View>> m_footers;
    std::set<IndexPath> m_selected;
    std::vector<Section> m_sections;
    bool m_geometryValid = false;
    bool m_tiling = false;
    bool m_editing = false;
    bool m_allowsSelection = true;
    bool m_allowsMultipleSelection = false;
    bool m_allowsSelectionDuringEditing = false;
    bool m_allowsMultipleSelectionDuringEditing = false;
    int m_updateDepth = 0;
    std::size_t m_cellsRequested = 0;
    std::shared_ptr<PanGestureRecognizer> m_swipe;
    std::optional<IndexPath> m_confirming;
    std::optional<IndexPath> m_touchRow;
    Point m_touchStart;
    // The row held by its grip: it follows the finger, wherever layout would place it, until let go;
    // the rows between the place it came from and the one it would land in stand aside.
    const TableViewCell* m_lifted = nullptr;
    IndexPath m_reorderFrom;
    IndexPath m_reorderTarget;
    Point m_reorderFinger;    // in the window
    double m_reorderGrab = 0; // the held row's centre less the finger's height in it
    // Steps the scrolling while the held row's finger is at an edge; none otherwise.
    std::shared_ptr<Timer> m_autoscroll;
    double m_autoscrollTime = 0;
};

} // namespace platform
