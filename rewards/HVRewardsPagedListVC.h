#pragma once
// What the member's paged lists (the coupons and the digital locker) share: the page count, the
// generation that drops the answer of a page asked for before a refresh, the one page request under
// way with its total read from the answer, the more-results row at the list's end, which asks for
// the next page as soon as it is displayed or tapped, and a tapped row opening its item's page. Each
// list names its own request and reacts to its pages.
#include "core/service/RESTCallbacks.h"
#include "core/service/ServiceFacade.h"
#include "platform/net/HttpMessage.h"
#include "shell/HVNavigationHooks.h"
#include "shell/widgets/HVMoreSearchButtonCell.h"
#include "shell/widgets/HVPullToRefreshViewController.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {
class TableView;
class View;
} // namespace platform

class HVRewardsPagedListVC : public HVPullToRefreshViewController,
                             public HVMoreSearchButtonCellDelegate,
                             public HVDismissing {
public:
    static constexpr int kPageSize = 20;

    // The one paging rule of the member's lists, these and the others: a more-results row follows
    // while the `pages` pages of `pageSize` asked for so far fall short of the `total` the server
    // names, however short a page came. A page that came back empty ends the paging all the same:
    // asking on would bring the same nothing again.
    static bool morePagesFollow(std::int64_t pages, std::int64_t pageSize, std::int64_t total,
                                bool pageEmpty);

    // HVMoreSearchButtonCellDelegate: the next page, unless a page is already under way.
    void moreSearchResults() override;
    // HVDismissing: the back button fades the screen away.
    void willDismiss() override;

    int currentPage() const { return m_currentPage; }
    int currentResultsPerPage() const { return m_currentResultsPerPage; }
    int totalNumberOfResults() const { return m_totalNumberOfResults; }
    bool gettingMoreResults() const { return m_gettingMoreResults; }

    // A tapped item's row opens the item's page; the row is deselected.
    void tableViewDidSelectRowAtIndexPath(platform::TableView& table,
                                          const platform::IndexPath& path) override;

protected:
    // Asks for page `page`; `nextPage` when it follows pages already listed.
    virtual void requestPage(int page, bool nextPage) = 0;
    // A page request failed; `generation` is the one it was asked for in.
    virtual void pageFailed(int generation, bool nextPage) = 0;
    // The page of the item in row `row` (a row the list holds), or none for a row without an item.
    virtual std::shared_ptr<platform::ViewController> detailPageForRow(std::size_t row) = 0;

    // Asks the service's `fetch` for page `page`, marked under way: while the screen lives, its items
    // and total go to `arrived` and a failure to `pageFailed`, both with the generation it was asked in.
    template <class Screen, class Items, class Success>
    void fetchPage(void (ServiceFacade::*fetch)(int, int, Success, RESTFailure), int page, bool nextPage,
                   void (Screen::*arrived)(int generation, int page, bool nextPage, const Items& items,
                                           int total)) {
        m_gettingMoreResults = true;
        const int generation = m_generation;
        std::weak_ptr<platform::ViewController> weak = shared_from_this();
        ((*ServiceFacade::sharedInstance()).*fetch)(
            page, m_currentResultsPerPage,
            [weak, generation, page, nextPage, arrived](const Items& items,
                                                        const platform::HttpResponse& response) {
                if (auto self = std::static_pointer_cast<Screen>(weak.lock()))
                    ((*self).*arrived)(generation, page, nextPage, items, totalCount(response));
            },
            pageFailureHandler(generation, nextPage));
    }
    // The total of the list's items the answer names in "X-Content-Range".
    static int totalCount(const platform::HttpResponse& response);

    // The list's table in the lists' look.
    static void styleListTable(platform::TableView& table);
    // The background of a selected row.
    static std::shared_ptr<platform::View> offWhiteSelection();
    // Page `currentPage` with the loading overlay over the list, scrolled back to its top: the first
    // page, or page 1 again on a refresh. It starts a new generation: a next page under way is dropped.
    void requestFirstPage(platform::TableView& table);
    // The failure handler of a page request: on the main run loop, `pageFailed` while the screen lives.
    RESTFailure pageFailureHandler(int generation, bool nextPage);
    // Whether a more-results row follows the page just listed (`pageEmpty`: it held nothing).
    bool morePagesFollow(bool pageEmpty) const;
    // A more-results row of the list's own: a reused one might still be held by the table elsewhere.
    std::shared_ptr<HVMoreSearchButtonCell> makeMoreRow();
    // The more-results row in view: it spins and asks for the next page once the table is laid out.
    void moreRowDisplayed(HVMoreSearchButtonCell& more);

    int m_currentPage = 1;
    int m_currentResultsPerPage = kPageSize;
    int m_totalNumberOfResults = 0;
    bool m_gettingMoreResults = false;
    int m_generation = 0;
};
