#include "stores/messages/HVMessages_iphone.h"

#include "stores/views/HVMessageCategories.h"
#include "stores/views/HVMessageFilterSettingsVC_iphone.h"

#include "core/service/AnalyticsEventFactory.h"
#include "core/service/TouchEventManager.h"
#include "core/util/HVUtils.h"
#include "shell/HVTabBarController_iphone.h"
#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVNoDataView.h"
#include "shell/widgets/HVWidgetColor.h"

#include "platform/foundation/Calendar.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PercentEscaping.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/TimeZone.h"
#include "platform/services/PushClient.h"
#include "platform/services/URLOpener.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewAnimator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

using platform::LayoutAttribute;
using platform::LayoutConstraint;

namespace {

constexpr double kSideMargin = 12;
constexpr double kCountFontSize = 13;
constexpr double kFilterFontSize = 14;

platform::Color ui(const Color& color) {
    return HVWidgetColor::ui(color);
}

std::shared_ptr<platform::Label> makeLabel(const char* font, double size, const platform::Color& colour) {
    auto label = std::make_shared<platform::Label>();
    label->setFont(HVBrandFont::fontWithName(font, size));
    label->setTextColor(colour);
    label->setBackgroundColor(platform::Color::clearColor());
    label->setUserInteractionEnabled(false);
    return label;
}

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

std::shared_ptr<LayoutConstraint> named(const std::shared_ptr<platform::View>& item,
                                        LayoutAttribute attribute, double constant, const char* identifier) {
    auto constraint = LayoutConstraint::make(item, attribute, constant, identifier);
    constraint->setActive(false);
    return constraint;
}

bool sameDay(platform::Date a, platform::Date b) {
    const auto zone = platform::TimeZone::current();
    const auto x = platform::Calendar::components(a, zone);
    const auto y = platform::Calendar::components(b, zone);
    return x.year == y.year && x.month == y.month && x.day == y.day;
}

// The message's category key: the value of an extra named "type" in any letter case.
std::optional<std::string> typeOf(const platform::InboxMessage& message) {
    for (const auto& [key, value] : message.extras)
        if (platform::text::equalsIgnoringCase(key, "type"))
            return value;
    return std::nullopt;
}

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
    void layoutSubviews() override {
        platform::View::layoutSubviews();
        if (onLayout)
            onLayout();
    }
    std::function<void()> onLayout;
};

} // namespace

std::shared_ptr<HVMessages_iphone> HVMessages_iphone::create() {
    return std::make_shared<HVMessages_iphone>();
}

HVMessages_iphone::HVMessages_iphone() : HVTableViewController("sMessages") {}

std::shared_ptr<HVMessages_iphone> HVMessages_iphone::self() {
    return std::static_pointer_cast<HVMessages_iphone>(shared_from_this());
}

void HVMessages_iphone::loadView() {
    buildView();
}

void HVMessages_iphone::buildView() {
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
    m_filterViewBottomConstraint =
        named(m_filterView, LayoutAttribute::Bottom, 0, "filterViewBottomConstraint");

    m_filterTitleBar = std::make_shared<platform::View>();
    m_filterTitleBar->setBackgroundColor(ui(HVUtils::NavBarOffWhiteColor()));
    m_totalMessagesLabel = makeLabel(HVBrandFont::kBook, kCountFontSize, ui(HVUtils::GrayColor()));
    m_totalMessagesLabeLWidth =
        named(m_totalMessagesLabel, LayoutAttribute::Width, 0, "totalMessagesLabeLWidth");
    m_unreadMessagesLabel = makeLabel(HVBrandFont::kBold, kCountFontSize, ui(HVUtils::RedColor()));
    m_unreadMessagesLabelWidth =
        named(m_unreadMessagesLabel, LayoutAttribute::Width, 0, "unreadMessagesLabelWidth");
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
    m_controlViewBottomConstraint =
        named(m_controlView, LayoutAttribute::Bottom, -kControlBarHeight, "controlViewBottomConstraint");

    setView(root);
    setTableDelegates(*m_tableView);

    std::weak_ptr<HVMessages_iphone> weakSelf = self();
    root->onLayout = [weakSelf] {
        if (auto screen = weakSelf.lock())
            screen->layoutScreen();
    };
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
    if (!root)
        return;
    const platform::Rect bounds = root->bounds();
    const double width = bounds.width();
    m_filterTitleBar->setFrame(platform::Rect(0, 0, width, kFilterBarHeight));
    const double filterWidth = 60;
    const double settingsWidth = 76;
    m_filterButton->setFrame(platform::Rect(width - filterWidth, 0, filterWidth, kFilterBarHeight));
    m_filterTitleLabel->setFrame(
        platform::Rect(width - filterWidth, 0, filterWidth - kSideMargin, kFilterBarHeight));
    m_settingsButton->setFrame(
        platform::Rect(width - filterWidth - settingsWidth, 0, settingsWidth, kFilterBarHeight));
    m_totalMessagesLabel->setFrame(
        platform::Rect(kSideMargin, 0, m_totalMessagesLabeLWidth->constant(), kFilterBarHeight));
    m_unreadMessagesLabel->setFrame(platform::Rect(m_totalMessagesLabel->frame().maxX(), 0,
                                                   m_unreadMessagesLabelWidth->constant(), kFilterBarHeight));

    const double below = kFilterBarHeight;
    const double area = std::max(0.0, bounds.height() - below);
    m_tableView->setFrame(platform::Rect(0, below, width, area));
    m_filteredAllMessagesView->setFrame(platform::Rect(0, below, width, area));
    m_noDataArea->setFrame(platform::Rect(0, below, width, area));
    if (auto text = m_filteredAllMessagesView->viewWithTag(1))
        text->setFrame(platform::Rect(20, 40, std::max(0.0, width - 40), 60));
    // The panel slides down from under the filter bar: its container grows as the constant falls.
    const double shown = std::max(0.0, m_defaultTableViewHeight - m_filterViewBottomConstraint->constant());
    m_filterView->setFrame(platform::Rect(0, below, width, shown));
    if (m_messageFilterView)
        m_messageFilterView->setFrame(
            platform::Rect(0, shown - m_defaultTableViewHeight, width, m_defaultTableViewHeight));

    m_controlView->setFrame(
        platform::Rect(0, bounds.height() - kControlBarHeight - m_controlViewBottomConstraint->constant(),
                       width, kControlBarHeight));
    const double buttonWidth = (width - 3 * kSideMargin) / 2;
    m_selectBtn->setFrame(platform::Rect(kSideMargin, 8, buttonWidth, kControlBarHeight - 16));
    m_deleteBtn->setFrame(
        platform::Rect(2 * kSideMargin + buttonWidth, 8, buttonWidth, kControlBarHeight - 16));
}

void HVMessages_iphone::viewDidLoad() {
    HVTableViewController::viewDidLoad();
    setReloadIdx(-1);
    m_tableView->setTableFooterView(std::make_shared<platform::View>());
    m_tableView->setSectionFooterHeight(0);
    m_tableView->setSectionHeaderHeight(0);
    navigationItem().setTitle(kTitle);

    std::weak_ptr<HVMessages_iphone> weakSelf = self();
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

    HVMessageCell::registerNib();
    m_tableView->registerCellNib(HVMessageCell::kNibName, HVMessageCell::kReuseIdentifier);
    m_selectBtn->setTag(kSelectAllTag);
    m_list = &platform::PushClient::shared().messageList();
    AnalyticsEventFactory::messagesList();
}

void HVMessages_iphone::viewWillAppear(bool animated) {
    HVTableViewController::viewWillAppear(animated);
    m_selectedFilters = {};
    view()->setNeedsLayout();
    view()->layoutIfNeeded();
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
    m_list->retrieveMessageList(rebuild, rebuild);
    m_buttonSelected = false;
    setTableAnimationStyle(kFade);
}

void HVMessages_iphone::viewDidAppear(bool animated) {
    HVTableViewController::viewDidAppear(animated);
    platform::Application::shared().setApplicationIconBadgeNumber(0);
    platform::PushClient::shared().resetBadge();
    m_filterViewBottomConstraint->setConstant(m_defaultTableViewHeight);
    setRightBarItem();
}

// MARK: List

void HVMessages_iphone::updateMessages() {
    m_tableDateData = {};
    std::size_t listed = 0;
    long unread = 0;
    for (const auto& message : m_list->messages()) {
        if (message->deleted)
            continue;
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
    m_unreadMessagesLabel->setText(unread >= 1 ? ", " + std::to_string(unread) + " unread" : "");
    if (listed > 0) {
        // One message is "1 message", not "1 messages".
        m_totalMessagesLabel->setText(std::to_string(listed) + (listed == 1 ? " message" : " messages"));
        HVNoDataView::sharedInstance()->removeNoDataView();
        m_noDataArea->setHidden(true);
        m_filteredAllMessagesView->setHidden(true);
    } else {
        if (m_list->messageCount() == 0) {
            m_noDataArea->setHidden(false);
            HVNoDataView::sharedInstance()->showNoDataViewWithText(m_noDataArea, kNoMessagesText);
            m_filteredAllMessagesView->setHidden(true);
        } else {
            HVNoDataView::sharedInstance()->removeNoDataView();
            m_noDataArea->setHidden(true);
            m_filteredAllMessagesView->setHidden(false);
        }
        m_totalMessagesLabel->setText("0 messages");
        m_unreadMessagesLabel->setText("");
        showEditButton();
    }
    m_totalMessagesLabeLWidth->setConstant(textWidth(*m_totalMessagesLabel, HVBrandFont::kBook) + 1);
    m_unreadMessagesLabelWidth->setConstant(textWidth(*m_unreadMessagesLabel, HVBrandFont::kBold) + 1);
    view()->setNeedsLayout();
    m_tableView->reloadData();
    setRightBarItem();
    HVActivityIndicator::sharedInstance()->removeActivityIndicator();
}

std::vector<HVMessages_iphone::MessagePointer> HVMessages_iphone::listedMessages() const {
    std::vector<MessagePointer> all;
    for (const auto& day : m_tableDateData)
        all.insert(all.end(), day.begin(), day.end());
    return all;
}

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
    if (!m_tableDateData.empty() && !m_isFilterShowing)
        item = m_tableView->isEditing() ? m_doneButton : m_editButton;
    navigationItem().setRightBarButtonItem(item, true);
}

void HVMessages_iphone::showEditButton() {
    setRightBarItem();
}

// MARK: Table

int HVMessages_iphone::numberOfSectionsInTableView(platform::TableView&) {
    return static_cast<int>(m_tableDateData.size());
}

int HVMessages_iphone::tableViewNumberOfRowsInSection(platform::TableView&, int section) {
    if (section < 0 || static_cast<std::size_t>(section) >= m_tableDateData.size())
        return 0;
    return static_cast<int>(m_tableDateData[static_cast<std::size_t>(section)].size());
}

std::shared_ptr<platform::TableViewCell>
HVMessages_iphone::tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                  const platform::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<HVMessageCell>(
        table.dequeueReusableCellWithIdentifier(HVMessageCell::kReuseIdentifier, path));
    auto message = messageAt(path);
    if (!cell || !message)
        return std::make_shared<platform::TableViewCell>();
    cell->setDelegate(std::weak_ptr<HVMessageCellDelegate>(self()));
    cell->loadMessage(*message);
    cell->setIsMultiEditing(m_isMultiEditing);
    cell->setIsChecked(m_selectedMessageIDs.contains(message->messageID));
    auto selected = std::make_shared<platform::View>();
    selected->setBackgroundColor(ui(HVUtils::OffWhiteColor()));
    cell->setSelectedBackgroundView(selected);
    return cell;
}

double HVMessages_iphone::tableViewHeightForRowAtIndexPath(platform::TableView&,
                                                           const platform::IndexPath& path) {
    return messageAt(path) ? kRowHeight : 0;
}

std::shared_ptr<platform::View> HVMessages_iphone::tableViewViewForHeaderInSection(platform::TableView&,
                                                                                   int) {
    return std::make_shared<platform::View>();
}

platform::TableViewCellEditingStyle
HVMessages_iphone::tableViewEditingStyleForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) {
    return m_isMultiEditing ? platform::TableViewCellEditingStyle::None
                            : platform::TableViewCellEditingStyle::Delete;
}

// MARK: Opening a message

void HVMessages_iphone::tableViewDidSelectRowAtIndexPath(platform::TableView& table,
                                                         const platform::IndexPath& path) {
    TouchEventManager::trackTouchEvent("-[HVMessages_iphone tableView:didSelectRowAtIndexPath:]");
    table.deselectRowAtIndexPath(path, false);
    if (m_isMultiEditing)
        return;
    if (auto message = messageAt(path))
        openMessage(message, path);
}

void HVMessages_iphone::openMessage(const MessagePointer& message, const platform::IndexPath& path) {
    if (message->unread) {
        m_list->markMessagesRead({message}, [](bool succeeded) {
            if (!succeeded)
                HVUtilsUI::displayToast(kMarkReadFailedText);
            platform::NotificationCenter::defaultCenter().post(kMessagesUpdated);
        });
        m_didUpdateMessageList = true;
        if (std::find(m_unreadOpened.begin(), m_unreadOpened.end(), message) == m_unreadOpened.end())
            m_unreadOpened.push_back(message);
        if (auto cell = std::dynamic_pointer_cast<HVMessageCell>(m_tableView->cellForRowAtIndexPath(path))) {
            cell->titleLabel()->setFont(
                HVBrandFont::fontWithName(HVBrandFont::kBold, cell->titleLabel()->font().pointSize()));
            cell->titleLabel()->setTextColor(platform::Color::blackColor());
        }
    }
    auto detail = std::make_shared<platform::ViewController>();
    detail->navigationItem().setTitle(kTitle);
    const platform::Rect frame(0, 0, view()->bounds().width(), view()->bounds().height());
    auto root = std::make_shared<platform::View>(frame);
    root->setBackgroundColor(platform::Color::whiteColor());
    auto webView = std::make_shared<platform::WebView>(frame);
    webView->setDelegate(std::weak_ptr<platform::WebViewDelegate>(self()));
    // Room for the bottom bar below the body's end.
    webView->setContentInset({0, 0, kBodyBottomInset, 0});
    std::weak_ptr<HVMessages_iphone> weakSelf = self();
    webView->setLinkHandler([weakSelf](const std::string& url) {
        auto screen = weakSelf.lock();
        if (!screen)
            return;
        if (auto link = linkToOpen(url, platform::PushClient::shared().callbackPrefix()))
            platform::URLOpener::shared().openURL(*link);
    });
    root->addSubview(webView);
    detail->setView(root);
    m_webView = webView;
    // The body is fetched by the push client (over https only, the credential only to the service's own
    // origin) and shown inert: no script runs and nothing it refers to is loaded.
    std::weak_ptr<platform::WebView> weakWeb = webView;
    platform::PushClient::shared().fetchMessageBody(*message, [weakWeb](std::optional<std::string> html) {
        if (auto web = weakWeb.lock())
            web->loadHTMLString(
                html.value_or("<html><body><p>This message could not be loaded.</p></body></html>"));
    });
    if (auto navigation = navigationController())
        navigation->pushViewController(detail, true);
    AnalyticsEventFactory::messageDetail();
}

bool HVMessages_iphone::webViewShouldStartLoadWithRequest(platform::WebView&, const std::string&,
                                                          platform::WebViewNavigationType) {
    // The body is shown from an HTML string and a tapped link never loads inside the web view: it
    // goes to the link handler, which checks it before handing it on.
    return true;
}

std::optional<std::string> HVMessages_iphone::linkToOpen(const std::string& url,
                                                         const std::string& callbackPrefix) {
    std::string link = url;
    if (!callbackPrefix.empty() && link.starts_with(callbackPrefix)) {
        // The wrapped address is the query value: decoded once, never twice.
        std::string value = link.substr(callbackPrefix.size());
        if (auto amp = value.find('&'); amp != std::string::npos)
            value = value.substr(0, amp);
        auto decoded = platform::text::percentDecode(value);
        if (!decoded)
            return std::nullopt;
        link = *decoded;
    }
    if (!platform::URLOpener::check(link))
        return std::nullopt;
    return link;
}

// MARK: Edit mode

void HVMessages_iphone::startEditing() {
    setEditing(!m_tableView->isEditing(), true);
}

void HVMessages_iphone::setEditing(bool editing, bool animated) {
    m_isMultiEditing = editing;
    for (const auto& cell : m_tableView->visibleCells())
        if (auto row = std::dynamic_pointer_cast<HVMessageCell>(cell)) {
            row->setIsMultiEditing(editing);
            if (!editing)
                row->setIsChecked(false);
        }
    if (editing) {
        m_tableView->setEditing(true, animated);
        m_controlViewBottomConstraint->setConstant(0);
        enableDeleteBtn(false);
        m_selectBtn->setTitle("SELECT ALL", platform::ControlState::Normal);
        m_selectBtn->setTag(kSelectAllTag);
    } else {
        m_tableView->reloadData();
        m_tableView->setEditing(false, animated);
        m_controlViewBottomConstraint->setConstant(-kControlBarHeight);
        m_selectedMessageIDs = {};
    }
    std::weak_ptr<platform::View> root = view();
    platform::ViewAnimator::animate(animated ? 0.5 : 0, [root] {
        if (auto v = root.lock()) {
            v->setNeedsLayout();
            v->layoutIfNeeded();
        }
    });
    setRightBarItem();
    showEditButton();
}

void HVMessages_iphone::enableDeleteBtn(bool enabled) {
    m_deleteBtn->setEnabled(enabled);
    if (enabled) {
        m_deleteBtn->setTitleColor(platform::Color::whiteColor(), platform::ControlState::Normal);
        m_deleteBtn->setBackgroundColor(ui(HVUtils::RedColor()));
        m_deleteBtn->setAlpha(1);
    } else {
        m_deleteBtn->setTitleColor(ui(HVUtils::GrayColor()), platform::ControlState::Normal);
        m_deleteBtn->setTitleColor(ui(HVUtils::GrayColor()), platform::ControlState::Disabled);
        m_deleteBtn->setBackgroundColor(ui(HVUtils::LightGrayColor()));
        m_deleteBtn->setAlpha(0.75);
    }
}

void HVMessages_iphone::updateSelectButton() {
    enableDeleteBtn(!m_selectedMessageIDs.empty());
    const auto listed = listedMessages();
    const bool all = !listed.empty() && m_selectedMessageIDs.size() == listed.size();
    m_selectBtn->setTitle(all ? "DESELECT ALL" : "SELECT ALL", platform::ControlState::Normal);
    m_selectBtn->setTag(all ? kDeselectAllTag : kSelectAllTag);
}

void HVMessages_iphone::updateCellSelectionStatus(HVMessageCell& cell) {
    if (cell.isChecked())
        m_selectedMessageIDs.insert(cell.cellID());
    else
        m_selectedMessageIDs.erase(cell.cellID());
    TouchEventManager::trackTouchEvent("-[HVMessages_iphone updateCellSelectionStatus:]");
    updateSelectButton();
}

void HVMessages_iphone::onSelectAll() {
    TouchEventManager::trackTouchEvent("-[HVMessages_iphone onSelectAll:]");
    const auto listed = listedMessages();
    if (listed.empty())
        return;
    const bool selecting = m_selectBtn->tag() == kSelectAllTag;
    for (const auto& message : listed) {
        if (selecting)
            m_selectedMessageIDs.insert(message->messageID);
        else
            m_selectedMessageIDs.erase(message->messageID);
    }
    for (const auto& cell : m_tableView->visibleCells())
        if (auto row = std::dynamic_pointer_cast<HVMessageCell>(cell))
            row->setIsChecked(selecting);
    enableDeleteBtn(selecting);
    m_selectBtn->setTitle(selecting ? "DESELECT ALL" : "SELECT ALL", platform::ControlState::Normal);
    m_selectBtn->setTag(selecting ? kDeselectAllTag : kSelectAllTag);
}

// MARK: Deleting

void HVMessages_iphone::onDelete() {
    TouchEventManager::trackTouchEvent("-[HVMessages_iphone onDelete:]");
    if (m_buttonSelected)
        return;
    m_buttonSelected = true;
    auto alert = platform::AlertView::create(
        "Delete Messages", "Continue?", std::weak_ptr<platform::AlertViewDelegate>(self()), "No", {"Yes"});
    alert->show();
}

void HVMessages_iphone::tableViewCommitEditingStyle(platform::TableView&,
                                                    platform::TableViewCellEditingStyle style,
                                                    const platform::IndexPath& path) {
    if (style != platform::TableViewCellEditingStyle::Delete)
        return;
    auto message = messageAt(path);
    if (!message)
        return;
    m_swipedMessageID = message->messageID;
    auto alert = platform::AlertView::create(
        "Delete Message", "Continue?", std::weak_ptr<platform::AlertViewDelegate>(self()), "No", {"Yes"});
    alert->setTag(kSingleDeleteAlertTag);
    alert->show();
}

void HVMessages_iphone::alertViewDidDismissWithButtonIndex(platform::AlertView& alert, int buttonIndex) {
    m_buttonSelected = false;
    const bool yes = buttonIndex != alert.cancelButtonIndex();
    if (alert.tag() == kSingleDeleteAlertTag) {
        if (yes)
            handleSingleDelete();
        m_swipedMessageID.clear();
        return;
    }
    if (yes)
        handleDelete();
}

void HVMessages_iphone::handleDelete() {
    std::vector<MessagePointer> chosen;
    for (const auto& id : m_selectedMessageIDs)
        if (auto message = m_list->messageForID(id))
            chosen.push_back(message);
    if (m_list->isBatchUpdating() || chosen.empty()) {
        setEditing(false, true);
        return;
    }
    std::weak_ptr<HVMessages_iphone> weakSelf = self();
    m_list->markMessagesDeleted(chosen, [weakSelf](bool succeeded) {
        if (!succeeded)
            HVUtilsUI::displayToast(kDeleteMessagesFailedText);
        auto screen = weakSelf.lock();
        if (!screen)
            return;
        screen->m_didUpdateMessageList = true;
        screen->m_selectedMessageIDs = {};
        screen->updateMessages();
        screen->setEditing(false, true);
        screen->refreshAndPost();
    });
}

void HVMessages_iphone::handleSingleDelete() {
    if (m_swipedMessageID.empty())
        return;
    auto message = m_list->messageForID(m_swipedMessageID);
    m_selectedMessageIDs.erase(m_swipedMessageID);
    if (!message)
        return;
    std::weak_ptr<HVMessages_iphone> weakSelf = self();
    m_list->markMessagesDeleted({message}, [weakSelf](bool succeeded) {
        if (!succeeded)
            HVUtilsUI::displayToast(kDeleteMessageFailedText);
        auto screen = weakSelf.lock();
        if (!screen)
            return;
        screen->updateMessages();
        screen->setEditing(false, false);
        screen->refreshAndPost();
    });
}

void HVMessages_iphone::refreshAndPost() {
    std::weak_ptr<HVMessages_iphone> weakSelf = self();
    auto done = [weakSelf] {
        if (auto screen = weakSelf.lock())
            screen->updateMessages();
        platform::NotificationCenter::defaultCenter().post(kMessagesUpdated);
    };
    m_list->retrieveMessageList(done, done);
}

// MARK: Filter panel

void HVMessages_iphone::onFilterAction() {
    if (m_isFilterShowing) {
        m_filterViewBottomConstraint->setConstant(m_defaultTableViewHeight);
        m_filterTitleLabel->setText("FILTER");
        m_isFilterShowing = false;
    } else {
        m_filterViewBottomConstraint->setConstant(0);
        m_filterTitleLabel->setText("DONE");
        m_isFilterShowing = true;
    }
    setRightBarItem();
    std::weak_ptr<platform::View> root = view();
    platform::ViewAnimator::animate(0.25, [root] {
        if (auto v = root.lock()) {
            v->setNeedsLayout();
            v->layoutIfNeeded();
        }
    });
}

void HVMessages_iphone::filterSelected(const std::string& key) {
    std::erase(m_selectedFilters, key);
    updateMessages();
}

void HVMessages_iphone::filterUnselected(const std::string& key) {
    m_selectedFilters.push_back(key);
    updateMessages();
}

void HVMessages_iphone::onChangeSettingsPressed() {
    TouchEventManager::trackTouchEvent("-[HVMessages_iphone onChangeSettingsPressed]");
    m_filterTitleLabel->setText("FILTER");
    m_isFilterShowing = false;
    if (auto navigation = navigationController())
        navigation->pushViewController(HVMessageFilterSettingsVC_iphone::create(), false);
}

void HVMessages_iphone::onSettingAction() {
    TouchEventManager::trackTouchEvent("-[HVMessages_iphone onSettingAction:]");
    if (auto navigation = navigationController())
        navigation->pushViewController(HVMessageFilterSettingsVC_iphone::create(), false);
}

// MARK: Leaving

void HVMessages_iphone::handleNavBarBack() {
    if (m_isFilterShowing) {
        m_filterViewBottomConstraint->setConstant(m_defaultTableViewHeight);
        m_filterTitleLabel->setText("FILTER");
        m_isFilterShowing = false;
        setRightBarItem();
        std::weak_ptr<platform::View> root = view();
        platform::ViewAnimator::animate(0.25, [root] {
            if (auto v = root.lock()) {
                v->setNeedsLayout();
                v->layoutIfNeeded();
            }
        });
        return;
    }
    if (auto tabs =
            std::dynamic_pointer_cast<HVTabBarController_iphone>(HVUtilsUI::getRootTabBarController()))
        tabs->showDashboard(true);
    willDismiss();
}

void HVMessages_iphone::deferredMarkRead() {
    if (!m_didUpdateMessageList || m_list->isBatchUpdating() || m_unreadOpened.empty())
        return;
    std::vector<MessagePointer> still;
    for (const auto& message : m_unreadOpened)
        if (std::find(m_list->messages().begin(), m_list->messages().end(), message) !=
            m_list->messages().end())
            still.push_back(message);
    if (still.empty())
        return;
    platform::InboxMessageList* list = m_list;
    m_list->markMessagesRead(still, [list](bool) {
        auto post = [] { platform::NotificationCenter::defaultCenter().post(kMessagesUpdated); };
        list->retrieveMessageList(post, post);
    });
}

void HVMessages_iphone::willDismiss() {
    deferredMarkRead();
    m_tableView->setEditing(false, false);
    HVUtilsUI::popWithFade(*this);
}
