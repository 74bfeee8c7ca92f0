/*
 * Declares one view controller that is a pull-to-refresh screen and is also the delegate of its
 * status filter view and of the sort action sheet, and that takes the nav bar's back press and its
 * own dismissal through handleNavBarBack and willDismiss. Its state is two pre-order lists, the
 * sort options, the request parameters as owned JSON, the chosen filter values, the selected
 * pre-order, a panel flag and a request tag. buildViews makes the scene in code, and layoutScreen
 * then places it from the constants below and from the constants stored in the layout constraints.
 * Read-only accessors expose the state and most of the built views.
 */
#pragma once
// The PRE-ORDERS screen ("Preorders~iphone"/"sPreOrders", opened by the dashboard drawer and the
// "preorders" deep link): the signed-in customer's pre-orders from "GetNewPreorders", active ones
// first and inactive ones after, each section headed with its count; a sort chosen from the
// configured options in an action sheet; a status filter chosen in the slide-down panel, each toggle
// asking again at once; pull to refresh. Every request carries a tag and only the answer to the
// latest one is shown, so a slower answer to an older filter never replaces newer rows. A failure
// keeps the rows under "Unable to update your pre-orders.". A row opens the pre-order's details.
#include "shell/HVNavigationHooks.h"
#include "shell/widgets/HVPullToRefreshViewController.h"
#include "stores/views/HVMessageFilterView.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ActionSheet.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Label;
class LayoutConstraint;
class TableView;
class View;
} // namespace platform
class Preorder;
class SortByOption;

class HVPreOrders_iphone : public HVPullToRefreshViewController,
                           public HVMessageFilterViewDelegate,
                           public platform::ActionSheetDelegate,
                           public HVNavBarBackHandling,
                           public HVDismissing {
public:
    // Storyboard and scene identifiers under which this screen is found; kDetailsSegue names the
    // segue to a pre-order's details.
    static constexpr const char* kStoryboard = "Preorders~iphone";
    static constexpr const char* kSceneName = "sPreOrders";
    static constexpr const char* kDetailsSegue = "Preorders Details";
    static constexpr const char* kTitle = "PRE-ORDERS";
    static constexpr const char* kNoPreordersText = "You have no pre-orders.";
    static constexpr const char* kFailureText = "Unable to update your pre-orders.";
    static constexpr double kPanelDuration = 0.25;
    // Heights of the section header and footer strips in the table.
    static constexpr double kHeaderHeight = 30;
    static constexpr double kFooterHeight = 0.5;
    // The filter bar fills the top 40 points, and the sort bar starts directly under it at y = 40.
    static constexpr double kFilterBarHeight = 40;
    // This is only the starting constant of m_sortViewHeightConstraint; layoutScreen reads the
    // constraint, so with 36 the table's top is 40 + 36 = 76, and a constant of 0 moves it up to
    // 40.
    static constexpr double kSortBarHeight = 36;

    // Builds the screen inside a shared_ptr, which buildViews needs because it calls
    // shared_from_this.
    static std::shared_ptr<HVPreOrders_iphone> create();
    HVPreOrders_iphone();
    ~HVPreOrders_iphone() override;
    std::string className() const override { return "HVPreOrders_iphone"; }

    // Loading, and its answers (public so that the tests can watch them).
    void updatePreorders();
    // Runs when the sign-in notification watched through m_signInObserver fires.
    void onSignIn();
    void refreshData() override;

    // Actions of the bars.
    void onFilterAction();
    void onSortByAction();
    void handleBrowsePreordersBtn();
    void handleNavBarBack() override;
    void willDismiss() override;

    // The sort view's keys (this screen shows none of its own; the action sheet is its sort).
    void firstSortKey(const std::string& key) { applySortKey(key); }
    void secondSortKey(const std::string& key) { applySortKey(key); }
    void thirdSortKey(const std::string& key) { applySortKey(key); }

    // HVMessageFilterViewDelegate.
    void filterSelected(const std::string& key) override;
    void filterUnselected(const std::string& key) override;
    // Left empty, so the filter view's settings button does nothing on this screen.
    void onChangeSettingsPressed() override {}

    // platform::ActionSheetDelegate.
    void actionSheetClickedButtonAtIndex(platform::ActionSheet& sheet, int buttonIndex) override;

    // The table.
    int numberOfSectionsInTableView(platform::TableView&) override;
    int tableViewNumberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    double tableViewHeightForHeaderInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::View> tableViewViewForHeaderInSection(platform::TableView& table,
                                                                    int section) override;
    double tableViewHeightForFooterInSection(platform::TableView&, int) override;
    std::shared_ptr<platform::View> tableViewViewForFooterInSection(platform::TableView& table,
                                                                    int section) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& table,
                                          const platform::IndexPath& path) override;
    void prepareForSegue(platform::Segue& segue, const void* sender) override;

    // The pre-order a row shows (null beyond its list).
    std::shared_ptr<Preorder> preorderAtIndexPath(const platform::IndexPath& path) const;

    // Read-only views of the screen's state; m_unactivePreorders holds the inactive pre-orders
    // under the name it has.
    const std::vector<std::shared_ptr<Preorder>>& activePreorders() const { return m_activePreorders; }
    const std::vector<std::shared_ptr<Preorder>>& unactivePreorders() const { return m_unactivePreorders; }
    const std::vector<std::shared_ptr<SortByOption>>& sortValueAr() const { return m_sortValueAr; }
    // Dereferences the owned JSON object, so it may only be called while m_preorderParameters
    // holds one.
    const platform::Json& preorderParameters() const { return *m_preorderParameters; }
    const std::vector<std::string>& filterValues() const { return m_filterValues; }
    const std::shared_ptr<Preorder>& selectedPreorder() const { return m_selectedPreorder; }
    bool isFilterShowing() const { return m_isFilterShowing; }
    double defaultTableViewHeight() const { return m_defaultTableViewHeight; }
    int requestTag() const { return m_requestTag; }

    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<HVMessageFilterView>& preorderStatusView() const { return m_preorderStatusView; }
    const std::shared_ptr<platform::View>& filterTitleBar() const { return m_filterTitleBar; }
    const std::shared_ptr<platform::Label>& filterTitleLabel() const { return m_filterTitleLabel; }
    const std::shared_ptr<platform::Label>& totalPreorderLabel() const { return m_totalPreorderLabel; }
    // The accessor keeps the field's spelling, with its capital L.
    const std::shared_ptr<platform::LayoutConstraint>& totalPreorderLabeLWidth() const {
        return m_totalPreorderLabeLWidth;
    }
    const std::shared_ptr<platform::View>& filterUnderlineView() const { return m_filterUnderlineView; }
    const std::shared_ptr<platform::LayoutConstraint>& filterUnderlineViewTrailingConstraint() const {
        return m_filterUnderlineViewTrailingConstraint;
    }
    const std::shared_ptr<platform::View>& filterView() const { return m_filterView; }
    const std::shared_ptr<platform::LayoutConstraint>& filterViewBottomConstraint() const {
        return m_filterViewBottomConstraint;
    }
    const std::shared_ptr<platform::View>& sortView() const { return m_sortView; }
    const std::shared_ptr<platform::LayoutConstraint>& sortViewHeightConstraint() const {
        return m_sortViewHeightConstraint;
    }
    const std::shared_ptr<platform::Label>& sortByLabel() const { return m_sortByLabel; }
    const std::shared_ptr<platform::LayoutConstraint>& sortByLabelWidthConstraint() const {
        return m_sortByLabelWidthConstraint;
    }
    const std::shared_ptr<platform::View>& noPreordersView() const { return m_noPreordersView; }

protected:
    // loadView, viewDidLoad and viewDidLayoutSubviews run in that order; the views must exist
    // before layoutScreen can place anything.
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    // Creates every view and constraint and makes the root view; it calls shared_from_this, so the
    // screen must already be owned by a shared_ptr.
    void buildViews();
    // Places every view from the current bounds and constraint constants, and returns at once when
    // buildViews has not yet made the table.
    void layoutScreen();
    void showSortOption(const SortByOption& option);
    void applySortKey(const std::string& key);
    void applyFilter();
    void showTotal(std::size_t total);
    void closePanel();
    // Each answer carries the tag of the request it answers, so it can be compared with
    // m_requestTag.
    void preordersArrived(int tag, const std::vector<std::shared_ptr<Preorder>>& preorders);
    void preordersFailed(int tag);
    // The view the loading overlay covers: the key window's root screen's.
    static platform::View* overlayHost();

    // Active pre-orders from the latest accepted answer.
    std::vector<std::shared_ptr<Preorder>> m_activePreorders;
    std::vector<std::shared_ptr<Preorder>> m_unactivePreorders;
    // Sort options that the sort action sheet offers.
    std::vector<std::shared_ptr<SortByOption>> m_sortValueAr;
    // Parameters of the pre-order request, owned by the screen.
    std::unique_ptr<platform::Json> m_preorderParameters;
    // Status filter values that are currently chosen in the panel.
    std::vector<std::string> m_filterValues;
    // The pre-order whose row was tapped last, handed on to the details screen.
    std::shared_ptr<Preorder> m_selectedPreorder;
    // True while the status panel is pulled down.
    bool m_isFilterShowing = false;
    bool m_isFirstTime = false;
    // Used by layoutScreen as the panel's height; when it is 0 or less, the panel view is hidden.
    double m_defaultTableViewHeight = 0;
    // Tag of the latest request; answers that carry any other tag are the stale ones.
    int m_requestTag = 0;
    // Keeps the sign-in notification registration for as long as the screen holds the token.
    platform::ObserverToken m_signInObserver;

    std::shared_ptr<platform::TableView> m_tableView;
    std::shared_ptr<HVMessageFilterView> m_preorderStatusView;
    std::shared_ptr<platform::View> m_filterTitleBar;
    std::shared_ptr<platform::Label> m_filterTitleLabel;
    std::shared_ptr<platform::View> m_filterIcon;
    std::shared_ptr<platform::Label> m_totalPreorderLabel;
    // Its constant plus 14 gives the width of the count pill, which is never narrower than 22:
    // with the starting constant 9 the pill is max(22, 23) = 23 wide.
    std::shared_ptr<platform::LayoutConstraint> m_totalPreorderLabeLWidth;
    std::shared_ptr<platform::View> m_filterUnderlineTrack;
    std::shared_ptr<platform::View> m_filterUnderlineView;
    // A negative constant shifts the underline right, out of its track: at -44 the bar sits at x =
    // 44 in a 44-wide clipped track, so it is hidden, and at 0 it shows.
    std::shared_ptr<platform::LayoutConstraint> m_filterUnderlineViewTrailingConstraint;
    std::shared_ptr<platform::View> m_filterView;
    // layoutScreen puts the panel's top at view height - constant - panel height; with the
    // starting 10000, a 568-high view and a 300-high panel, that is -9732, far above the screen.
    std::shared_ptr<platform::LayoutConstraint> m_filterViewBottomConstraint;
    std::shared_ptr<platform::View> m_sortView;
    // Its constant is the sort bar's height, and it starts at kSortBarHeight.
    std::shared_ptr<platform::LayoutConstraint> m_sortViewHeightConstraint;
    std::shared_ptr<platform::Label> m_sortByLabel;
    // Its constant is the sort label's width, starting at 120 and capped in layoutScreen to what
    // fits beside the chevron.
    std::shared_ptr<platform::LayoutConstraint> m_sortByLabelWidthConstraint;
    std::shared_ptr<platform::View> m_sortChevron;
    // The empty-list page takes the same frame as the table and starts hidden.
    std::shared_ptr<platform::View> m_noPreordersView;
};
