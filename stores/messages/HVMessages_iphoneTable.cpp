// The inbox's list as a table: one section per day, a message cell per row, and opening a tapped
// message in an inert web view whose links are checked before they leave the application.
#include "stores/messages/HVMessages_iphone.h"

#include "core/service/AnalyticsEventFactory.h"
#include "core/service/TouchEventManager.h"
#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVHeaderEntrance.h"
#include "shell/widgets/HVWidgetColor.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PercentEscaping.h"
#include "platform/services/PushClient.h"
#include "platform/services/URLOpener.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

#include <algorithm>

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
    selected->setBackgroundColor(HVWidgetColor::ui(HVUtils::OffWhiteColor()));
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

void HVMessages_iphone::tableViewWillDisplayHeaderView(platform::TableView& table, platform::View& header,
                                                       int section) {
    // Only a day not shown before makes an entrance.
    if (section <= m_reloadSection)
        return;
    m_reloadSection = section;
    HVHeaderEntrance::fadeIn(m_headerDelay, table, header, kHeaderFadeDuration);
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
