#pragma once
// The member's lists as a signed-in member reaches them: the Rewards tab in a key window, member
// activity pushed from the rewards home, coupons and the locker opened from the dashboard drawer;
// pages scripted per list on the fake transport (answered in order, optionally held on the virtual
// clock), the "x-range" of every page request read back, and barcode pictures read with the
// platform's decoder.
#include "rewards-card/CardTestSupport.h"
#include "support/TestEnvironment.h"

#include "core/service/AnalyticsEventQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TableView.h"
#include "rewards/HVActiveOfferVC_iphone.h"
#include "rewards/HVDigitalLockerVC_iphone.h"
#include "rewards/HVMemberActivityVC_iphone.h"
#include "shell/HVDashboardVC_iphone.h"
#include "shell/widgets/HVNoDataView.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace liststest {

inline constexpr const char* kActivityPath = "rewards/activity";
inline constexpr const char* kOrdersPath = "rewards/orders";
inline constexpr const char* kOffersPath = "rewards/offers";
inline constexpr const char* kLockerPath = "rewards/locker";

// Card-activity entries numbered from `first`.
inline std::string activityPage(int count, int first = 0) {
    platform::Json entries = platform::Json::array();
    for (int i = first; i < first + count; ++i)
        entries.push_back({{"Title", "Purchase " + std::to_string(i)},
                           {"BasePoints", 100 + i},
                           {"EventDate", 1420070400000LL + i * 86400000LL}});
    return platform::Json{{"Entries", entries}}.dump();
}

// Orders of one line each, numbered from `first`, every line worth `points`.
inline std::string ordersPage(int count, int first = 0, long long points = 500) {
    platform::Json orders = platform::Json::array();
    for (int i = first; i < first + count; ++i)
        orders.push_back({{"OrderNumber", 880000 + i},
                          {"OrderDate", 1425297600000LL},
                          {"OrderStatus", "Shipped"},
                          {"OrderItems", platform::Json::array({{{"Title", "Reward " + std::to_string(i)},
                                                                 {"ItemPoints", points},
                                                                 {"Quantity", 2}}})}});
    return platform::Json{{"Orders", orders}}.dump();
}

// Coupons with the OfferIDs "C<n>" from `first`.
inline std::string offersPage(int count, int first = 0) {
    platform::Json offers = platform::Json::array();
    for (int i = first; i < first + count; ++i)
        offers.push_back({{"OfferID", "C" + std::to_string(1000 + i)},
                          {"Title", "$5 off coupon " + std::to_string(i)},
                          {"EndDate", 1420070400000LL}});
    return platform::Json{{"Offers", offers}}.dump();
}

// Locker items with the product keys "K<n>" from `first`.
inline std::string lockerPage(int count, int first = 0) {
    platform::Json items = platform::Json::array();
    for (int i = first; i < first + count; ++i)
        items.push_back({{"ProductKey", "K" + std::to_string(i)},
                         {"Title", "Pack " + std::to_string(i)},
                         {"ContentCode", "CODE-" + std::to_string(i)},
                         {"AcquisitionDate", 1420070400000LL}});
    return platform::Json{{"DigitalProducts", items}}.dump();
}

inline std::string countHeader(int total) {
    return "items 0-0 count " + std::to_string(total);
}

class ListsFixture : public rewardstest::RewardsFixture {
protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        ASSERT_TRUE(signIn(*facade, "Pro"));
        settle();
        transport->clearRequests();
    }
    void TearDown() override {
        HVNoDataView::sharedInstance()->removeNoDataView();
        RewardsFixture::TearDown();
    }

    // One scripted answer to a page request: a page with its total ("X-Content-Range"; none when
    // unset), or a failure; `delay` holds it on the virtual clock.
    struct Page {
        std::string body;
        std::optional<int> total;
        double delay = 0;
        bool fails = false;
    };
    static Page failure(double delay = 0) { return {"{}", std::nullopt, delay, true}; }

    // The next answers to `path`, in order. The transport tries the rule added last first, so the
    // pages are added from the last.
    void script(const std::string& path, const std::vector<Page>& pages) {
        for (auto it = pages.rbegin(); it != pages.rend(); ++it) {
            auto reply = it->fails ? platform::FakeTransport::Reply::status(500, "{}")
                                   : platform::FakeTransport::Reply::json(it->body);
            reply.times(1);
            if (it->total)
                reply.header("X-Content-Range", countHeader(*it->total));
            if (it->delay > 0)
                reply.after(it->delay);
            transport->on("GET", path, reply);
        }
    }

    // The "x-range" of every request sent to `path`, in order.
    std::vector<std::string> ranges(const std::string& path) const {
        std::vector<std::string> values;
        for (const auto& request : transport->requestsMatching(path))
            values.push_back(request.headers.get("x-range").value_or(""));
        return values;
    }

    void advance(double seconds) {
        platform::RunLoop::main().advance(seconds);
        settle();
    }
    // Lets the answers under way land without waiting for answers held on the clock.
    void pump() {
        EXPECT_TRUE(testsupport::landBackgroundWork()) << "background work still under way after a minute";
        shell.window->layoutIfNeeded();
    }
    // The row's cell as the table shows it (laid out first).
    std::shared_ptr<platform::TableViewCell> cellAt(platform::TableView& table, int row) {
        shell.window->layoutIfNeeded();
        table.layoutIfNeeded();
        return table.cellForRowAtIndexPath({0, row});
    }

    // Shows the table's last row, which builds it (and a more-results row asks for its page).
    void scrollToEnd(platform::TableView& table) {
        const int rows = table.numberOfRowsInSection(0);
        if (rows > 0)
            table.scrollToRowAtIndexPath({0, rows - 1}, platform::TableViewScrollPosition::Bottom, false);
        shell.window->layoutIfNeeded();
        settle();
        platform::RunLoop::main().advance(0.1);
        settle();
    }

    std::string noDataText() const {
        auto overlay = HVNoDataView::sharedInstance();
        if (!overlay->isActive() || !overlay->superview())
            return "";
        auto label = overlay->dataTextLabel();
        return label ? label->text() : "";
    }

    std::shared_ptr<HVMemberActivityVC_iphone> openMemberActivity() {
        showRewardsTab();
        tap("onMemberActivityAction");
        platform::RunLoop::main().advance(1);
        settle();
        return std::dynamic_pointer_cast<HVMemberActivityVC_iphone>(rewardsTab()->topViewController());
    }

    // Opens a screen the way the drawer does, on the Rewards tab.
    template <class Screen> std::shared_ptr<Screen> openFromDrawer(void (HVDashboardVC_iphone::*action)()) {
        showRewardsTab();
        auto drawer = tabBar->getDashboard();
        if (!drawer)
            return nullptr;
        drawer->view();
        tabBar->showDashboard(true);
        platform::RunLoop::main().advance(1);
        ((*drawer).*action)();
        platform::RunLoop::main().advance(2);
        settle();
        return std::dynamic_pointer_cast<Screen>(rewardsTab()->topViewController());
    }
    std::shared_ptr<HVActiveOfferVC_iphone> openCoupons() {
        return openFromDrawer<HVActiveOfferVC_iphone>(&HVDashboardVC_iphone::handleActiveOffersBtn);
    }
    std::shared_ptr<HVDigitalLockerVC_iphone> openLocker() {
        return openFromDrawer<HVDigitalLockerVC_iphone>(&HVDashboardVC_iphone::handleDigitalLockerBtn);
    }
};

} // namespace liststest
