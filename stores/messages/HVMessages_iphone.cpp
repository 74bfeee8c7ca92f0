// The inbox screen itself: its views and layout, the list grouped by day under the filter, and
// leaving (the deferred marking read of opened messages).
#include "stores/messages/HVMessages_iphone.h"

#include "stores/views/HVMessageCategories.h"

#include "core/service/AnalyticsEventFactory.h"
#include "core/util/HVUtils.h"
#include "shell/HVTabBarController_iphone.h"
#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVNoDataView.h"
#include "shell/widgets/HVSceneLayout.h"
#include "shell/widgets/HVWidgetColor.h"

#include "platform/foundation/Calendar.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/TimeZone.h"
#include "platform/services/PushClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/Screen.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

using HVSceneLayout::layoutOnly;
using platform::LayoutAttribute;
using platform::LayoutConstraint;

namespace {

// The margin at the bar edges: it offsets the counts from the left, keeps FILTER's text off the
// right edge, and spaces the control bar's two buttons.
constexpr double kSideMargin = 12;
constexpr double kCountFontSize = 13;
constexpr double kFilterFontSize = 14;

platform::Color ui(const Color& color) {
    return HVWidgetColor::ui(color);
}

// A display-only label with a clear background and touches off, so taps reach any button laid over
// it, as the filter button is over FILTER.
std::shared_ptr<platform::Label> makeLabel(const char* font, double size, const platform::Color& colour) {
    auto label = std::make_shared<platform::Label>();
    label->setFont(HVBrandFont::fontWithName(font, size));
    label->setTextColor(colour);
    label->setBackgroundColor(platform::Color::clearColor());
    label->setUserInteractionEnabled(false);
    return label;
}

// A 40-point-tall navigation bar button whose red title sits at the right; the pressed title is a
// darker red.
std::shared_ptr<platform::Button> makeBarButton(const std::string& title, double width) {
    auto button = std::make_shared<platform::Button>(platform::Rect(0, 0, width, 40));
    button->setTitle(title, platform::ControlState::Normal);
    button->setTitleColor(ui(HVUtils::RedColor()), platform::ControlState::Normal);
    button->setTitleColor(ui(HVUtils::darkerColorForColor(HVUtils::RedColor())),
                          platform::ControlState::Highlighted);
    button->titleLabel()->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, 18));
    button->titleLabel()->setTextAlignment(platform::TextAlignment::Right);
    button->setContentHorizontalAlignment(platform::ContentHorizontalAlignment::Right);
    return button;
}

// Compares calendar year, month and day in the device's current time zone. Two messages a minute
// apart on either side of local midnight therefore fall into different sections.
bool sameDay(platform::Date a, platform::Date b) {
    const auto zone = platform::TimeZone::current();
    const auto x = platform::Calendar::components(a, zone);
    const auto y = platform::Calendar::components(b, zone);
    return x.year == y.year && x.month == y.month && x.day == y.day;
}

// The message's category key: the value of an extra named "type" in any letter case.
std::optional<std::string> typeOf(const platform::InboxMessage& message) {
    // The first match in the extras' iteration order is returned.
    for (const auto& [key, value] : message.extras)
        if (platform::text::equalsIgnoringCase(key, "type"))
            return value;
    return std::nullopt;
}

// Measures the label's current text in `font` at the label's own point size, with no practical
// width limit. The result is rounded up to whole points, so the width constraint built from it
// never clips the last glyph.
double textWidth(const platform::Label& label, const char* font) {
    platform::Label probe;
    probe.setFont(HVBrandFont::fontWithName(font, label.font().pointSize()));
    probe.setText(label.text());
    return std::ceil(probe.sizeThatFits({10000, label.frame().height()}).width);
}

// The scene's root: the screen places its views from their constants whenever it is laid out.
class ScreenView : public platform::View {
public:
    using platform::View::View;
    // onLayout runs after the base layout pass, so the screen's own frames are the last word; it
    // stays empty until buildView sets it.
    void layoutSubviews() override {
        platform::View::layoutSubviews();
        if (onLayout)
            onLayout();
    }
    std::function<void()> onLayout;
};

} // namespace

// Instances must be owned by a shared_ptr, as here, because self() calls shared_from_this, which
// fails on an object no shared_ptr owns.
std::shared_ptr<HVMessages_iphone> HVMessages_iphone::create() {
    return std::make_shared<HVMessages_iphone>();
}

HVMessages_iphone::HVMessages_iphone() : HVTableViewController("sMessages") {}

std::shared_ptr<HVMessages_iphone> HVMessages_iphone::self() {
    return std::static_pointer_cast<HVMessages_iphone>(shared_from_this());
}

// The view is built in code rather than loaded; buildView also wires the table and every button
// action.
void HVMessages_iphone::loadView() {
    buildView();
}

void HVMessages_iphone::buildView() {
    // The root starts at the screen's size. Every child frame is assigned later in layoutScreen,
    // so the views below are created without frames.
    auto root = std::make_shared<ScreenView>(platform::Screen::main().bounds());
    root->setBackgroundColor(platform::Color::whiteColor());
    root->setClipsToBounds(true);

    m_tableView = std::make_shared<platform::TableView>();
    m_tableView->setBackgroundColor(platform::Color::whiteColor());
    m_tableView->setSeparatorColor(ui(HVUtils::LightGrayColor()));
    m_tableView->setSeparatorInset({0, 0, 0, 0});
    root->addSubview(m_tableView);

    m_filteredAllMessagesView = std::make_shared<platform::View>();
    m_filteredAllMessagesView->setBackgroundColor(platform::Color::whiteColor());
    auto filteredText = makeLabel(HVBrandFont::kBook, 15, ui(HVUtils::GrayColor()));
    filteredText->setText("Every message is hidden by your filter.\nTap FILTER to show more categories.");
    filteredText->setNumberOfLines(0);
    filteredText->setTextAlignment(platform::TextAlignment::Center);
    // Tag 1 lets layoutScreen find this label again to size it.
    filteredText->setTag(1);
    m_filteredAllMessagesView->addSubview(filteredText);
    m_filteredAllMessagesView->setHidden(true);
    root->addSubview(m_filteredAllMessagesView);
    m_noDataArea = std::make_shared<platform::View>();
    m_noDataArea->setBackgroundColor(platform::Color::clearColor());
    m_noDataArea->setHidden(true);
    root->addSubview(m_noDataArea);

    m_filterView = std::make_shared<platform::View>();
    m_filterView->setClipsToBounds(true);
    m_filterView->setBackgroundColor(platform::Color::clearColor());
    root->addSubview(m_filterView);
    // layoutScreen reads this constant: the panel container is m_defaultTableViewHeight minus it.
    // Setting the constant to that full height therefore closes the panel.
    m_filterViewBottomConstraint =
        layoutOnly(m_filterView, LayoutAttribute::Bottom, 0, "filterViewBottomConstraint");

    m_filterTitleBar = std::make_shared<platform::View>();
    m_filterTitleBar->setBackgroundColor(ui(HVUtils::NavBarOffWhiteColor()));
    m_totalMessagesLabel = makeLabel(HVBrandFont::kBook, kCountFontSize, ui(HVUtils::GrayColor()));
    // Both count label widths live in these constants. updateMessages sets them from the text, and
    // layoutScreen reads them back.
    m_totalMessagesLabeLWidth =
        layoutOnly(m_totalMessagesLabel, LayoutAttribute::Width, 0, "totalMessagesLabeLWidth");
    m_unreadMessagesLabel = makeLabel(HVBrandFont::kBold, kCountFontSize, ui(HVUtils::RedColor()));
    m_unreadMessagesLabelWidth =
        layoutOnly(m_unreadMessagesLabel, LayoutAttribute::Width, 0, "unreadMessagesLabelWidth");
    m_filterTitleLabel = makeLabel(HVBrandFont::kCondensedBold, kFilterFontSize, ui(HVUtils::RedColor()));
    m_filterTitleLabel->setText("FILTER");
    m_filterTitleLabel->setTextAlignment(platform::TextAlignment::Right);
    m_filterButton = std::make_shared<platform::Button>();
    m_settingsButton = std::make_shared<platform::Button>();
    m_settingsButton->setTitle("SETTINGS", platform::ControlState::Normal);
    m_settingsButton->setTitleColor(ui(HVUtils::GrayColor()), platform::ControlState::Normal);
    m_settingsButton->setTitleColor(ui(HVUtils::DarkGrayColor()), platform::ControlState::Highlighted);
    m_settingsButton->titleLabel()->setFont(
        HVBrandFont::fontWithName(HVBrandFont::kCondensedBold, kFilterFontSize));
    // Added in this order, the filter button lies over the FILTER label and receives its taps.
    for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>>{
             m_totalMessagesLabel, m_unreadMessagesLabel, m_filterTitleLabel, m_filterButton,
             m_settingsButton})
        m_filterTitleBar->addSubview(view);
    root->addSubview(m_filterTitleBar);

    m_controlView = std::make_shared<platform::View>();
    m_controlView->setBackgroundColor(ui(HVUtils::NavBarOffWhiteColor()));
    m_selectBtn = std::make_shared<platform::Button>();
    m_selectBtn->setTitle("SELECT ALL", platform::ControlState::Normal);
    m_selectBtn->setTitleColor(ui(HVUtils::RedColor()), platform::ControlState::Normal);
    m_selectBtn->titleLabel()->setFont(HVBrandFont::fontWithName(HVBrandFont::kCondensedBold, 15));
    m_selectBtn->setBackgroundColor(platform::Color::whiteColor());
    m_selectBtn->layer().setBorderColor(ui(HVUtils::RedColor()));
    m_selectBtn->layer().setBorderWidth(1);
    m_selectBtn->layer().setCornerRadius(3);
    m_deleteBtn = std::make_shared<platform::Button>();
    m_deleteBtn->setTitle("DELETE", platform::ControlState::Normal);
    m_deleteBtn->titleLabel()->setFont(HVBrandFont::fontWithName(HVBrandFont::kCondensedBold, 15));
    m_deleteBtn->layer().setCornerRadius(3);
    m_controlView->addSubview(m_selectBtn);
    m_controlView->addSubview(m_deleteBtn);
    root->addSubview(m_controlView);
    // Starting at minus the bar's height puts the bar's top at the view's bottom edge in
    // layoutScreen, so it begins fully off screen.
    m_controlViewBottomConstraint =
        layoutOnly(m_controlView, LayoutAttribute::Bottom, -kControlBarHeight, "controlViewBottomConstraint");

    setView(root);
    // The controller answers the table's data source and delegate calls.
    setTableDelegates(*m_tableView);

    // The callbacks hold weak references, so the views storing them never keep the screen alive; a
    // callback that fires after the screen is gone does nothing.
    std::weak_ptr<HVMessages_iphone> weakSelf = self();
    root->onLayout = [weakSelf] {
        if (auto screen = weakSelf.lock())
            screen->layoutScreen();
    };
    // Wraps a member action in a touch-up handler that calls it through the weak reference.
    auto connect = [this, weakSelf](platform::Control& control, void (HVMessages_iphone::*action)()) {
        control.addTarget(
            this,
            [weakSelf, action](platform::Control&) {
                if (auto screen = weakSelf.lock())
                    ((*screen).*action)();
            },
            platform::ControlEvents::TouchUpInside);
    };
    connect(*m_filterButton, &HVMessages_iphone::onFilterAction);
    connect(*m_settingsButton, &HVMessages_iphone::onSettingAction);
    connect(*m_selectBtn, &HVMessages_iphone::onSelectAll);
    connect(*m_deleteBtn, &HVMessages_iphone::onDelete);
}

void HVMessages_iphone::layoutScreen() {
    auto root = view();
    // There is nothing to place before the view exists.
    if (!root)
        return;
    const platform::Rect bounds = root->bounds();
    const double width = bounds.width();
    m_filterTitleBar->setFrame(platform::Rect(0, 0, width, kFilterBarHeight));
    // FILTER takes the rightmost 60 points and SETTINGS the 76 to its left. At width 375, SETTINGS
    // spans 239–315 and FILTER 315–375.
    const double filterWidth = 60;
    const double settingsWidth = 76;
    m_filterButton->setFrame(platform::Rect(width - filterWidth, 0, filterWidth, kFilterBarHeight));
    m_filterTitleLabel->setFrame(
        platform::Rect(width - filterWidth, 0, filterWidth - kSideMargin, kFilterBarHeight));
    m_settingsButton->setFrame(
        platform::Rect(width - filterWidth - settingsWidth, 0, settingsWidth, kFilterBarHeight));
    m_totalMessagesLabel->setFrame(
        platform::Rect(kSideMargin, 0, m_totalMessagesLabeLWidth->constant(), kFilterBarHeight));
    // The unread label starts where the total label ends, so the two read as one line, e.g. "12
    // messages, 3 unread".
    m_unreadMessagesLabel->setFrame(platform::Rect(m_totalMessagesLabel->frame().maxX(), 0,
                                                   m_unreadMessagesLabelWidth->constant(), kFilterBarHeight));

    const double below = kFilterBarHeight;
    // The height below the filter bar, never negative on a very short view.
    const double area = std::max(0.0, bounds.height() - below);
    // The list ends where the control bar begins, so that its last row stays within reach in edit
    // mode; as the bar slides away, the list grows with it.
    const double barTop = bounds.height() - kControlBarHeight - m_controlViewBottomConstraint->constant();
    // On a 600-point view with the bar hidden (constant -50), barTop is 600 and the list is 564
    // tall. With the bar up (constant 0), barTop is 550 and the list is 514 tall.
    m_tableView->setFrame(platform::Rect(0, below, width, std::clamp(barTop - below, 0.0, area)));
    m_filteredAllMessagesView->setFrame(platform::Rect(0, below, width, area));
    m_noDataArea->setFrame(platform::Rect(0, below, width, area));
    if (auto text = m_filteredAllMessagesView->viewWithTag(1))
        text->setFrame(platform::Rect(20, 40, std::max(0.0, width - 40), 60));
    // The panel slides down from under the filter bar: its container grows as the constant falls.
    const double shown = std::max(0.0, m_defaultTableViewHeight - m_filterViewBottomConstraint->constant());
    // With m_defaultTableViewHeight at 564, a constant of 564 gives a zero-height container
    // (closed), and a constant of 0 gives 564 (open).
    m_filterView->setFrame(platform::Rect(0, below, width, shown));
    // The panel is shifted up by its hidden part so its bottom meets the container's bottom. The
    // clipping container then makes it appear to slide down rather than unfold.
    if (m_messageFilterView)
        m_messageFilterView->setFrame(
            platform::Rect(0, shown - m_defaultTableViewHeight, width, m_defaultTableViewHeight));

    m_controlView->setFrame(platform::Rect(0, barTop, width, kControlBarHeight));
    // Two equal buttons with margins at both ends and between them: at width 375 each is (375 -
    // 36) / 2 = 169.5 points wide and 34 tall.
    const double buttonWidth = (width - 3 * kSideMargin) / 2;
    m_selectBtn->setFrame(platform::Rect(kSideMargin, 8, buttonWidth, kControlBarHeight - 16));
    m_deleteBtn->setFrame(
        platform::Rect(2 * kSideMargin + buttonWidth, 8, buttonWidth, kControlBarHeight - 16));
}

void HVMessages_iphone::viewDidLoad() {
    HVTableViewController::viewDidLoad();
    // Reset before the first load, so no section's header counts as shown yet.
    m_reloadSection = -1;
    setReloadIdx(-1);
    m_tableView->setTableFooterView(std::make_shared<platform::View>());
    m_tableView->setSectionFooterHeight(0);
    m_tableView->setSectionHeaderHeight(0);
    navigationItem().setTitle(kTitle);

    std::weak_ptr<HVMessages_iphone> weakSelf = self();
    // EDIT and DONE are wired to the same startEditing action; setRightBarItem picks which one
    // shows from the table's editing state.
    auto barButton = [this, weakSelf](const std::string& title, double width) {
        auto button = makeBarButton(title, width);
        button->addTarget(
            this,
            [weakSelf](platform::Control&) {
                if (auto screen = weakSelf.lock())
                    screen->startEditing();
            },
            platform::ControlEvents::TouchUpInside);
        return platform::BarButtonItem::withCustomView(button);
    };
    m_editButton = barButton("EDIT", 50);
    m_doneButton = barButton("DONE", 60);
    setRightBarItem();

    // The nib is registered before the table is ever asked for a cell with this reuse identifier.
    HVMessageCell::registerNib();
    m_tableView->registerCellNib(HVMessageCell::kNibName, HVMessageCell::kReuseIdentifier);
    // The select button starts in its select-all state, which is marked by its tag.
    m_selectBtn->setTag(kSelectAllTag);
    // The push client's shared inbox list is held by pointer and not owned here.
    m_list = &platform::PushClient::shared().messageList();
    AnalyticsEventFactory::messagesList();
}

void HVMessages_iphone::viewWillAppear(bool animated) {
    HVTableViewController::viewWillAppear(animated);
    // Hidden categories are emptied on each appearance; updateMessages filters against whatever is
    // selected by the time retrieval finishes.
    m_selectedFilters = {};
    view()->setNeedsLayout();
    // Forcing layout first gives the filter bar a real frame before the panel height is measured
    // from it.
    view()->layoutIfNeeded();
    // A 600-point view with the 36-point bar at y 0 gives 564.
    m_defaultTableViewHeight = static_cast<float>(
        view()->bounds().height() - (m_filterTitleBar->frame().y() + m_filterTitleBar->frame().height()));
    // Each appearance replaces the panel rather than laying another over it.
    if (m_messageFilterView)
        m_messageFilterView->removeFromSuperview();
    m_messageFilterView = HVMessageFilterView::initWithFrame(
        platform::Rect(0, 0, view()->bounds().width(), m_defaultTableViewHeight));
    m_messageFilterView->setDelegate(std::weak_ptr<HVMessageFilterViewDelegate>(self()));
    m_messageFilterView->loadFilters(HVMessageCategories::stored());
    m_filterView->addSubview(m_messageFilterView);
    // A constant equal to the full height keeps the new panel closed: its container is zero tall
    // in layoutScreen.
    m_filterViewBottomConstraint->setConstant(m_defaultTableViewHeight);
    m_isFilterShowing = false;
    m_filterTitleLabel->setText("FILTER");
    view()->setNeedsLayout();

    if (auto navigation = navigationController())
        HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(navigation->view());
    std::weak_ptr<HVMessages_iphone> weakSelf = self();
    auto rebuild = [weakSelf] {
        if (auto screen = weakSelf.lock())
            screen->updateMessages();
    };
    // The same rebuild runs on success and on failure. Either way the spinner shown above is
    // removed and the list shows whatever the inbox holds.
    m_list->retrieveMessageList(rebuild, rebuild);
    m_buttonSelected = false;
    setTableAnimationStyle(kFade);
}

void HVMessages_iphone::viewDidAppear(bool animated) {
    HVTableViewController::viewDidAppear(animated);
    tableView()->setScrollsToTop(true);
    // Opening the inbox clears both the app icon badge and the push service's badge count.
    platform::Application::shared().setApplicationIconBadgeNumber(0);
    platform::PushClient::shared().resetBadge();
    // Sets the constant to the full panel height again, which closes the filter panel in
    // layoutScreen.
    m_filterViewBottomConstraint->setConstant(m_defaultTableViewHeight);
    setRightBarItem();
    m_headerDelay = 0;
}

// MARK: List

void HVMessages_iphone::updateMessages() {
    // The list is rebuilt from scratch as one inner vector per day. Days follow the order in which
    // each first appears in the inbox list, and within a day messages keep that list's order.
    m_tableDateData = {};
    std::size_t listed = 0;
    long unread = 0;
    for (const auto& message : m_list->messages()) {
        // Messages flagged deleted remain in the inbox list but are never shown or counted.
        if (message->deleted)
            continue;
        // m_selectedFilters holds hidden categories; a message with no type extra is always shown.
        if (!m_selectedFilters.empty()) {
            // The "type" key in any letter case; its value must be the hidden category's key exactly
            // (unlike the row's colouring, which ignores case).
            const auto type = typeOf(*message);
            if (type && std::find(m_selectedFilters.begin(), m_selectedFilters.end(), *type) !=
                            m_selectedFilters.end())
                continue;
        }
        ++listed;
        if (message->unread)
            ++unread;
        // A linear search over days that compares with each day's first message. No day can be
        // empty, since each is created holding one message.
        auto section = std::find_if(m_tableDateData.begin(), m_tableDateData.end(), [&](const auto& day) {
            return sameDay(day.front()->sentDate, message->sentDate);
        });
        if (section == m_tableDateData.end())
            m_tableDateData.push_back({message});
        else
            section->push_back(message);
    }
    // Ticks of messages no longer listed go.
    std::erase_if(m_selectedMessageIDs, [&](const std::string& id) {
        const auto messages = listedMessages();
        return std::none_of(messages.begin(), messages.end(),
                            [&](const auto& m) { return m->messageID == id; });
    });
    // Three unread messages give ", 3 unread" after the total; none leaves the label empty.
    m_unreadMessagesLabel->setText(unread >= 1 ? ", " + std::to_string(unread) + " unread" : "");
    if (listed > 0) {
        // One message is "1 message", not "1 messages".
        m_totalMessagesLabel->setText(std::to_string(listed) + (listed == 1 ? " message" : " messages"));
        HVNoDataView::sharedInstance()->removeNoDataView();
        m_noDataArea->setHidden(true);
        m_filteredAllMessagesView->setHidden(true);
    } else {
        // Nothing is listed: either the inbox is empty or the filter hid everything.
        // showEmptyInbox decides which view to show.
        showEmptyInbox();
        m_totalMessagesLabel->setText("0 messages");
        m_unreadMessagesLabel->setText("");
        // With no days listed, setRightBarItem removes the EDIT/DONE item.
        showEditButton();
    }
    // Widths are measured from the new text plus one point of slack. The layout requested next
    // places the labels by these constants.
    m_totalMessagesLabeLWidth->setConstant(textWidth(*m_totalMessagesLabel, HVBrandFont::kBook) + 1);
    m_unreadMessagesLabelWidth->setConstant(textWidth(*m_unreadMessagesLabel, HVBrandFont::kBold) + 1);
    view()->setNeedsLayout();
    m_tableView->reloadData();
    setRightBarItem();
    // The spinner goes whether or not anything is listed.
    HVActivityIndicator::sharedInstance()->removeActivityIndicator();
}

void HVMessages_iphone::showEmptyInbox() {
    // This decides on the inbox's own count rather than the listed count. Zero means truly empty;
    // anything else means the filter hid every message.
    if (m_list->messageCount() == 0) {
        m_noDataArea->setHidden(false);
        HVNoDataView::sharedInstance()->showNoDataViewWithText(m_noDataArea, kNoMessagesText);
        m_filteredAllMessagesView->setHidden(true);
    } else {
        HVNoDataView::sharedInstance()->removeNoDataView();
        m_noDataArea->setHidden(true);
        m_filteredAllMessagesView->setHidden(false);
    }
}

// Flattens the days in section order, matching the table's row order.
std::vector<HVMessages_iphone::MessagePointer> HVMessages_iphone::listedMessages() const {
    std::vector<MessagePointer> all;
    for (const auto& day : m_tableDateData)
        all.insert(all.end(), day.begin(), day.end());
    return all;
}

// Returns null for any section or row outside the current grouping, such as an index path left
// over from before a rebuild.
HVMessages_iphone::MessagePointer HVMessages_iphone::messageAt(const platform::IndexPath& path) const {
    if (path.section < 0 || static_cast<std::size_t>(path.section) >= m_tableDateData.size())
        return nullptr;
    const auto& day = m_tableDateData[static_cast<std::size_t>(path.section)];
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= day.size())
        return nullptr;
    return day[static_cast<std::size_t>(path.row)];
}

void HVMessages_iphone::setRightBarItem() {
    std::shared_ptr<platform::BarButtonItem> item;
    // No item while nothing is listed or the filter panel is open; otherwise DONE in edit mode and
    // EDIT outside it.
    if (!m_tableDateData.empty() && !m_isFilterShowing)
        item = m_tableView->isEditing() ? m_doneButton : m_editButton;
    navigationItem().setRightBarButtonItem(item, true);
}

void HVMessages_iphone::showEditButton() {
    setRightBarItem();
}

// MARK: Leaving

void HVMessages_iphone::handleNavBarBack() {
    // Back with the filter panel up only closes the panel, as the panel's own button does.
    if (m_isFilterShowing) {
        onFilterAction();
        return;
    }
    // Back shows the dashboard when the root is the custom tab bar controller, then dismisses this
    // screen either way.
    if (auto tabs =
            std::dynamic_pointer_cast<HVTabBarController_iphone>(HVUtilsUI::getRootTabBarController()))
        tabs->showDashboard(true);
    willDismiss();
}

void HVMessages_iphone::deferredMarkRead() {
    // Opened messages are marked read only here, on leaving, and only if the list was refreshed,
    // no batch update is running and something was opened.
    if (!m_didUpdateMessageList || m_list->isBatchUpdating() || m_unreadOpened.empty())
        return;
    std::vector<MessagePointer> still;
    // Only messages still in the inbox list, compared by pointer, are marked; any since removed
    // are dropped.
    for (const auto& message : m_unreadOpened)
        if (std::find(m_list->messages().begin(), m_list->messages().end(), message) !=
            m_list->messages().end())
            still.push_back(message);
    if (still.empty())
        return;
    // The callback captures the list rather than the screen, so it touches nothing of the screen,
    // which may be gone by then.
    platform::InboxMessageList* list = m_list;
    // Whatever the result, the list is retrieved again, and kMessagesUpdated is posted once that
    // retrieval ends, success or failure.
    m_list->markMessagesRead(still, [list](bool) {
        auto post = [] { platform::NotificationCenter::defaultCenter().post(kMessagesUpdated); };
        list->retrieveMessageList(post, post);
    });
}

void HVMessages_iphone::willDismiss() {
    // Pending reads are sent before edit mode ends and the screen fades out.
    deferredMarkRead();
    m_tableView->setEditing(false, false);
    HVUtilsUI::popWithFade(*this);
}
