/*
 * Feeds card-activity rows to the dated-points list base. The screen is pushed with the bottom bar
 * hidden. Each row's day and content come from the event at that index. Each page of events is
 * asked for through the service facade and appended to m_eventAR, so the base rebuilds all rows
 * from every event held.
 */
#include "rewards/HVCardActivityVC_iphone.h"

#include "rewards/HVTransactionsCell.h"

#include "core/model/RewardsEvent.h"
#include "core/service/ServiceFacade.h"

std::shared_ptr<HVCardActivityVC_iphone> HVCardActivityVC_iphone::create() {
    auto screen = std::make_shared<HVCardActivityVC_iphone>();
    screen->setHidesBottomBarWhenPushed(true);
    return screen;
}

void HVCardActivityVC_iphone::viewWillAppear(bool animated) {
    HVDatedPointsListVC::viewWillAppear(animated);
    setTableAnimationStyle(kFade);
}

std::string HVCardActivityVC_iphone::entryDate(std::size_t index) const {
    return m_eventAR[index]->formattedDate();
}

void HVCardActivityVC_iphone::fillCell(HVTransactionsCell& cell, std::size_t index) const {
    cell.loadEvent(*m_eventAR[index]);
}

void HVCardActivityVC_iphone::requestEntries(int page, int size, PageArrived arrived, PageFailed failed) {
    std::weak_ptr<platform::ViewController> weak = shared_from_this();
    ServiceFacade::sharedInstance()->getCardActivityPageNumber(
        page, size,
        [weak, arrived](const std::vector<std::shared_ptr<RewardsEvent>>& events,
                        const platform::HttpResponse& response) {
            auto self = std::static_pointer_cast<HVCardActivityVC_iphone>(weak.lock());
            if (!self)
                return;
            // Null events are skipped and left out of the count. A page of 20 with 2 null ones
            // reports 18, which the base subtracts from entryCount() to find the rows held before
            // this page.
            std::size_t received = 0;
            for (const auto& event : events)
                if (event) {
                    self->m_eventAR.push_back(event);
                    ++received;
                }
            arrived(received, response);
        },
        [failed](const std::optional<platform::NetError>& error,
                 const std::optional<platform::HttpResponse>&) { failed(error); });
}
