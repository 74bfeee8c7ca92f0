// The push message settings: reached from Settings, the categories sorted ignoring case with the
// master switch last, a category muted and unmuted through the stored list and the push client's
// tags, and the master switch turning the device's notifications off and on.
#include "MessageWidgetsTestSupport.h"

#include "stores/views/HVMessageFilterSettingsVC_iphone.h"
#include "stores/views/HVMessageNotificationSettingCell.h"

#include "core/service/TouchEventManager.h"
#include "shell/HVAppDelegate.h"
#include "shell/HVSettingsVC_iphone.h"
#include "shell/HVSettingsVC_iphoneNib.h"
#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVControl.h"

#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Switch.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Cell = HVMessageNotificationSettingCell;
using ::testing::HasSubstr;

// Fixture helpers that open the push message settings the way a user does (through Settings), read
// its rows and the stored muted list, and make the screen appear again; nav, shell, show, tap and
// advance come from WidgetFixture.
class MessageFilterSettingsTest : public messagetest::WidgetFixture {
protected:
    // The screen as Settings opens it: the settings screen's messages button.
    std::shared_ptr<HVMessageFilterSettingsVC_iphone> openFromSettings() {
        // Settings is built from the Classes storyboard by its identifier and shown; its view must
        // be the HVSettingsVC_iphoneNib, which owns the messages button tapped below.
        auto settings = show(std::static_pointer_cast<HVSettingsVC_iphone>(
            platform::Storyboard::named("Classes").instantiateViewControllerWithIdentifier(
                "HVSettingsVC_iphone")));
        auto nib = std::dynamic_pointer_cast<HVSettingsVC_iphoneNib>(settings->view());
        // A failed cast records a failure and returns null, so the caller's ASSERT_TRUE stops the
        // test instead of it dereferencing a null view.
        EXPECT_TRUE(nib);
        if (!nib)
            return nullptr;
        // The tap pushes the message settings screen; advance(1) lets that push finish before the
        // top controller is read.
        tap(nib->messagesButton());
        advance(1);
        auto screen = std::dynamic_pointer_cast<HVMessageFilterSettingsVC_iphone>(nav->topViewController());
        // The message names the class actually on top, so a wrong or missing push shows what was
        // there instead.
        EXPECT_TRUE(screen) << "the top screen is " << nav->topViewController()->className();
        // Layout is forced here so cell frames and constraints are settled before any test reads
        // them.
        if (screen)
            shell->window->layoutIfNeeded();
        return screen;
    }
    // Scans notificationViewCells for the setting cell whose notificationTag equals tag; cells of
    // another type are skipped, and null comes back when nothing matches.
    static std::shared_ptr<Cell> row(const HVMessageFilterSettingsVC_iphone& screen, const std::string& tag) {
        for (const auto& cell : screen.notificationViewCells())
            if (auto setting = std::dynamic_pointer_cast<Cell>(cell);
                setting && setting->notificationTag() == tag)
                return setting;
        return nullptr;
    }
    // Tags in the order the screen holds its cells, which is the order the sorting test compares
    // against.
    static std::vector<std::string> tags(const HVMessageFilterSettingsVC_iphone& screen) {
        std::vector<std::string> found;
        for (const auto& cell : screen.notificationViewCells())
            if (auto setting = std::dynamic_pointer_cast<Cell>(cell))
                found.push_back(setting->notificationTag());
        return found;
    }
    // Reads the kMessagesNotificationOffKey array from standard defaults; an absent key gives an
    // empty list, and duplicates are kept, so a key stored twice shows twice.
    static std::vector<std::string> muted() {
        std::vector<std::string> keys;
        if (auto list = platform::UserDefaults::standard().arrayForKey(Cell::kMessagesNotificationOffKey))
            for (const auto& key : *list)
                keys.push_back(key.get<std::string>());
        return keys;
    }
    // The screen appears again (as after returning from another screen).
    void reappear(HVMessageFilterSettingsVC_iphone&) {
        nav->pushViewController(std::make_shared<shelltest::StandIn>("HVAboutVC_iphone"), false);
        advance(1);
        nav->popViewControllerAnimated(false);
        advance(1);
        shell->window->layoutIfNeeded();
    }
};

TEST_F(MessageFilterSettingsTest, SettingsOpensItWithTheCategoriesSortedIgnoringCaseAndTheMasterSwitchLast) {
    struct Case {
        const char* name;
        platform::Json categories;
        std::vector<std::string> order;
    };
    // Case two traces the key handling: Key, KEY and EVENTS spellings are all read, the second
    // events entry is dropped so events appears once, and the sorted result is Account, deals,
    // events, then the master row. With an empty array only the master row remains.
    const Case cases[] = {
        {"the four default categories",
         messagetest::defaultCategories(),
         {"ad", "lmr", "marketing", "transaction", Cell::kMasterTag}},
        {"keys in either case, key names in capitals, one key twice",
         platform::Json::parse(R"([{"Key": "events", "Label": "Store Events"},
                                   {"KEY": "Account", "LABEL": "Account & Security", "COLOR": "3aa657"},
                                   {"Key": "deals", "Label": "Deals"},
                                   {"Key": "EVENTS", "Label": "Events again"}])"),
         {"Account", "deals", "events", Cell::kMasterTag}},
        {"no categories", platform::Json::array(), {Cell::kMasterTag}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The categories are stored before the screen opens, so it reads them while loading.
        messagetest::storeCategories(c.categories);
        auto screen = openFromSettings();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->navigationItem().title(), "PUSH MESSAGE SETTINGS");
        EXPECT_EQ(tags(*screen), c.order);
        // The table's row count must match the cells, so no category is hidden or added.
        EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), static_cast<int>(c.order.size()));
        auto master = row(*screen, Cell::kMasterTag);
        ASSERT_TRUE(master);
        EXPECT_EQ(master->titleLabel()->text(), "Push Notifications");
        EXPECT_EQ(master->descriptionLabel()->text(),
                  "This toggle affects delivery of OS notifications and alerts only");
        EXPECT_TRUE(messagetest::sameColour(master->backgroundColor(), messagetest::rgb(240, 239, 238)));
        // The shared loading overlay must be detached from any superview once the screen has
        // finished loading.
        EXPECT_FALSE(HVActivityIndicator::sharedInstance()->superview()) << "the loading overlay is gone";
        // Returning to the root lets the next case open a fresh screen from Settings with its own
        // stored categories.
        nav->popToRootViewControllerAnimated(false);
        advance(1);
    }
}

TEST_F(MessageFilterSettingsTest, ARowShowsItsCategoryAndFitsItsDescription) {
    auto categories = messagetest::defaultCategories();
    // The capitalised "Description" and the lowercase "description" are both read.
    categories[0]["Description"] = "Sales, coupons and new arrivals.";
    // 400 characters plus text is far more than the row can show, so the height cap is reached.
    categories[1]["description"] = std::string(400, 'x') + " a description far too long for the row";
    messagetest::storeCategories(categories);
    auto screen = openFromSettings();
    ASSERT_TRUE(screen);
    auto deals = row(*screen, "marketing");
    ASSERT_TRUE(deals);
    EXPECT_EQ(deals->titleLabel()->text(), "Deals & Offers");
    EXPECT_TRUE(
        messagetest::sameColour(deals->titleLabel()->textColor(), messagetest::rgb(0x26, 0x80, 0xcd)));
    EXPECT_EQ(deals->descriptionLabel()->text(), "Sales, coupons and new arrivals.");
    // A short description gets a measured height between 1 and 30.
    EXPECT_GT(deals->descriptionLabelHeightConstraint()->constant(), 1);
    EXPECT_LE(deals->descriptionLabelHeightConstraint()->constant(), 30);
    // The long description is capped: 51 for the text plus the 1 that every row carries.
    EXPECT_EQ(row(*screen, "lmr")->descriptionLabelHeightConstraint()->constant(), 52)
        << "at most 51, plus 1";
    EXPECT_EQ(row(*screen, "ad")->descriptionLabel()->text(), "") << "no description";
    // With no description the height is the 1 alone.
    EXPECT_EQ(row(*screen, "ad")->descriptionLabelHeightConstraint()->constant(), 1);
    // Each row's height in the table equals its cell's own frame height, so the table follows each
    // cell's measured size.
    for (const auto& cell : screen->notificationViewCells())
        EXPECT_EQ(screen->tableView()
                      ->rectForRowAtIndexPath(*screen->tableView()->indexPathForCell(cell.get()))
                      .height(),
                  cell->frame().height());
}

TEST_F(MessageFilterSettingsTest, ACategorySwitchedOffIsStoredAndItsTagRemovedAndOnUndoesBoth) {
    // The client starts with all four tags, so the removal and re-adding of one can be seen.
    pushClient->addTags(std::vector<std::string>{"marketing", "lmr", "transaction", "ad"});
    auto screen = openFromSettings();
    ASSERT_TRUE(screen);
    auto lmr = row(*screen, "lmr");
    ASSERT_TRUE(lmr);
    // lmr starts on because nothing is stored in the muted list yet.
    EXPECT_TRUE(lmr->notificationSwitch()->isOn());

    // Sliding the switch off.
    tap(lmr->notificationSwitch());
    EXPECT_FALSE(lmr->notificationSwitch()->isOn());
    // Switching off appends lmr to the stored list and removes only that tag; the other tags keep
    // their order.
    EXPECT_EQ(muted(), (std::vector<std::string>{"lmr"}));
    EXPECT_EQ(pushClient->tags(), (std::vector<std::string>{"marketing", "transaction", "ad"}));
    // The last channel update sent to the push service must already carry the reduced tags.
    EXPECT_EQ(pushService->channelUpdates().back().tags, pushClient->tags()) << "the service is told at once";

    reappear(*screen);
    // The row is looked up again after the reappearance rather than reusing the earlier pointer.
    lmr = row(*screen, "lmr");
    ASSERT_TRUE(lmr);
    EXPECT_FALSE(lmr->notificationSwitch()->isOn()) << "still off on the next appearance";
    EXPECT_TRUE(row(*screen, "ad")->notificationSwitch()->isOn());

    // A second copy of the key (a switch off sent twice), then a tap anywhere on the row turns it on.
    screen->turnOffNotificationFor("lmr");
    EXPECT_EQ(muted(), (std::vector<std::string>{"lmr", "lmr"}));
    // A tap on the row's selection control toggles the switch just as a tap on the switch does.
    tap(lmr->selectionControl());
    EXPECT_TRUE(lmr->notificationSwitch()->isOn());
    EXPECT_TRUE(muted().empty()) << "on removes every copy";
    // Switching on re-adds lmr at the end of the client's tags.
    EXPECT_EQ(pushClient->tags(), (std::vector<std::string>{"marketing", "transaction", "ad", "lmr"}));
    EXPECT_TRUE(platform::UserDefaults::standard().boolForKey(Cell::kNotificationsActiveKey))
        << "the category switches leave the master alone";
}

TEST_F(MessageFilterSettingsTest, TheMasterSwitchTurnsNotificationsOffAndOnWithoutTouchingTheTags) {
    pushClient->addTags(std::vector<std::string>{"marketing", "ad"});
    // lmr is muted before the screen opens, so the test can check that the master switch leaves
    // this list alone.
    platform::UserDefaults::standard().setObject(platform::Json::array({"lmr"}),
                                                 Cell::kMessagesNotificationOffKey);
    // A non-zero badge is set so its clearing to 0 can be seen.
    platform::Application::shared().setApplicationIconBadgeNumber(4);
    auto screen = openFromSettings();
    ASSERT_TRUE(screen);
    auto master = row(*screen, Cell::kMasterTag);
    ASSERT_TRUE(master);
    EXPECT_TRUE(master->notificationSwitch()->isOn());

    // Master off clears the stored active flag, disables user push in the client and zeroes the
    // badge, while the tags and the muted list stay as they were.
    tap(master->notificationSwitch());
    EXPECT_FALSE(platform::UserDefaults::standard().boolForKey(Cell::kNotificationsActiveKey));
    EXPECT_FALSE(pushClient->userPushNotificationsEnabled());
    EXPECT_EQ(platform::Application::shared().applicationIconBadgeNumber(), 0);
    EXPECT_EQ(pushClient->tags(), (std::vector<std::string>{"marketing", "ad"}));
    EXPECT_EQ(muted(), (std::vector<std::string>{"lmr"}));
    EXPECT_THAT(
        TouchEventManager::touchLog(),
        HasSubstr("-[HVMessageFilterSettingsVC_iphone turnOffNotifications] turning notifications OFF   "));

    // Turned off outside the application as well: the next appearance shows the client's state.
    reappear(*screen);
    // The master row is looked up again, and its switch must show off, taken from the client's
    // state.
    master = row(*screen, Cell::kMasterTag);
    EXPECT_FALSE(master->notificationSwitch()->isOn());
    // Turning the master back on through the row's selection control sets the flag and the client
    // on, and writes the ON log line; the tags are still untouched.
    tap(master->selectionControl());
    EXPECT_TRUE(master->notificationSwitch()->isOn());
    EXPECT_TRUE(platform::UserDefaults::standard().boolForKey(Cell::kNotificationsActiveKey));
    EXPECT_TRUE(pushClient->userPushNotificationsEnabled());
    EXPECT_THAT(
        TouchEventManager::touchLog(),
        HasSubstr("-[HVMessageFilterSettingsVC_iphone turnOnNotifications] turning notifications ON   "));
    EXPECT_EQ(pushClient->tags(), (std::vector<std::string>{"marketing", "ad"}));
}

// The whole road of a customer's choice: a category muted and the master switch turned off on this
// screen, then the application resigning active and the configuration reloading. Only the muted
// category's tag is gone; the master switch silences delivery without unsubscribing anything.
TEST_F(MessageFilterSettingsTest, TheMasterSwitchOffKeepsTheTagsThroughResigningActiveAndAReload) {
    // The configuration request is answered with the default categories, so the reload further
    // down has a reply to land.
    transport->on("GET", "app/configuration",
                  platform::FakeTransport::Reply::json(
                      platform::Json{{"MessageCategories", messagetest::defaultCategories()}}.dump()));
    pushClient->addTags(std::vector<std::string>{"marketing", "lmr", "transaction", "ad"});
    auto screen = openFromSettings();
    ASSERT_TRUE(screen);
    // One category is muted first, then the master is switched off, so both choices are in place
    // before the application resigns active.
    tap(row(*screen, "lmr")->notificationSwitch());
    tap(row(*screen, Cell::kMasterTag)->notificationSwitch());
    ASSERT_FALSE(platform::UserDefaults::standard().boolForKey(Cell::kNotificationsActiveKey));
    ASSERT_FALSE(pushClient->userPushNotificationsEnabled());
    const std::vector<std::string> wanted{"ad", "marketing", "transaction"};
    // The client's tags are sorted before comparing, so only which tags are held matters, not
    // their order.
    const auto held = [this] {
        auto tags = pushClient->tags();
        std::sort(tags.begin(), tags.end());
        return tags;
    };
    EXPECT_EQ(held(), wanted);

    auto delegate = HVAppDelegate::create();
    // Resigning active is the first of the two events the tags must survive.
    delegate->applicationWillResignActive();
    EXPECT_EQ(held(), wanted) << "after resigning active";
    delegate->loadConfig();
    // land() lets the faked configuration reply arrive and be handled before the tags are checked.
    land();
    EXPECT_EQ(held(), wanted) << "after the configuration reload";
    EXPECT_FALSE(pushClient->userPushNotificationsEnabled()) << "delivery stays off";
    EXPECT_EQ(muted(), (std::vector<std::string>{"lmr"}));
}

TEST_F(MessageFilterSettingsTest, OnTheShortScreenTheSwitchesMoveIn) {
    struct Case {
        double height;
        double trailing;
    };
    // At height 480 the switches sit 45 from the trailing edge; at 568 they sit 15 from it.
    for (const Case& c : {Case{480, 45}, Case{568, 15}}) {
        SCOPED_TRACE(c.height);
        useScreenHeight(c.height);
        auto screen = openFromSettings();
        ASSERT_TRUE(screen);
        for (const auto& cell : screen->notificationViewCells()) {
            auto setting = std::dynamic_pointer_cast<Cell>(cell);
            ASSERT_TRUE(setting);
            EXPECT_EQ(setting->notificationSwitchTrailingConstraint()->constant(), c.trailing);
            setting->layoutIfNeeded();
            // After layout, the measured gap between the content view's right edge and the
            // switch's right edge must equal the constraint, e.g. 320 wide with the switch ending
            // at 275 gives 45.
            EXPECT_DOUBLE_EQ(setting->contentView()->bounds().width() -
                                 setting->notificationSwitch()->frame().maxX(),
                             c.trailing);
            // The title must end before the switch begins, so the moved switch never overlaps the
            // text.
            EXPECT_LE(setting->titleLabel()->frame().maxX(), setting->notificationSwitch()->frame().minX());
        }
        // The window picture is kept under a name carrying the height, e.g. message-settings-480.
        settingstest::keepPicture(*shell->window, "message-settings-" + std::to_string(int(c.height)));
        nav->popToRootViewControllerAnimated(false);
        advance(1);
    }
}

} // namespace
