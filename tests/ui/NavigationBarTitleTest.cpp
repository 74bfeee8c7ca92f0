// Where the navigation bar puts its title beside a back button and bar items: never over them, always
// inside the bar, in the middle when there is room, and whole unless even a smaller face cannot fit.
#include "UiTestSupport.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

#include <cmath>
#include <string>

using namespace platform;

namespace {

// Room kept between the title and whatever stands beside it.
constexpr double kClearance = 8;

enum class Back { System, Custom };

struct TitleCase {
    const char* title;
    double fontSize;
    Back back;
    bool rightItem;
    // Whole: the title shows every letter (in its own face or a smaller one).
    bool whole;
};

class NavigationBarTitleTest : public uitest::UiTest {
protected:
    void TearDown() override {
        ViewController::setRootViewController(*window, nullptr);
        uitest::UiTest::TearDown();
    }
};

Rect inBar(const View& view, const NavigationBar& bar) {
    return view.convertRectToView(view.bounds(), &bar);
}

TEST_F(NavigationBarTitleTest, TheTitleKeepsClearOfTheBackButtonAndItemsAndStaysInTheBar) {
    const TitleCase cases[] = {
        {"INBOX", 22, Back::Custom, false, true},
        {"INBOX", 17, Back::System, true, true},
        {"PUSH MESSAGE SETTINGS", 22, Back::Custom, false, true},
        {"PUSH MESSAGE SETTINGS", 17, Back::System, false, true},
        {"PUSH MESSAGE SETTINGS", 22, Back::Custom, true, true},
        {"NOTIFICATION PREFERENCES FOR EVERY CATEGORY OF MESSAGE", 22, Back::Custom, true, false},
        {"NOTIFICATION PREFERENCES FOR EVERY CATEGORY OF MESSAGE", 17, Back::System, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " at " + std::to_string(c.fontSize) +
                     (c.back == Back::System ? " beside the system back button" : " beside an arrow") +
                     (c.rightItem ? ", with a right item" : ""));
        auto below = std::make_shared<ViewController>();
        below->setTitle("SETTINGS");
        auto nav = NavigationController::create(below);
        ViewController::setRootViewController(*window, nav);
        const auto& bar = nav->navigationBar();
        TitleTextAttributes attributes;
        attributes.font = Font::boldSystemFontOfSize(c.fontSize);
        bar->setTitleTextAttributes(attributes);

        auto top = std::make_shared<ViewController>();
        top->setTitle(c.title);
        std::shared_ptr<View> back;
        if (c.back == Back::Custom) {
            // An arrow with room to tap around it, as the application's own back button has.
            back = std::make_shared<Button>(Rect(0, 0, 30, NavigationBar::kHeight));
            top->navigationItem().setLeftBarButtonItem(BarButtonItem::withCustomView(back));
        }
        std::shared_ptr<View> right;
        if (c.rightItem) {
            right = std::make_shared<View>(Rect(0, 0, 30, 30));
            top->navigationItem().setRightBarButtonItem(BarButtonItem::withCustomView(right));
        }
        nav->pushViewController(top, false);
        advance(1);
        window->layoutIfNeeded();
        if (c.back == Back::System)
            back = bar->backButton();
        ASSERT_TRUE(back);

        const auto& label = bar->titleLabel();
        const Rect title = inBar(*label, *bar);
        const Rect arrow = inBar(*back, *bar);
        EXPECT_GE(title.minX(), arrow.maxX() + kClearance)
            << "title from " << title.minX() << ", back button to " << arrow.maxX();
        EXPECT_GE(title.minX(), 0);
        EXPECT_LE(title.maxX(), bar->bounds().width());
        EXPECT_GE(title.minY(), 0);
        EXPECT_LE(title.maxY(), bar->bounds().height());
        if (right) {
            EXPECT_LE(title.maxX(), inBar(*right, *bar).minX() - kClearance)
                << "title to " << title.maxX() << ", right item from " << inBar(*right, *bar).minX();
        }

        const double drawn = TextLayout::lineWidth(c.title, label->effectiveFont());
        if (c.whole) {
            EXPECT_LE(drawn, title.width() + 0.5) << "cut though a smaller face would fit";
        } else {
            EXPECT_GT(drawn, title.width()) << "expected to be cut";
            EXPECT_EQ(label->lineBreakMode(), LineBreakMode::TruncateTail);
            EXPECT_EQ(label->numberOfLines(), 1);
        }
        // A title that fits stands in the middle of the bar when that keeps it clear of its neighbours.
        const double half = drawn / 2;
        const double middle = bar->bounds().midX();
        if (middle - half >= arrow.maxX() + kClearance &&
            (!right || middle + half <= inBar(*right, *bar).minX() - kClearance))
            EXPECT_NEAR(title.midX(), middle, 0.5) << "off the middle for no reason";
        ViewController::setRootViewController(*window, nullptr);
    }
}

} // namespace
