/*
 * Tests section headers, footers and row separators of a table fed by the Sections data source,
 * which lists one title and row count per section and one optional footer shared by all sections.
 * `make` registers the "Row" cell factory used by the data source's dequeue call, builds a 320 by
 * 400 table in the given style and lays it out. The tests check where plain headers float as the
 * list scrolls, the spacing and capitalised titles of grouped sections, separator lines and their
 * insets, and the ruled lines a plain list draws below its rows. `headerText` reads a header's
 * title through its subview tagged 1.
 */
#include "UiTestSupport.h"

#include "platform/render/ViewRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

using namespace platform;

namespace {

// Titled sections of rows, like a list grouped by day.
class Sections : public TableViewDataSource, public TableViewDelegate {
public:
    // Each pair holds a header title and that section's row count, and the vector's size is the
    // number of sections.
    std::vector<std::pair<std::string, int>> sections;
    std::optional<std::string> footer;
    int numberOfSectionsInTableView(TableView&) override { return static_cast<int>(sections.size()); }
    int tableViewNumberOfRowsInSection(TableView&, int section) override {
        return sections[static_cast<std::size_t>(section)].second;
    }
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table,
                                                                  const IndexPath& ip) override {
        auto cell = table.dequeueReusableCellWithIdentifier("Row", ip);
        cell->textLabel()->setText("Entry " + std::to_string(ip.section) + "." + std::to_string(ip.row));
        return cell;
    }
    std::optional<std::string> tableViewTitleForHeaderInSection(TableView&, int section) override {
        return sections[static_cast<std::size_t>(section)].first;
    }
    // Every section gets the same footer title, which is nullopt unless a test sets one.
    std::optional<std::string> tableViewTitleForFooterInSection(TableView&, int) override { return footer; }
};

// This returns "" when the section has no header view.
std::string headerText(const TableView& table, int section) {
    auto header = table.headerViewForSection(section);
    if (!header)
        return "";
    // A view tagged 1 that is not a Label also yields "".
    auto label = std::dynamic_pointer_cast<Label>(header->viewWithTag(1));
    return label ? label->text() : "";
}

class TableViewSectionTest : public uitest::UiTest {
protected:
    std::shared_ptr<TableView> make(TableViewStyle style, std::vector<std::pair<std::string, int>> sections) {
        model = std::make_shared<Sections>();
        model->sections = std::move(sections);
        auto table = std::make_shared<TableView>(Rect(0, 0, 320, 400), style);
        table->registerCellFactory("Row", [](const std::string& id) {
            return std::make_shared<TableViewCell>(TableViewCellStyle::Default, id);
        });
        table->setDataSource(model);
        table->setDelegate(model);
        window->addSubview(table);
        window->layoutIfNeeded();
        return table;
    }
    std::shared_ptr<Sections> model;
};

TEST_F(TableViewSectionTest, APlainSectionHeaderFloatsAtTheTopUntilTheNextSectionPushesIt) {
    // Headers of 22 points; sections of 10, 10 and 3 rows of 44.
    auto table = make(TableViewStyle::Plain, {{"Monday", 10}, {"Tuesday", 10}, {"Wednesday", 3}});
    // Section 1's header starts below section 0's 22-point header and its ten 44-point rows: 22 +
    // 440 = 462.
    const double secondTop = 22 + 440;
    struct Case {
        double offset;
        int section;    // the header looked at
        double headerY; // where it stands
    };
    // At offset 452, header 0 would float at 452, but header 1 stands at 462, only 10 points
    // lower. So header 0 is pushed up to 462 - 22 = 440 and ends just where header 1 begins.
    const Case cases[] = {
        {0, 0, 0},                             // at rest in place
        {100, 0, 100},                         // floating at the top
        {secondTop - 30, 0, secondTop - 30},   // still floating
        {secondTop - 10, 0, secondTop - 22},   // the next header pushes it up
        {secondTop - 10, 1, secondTop},        // while that one stays in place
        {secondTop + 200, 1, secondTop + 200}, // then floats in its turn
    };
    for (const auto& c : cases) {
        table->setContentOffset({0, c.offset});
        auto header = table->headerViewForSection(c.section);
        ASSERT_TRUE(header) << c.offset;
        EXPECT_EQ(header->frame().y(), c.headerY) << c.offset;
        EXPECT_EQ(header->frame().height(), 22);
        // Above every row it covers.
        const auto& subviews = table->subviews();
        // Position in subviews is drawing order. A header placed after every visible cell is drawn
        // above them.
        const auto headerAt = std::find(subviews.begin(), subviews.end(), header) - subviews.begin();
        for (const auto& cell : table->visibleCells())
            EXPECT_LT(std::find(subviews.begin(), subviews.end(), cell) - subviews.begin(), headerAt);
    }
    EXPECT_EQ(headerText(*table, 1), "Tuesday");
    // Under a bar that covers the top (a content inset), the header floats just below it.
    table->setContentInset({64, 0, 0, 0});
    table->setContentOffset({0, 100});
    // With a 64-point top inset and an offset of 100, the visible top is at 100 + 64, so the
    // floating header stands at 164.
    EXPECT_EQ(table->headerViewForSection(0)->frame().y(), 164);
}

TEST_F(TableViewSectionTest, TheWheelCarriesAFloatingHeaderAlong) {
    auto table = make(TableViewStyle::Plain, {{"Earlier", 30}});
    // A wheel delta of 16 at a point inside the table scrolls it, and the two seconds let the
    // scroll come to rest before the offset is read.
    window->scrollWheel({160, 200}, {0, 16});
    advance(2);
    ASSERT_GT(table->contentOffset().y, 0);
    EXPECT_EQ(table->headerViewForSection(0)->frame().y(), table->contentOffset().y);
}

TEST_F(TableViewSectionTest, GroupedSectionsSitApartWithSmallCapitalTitlesAndDoNotFloat) {
    auto table = make(TableViewStyle::Grouped, {{"Alerts", 2}, {"", 3}});
    model->footer = "Changes apply at once.";
    table->reloadData();
    window->layoutIfNeeded();
    EXPECT_EQ(table->rectForHeaderInSection(0).height(), TableView::kGroupedHeaderHeight);
    EXPECT_EQ(table->rectForHeaderInSection(1).height(), TableView::kGroupedHeaderHeight)
        << "untitled, still apart";
    // Row {1,0} comes after two grouped headers, section 0's two rows and section 0's titled
    // footer, because the footer title applies to every section.
    EXPECT_EQ(table->rectForRowAtIndexPath({1, 0}).y(),
              TableView::kGroupedHeaderHeight * 2 + 2 * 44 + TableView::kGroupedTitledFooterHeight);
    // The title "Alerts" is shown in capitals.
    EXPECT_EQ(headerText(*table, 0), "ALERTS");
    table->setContentOffset({0, 20});
    // At offset 20, a grouped header stays at its content position of 0 instead of following the
    // visible top.
    EXPECT_EQ(table->headerViewForSection(0)->frame().y(), 0) << "grouped headers scroll with their section";
}

TEST_F(TableViewSectionTest, RowsHaveSeparatorsWithInsets) {
    struct Case {
        TableViewStyle style;
        IndexPath row;
        bool bottom;
        double bottomLeft;
        bool top;
    };
    // Plain rows get only a bottom line, inset 15. In grouped style the first row also gets a top
    // line, and the section's last row has a bottom line from x 0.
    const Case cases[] = {
        {TableViewStyle::Plain, {0, 0}, true, 15, false},  {TableViewStyle::Plain, {0, 2}, true, 15, false},
        {TableViewStyle::Grouped, {0, 0}, true, 15, true}, {TableViewStyle::Grouped, {0, 1}, true, 15, false},
        {TableViewStyle::Grouped, {0, 2}, true, 0, false},
    };
    for (const auto& c : cases) {
        auto table = make(c.style, {{"Stores", 3}});
        auto cell = table->cellForRowAtIndexPath(c.row);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->showsBottomSeparator(), c.bottom);
        EXPECT_EQ(cell->showsTopSeparator(), c.top);
        cell->layoutIfNeeded();
        // The line is the cell's last subview but one (the top line comes last when there is one).
        std::shared_ptr<View> line;
        // The line is taken to be the last visible subview no more than half a point tall whose
        // bottom meets the cell's bottom. If several match, the last one wins.
        for (const auto& sub : cell->subviews())
            if (sub->frame().height() <= 0.5 && sub->frame().maxY() == cell->bounds().height() &&
                !sub->isHidden())
                line = sub;
        ASSERT_TRUE(line);
        EXPECT_EQ(line->frame().x(), c.bottomLeft);
        table->removeFromSuperview();
    }
    // The table's inset, a cell's own, and no lines at all.
    auto table = make(TableViewStyle::Plain, {{"Stores", 3}});
    table->setSeparatorInset({0, 0, 0, 0});
    auto cell = table->cellForRowAtIndexPath({0, 1});
    cell->setSeparatorInset(EdgeInsets(0, 40, 0, 0));
    table->reloadData();
    window->layoutIfNeeded();
    // Once the separator style is None, no visible cell shows a bottom line.
    table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    for (const auto& visible : table->visibleCells())
        EXPECT_FALSE(visible->showsBottomSeparator());
}

TEST_F(TableViewSectionTest, APlainListRulesTheSpaceBelowItsRowsUnlessItHasAFooterView) {
    // A header of 22 points and two rows: the rows end at 110; ruled lines follow every 44 points.
    auto table = make(TableViewStyle::Plain, {{"Today", 2}});
    // Grey here means a red channel between 0.6 and 0.9, which rules out the white background and
    // black text.
    auto grey = [](const Color& c) { return c.red() < 0.9 && c.red() > 0.6; };
    auto image = ViewRenderer::snapshot(*table, 2);
    ASSERT_TRUE(image);
    // The rows end at 22 + 2 × 44 = 110, and the first ruled line lies 44 below, at 154. At scale
    // 2, its last pixel row is 307.
    const int lineRow = (110 + 44) * 2 - 1;
    EXPECT_TRUE(grey(image->pixelColor(200, lineRow)));
    // Ten pixel rows (5 points) above the line is plain background. Pixel x 10 is 5 points in,
    // still inside the line's left inset.
    EXPECT_FALSE(grey(image->pixelColor(200, lineRow - 10)));
    EXPECT_FALSE(grey(image->pixelColor(10, lineRow))) << "inset from the left";
    // Any table footer view, even an empty one, stops the list from ruling the space below its
    // rows.
    table->setTableFooterView(std::make_shared<View>(Rect()));
    image = ViewRenderer::snapshot(*table, 2);
    EXPECT_FALSE(grey(image->pixelColor(200, lineRow)));
}

} // namespace
