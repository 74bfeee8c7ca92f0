#pragma once
// The rewards catalogue screen as a signed-in member reaches it from the Rewards tab, over the
// scripted transport: pages of made-up rewards with their totals, answers queued one request at a
// time (optionally late on the virtual clock), and readers for the requests sent and the toasts
// shown.
#include "rewards-home/RewardsTestSupport.h"

#include "core/model/RewardProduct.h"
#include "core/model/RewardsItem.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/FakeTransport.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "rewards/HVRewardsCatalogVC_iphone.h"
#include "rewards/HVRewardsPDPVC_iphone.h"
#include "rewards/HVRewardsSearchVC_iphone.h"
#include "shell/widgets/HVNoDataView.h"
#include "shell/widgets/HVSegmentedControl.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace catalogtest {

using platform::FakeTransport;
using platform::Json;
using platform::RunLoop;

inline constexpr const char* kCoupons = "rewards/catalog/coupons";
inline constexpr const char* kPhysical = "rewards/catalog/physical";
inline constexpr const char* kDigital = "rewards/catalog/digital";
inline constexpr const char* kSweeps = "rewards/catalog/sweepstakes";
inline constexpr const char* kSearch = "rewards/catalog/search";

// `count` rewards keyed `prefix` + number from `first`, of the server category `category`.
inline Json rewards(const std::string& prefix, int first, int count, const std::string& category = "Coupon") {
    Json list = Json::array();
    for (int i = first; i < first + count; ++i)
        list.push_back({{"RewardKey", prefix + std::to_string(i)},
                        {"Title", prefix + " reward " + std::to_string(i)},
                        {"Category", category},
                        {"PointCost", 1000 + i},
                        {"Image", {{"SmallUrl", ""}, {"LargeUrl", ""}}}});
    return list;
}

inline FakeTransport::Reply page(const Json& list, long long total) {
    return FakeTransport::Reply::json(Json{{"Rewards", list}}.dump())
        .header("X-Content-Range", "items 0-0 count " + std::to_string(total));
}

inline std::string rangeOf(const platform::HttpRequest& request) {
    return request.headers.get("x-range").value_or("");
}

// The folder for the pictures of a label (this one unless named), in the build tree.
inline std::filesystem::path pictureFolder(const char* label = "rewards-catalog") {
    const char* binary = std::getenv("HV_BINARY_DIR");
    auto folder = std::filesystem::path(binary && *binary ? binary : ".") / label;
    std::filesystem::create_directories(folder);
    return folder;
}

class CatalogFixture : public rewardstest::RewardsFixture {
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

    // Answers the next request to `url` (and only that one).
    void answerNext(const std::string& url, FakeTransport::Reply reply) {
        transport->on("GET", url, std::move(reply.times(1)));
    }
    // The catalogue screen pushed from the home, appeared; `term` opens it as a promotion does.
    std::shared_ptr<HVRewardsSearchVC_iphone> openCatalogue(const std::string& term = "") {
        showRewardsTab();
        tap(term.empty() ? "onRedeemRewardsAction"
                         : (term == "Coupon" ? "onLeftPromoAction" : "onRightPromoAction"));
        RunLoop::main().advance(1);
        settle();
        RunLoop::main().advance(1);
        return screen();
    }
    std::shared_ptr<HVRewardsSearchVC_iphone> screen() const {
        for (const auto& controller : rewardsTab()->viewControllers())
            if (auto found = std::dynamic_pointer_cast<HVRewardsSearchVC_iphone>(controller))
                return found;
        return nullptr;
    }
    std::shared_ptr<HVRewardsCatalogVC_iphone> catalogue() const {
        auto shown = screen();
        return shown ? shown->rewardCatalogVC() : nullptr;
    }
    // Lets answers land and the lists build their rows (which may ask for the next page).
    void pump(double seconds = 1) {
        settle();
        RunLoop::main().advance(seconds);
        settle();
    }
    // Builds every row of the list as scrolling to its end would.
    void scrollToEnd(platform::TableView& table) {
        table.layoutIfNeeded();
        const int rows = table.numberOfRowsInSection(0);
        if (rows > 0)
            table.scrollToRowAtIndexPath({0, rows - 1}, platform::TableViewScrollPosition::Bottom, false);
        table.layoutIfNeeded();
    }
    void selectSegment(int index) {
        auto control = catalogue()->segControl();
        control->setSelectedSegmentIndex(index);
        control->sendActionsForControlEvents(platform::ControlEvents::ValueChanged);
    }
    void typeSearch(const std::string& term) {
        auto field = screen()->searchTextField();
        field->setText(term);
        screen()->textFieldShouldReturn(*field);
    }
    std::vector<std::string> ranges(const std::string& url) const {
        std::vector<std::string> out;
        for (const auto& request : transport->requestsMatching(url))
            out.push_back(rangeOf(request));
        return out;
    }
    // Whether a label with this text is anywhere in the window (a toast, an overlay).
    bool windowShows(const std::string& text) const {
        std::function<bool(const platform::View&)> find = [&](const platform::View& view) {
            if (auto* label = dynamic_cast<const platform::Label*>(&view); label && label->text() == text)
                return true;
            for (const auto& child : view.subviews())
                if (!child->isHidden() && find(*child))
                    return true;
            return false;
        };
        return find(*shell.window);
    }
    std::vector<std::string> keysOf(const std::vector<std::shared_ptr<RewardsItem>>& items) const {
        std::vector<std::string> keys;
        for (const auto& item : items)
            keys.push_back(item->rewardKey());
        return keys;
    }
};

} // namespace catalogtest
