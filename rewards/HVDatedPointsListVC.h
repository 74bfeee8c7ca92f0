#pragma once
// The common body of the two earlier-points lists (card activity and reward redemptions): entries
// paged 20 at a time, every page rebuilding all rows grouped by day (one section a day, the newest
// day first, days compared as dates), a more-results row ending the oldest day while more entries
// exist. A page refused with the URL-loading code -1012 pushes the sign-in screen in its
// re-authentication layout; the next "user.onSignIn" asks for that same page again.
//
// Paging: one page request at a time; the page count moves on only when a page arrives, so a failed
// page is asked for again (the more-results row stays for that); the more-results row follows while
// the pages fall short of the total, and an empty page ends the paging.
#include "shell/widgets/HVMoreSearchButtonCell.h"
#include "shell/widgets/HVTableViewController.h"

#include "platform/foundation/NotificationCenter.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
struct HttpResponse;
struct NetError;
class TableView;
} // namespace platform
class HVTransactionsCell;

class HVDatedPointsListVC : public HVTableViewController, public HVMoreSearchButtonCellDelegate {
public:
    static constexpr int kPageSize = 20;
    static constexpr double kHeaderHeight = 24;
    // A day's header fades in over this long, each header below the top one a tenth of a second after
    // the one before it (0.99 s at most).
    static constexpr double kHeaderFadeDuration = 0.35;

    ~HVDatedPointsListVC() override;

    // The "MM/dd/yyyy" day keys newest first; a key that is no such date sorts after every date,
    // such keys in text order.
    static std::vector<std::string> sortDates(std::vector<std::string> keys);

    // HVMoreSearchButtonCellDelegate: the next page, unless a page is under way.
    void moreSearchResults() override;
    // After the member has signed in again: the refused page once more.
    void onSignIn();

    const std::vector<std::string>& sortedDates() const { return m_sortedDates; }
    const std::map<std::string, std::vector<std::shared_ptr<platform::TableViewCell>>>&
    dateGroupedItems() const {
        return m_dateGroupedItems;
    }
    int currentPage() const { return m_currentPage; }
    int currentResultsPerPage() const { return m_currentResultsPerPage; }
    int totalNumberOfResults() const { return m_totalNumberOfResults; }
    bool gettingMoreResults() const { return m_gettingMoreResults; }
    int headerDelay() const { return m_headerDelay; }
    const std::shared_ptr<platform::ViewController>& signInVC() const { return m_signInVC; }
    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }

    int numberOfSectionsInTableView(platform::TableView&) override;
    int tableViewNumberOfRowsInSection(platform::TableView&, int section) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath& path) override;
    std::shared_ptr<platform::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;
    double tableViewHeightForFooterInSection(platform::TableView&, int) override { return 0; }
    std::shared_ptr<platform::View> tableViewViewForFooterInSection(platform::TableView&, int) override;
    // Each day's header shows its date and fades in as it first comes into view.
    double tableViewHeightForHeaderInSection(platform::TableView&, int) override { return kHeaderHeight; }
    std::shared_ptr<platform::View> tableViewViewForHeaderInSection(platform::TableView&,
                                                                    int section) override;
    void tableViewWillDisplayHeaderView(platform::TableView& table, platform::View& header,
                                        int section) override;

protected:
    using PageArrived = std::function<void(std::size_t received, const platform::HttpResponse&)>;
    using PageFailed = std::function<void(const std::optional<platform::NetError>&)>;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    virtual const char* screenTitle() const = 0;
    virtual const char* emptyText() const = 0;
    // Whether a day's last entry row hides its divider line.
    virtual bool hidesDayEndDividers() const = 0;
    virtual std::size_t entryCount() const = 0;
    virtual std::string entryDate(std::size_t index) const = 0;
    virtual void fillCell(HVTransactionsCell& cell, std::size_t index) const = 0;
    // Asks for one page; `arrived` gets the number of entries appended.
    virtual void requestEntries(int page, int size, PageArrived arrived, PageFailed failed) = 0;

    // The first page, with the loading overlay.
    void loadFirstPage();

private:
    void requestPage(bool nextPage);
    void pageArrived(std::size_t received, const platform::HttpResponse& response);
    void pageFailed(const std::optional<platform::NetError>& error, bool nextPage);
    void preloadCells(std::size_t held);
    std::shared_ptr<platform::TableViewCell> cellAt(const platform::IndexPath& path) const;

    std::shared_ptr<platform::TableView> m_tableView;
    std::map<std::string, std::vector<std::shared_ptr<platform::TableViewCell>>> m_dateGroupedItems;
    std::vector<std::string> m_sortedDates;
    int m_currentPage = 1;
    int m_pagesLoaded = 0;
    int m_currentResultsPerPage = kPageSize;
    int m_totalNumberOfResults = 0;
    bool m_gettingMoreResults = false;
    bool m_complete = false; // an empty page came
    int m_headerDelay = 0;
    // A page was refused and waits for the member to sign in again.
    bool m_awaitingSignIn = false;
    std::shared_ptr<platform::ViewController> m_signInVC;
    platform::ObserverToken m_signInObserver;
};
