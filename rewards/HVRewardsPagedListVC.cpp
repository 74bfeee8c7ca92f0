/*
 * Implements the paging every member list shares. requestFirstPage bumps m_generation and asks for
 * m_currentPage, and moreSearchResults advances the page and asks again unless a page is marked
 * under way. The failure handler made here carries the generation and page kind back to the
 * subclass's pageFailed. The more-results row is made fresh for each list, with this screen as its
 * weak delegate. Its display hands moreSearchResults to a shell helper that spins the row and asks
 * for the page. The paging test itself is a static function, so other lists can share it.
 */
#include "rewards/HVRewardsPagedListVC.h"

#include "rewards/HVRewardsStyle.h"

#include "core/service/TouchEventManager.h"
#include "core/util/HVUtils.h"
#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVMoreRow.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TableView.h"

#include <string>

namespace style = rewardsstyle;

void HVRewardsPagedListVC::moreSearchResults() {
    // fetchPage sets m_gettingMoreResults before asking. While it is set, further displays or taps
    // of the more row ask for nothing.
    if (m_gettingMoreResults)
        return;
    // The page is advanced before the request, so requestPage gets the new number: after page 1 is
    // listed, this asks for page 2.
    m_currentPage += 1;
    platform::StatusBar::shared().setNetworkActivityIndicatorVisible(true);
    requestPage(m_currentPage, true);
}

void HVRewardsPagedListVC::willDismiss() {
    HVUtilsUI::popWithFade(*this);
}

void HVRewardsPagedListVC::tableViewDidSelectRowAtIndexPath(platform::TableView& table,
                                                            const platform::IndexPath& path) {
    // The tracked name is built from className(), so each subclass reports under its own name in
    // the same selector-like form.
    TouchEventManager::trackTouchEvent(("-[" + className() + " tableView:didSelectRowAtIndexPath:]").c_str());
    // Rows outside 0 up to the row count open nothing. detailPageForRow may still return null for
    // a row without an item, and then nothing is pushed.
    if (path.row >= 0 && path.row < tableViewNumberOfRowsInSection(table, path.section)) {
        if (auto navigation = navigationController()) {
            if (auto page = detailPageForRow(static_cast<std::size_t>(path.row)))
                navigation->pushViewController(page, true);
        }
    }
    // The row is deselected whether or not a page was pushed, and also when there is no navigation
    // controller.
    table.deselectRowAtIndexPath(path, false);
}

int HVRewardsPagedListVC::totalCount(const platform::HttpResponse& response) {
    // A missing header is passed on as an empty string. The helper's result is narrowed to int.
    return static_cast<int>(
        HVUtils::getTotalCountFromHeaderStr(response.headers.get("X-Content-Range").value_or("")));
}

void HVRewardsPagedListVC::styleListTable(platform::TableView& table) {
    table.setBackgroundColor(style::offWhite());
    table.setSeparatorColor(style::lightGrey());
    // A zero-sized footer view ends the table at its last row, so no empty separator lines are
    // drawn below it.
    table.setTableFooterView(std::make_shared<platform::View>(platform::Rect()));
}

std::shared_ptr<platform::View> HVRewardsPagedListVC::offWhiteSelection() {
    auto view = std::make_shared<platform::View>();
    view->setBackgroundColor(style::offWhite());
    return view;
}

void HVRewardsPagedListVC::requestFirstPage(platform::TableView& table) {
    auto navigation = navigationController();
    // The overlay goes over the navigation controller's view when there is one, so the bar is
    // covered too. Otherwise it goes over the screen's own view.
    HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(navigation ? navigation->view().get()
                                                                                 : view().get());
    table.setScrollEnabled(true);
    table.setContentOffset({0, 0}, true);
    // The generation is bumped before the request. Any answer asked for earlier, including a next
    // page still under way, then carries an older number.
    ++m_generation;
    // nextPage is false: this request starts the list rather than extending it.
    requestPage(m_currentPage, false);
}

RESTFailure HVRewardsPagedListVC::pageFailureHandler(int generation, bool nextPage) {
    // Only a weak pointer is captured, so a pending request does not keep the screen alive. If the
    // screen is gone, the failure is ignored.
    std::weak_ptr<platform::ViewController> weak = shared_from_this();
    return [weak, generation, nextPage](const std::optional<platform::NetError>&,
                                        const std::optional<platform::HttpResponse>&) {
        // An answer that cannot be decoded fails on the request's queue: react on the main one.
        platform::RunLoop::main().post([weak, generation, nextPage] {
            // Casting back to the subclass relies on the weak pointer having come from this same
            // object.
            if (auto self = std::static_pointer_cast<HVRewardsPagedListVC>(weak.lock()))
                self->pageFailed(generation, nextPage);
        });
    };
}

bool HVRewardsPagedListVC::morePagesFollow(std::int64_t pages, std::int64_t pageSize, std::int64_t total,
                                           bool pageEmpty) {
    // Worked numbers: pages 2, pageSize 20 and total 45 give 40 < 45, so a more row follows. At
    // pages 3, 60 ≥ 45 ends it, and so does an empty page at any count. The 64-bit operands keep
    // the product from overflowing int.
    return !pageEmpty && pages * pageSize < total;
}

bool HVRewardsPagedListVC::morePagesFollow(bool pageEmpty) const {
    // Uses the counter already advanced to the page just listed.
    return morePagesFollow(m_currentPage, m_currentResultsPerPage, m_totalNumberOfResults, pageEmpty);
}

std::shared_ptr<HVMoreSearchButtonCell> HVRewardsPagedListVC::makeMoreRow() {
    // A new cell is made each time rather than dequeued from the table.
    auto more = HVMoreSearchButtonCell::create();
    more->setDelegate(std::weak_ptr<HVMoreSearchButtonCellDelegate>(
        std::static_pointer_cast<HVRewardsPagedListVC>(shared_from_this())));
    more->setSelectedBackgroundView(offWhiteSelection());
    return more;
}

void HVRewardsPagedListVC::moreRowDisplayed(HVMoreSearchButtonCell& more) {
    // The member pointer lets the helper call moreSearchResults on this screen later. The
    // m_gettingMoreResults guard there stops repeated displays from asking twice.
    morerow::spinAndAskNextPage(more, std::static_pointer_cast<HVRewardsPagedListVC>(shared_from_this()),
                                &HVRewardsPagedListVC::moreSearchResults);
}
