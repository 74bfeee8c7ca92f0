#pragma once
// The slide-out drawer's screen (scene "Dashboard_ID" of the main storyboard). For now it shows the
// drawer's frame and scroll area, and opens the destinations that links reach (messages, pre-orders,
// coupons); its rows, header and check-in come with their own screen.
#include "platform/ui/ViewController.h"

#include <memory>

namespace platform {
class ScrollView;
}

class HVDashboardVC_iphone : public platform::ViewController {
public:
    // The drawer's width in the main storyboard.
    static constexpr double kDrawerWidth = 260;

    static std::shared_ptr<HVDashboardVC_iphone> create();

    // Sent by the tab bar when the drawer starts opening / closing.
    virtual void dashboardWillShow() {}
    virtual void dashboardWillHide() {}
    const std::shared_ptr<platform::ScrollView>& mDashboardScrollView() const {
        return m_dashboardScrollView;
    }

    // Places a screen opened from the drawer on the selected tab's stack: the tab bar hidden, its view
    // tagged as opened from the drawer; an instance of its class already on the stack is popped to
    // instead. The drawer closes either way.
    void displayViewController(std::shared_ptr<platform::ViewController> controller);
    // The destinations the deep-link router opens (the message inbox, the pre-orders, the coupons).
    virtual void pushMessagesOntoStack();
    virtual void pushPreordersOntoStack();
    virtual void pushOffersOntoStack();

protected:
    void loadView() override;

private:
    std::shared_ptr<platform::ScrollView> m_dashboardScrollView;
};
