#include "platform/ui/TabBarController.h"

#include "platform/ui/ContainerView.h"
#include "platform/ui/Screen.h"

#include <algorithm>

namespace platform {

TabBarController::TabBarController() {
    m_bar = std::make_shared<TabBar>();
    m_bar->setTapHandler([this](std::size_t index) { userSelectedIndex(index); });
    // The bar hidden or shown by a screen itself is the bar's state from then on: a later layout
    // must not bring back an older one.
    m_bar->setHiddenHandler([this](bool hidden) {
        if (m_applyingBarState)
            return;
        setTabBarHidden(hidden);
    });
}

TabBarController::~TabBarController() {
    // The bar may outlive this controller in another's hands: it no longer reports here.
    m_bar->setTapHandler(nullptr);
    m_bar->setHiddenHandler(nullptr);
    // Nor does the view, and the bar lets go of the items of the screens that go with this one.
    if (auto* container = dynamic_cast<ContainerView*>(isViewLoaded() ? view().get() : nullptr))
        container->setLayoutHandler(nullptr);
    m_bar->setItems({});
}

void TabBarController::loadView() {
    auto view = std::make_shared<ContainerView>(Screen::main().bounds());
    // Held by the view, which may outlive this controller in a window.
    view->setLayoutHandler([weak = weak_from_this(), this] {
        if (auto self = weak.lock())
            layoutContent();
    });
    view->setBackgroundColor(Color::whiteColor());
    setView(view);
    view->addSubview(m_bar);
    if (auto selected = selectedViewController())
        view->insertSubview(selected->view(), 0);
    layoutContent();
}

Rect TabBarController::contentFrame() const {
    const Rect b =
        isViewLoaded() ? const_cast<TabBarController*>(this)->view()->bounds() : Screen::main().bounds();
    if (isTabBarHidden())
        return b;
    return Rect(b.x(), b.y(), b.width(), std::max(0.0, b.height() - TabBar::kHeight));
}

void TabBarController::layoutContent() {
    const Rect b = view()->bounds();
    m_bar->setFrame(Rect(0, b.height() - TabBar::kHeight, b.width(), TabBar::kHeight));
    const bool applying = m_applyingBarState;
    m_applyingBarState = true;
    m_bar->setHidden(isTabBarHidden());
    m_applyingBarState = applying;
    if (auto selected = selectedViewController(); selected && selected->isViewLoaded()) {
        selected->view()->setFrame(contentFrame());
        selected->layoutViewIfNeeded();
    }
}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const {
    return m_selected < m_controllers.size() ? m_controllers[m_selected] : nullptr;
}

std::vector<ViewController*> TabBarController::appearanceChildren() const {
    if (auto selected = selectedViewController(); selected && selected->isViewLoaded())
        return {selected.get()};
    return {};
}

StatusBarStyle TabBarController::preferredStatusBarStyle() const {
    auto selected = selectedViewController();
    return selected ? selected->preferredStatusBarStyle() : StatusBarStyle::Default;
}

void TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool) {
    const bool showing = appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
    auto old = selectedViewController();
    if (old && showing) {
        old->beginAppearanceTransition(false, false);
    }
    if (old && old->isViewLoaded())
        old->view()->removeFromSuperview();
    if (old && showing)
        old->endAppearanceTransition();
    for (auto& c : m_controllers)
        if (std::find(controllers.begin(), controllers.end(), c) == controllers.end())
            c->removeFromParentViewController();
    // The bar holds the old controllers' items: let go of them before the controllers go.
    m_bar->setItems({});
    m_controllers = std::move(controllers);
    std::vector<TabBarItem*> items;
    for (auto& c : m_controllers) {
        addChildViewController(c);
        items.push_back(&c->tabBarItem());
    }
    m_bar->setItems(items);
    m_selected = 0;
    m_bar->setSelectedIndex(0);
    m_hiddenForScreen = false;
    if (auto selected = selectedViewController(); selected && isViewLoaded()) {
        if (showing)
            selected->beginAppearanceTransition(true, false);
        view()->insertSubviewBelow(selected->view(), m_bar.get());
        layoutContent();
        if (showing)
            selected->endAppearanceTransition();
    }
}

void TabBarController::show(std::size_t index) {
    if (index >= m_controllers.size())
        return;
    if (index == m_selected && selectedViewController() && selectedViewController()->isViewLoaded() &&
        selectedViewController()->view()->superview())
        return;
    const bool showing =
        isViewLoaded() && (appearance() == Appearance::Appeared || appearance() == Appearance::Appearing);
    auto from = selectedViewController();
    auto to = m_controllers[index];
    m_selected = index;
    m_bar->setSelectedIndex(index);
    if (!isViewLoaded())
        return;
    if (showing && from && from != to)
        from->beginAppearanceTransition(false, false);
    if (showing)
        to->beginAppearanceTransition(true, false);
    if (from && from != to && from->isViewLoaded())
        from->view()->removeFromSuperview();
    view()->insertSubviewBelow(to->view(), m_bar.get());
    layoutContent();
    if (showing && from && from != to)
        from->endAppearanceTransition();
    if (showing) {
        to->endAppearanceTransition();
        setNeedsStatusBarAppearanceUpdate();
    }
}

void TabBarController::setSelectedIndex(std::size_t index) {
    show(index);
}

void TabBarController::setSelectedViewController(const std::shared_ptr<ViewController>& controller) {
    auto it = std::find(m_controllers.begin(), m_controllers.end(), controller);
    if (it != m_controllers.end())
        show(static_cast<std::size_t>(it - m_controllers.begin()));
}

void TabBarController::userSelectedIndex(std::size_t index) {
    if (index >= m_controllers.size())
        return;
    auto target = m_controllers[index];
    if (auto d = delegate(); d && !d->tabBarControllerShouldSelectViewController(*this, *target))
        return;
    show(index);
    if (auto d = delegate())
        d->tabBarControllerDidSelectViewController(*this, *target);
}

void TabBarController::setTabBarHidden(bool hidden) {
    m_hidden = hidden;
    if (isViewLoaded())
        layoutContent();
}

void TabBarController::setTabBarHiddenForScreen(const ViewController*, bool hidden) {
    // The bar comes back with the screen under the one that hid it, even when that screen also hid
    // the whole bar while it showed (the screen that appears may hide it again).
    if (m_hiddenForScreen && !hidden)
        m_hidden = false;
    m_hiddenForScreen = hidden;
    if (isViewLoaded())
        layoutContent();
}

} // namespace platform
