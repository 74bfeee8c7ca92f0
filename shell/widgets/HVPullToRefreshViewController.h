#pragma once
// A list screen with pull to refresh. The refresh control exists from the start; the subclass adds it
// to its table, reloads in refreshData and ends the refreshing there. While the control refreshes the
// table cannot be scrolled: the subclass turns scrolling on again once its data has arrived.
#include "shell/widgets/HVTableViewController.h"

#include <memory>
#include <string>

namespace platform {
class RefreshControl;
class ScrollView;
} // namespace platform

class HVPullToRefreshViewController : public HVTableViewController {
public:
    HVPullToRefreshViewController();
    explicit HVPullToRefreshViewController(std::string nibName);
    ~HVPullToRefreshViewController() override;

    const std::shared_ptr<platform::RefreshControl>& refreshControl() const { return m_refreshControl; }

    // The control's value-changed action: reloads while the control is refreshing.
    void sendRefreashDataCall();
    // Subclasses reload their data here.
    virtual void refreshData() {}

    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewWillBeginDragging(platform::ScrollView&) override {}
    void scrollViewWillBeginDecelerating(platform::ScrollView&) override {}
    void scrollViewDidEndDecelerating(platform::ScrollView& scrollView) override;

protected:
    void viewDidLoad() override;

private:
    void makeRefreshControlIfNeeded();

    std::shared_ptr<platform::RefreshControl> m_refreshControl;
};
