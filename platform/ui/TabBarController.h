#pragma once
// Screens behind a bar of tabs. Selecting a tab (by the user, which asks the delegate first, or in
// code, which does not) runs will-disappear of the old screen, will-appear of the new one, then their
// did- callbacks at once. The bar can be hidden, through the controller or the bar's own hidden
// flag alike (and is, while a pushed screen asks for it); the controller's view can be moved
// sideways like any view. Subclass it to add behaviour.
#include "platform/ui/TabBar.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <vector>

namespace platform {

class TabBarController;

class TabBarControllerDelegate {
public:
    virtual ~TabBarControllerDelegate() = default;
    virtual bool tabBarControllerShouldSelectViewController(TabBarController&, ViewController&) {
        return true;
    }
    virtual void tabBarControllerDidSelectViewController(TabBarController&, ViewController&) {}
};

class TabBarController : public ViewController {
public:
    TabBarController();
    ~TabBarController() override;

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return m_controllers; }
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated = false);
    std::size_t selectedIndex() const { return m_selected; }
    virtual void setSelectedIndex(std::size_t index);
    std::shared_ptr<ViewController> selectedViewController() const;
    void setSelectedViewController(const std::shared_ptr<ViewController>& controller);
    // What a tap on a tab does: asks the delegate, selects, tells the delegate.
    void userSelectedIndex(std::size_t index);

    void setDelegate(std::weak_ptr<TabBarControllerDelegate> delegate) { m_delegate = std::move(delegate); }
    std::shared_ptr<TabBarControllerDelegate> delegate() const { return m_delegate.lock(); }

    const std::shared_ptr<TabBar>& tabBar() const { return m_bar; }
    bool isTabBarHidden() const { return m_hidden || m_hiddenForScreen; }
    void setTabBarHidden(bool hidden);
    // A navigation stack with a screen that hides the bottom bar; when none does any more, the bar is
    // shown again.
    void setTabBarHiddenForScreen(const ViewController* screen, bool hidden);
    Rect contentFrame() const;
    StatusBarStyle preferredStatusBarStyle() const override;

    void loadView() override;

protected:
    std::vector<ViewController*> appearanceChildren() const override;

private:
    void layoutContent();
    void show(std::size_t index);
    std::vector<std::shared_ptr<ViewController>> m_controllers;
    std::shared_ptr<TabBar> m_bar;
    std::weak_ptr<TabBarControllerDelegate> m_delegate;
    std::size_t m_selected = 0;
    bool m_hidden = false;
    bool m_hiddenForScreen = false;
    // Set while the controller itself hides or shows the bar (not a screen's choice).
    bool m_applyingBarState = false;
};

} // namespace platform
