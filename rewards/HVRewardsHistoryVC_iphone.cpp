/*
 * Supplies the redemptions list's data to HVDatedPointsListVC. The base asks for pages through
 * requestEntries, which fetches them from the service facade and appends the non-null order lines
 * to m_orderAR. It then reads rows back by index through entryCount, entryDate and fillCell. The
 * screen is made with the tab bar hidden when pushed and with scroll-to-top on, and its table
 * slides in from the right on each appearance.
 */
#include "rewards/HVRewardsHistoryVC_iphone.h"

#include "rewards/HVTransactionsCell.h"

#include "core/model/OrderItem.h"
#include "core/service/ServiceFacade.h"

#include "platform/ui/TableView.h"

std::shared_ptr<HVRewardsHistoryVC_iphone> HVRewardsHistoryVC_iphone::create() {
    auto screen = std::make_shared<HVRewardsHistoryVC_iphone>();
    screen->setHidesBottomBarWhenPushed(true);
    return screen;
}

void HVRewardsHistoryVC_iphone::viewDidLoad() {
    HVDatedPointsListVC::viewDidLoad();
    tableView()->setScrollsToTop(true);
}

void HVRewardsHistoryVC_iphone::viewWillAppear(bool animated) {
    HVDatedPointsListVC::viewWillAppear(animated);
    setTableAnimationStyle(kSlideFromRight);
}

// index must be below entryCount(); operator[] does no bounds check.
std::string HVRewardsHistoryVC_iphone::entryDate(std::size_t index) const {
    return m_orderAR[index]->formattedDate();
}

void HVRewardsHistoryVC_iphone::fillCell(HVTransactionsCell& cell, std::size_t index) const {
    cell.loadItem(*m_orderAR[index]);
}

// The weak pointer drops a page that arrives after the screen is released. Null items are skipped
// and not counted: 10 items with 2 nulls append 8 and report arrived(8, …). A failure forwards
// only the error and drops the response.
void HVRewardsHistoryVC_iphone::requestEntries(int page, int size, PageArrived arrived, PageFailed failed) {
    std::weak_ptr<platform::ViewController> weak = shared_from_this();
    ServiceFacade::sharedInstance()->getRewardsHistoryPageNumber(
        page, size,
        [weak, arrived](const std::vector<std::shared_ptr<OrderItem>>& items,
                        const platform::HttpResponse& response) {
            auto self = std::static_pointer_cast<HVRewardsHistoryVC_iphone>(weak.lock());
            if (!self)
                return;
            std::size_t received = 0;
            for (const auto& item : items)
                if (item) {
                    self->m_orderAR.push_back(item);
                    ++received;
                }
            arrived(received, response);
        },
        [failed](const std::optional<platform::NetError>& error,
                 const std::optional<platform::HttpResponse>&) { failed(error); });
}
