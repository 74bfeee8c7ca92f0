// The filter panel: categories ticked with the settings row last, statuses unticked without the title
// strip, each key listed once, and a tap reporting its row's key and flipping the tick only when a
// host takes the callback.
#include "MessageWidgetsTestSupport.h"

#include "stores/views/HVMessageFilterCell.h"
#include "stores/views/HVMessageFilterView.h"

#include "shell/HVChangeSettingsCell.h"

#include "platform/render/ViewRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

#include <string>
#include <vector>

namespace {

using messagetest::rgb;
using messagetest::sameColour;

// Records each delegate call in order as "+key", "-key" or "settings", so a test can compare the
// whole sequence at once.
class Host : public HVMessageFilterViewDelegate {
public:
    void filterSelected(const std::string& key) override { calls.push_back("+" + key); }
    void filterUnselected(const std::string& key) override { calls.push_back("-" + key); }
    void onChangeSettingsPressed() override { calls.push_back("settings"); }
    std::vector<std::string> calls;
};

class MessageFilterViewTest : public messagetest::WidgetFixture {
protected:
    // Loads the panel from its nib, makes host its delegate and adds it to the window so that
    // layout and taps work; a failed load records a failure and returns null.
    std::shared_ptr<HVMessageFilterView> panel() {
        auto made = std::dynamic_pointer_cast<HVMessageFilterView>(
            platform::SceneRegistry::shared().loadNib(HVMessageFilterView::kNibName));
        EXPECT_TRUE(made);
        if (made) {
            made->setDelegate(host);
            shell->window->addSubview(made);
        }
        return made;
    }
    // Null past the end or when the cell is not an HVMessageFilterCell, as the settings row is
    // not.
    static std::shared_ptr<HVMessageFilterCell> row(const HVMessageFilterView& view, std::size_t index) {
        return index < view.filterViewCells().size()
                   ? std::dynamic_pointer_cast<HVMessageFilterCell>(view.filterViewCells()[index])
                   : nullptr;
    }
    // The host is held only here; the tap test resets it so the panel is left with a host that is
    // gone.
    std::shared_ptr<Host> host = std::make_shared<Host>();
};

TEST_F(MessageFilterViewTest, CategoriesAreTickedInStoredOrderWithTheSettingsRowLast) {
    auto view = panel();
    ASSERT_TRUE(view);
    // Four default categories plus the settings row make the five cells.
    view->loadFilters(messagetest::defaultCategories());
    ASSERT_EQ(view->filterViewCells().size(), 5u);
    const std::vector<std::pair<std::string, platform::Color>> expected = {
        {"Deals & Offers", rgb(0x26, 0x80, 0xcd)},
        {"Lumora Rewards", rgb(0xef, 0x31, 0x24)},
        {"Orders & Trades", rgb(0xd3, 0xb4, 0x29)},
        {"Store Events", rgb(0x85, 0x60, 0xdf)}};
    const std::vector<std::string> keys = {"marketing", "lmr", "transaction", "ad"};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        auto cell = row(*view, i);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->filterTitle()->text(), expected[i].first);
        // Category rows use the Book face; status rows use Bold.
        EXPECT_EQ(cell->filterTitle()->font().fontName(), "SolidoHV-Book");
        EXPECT_TRUE(sameColour(cell->filterTitle()->textColor(), expected[i].second));
        // The highlight swatch takes the same colour as its title.
        EXPECT_TRUE(sameColour(cell->highlightView()->backgroundColor(), expected[i].second));
        EXPECT_EQ(cell->type(), keys[i]);
        EXPECT_TRUE(cell->isTicked());
    }
    EXPECT_TRUE(std::dynamic_pointer_cast<HVChangeSettingsCell>(view->filterViewCells().back()));
    EXPECT_GT(view->titleViewHeightConstraint()->constant(), 0) << "the categories have the title strip";
    EXPECT_EQ(view->tableView()->numberOfRowsInSection(0), 5);
    view->layoutIfNeeded();
    // After layout all five rows are visible, so none is scrolled out of the panel.
    EXPECT_EQ(view->tableView()->visibleCells().size(), 5u) << "every row shows in the panel";
}

TEST_F(MessageFilterViewTest, StatusesAreUntickedWithoutTheTitleStripOrTheSettingsRow) {
    auto view = panel();
    ASSERT_TRUE(view);
    view->loadStatuses(platform::Json::parse(R"([
        {"Key": "Open", "Label": "Open", "Color": "2680cd"},
        {"Key": "ReadyForPickup", "Label": "Ready for Pick-up", "Color": "3aa657"},
        {"Key": "Completed", "Label": "Completed", "Color": "8c8c8c"}])"));
    // Three statuses give three rows, with no settings row added.
    ASSERT_EQ(view->filterViewCells().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        auto cell = row(*view, i);
        ASSERT_TRUE(cell);
        EXPECT_FALSE(cell->isTicked());
        EXPECT_EQ(cell->filterTitle()->font().fontName(), "SolidoHV-Bold");
    }
    // The swatch colour comes from the hex Color, here 3aa657.
    EXPECT_TRUE(sameColour(row(*view, 1)->highlightView()->backgroundColor(), rgb(0x3a, 0xa6, 0x57)));
    // With statuses the title strip collapses to zero height, and the table begins at the panel's
    // top.
    EXPECT_EQ(view->titleViewHeightConstraint()->constant(), 0);
    view->layoutIfNeeded();
    EXPECT_EQ(view->titleView()->frame().height(), 0);
    EXPECT_EQ(view->tableView()->frame().minY(), 0);
}

TEST_F(MessageFilterViewTest, OddEntriesAndEmptyLists) {
    struct Case {
        const char* name;
        const char* entries;
        bool categories;
        std::vector<std::string> titles; // the entry rows
        std::size_t rows;                // with the settings row
    };
    // Traces the row counts: empty categories still get the settings row (1), empty statuses get
    // nothing (0), the upper-case KEY entry gives one row plus settings (2), DEALS repeats deals
    // so only two entries plus settings remain (3), and a keyless entry gives no row.
    const Case cases[] = {
        {"no categories: only the settings row", "[]", true, {}, 1},
        {"no statuses: nothing", "[]", false, {}, 0},
        {"key names in another case",
         R"([{"KEY": "Account", "label": "Account & Security", "COLOR": "3aa657"}])",
         true,
         {"Account & Security"},
         2},
        {"two entries sharing a key (in another case) are listed once",
         R"([{"Key": "deals", "Label": "Deals"}, {"Key": "events", "Label": "Events"},
             {"Key": "DEALS", "Label": "More deals"}])",
         true,
         {"Deals", "Events"},
         3},
        {"an entry without a key gives no row", R"([{"Label": "Loose"}])", false, {}, 0},
    };
    // One panel is reused for every case, so each load must replace the rows left by the one
    // before.
    auto view = panel();
    ASSERT_TRUE(view);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto entries = platform::Json::parse(c.entries);
        c.categories ? view->loadFilters(entries) : view->loadStatuses(entries);
        ASSERT_EQ(view->filterViewCells().size(), c.rows);
        for (std::size_t i = 0; i < c.titles.size(); ++i) {
            auto cell = row(*view, i);
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->filterTitle()->text(), c.titles[i]);
        }
    }
    // A colourless category gets the colour of the empty text.
    view->loadFilters(platform::Json::parse(R"([{"Key": "community", "Label": "Community"}])"));
    // Community has no Color, so its swatch comes out black.
    EXPECT_TRUE(sameColour(row(*view, 0)->highlightView()->backgroundColor(), rgb(0, 0, 0)));
}

TEST_F(MessageFilterViewTest, ATapReportsTheRowsKeyAndFlipsTheTickOnlyWhenAHostTakesIt) {
    auto view = panel();
    ASSERT_TRUE(view);
    view->loadFilters(messagetest::defaultCategories());
    // Layout runs before tapping so the tap controls have frames.
    view->layoutIfNeeded();
    auto lmr = row(*view, 1);
    ASSERT_TRUE(lmr);
    tap(lmr->tapControl());
    // The first tap on a ticked row reports "-lmr" and unticks it; the second reports "+lmr" and
    // ticks it again.
    EXPECT_EQ(host->calls, (std::vector<std::string>{"-lmr"}));
    EXPECT_FALSE(lmr->isTicked());
    tap(lmr->tapControl());
    EXPECT_EQ(host->calls, (std::vector<std::string>{"-lmr", "+lmr"}));
    EXPECT_TRUE(lmr->isTicked());

    auto settings = std::dynamic_pointer_cast<HVChangeSettingsCell>(view->filterViewCells().back());
    ASSERT_TRUE(settings);
    // The settings row's button reports "settings" to the host.
    tap(settings->changeSettingsButton());
    EXPECT_EQ(host->calls.back(), "settings");

    // A host that is gone takes nothing: the tick stays.
    host.reset();
    tap(lmr->tapControl());
    EXPECT_TRUE(lmr->isTicked());
    view->setDelegate({});
    tap(lmr->tapControl());
    EXPECT_TRUE(lmr->isTicked());
}

// Refilling builds new cells, so an earlier untick does not carry over and every row starts ticked
// again.
TEST_F(MessageFilterViewTest, AFillReplacesEveryRow) {
    auto view = panel();
    ASSERT_TRUE(view);
    view->loadFilters(messagetest::defaultCategories());
    auto first = row(*view, 0);
    tap(first->tapControl());
    EXPECT_FALSE(first->isTicked());
    view->loadFilters(messagetest::defaultCategories());
    ASSERT_EQ(view->filterViewCells().size(), 5u);
    EXPECT_NE(row(*view, 0), first) << "new rows";
    EXPECT_TRUE(row(*view, 0)->isTicked()) << "all ticked again";
}

} // namespace

namespace {

TEST_F(MessageFilterViewTest, PictureOfThePanel) {
    auto view = panel();
    ASSERT_TRUE(view);
    auto categories = messagetest::defaultCategories();
    // A fifth category with no colour is added, so its swatch is expected to be black.
    categories.push_back({{"Key", "community"}, {"Label", "Community"}});
    view->loadFilters(categories);
    // Row 1 is unticked, so its box serves as the picture of an empty box.
    tap(row(*view, 1)->tapControl());
    view->layoutIfNeeded();
    settingstest::keepPicture(*view, "message-filter-panel");

    // What the panel draws: each row's swatch in its category's colour, and a tick on every row but
    // the one tapped.
    auto picture = platform::ViewRenderer::snapshot(*view, 1.0);
    ASSERT_TRUE(picture);
    // Reads the pixel at the centre of a part, after converting its bounds into the panel's
    // coordinates.
    auto pixelAt = [&](const std::shared_ptr<platform::View>& part) {
        const platform::Rect frame = part->convertRectToView(part->bounds(), view.get());
        return picture->pixelColor(static_cast<int>(frame.midX()), static_cast<int>(frame.midY()));
    };
    const std::vector<platform::Color> swatches = {rgb(0x26, 0x80, 0xcd), rgb(0xef, 0x31, 0x24),
                                                   rgb(0xd3, 0xb4, 0x29), rgb(0x85, 0x60, 0xdf),
                                                   rgb(0, 0, 0)};
    // The pixels of a row's tick box, left to right and top to bottom.
    auto box = [&](const std::shared_ptr<HVMessageFilterCell>& cell) {
        const auto& image = cell->filterCheckBoxImg();
        const platform::Rect frame = image->convertRectToView(image->bounds(), view.get());
        std::vector<platform::Color> pixels;
        for (int y = static_cast<int>(frame.minY()); y < static_cast<int>(frame.maxY()); ++y)
            for (int x = static_cast<int>(frame.minX()); x < static_cast<int>(frame.maxX()); ++x)
                pixels.push_back(picture->pixelColor(x, y));
        return pixels;
    };
    // Counts positions that differ, up to the length of the shorter list.
    auto differingPixels = [](const std::vector<platform::Color>& a, const std::vector<platform::Color>& b) {
        std::size_t count = 0;
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
            if (!sameColour(a[i], b[i]))
                ++count;
        return count;
    };
    const auto unticked = box(row(*view, 1));
    ASSERT_FALSE(unticked.empty());
    for (std::size_t i = 0; i < swatches.size(); ++i) {
        SCOPED_TRACE(i);
        auto cell = row(*view, i);
        ASSERT_TRUE(cell);
        const platform::Rect frame = cell->convertRectToView(cell->bounds(), view.get());
        ASSERT_LE(frame.maxY(), view->bounds().height()) << "the row is inside the panel";
        EXPECT_TRUE(sameColour(pixelAt(cell->highlightView()), swatches[i]));
        if (i != 1) {
            // A ticked box must differ from the empty one in more than a tenth of its pixels; a 20
            // by 20 box, for example, would need more than 40.
            EXPECT_GT(differingPixels(box(cell), unticked), unticked.size() / 10) << "a tick is drawn";
            // Each ticked box must match row 0's exactly; for row 0 itself this compares the box
            // with itself.
            EXPECT_EQ(differingPixels(box(cell), box(row(*view, 0))), 0u) << "the same tick as the first row";
        }
    }
}

} // namespace
