#pragma once
// The "MESSAGES" screen: the device's pushed messages from the push client's shared inbox list,
// grouped by the day they were sent (newest day first), with the counts line, the category filter
// panel, a message opened in an inert web view (marked read at once), swipe delete and an edit mode
// that deletes the ticked messages. The drawer opens it and becomes its delegate.
//
// Ticked messages are kept by message identifier, so that a refresh between ticking and deleting
// can never delete other messages.
#include "stores/views/HVMessageCell.h"
#include "stores/views/HVMessageFilterView.h"

#include "shell/HVMessagesDelegate.h"
#include "shell/HVNavigationHooks.h"
#include "shell/widgets/HVTableViewController.h"

#include "platform/services/InboxMessageList.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/WebView.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform {
class Button;
class Label;
class LayoutConstraint;
class BarButtonItem;
} // namespace platform

class HVMessages_iphone : public HVTableViewController,
                          public HVMessagesDelegating,
                          public HVMessageCellDelegate,
                          public HVMessageFilterViewDelegate,
                          public platform::WebViewDelegate,
                          public platform::AlertViewDelegate,
                          public HVNavBarBackHandling,
                          public HVDismissing {
public:
    using MessagePointer = platform::InboxMessageList::MessagePointer;
    static constexpr const char* kStoryboard = "Popup~iphone";
    static constexpr const char* kIdentifier = "sMessages";
    static constexpr const char* kTitle = "MESSAGES";
    static constexpr const char* kNoMessagesText = "You have no messages.";
    static constexpr const char* kMessagesUpdated = "MessagesUpdated";
    // Toasts of a mark the push service did not take (the message is back as it was).
    static constexpr const char* kDeleteMessageFailedText = "Unable to delete message.";
    static constexpr const char* kDeleteMessagesFailedText = "Unable to delete messages.";
    static constexpr const char* kMarkReadFailedText = "Unable to mark message as read.";
    static constexpr double kRowHeight = 104;
    static constexpr double kFilterBarHeight = 36;
    static constexpr double kControlBarHeight = 50;
    static constexpr int kSelectAllTag = 27;
    static constexpr int kDeselectAllTag = 28;
    static constexpr int kSingleDeleteAlertTag = 1001;
    static constexpr double kBodyBottomInset = 44;
    static constexpr double kHeaderFadeDuration = 0.35;

    static std::shared_ptr<HVMessages_iphone> create();
    HVMessages_iphone();
    std::string className() const override { return "HVMessages_iphone"; }

    // HVMessagesDelegating.
    void setDelegate(std::weak_ptr<HVMessagesDelegate> delegate) override {
        m_delegate = std::move(delegate);
    }
    std::shared_ptr<HVMessagesDelegate> delegate() const { return m_delegate.lock(); }

    // State.
    const std::vector<std::vector<MessagePointer>>& tableDateData() const { return m_tableDateData; }
    const std::vector<std::string>& selectedFilters() const { return m_selectedFilters; }
    const std::set<std::string>& selectedMessageIDs() const { return m_selectedMessageIDs; }
    bool isMultiEditing() const { return m_isMultiEditing; }
    bool isFilterShowing() const { return m_isFilterShowing; }
    bool didUpdateMessageList() const { return m_didUpdateMessageList; }
    float defaultTableViewHeight() const { return m_defaultTableViewHeight; }
    // The highest section index whose header has been shown (-1 before any).
    int reloadSection() const { return m_reloadSection; }
    // The running count that staggers header entrances.
    int headerDelay() const { return m_headerDelay; }

    // Outlets.
    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<platform::View>& filterTitleBar() const { return m_filterTitleBar; }
    const std::shared_ptr<platform::Label>& filterTitleLabel() const { return m_filterTitleLabel; }
    const std::shared_ptr<platform::Button>& filterButton() const { return m_filterButton; }
    const std::shared_ptr<platform::Button>& settingsButton() const { return m_settingsButton; }
    const std::shared_ptr<platform::Label>& totalMessagesLabel() const { return m_totalMessagesLabel; }
    const std::shared_ptr<platform::Label>& unreadMessagesLabel() const { return m_unreadMessagesLabel; }
    const std::shared_ptr<platform::View>& filterView() const { return m_filterView; }
    const std::shared_ptr<platform::LayoutConstraint>& filterViewBottomConstraint() const {
        return m_filterViewBottomConstraint;
    }
    const std::shared_ptr<HVMessageFilterView>& messageFilterView() const { return m_messageFilterView; }
    const std::shared_ptr<platform::View>& filteredAllMessagesView() const {
        return m_filteredAllMessagesView;
    }
    const std::shared_ptr<platform::View>& controlView() const { return m_controlView; }
    const std::shared_ptr<platform::LayoutConstraint>& controlViewBottomConstraint() const {
        return m_controlViewBottomConstraint;
    }
    const std::shared_ptr<platform::Button>& selectBtn() const { return m_selectBtn; }
    const std::shared_ptr<platform::Button>& deleteBtn() const { return m_deleteBtn; }
    const std::shared_ptr<platform::BarButtonItem>& editButton() const { return m_editButton; }
    const std::shared_ptr<platform::BarButtonItem>& doneButton() const { return m_doneButton; }
    // The opened message's body view (null until one is opened).
    std::shared_ptr<platform::WebView> messageWebView() const { return m_webView.lock(); }

    // Actions.
    void startEditing();
    void onFilterAction();
    void onSelectAll();
    void onDelete();
    void onSettingAction();
    void setEditing(bool editing, bool animated);
    // HVNavBarBackHandling / HVDismissing.
    void handleNavBarBack() override;
    void willDismiss() override;

    // HVMessageCellDelegate.
    void updateCellSelectionStatus(HVMessageCell& cell) override;
    // HVMessageFilterViewDelegate.
    void filterSelected(const std::string& key) override;
    void filterUnselected(const std::string& key) override;
    void onChangeSettingsPressed() override;
    // WebViewDelegate: only the body's own load goes on inside; a tapped link is handed on, checked.
    bool webViewShouldStartLoadWithRequest(platform::WebView&, const std::string& url,
                                           platform::WebViewNavigationType type) override;
    // AlertViewDelegate.
    void alertViewDidDismissWithButtonIndex(platform::AlertView& alert, int buttonIndex) override;

    // The address a tapped body link opens: the push service's callback prefix removed and its value
    // decoded once; nullopt when nothing may open it.
    static std::optional<std::string> linkToOpen(const std::string& url, const std::string& callbackPrefix);

    // Table.
    int numberOfSectionsInTableView(platform::TableView&) override;
    int tableViewNumberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    double tableViewHeightForHeaderInSection(platform::TableView&, int) override { return 0; }
    std::shared_ptr<platform::View> tableViewViewForHeaderInSection(platform::TableView&, int) override;
    void tableViewWillDisplayHeaderView(platform::TableView&, platform::View& header, int section) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    bool tableViewCanEditRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override {
        return true;
    }
    platform::TableViewCellEditingStyle
    tableViewEditingStyleForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    void tableViewCommitEditingStyle(platform::TableView&, platform::TableViewCellEditingStyle,
                                     const platform::IndexPath&) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    void buildView();
    void layoutScreen();
    void updateMessages();
    void showEditButton();
    void setRightBarItem();
    void enableDeleteBtn(bool enabled);
    void updateSelectButton();
    void openMessage(const MessagePointer& message, const platform::IndexPath& path);
    void handleDelete();
    // Takes the deleted messages' rows out of the list in one animated update.
    void cleanUpAfterSuccessfulDeletion(const std::vector<MessagePointer>& deleted);
    // Nothing listed: the no-data overlay when the inbox is empty, else the all-filtered view.
    void showEmptyInbox();
    void handleSingleDelete();
    // Takes a deleted message's row (or its day, when it was the day's last) out of the list, sliding.
    void slideOutRowOf(const MessagePointer& message);
    void deferredMarkRead();
    void refreshAndPost();
    std::vector<MessagePointer> listedMessages() const;
    MessagePointer messageAt(const platform::IndexPath& path) const;
    std::shared_ptr<HVMessages_iphone> self();

    platform::InboxMessageList* m_list = nullptr;
    std::vector<std::vector<MessagePointer>> m_tableDateData;
    std::vector<std::string> m_selectedFilters;
    std::set<std::string> m_selectedMessageIDs;
    std::vector<MessagePointer> m_unreadOpened;
    std::string m_swipedMessageID;
    bool m_didUpdateMessageList = false;
    bool m_isMultiEditing = false;
    bool m_isFilterShowing = false;
    bool m_buttonSelected = false;
    int m_reloadSection = -1;
    int m_headerDelay = 0;
    float m_defaultTableViewHeight = 0;
    std::weak_ptr<HVMessagesDelegate> m_delegate;

    std::shared_ptr<platform::TableView> m_tableView;
    std::shared_ptr<platform::View> m_filterTitleBar;
    std::shared_ptr<platform::Label> m_filterTitleLabel;
    std::shared_ptr<platform::Button> m_filterButton;
    std::shared_ptr<platform::Button> m_settingsButton;
    std::shared_ptr<platform::Label> m_totalMessagesLabel;
    std::shared_ptr<platform::LayoutConstraint> m_totalMessagesLabeLWidth;
    std::shared_ptr<platform::Label> m_unreadMessagesLabel;
    std::shared_ptr<platform::LayoutConstraint> m_unreadMessagesLabelWidth;
    std::shared_ptr<platform::View> m_filterView;
    std::shared_ptr<platform::LayoutConstraint> m_filterViewBottomConstraint;
    std::shared_ptr<HVMessageFilterView> m_messageFilterView;
    std::shared_ptr<platform::View> m_filteredAllMessagesView;
    // Below the filter bar: where the no-data overlay of an empty inbox lies, so that the bar's
    // FILTER and SETTINGS stay within reach.
    std::shared_ptr<platform::View> m_noDataArea;
    std::shared_ptr<platform::View> m_controlView;
    std::shared_ptr<platform::LayoutConstraint> m_controlViewBottomConstraint;
    std::shared_ptr<platform::Button> m_selectBtn;
    std::shared_ptr<platform::Button> m_deleteBtn;
    std::shared_ptr<platform::BarButtonItem> m_editButton;
    std::shared_ptr<platform::BarButtonItem> m_doneButton;
    std::weak_ptr<platform::WebView> m_webView;
};
