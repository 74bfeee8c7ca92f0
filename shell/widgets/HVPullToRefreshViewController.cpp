/*
 * Gives a table screen a refresh control whose value change, while refreshing, calls the
 * subclass's refreshData; scrolling is locked while a refresh runs. Each constructor and
 * viewDidLoad create the control only if it is missing, so it exists however the screen is made.
 * The destructor detaches this screen from the control.
 */
#include "shell/widgets/HVPullToRefreshViewController.h"

#include "platform/ui/RefreshControl.h"
#include "platform/ui/ScrollView.h"

HVPullToRefreshViewController::HVPullToRefreshViewController() {
    makeRefreshControlIfNeeded();
}

HVPullToRefreshViewController::HVPullToRefreshViewController(std::string nibName)
    : HVTableViewController(std::move(nibName)) {
    makeRefreshControlIfNeeded();
}

HVPullToRefreshViewController::~HVPullToRefreshViewController() {
    // The control may outlive this screen inside a view someone still holds.
    if (m_refreshControl)
        m_refreshControl->removeTarget(this);
}

void HVPullToRefreshViewController::viewDidLoad() {
    HVTableViewController::viewDidLoad();
    makeRefreshControlIfNeeded();
}

void HVPullToRefreshViewController::makeRefreshControlIfNeeded() {
    if (m_refreshControl)
        return;
    m_refreshControl = std::make_shared<platform::RefreshControl>();
    // The action captures this without ownership, which is why the destructor removes this target.
    m_refreshControl->addTarget(
        this, [this](platform::Control&) { sendRefreashDataCall(); }, platform::ControlEvents::ValueChanged);
}

void HVPullToRefreshViewController::sendRefreashDataCall() {
    if (m_refreshControl && m_refreshControl->isRefreshing())
        refreshData();
}

void HVPullToRefreshViewController::scrollViewDidScroll(platform::ScrollView& scrollView) {
    // Any scroll during a refresh turns scrolling off; nothing here turns it back on.
    if (m_refreshControl && m_refreshControl->isRefreshing())
        scrollView.setScrollEnabled(false);
}

void HVPullToRefreshViewController::scrollViewDidEndDecelerating(platform::ScrollView&) {
    // If a refresh is still running when deceleration ends, refreshData is called again, so a
    // subclass may get more than one call for a single pull.
    if (m_refreshControl && m_refreshControl->isRefreshing())
        refreshData();
}
