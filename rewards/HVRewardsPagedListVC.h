#pragma once
// What the member's paged lists (the coupons and the digital locker) share: the page count, the
// generation that drops the answer of a page asked for before a refresh, the one page request under
// way, and the more-results row at the list's end, which asks for the next page as soon as it is
// displayed or tapped. Each list asks for its own pages and reacts to them.
#include "core/service/RESTCallbacks.h"
#include "shell/HVNavigationHooks.h"
#include "shell/widgets/HVMoreSearchButtonCell.h"
#include "shell/widgets/HVPullToRefreshViewController.h"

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

    // HVMoreSearchButtonCellDelegate: the next page, unless a page is already under way.
    void moreSearchResults() override;
    // HVDismissing: the back button fades the screen away.
    void willDismiss() override;

    int currentPage() const { return m_currentPage; }
    int currentResultsPerPage() const { return m_currentResultsPerPage; }
    int totalNumberOfResults() const { return m_totalNumberOfResults; }
    bool gettingMoreResults() const { return m_gettingMoreResults; }

protected:
    // Asks for page `page`; `nextPage` when it follows pages already listed.
    virtual void requestPage(int page, bool nextPage) = 0;
    // A page request failed; `generation` is the one it was asked for in.
    virtual void pageFailed(int generation, bool nextPage) = 0;

    // The list's table in the lists' look.
    static void styleListTable(platform::TableView& table);
    // The background of a selected row.
    static std::shared_ptr<platform::View> offWhiteSelection();
    // Page `currentPage` with the loading overlay over the list, scrolled back to its top: the first
    // page, or page 1 again on a refresh. It starts a new generation: a next page under way is dropped.
    void requestFirstPage(platform::TableView& table);
    // The failure handler of a page request: on the main run loop, `pageFailed` while the screen lives.
    RESTFailure pageFailureHandler(int generation, bool nextPage);
    // Whether a more-results row follows the page just listed.
    bool morePagesFollow(bool lastPage) const;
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
