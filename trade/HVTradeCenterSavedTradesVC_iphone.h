/*
 * Declares one table screen that is at once the list's data source and delegate, the delegate of
 * its saved-trade cells, the delegate of its delete alerts, and the handler of the navigation
 * bar's back and of dismissal. Its rows come from two vectors of shared TradeOffer pointers, which
 * listOfSection maps to a section and tradeAt to an index path, beside two Money totals and the
 * flags of multi-select mode. buildViews creates the views in code and layoutScreen gives them
 * frames by reading each layout constraint's constant rather than solving the constraints. Moving
 * the totals panel or the control bar therefore means changing a constant and laying out again.
 * Outlets and state are exposed only through read-only accessors.
 */
#pragma once
// SAVED TRADES ("SavedTrades~iphone"/"TradeCenterSavedTrades_ID"): the customer's saved trade quotes
// from "GetSavedOffers", active ones first with the running totals of their values, expired ones
// after. An active quote opens its summary; an expired one is refreshed. Quotes are deleted one at a
// time by a swipe or several at once in multi-select mode, each after a question. Every load keeps
// the customer's saved-trade counts current and posts "SaveTradesUpdated".
#include "trade/HVSavedTradeCell.h"

#include "shell/HVNavigationHooks.h"
#include "shell/widgets/HVTableViewController.h"

#include "core/util/Money.h"
#include "platform/ui/AlertView.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class BarButtonItem;
class Button;
class ImageView;
class Label;
class LayoutConstraint;
class TableView;
class View;
} // namespace platform
class TradeOffer;

// The overrides below answer the table, the cells, the alerts and the shell, so all of their
// callbacks arrive at this one object and work on the same lists, totals and flags.
class HVTradeCenterSavedTradesVC_iphone : public HVTableViewController,
                                          public HVSavedTradeCellDelegate,
                                          public platform::AlertViewDelegate,
                                          public HVNavBarBackHandling,
                                          public HVDismissing {
public:
    // Names of the storyboard scene and its identifier; the scene's views are still created in
    // code by buildViews.
    static constexpr const char* kStoryboard = "SavedTrades~iphone";
    static constexpr const char* kIdentifier = "TradeCenterSavedTrades_ID";
    static constexpr const char* kTitle = "SAVED TRADES";
    static constexpr const char* kUpdatedNotification = "SaveTradesUpdated";
    static constexpr const char* kNoTradesText = "You have no saved trades.";
    static constexpr const char* kLoadFailedText = "Unable to update your saved trades.";
    static constexpr const char* kRefreshFailedToast = "Unable to refresh offer.";
    static constexpr const char* kDeleteFailedToast = "Unable to delete saved trade.";
    // Tag for the alert a swipe raises; alertViewDidDismissWithButtonIndex receives both delete
    // questions, and the tag is what can tell them apart.
    static constexpr int kSwipeAlertTag = 1001;
    // Returned for every section by tableViewHeightForHeaderInSection, active and expired alike.
    static constexpr double kHeaderHeight = 30;
    static constexpr double kControlDuration = 0.5;
    static constexpr double kHeaderEntranceDuration = 0.35;
    // An entering header starts 5% larger than its settled size.
    static constexpr double kHeaderEntranceScale = 1.05;
    static constexpr double kRefreshTurnDuration = 1.0;

    // buildViews calls shared_from_this, so an instance must already be owned by a shared_ptr
    // before its views are built; this factory returns one.
    static std::shared_ptr<HVTradeCenterSavedTradesVC_iphone> create();
    HVTradeCenterSavedTradesVC_iphone();
    ~HVTradeCenterSavedTradesVC_iphone() override;
    std::string className() const override { return "HVTradeCenterSavedTradesVC_iphone"; }

    void loadSavedTrades();
    void startEditing();
    void setMultiEditing(bool editing);
    void onSelectAll();
    void onDeselectAllAction();
    void onDelete();
    void handleNavBarBack() override;
    void willDismiss() override;

    // HVSavedTradeCellDelegate.
    void updateCellSelectionStatus(HVSavedTradeCell& cell) override;
    void onRefreshOffer(HVSavedTradeCell& cell) override;
    // AlertViewDelegate: the delete questions.
    void alertViewDidDismissWithButtonIndex(platform::AlertView& alert, int buttonIndex) override;

    // State.
    const std::vector<std::shared_ptr<TradeOffer>>& trades() const { return m_trades; }
    const std::vector<std::shared_ptr<TradeOffer>>& expiredTrades() const { return m_expiredTrades; }
    Money totalTradeCreditValue() const { return m_totalTradeCreditValue; }
    Money totalTradeCashValue() const { return m_totalTradeCashValue; }
    bool isMultiEditing() const { return m_isMultiEditing; }
    bool buttonSelected() const { return m_buttonSelected; }

    // Outlets.
    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<platform::View>& activeTradeValueView() const { return m_activeTradeValueView; }
    const std::shared_ptr<platform::LayoutConstraint>& activeTradeValueViewTopConstraint() const {
        return m_activeTradeValueViewTopConstraint;
    }
    const std::shared_ptr<platform::Label>& tradeTitleLabel() const { return m_tradeTitleLabel; }
    const std::shared_ptr<platform::Label>& tradeValueLabel() const { return m_tradeValueLabel; }
    const std::shared_ptr<platform::Label>& cashTitleLabel() const { return m_cashTitleLabel; }
    const std::shared_ptr<platform::Label>& cashValueLabel() const { return m_cashValueLabel; }
    const std::shared_ptr<platform::View>& controlView() const { return m_controlView; }
    const std::shared_ptr<platform::LayoutConstraint>& controlViewBottomConstraint() const {
        return m_controlViewBottomConstraint;
    }
    const std::shared_ptr<platform::Button>& deleteButton() const { return m_deleteButton; }
    const std::shared_ptr<platform::Button>& selectAllButton() const { return m_selectAllButton; }
    const std::shared_ptr<platform::Button>& deselectAllButton() const { return m_deselectAllButton; }
    const std::shared_ptr<platform::BarButtonItem>& editButton() const { return m_editButton; }
    const std::shared_ptr<platform::BarButtonItem>& doneButton() const { return m_doneButton; }

    // The table.
    int numberOfSectionsInTableView(platform::TableView&) override;
    int tableViewNumberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    // Every row has the cell's fixed height, the same value buildViews sets as the table's row
    // height.
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override {
        return HVSavedTradeCell::kHeight;
    }
    double tableViewHeightForHeaderInSection(platform::TableView&, int) override { return kHeaderHeight; }
    std::shared_ptr<platform::View> tableViewViewForHeaderInSection(platform::TableView&,
                                                                    int section) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& table,
                                          const platform::IndexPath& indexPath) override;
    // A row leaving the screen (a reload, a failed one included) stops its refresh icon's spin.
    void tableViewDidEndDisplayingCell(platform::TableView& table, platform::TableViewCell& cell,
                                       const platform::IndexPath& indexPath) override;
    // The headers' entrance: grown a little and clear, settling in one after another.
    void tableViewWillDisplayHeaderView(platform::TableView& table, platform::View& header,
                                        int section) override;
    int headerDelay() const { return m_headerDelay; }
    // Every row in both sections reports itself editable; the kind of edit offered is left to
    // tableViewEditingStyleForRowAtIndexPath.
    bool tableViewCanEditRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override {
        return true;
    }
    platform::TableViewCellEditingStyle
    tableViewEditingStyleForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    void tableViewCommitEditingStyle(platform::TableView&, platform::TableViewCellEditingStyle,
                                     const platform::IndexPath& indexPath) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void buildViews();
    // Places every view from the current constraint constants and the root's bounds; it does
    // nothing before buildViews.
    void layoutScreen();
    void savedTradesArrived(const std::vector<std::shared_ptr<TradeOffer>>& offers);
    void savedTradesFailed();
    void showRightItem(bool animated);
    void updateControlButtons();
    void enableDeleteBtn(bool enabled);
    void sendDelete(const std::vector<std::string>& ids);
    void refreshTrade(const std::shared_ptr<TradeOffer>& trade,
                      const std::shared_ptr<platform::ImageView>& spinner);
    void afterDelete(bool succeeded);
    // The signed-in customer's counts read again from the server, as a load does, for when the
    // screen has gone before an answer it was waiting for.
    static void updateCountsFromServer();
    std::shared_ptr<TradeOffer> tradeAt(const platform::IndexPath& indexPath) const;
    const std::vector<std::shared_ptr<TradeOffer>>* listOfSection(int section) const;
    std::vector<std::shared_ptr<TradeOffer>> allTrades() const;

    std::vector<std::shared_ptr<TradeOffer>> m_trades;
    int m_headerDelay = 0;
    std::vector<std::shared_ptr<TradeOffer>> m_expiredTrades;
    Money m_totalTradeCreditValue;
    Money m_totalTradeCashValue;
    bool m_isMultiEditing = false;
    bool m_buttonSelected = false;
    bool m_loaded = false;
    // The quote a swipe asked to delete, taken when the question is asked.
    std::string m_swipedQuoteId;

    std::shared_ptr<platform::TableView> m_tableView;
    std::shared_ptr<platform::View> m_activeTradeValueView;
    std::shared_ptr<platform::LayoutConstraint> m_activeTradeValueViewTopConstraint;
    // Has no accessor, unlike the top constraint; buildViews sets its constant to the panel's
    // height, which layoutScreen reads both for the panel's height and for where the list starts.
    std::shared_ptr<platform::LayoutConstraint> m_activeTradeValueViewHeightConstraint;
    std::shared_ptr<platform::Label> m_tradeTitleLabel;
    std::shared_ptr<platform::Label> m_tradeValueLabel;
    std::shared_ptr<platform::Label> m_cashTitleLabel;
    std::shared_ptr<platform::Label> m_cashValueLabel;
    std::shared_ptr<platform::View> m_controlView;
    std::shared_ptr<platform::LayoutConstraint> m_controlViewBottomConstraint;
    std::shared_ptr<platform::Button> m_deleteButton;
    std::shared_ptr<platform::Button> m_selectAllButton;
    std::shared_ptr<platform::Button> m_deselectAllButton;
    // EDIT and DONE are separate items, but both run startEditing when tapped.
    std::shared_ptr<platform::BarButtonItem> m_editButton;
    std::shared_ptr<platform::BarButtonItem> m_doneButton;
};
