#pragma once
// A stack of screens under a navigation bar. Push and pop run the appearance cycle of the screens that
// come and go (see ViewController), tell the delegate will-show before and did-show after, and keep
// the bar showing the top screen's navigation item. Subclass it to add behaviour.
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <vector>

namespace platform {

class ContainerView;
class NavigationController;

class NavigationControllerDelegate {
public:
    virtual ~NavigationControllerDelegate() = default;
    virtual void navigationControllerWillShowViewController(NavigationController&, ViewController&,
                                                            bool animated) {}
    virtual void navigationControllerDidShowViewController(NavigationController&, ViewController&,
                                                           bool animated) {}
};

class NavigationController : public ViewController {
public:
    explicit NavigationController(std::shared_ptr<ViewController> root = nullptr);
    ~NavigationController() override;
    static std::shared_ptr<NavigationController> create(std::shared_ptr<ViewController> root) {
        return std::make_shared<NavigationController>(std::move(root));
    }

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return m_stack; }
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated = false);
    std::shared_ptr<ViewController> topViewController() const {
        return m_stack.empty() ? nullptr : m_stack.back();
    }
    // The top screen, or what it presents modally.
    std::shared_ptr<ViewController> visibleViewController() const;

    virtual void pushViewController(std::shared_ptr<ViewController> controller, bool animated,
                                    Completion completion = nullptr);
    virtual std::shared_ptr<ViewController> popViewControllerAnimated(bool animated,
                                                                      Completion completion = nullptr);
    virtual std::vector<std::shared_ptr<ViewController>>
    popToViewController(const ViewController* controller, bool animated, Completion completion = nullptr);
    virtual std::vector<std::shared_ptr<ViewController>>
    popToRootViewControllerAnimated(bool animated, Completion completion = nullptr);

    void setDelegate(std::weak_ptr<NavigationControllerDelegate> delegate) {
        m_delegate = std::move(delegate);
    }
    std::shared_ptr<NavigationControllerDelegate> delegate() const { return m_delegate.lock(); }

    const std::shared_ptr<NavigationBar>& navigationBar() const { return m_bar; }
    bool isNavigationBarHidden() const { return m_bar->isHidden(); }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    // Where the bar sits (below the status bar).
    static constexpr double kBarTop = 20;
    // Where the top screen's view goes.
    Rect contentFrame() const;
    StatusBarStyle preferredStatusBarStyle() const override;

    void loadView() override;

protected:
    std::vector<ViewController*> appearanceChildren() const override;

private:
    void layoutContent();
    void updateBar();
    void updateBottomBar();
    void transition(std::shared_ptr<ViewController> from, std::shared_ptr<ViewController> to,
                    std::vector<std::shared_ptr<ViewController>> removed, bool forward, bool animated,
                    Completion completion);
    bool isShowing() const;

    std::vector<std::shared_ptr<ViewController>> m_stack;
    std::shared_ptr<NavigationBar> m_bar;
    std::weak_ptr<NavigationControllerDelegate> m_delegate;
};

} // namespace platform
