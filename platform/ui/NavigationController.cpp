/*
 * Keeps a stack of child screens under one navigation bar inside a container view. Push, pop and
 * setViewControllers change the stack first and then call transition. transition rebuilds the
 * bar's items from the whole stack, updates tab bar hiding, puts the incoming view under the bar,
 * and can slide both views. Once the animation is over it removes the old view, ends the
 * appearance cycles, detaches removed children and tells the delegate. The container's layout
 * handler calls layoutContent, which sizes the bar and keeps it in front.
 */
#include "platform/ui/NavigationController.h"

#include "platform/ui/ContainerView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewAnimator.h"

#include <algorithm>

namespace platform {
namespace {

// A screen may slide the bar away for a while (layout passes leave it where the screen put it); it
// comes back to rest below the status bar when the controller shows a screen.
void placeBarAtRest(NavigationBar& bar) {
    const Rect frame = bar.frame();
    // Only the y is reset; the bar's x and size stay as they were, and setFrame is skipped when
    // the bar is already at rest.
    if (frame.y() != NavigationController::kBarTop)
        bar.setFrame(Rect(frame.x(), NavigationController::kBarTop, frame.width(), frame.height()));
}

} // namespace

NavigationController::NavigationController(std::shared_ptr<ViewController> root) {
    m_bar = std::make_shared<NavigationBar>();
    // Captures the raw this; the destructor clears this action because the bar may outlive the
    // controller.
    m_bar->setBackAction([this] { popViewControllerAnimated(true); });
    if (root) {
        addChildViewController(root);
        m_stack.push_back(std::move(root));
    }
}

NavigationController::~NavigationController() {
    // The view and the bar may stay in a window after this controller: they no longer call here,
    // and the bar lets go of the items of the screens that go with it.
    if (auto* container = dynamic_cast<ContainerView*>(isViewLoaded() ? view().get() : nullptr))
        container->setLayoutHandler(nullptr);
    m_bar->setBackAction(nullptr);
    m_bar->setItems({});
}

void NavigationController::loadView() {
    auto view = std::make_shared<ContainerView>(Screen::main().bounds());
    // Held by the view, which may outlive this controller in a window.
    view->setLayoutHandler([weak = weak_from_this(), this] {
        if (auto self = weak.lock())
            layoutContent();
    });
    view->setBackgroundColor(Color::whiteColor());
    setView(view);
    placeBarAtRest(*m_bar);
    if (auto top = topViewController())
        view->addSubview(top->view());
    // Added after the top screen's view so the bar sits above it; updateBar must run before
    // layoutContent so the bar has its items.
    view->addSubview(m_bar);
    updateBar();
    layoutContent();
}

Rect NavigationController::contentFrame() const {
    // view() is non-const, and this branch only calls it once the view is loaded, so nothing is
    // loaded here.
    Rect b =
        isViewLoaded() ? const_cast<NavigationController*>(this)->view()->bounds() : Screen::main().bounds();
    if (m_bar->isHidden())
        return b;
    // Below the bar's resting place: a screen that slides the bar away keeps its view where it is.
    const double top = kBarTop + NavigationBar::kHeight;
    // With bounds 320x480, top is 20+44=64, giving a content rect at y 64 that is 416 high. Bounds
    // shorter than 64 give height 0.
    return Rect(b.x(), top, b.width(), std::max(0.0, b.height() - top));
}

void NavigationController::layoutContent() {
    const Rect b = view()->bounds();
    // The bar stays where its screen moved it; only its size follows the view.
    const Rect barFrame = m_bar->frame();
    m_bar->setFrame(Rect(barFrame.x(), barFrame.y(), b.width(), NavigationBar::kHeight));
    if (auto top = topViewController();
        top && top->isViewLoaded() && top->view()->superview() == view().get()) {
        top->view()->setFrame(contentFrame());
        top->layoutViewIfNeeded();
    }
    // Insertions and a screen's own views can land above the bar, so it is raised again on every
    // layout.
    view()->bringSubviewToFront(m_bar.get());
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const {
    // Checks one level of presentation only: first this controller's, then the top screen's.
    if (presentedViewController())
        return presentedViewController();
    auto top = topViewController();
    if (top && top->presentedViewController())
        return top->presentedViewController();
    return top;
}

std::vector<ViewController*> NavigationController::appearanceChildren() const {
    // Only the top screen, and only once its view is loaded, gets appearance calls forwarded.
    if (auto top = topViewController(); top && top->isViewLoaded())
        return {top.get()};
    return {};
}

bool NavigationController::isShowing() const {
    // Appearing counts as showing, so a push made while this controller appears still runs the
    // pushed screen's cycle.
    return isViewLoaded() && (appearance() == Appearance::Appeared || appearance() == Appearance::Appearing);
}

StatusBarStyle NavigationController::preferredStatusBarStyle() const {
    auto top = topViewController();
    return top ? top->preferredStatusBarStyle() : StatusBarStyle::Default;
}

void NavigationController::updateBar() {
    std::vector<NavigationItem*> items;
    for (auto& c : m_stack)
        items.push_back(&c->navigationItem());
    m_bar->setItems(items);
}

void NavigationController::updateBottomBar() {
    auto tabs = tabBarController();
    if (!tabs)
        return;
    bool hide = false;
    // Starts at 1, so the root's flag is ignored. With the stack [root, A(false), B(true)] hide is
    // true, and popping B makes it false.
    for (std::size_t i = 1; i < m_stack.size(); ++i)
        hide = hide || m_stack[i]->hidesBottomBarWhenPushed();
    tabs->setTabBarHiddenForScreen(this, hide);
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated) {
    if (m_bar->isHidden() == hidden)
        return;
    m_bar->setHidden(hidden);
    if (isViewLoaded()) {
        if (animated)
            ViewAnimator::animate(0.25, [this] { layoutContent(); });
        else
            layoutContent();
    }
}

void NavigationController::transition(std::shared_ptr<ViewController> from,
                                      std::shared_ptr<ViewController> to,
                                      std::vector<std::shared_ptr<ViewController>> removed, bool forward,
                                      bool animated, Completion completion) {
    // Keeps the controller alive until the after-transition block has run.
    auto self = std::static_pointer_cast<NavigationController>(shared_from_this());
    if (auto d = delegate(); d && to)
        d->navigationControllerWillShowViewController(*this, *to, animated);
    updateBar();
    updateBottomBar();
    // Read once before any view change and captured, so each begin call is paired with an end call
    // in the block.
    const bool showing = isShowing();
    // When from equals to, no view or appearance work happens, but the bar, the tab bar and the
    // delegate are still updated.
    if (isViewLoaded() && to && from != to) {
        if (showing && from)
            from->beginAppearanceTransition(false, animated);
        if (showing)
            to->beginAppearanceTransition(true, animated);
        // Every screen comes in under the bar in its place, whatever the one leaving did with it.
        placeBarAtRest(*m_bar);
        auto& toView = to->view();
        const Rect frame = contentFrame();
        // Going forward, the new view goes straight under the bar. Going back, it goes under the
        // leaving view, which then slides off above it.
        if (forward || !from || !from->isViewLoaded())
            view()->insertSubviewBelow(toView, m_bar.get());
        else
            view()->insertSubviewBelow(toView, from->view().get());
        toView->setFrame(frame);
        to->layoutViewIfNeeded();
        if (animated && from && from->isViewLoaded()) {
            auto fromView = from->view();
            const double w = frame.width();
            // With w = 320, a push starts the new view at +320 and ends the old one at about
            // -106.7. A pop starts the new view at about -106.7 and ends the old one at +320.
            toView->setFrame(frame.offsetBy(forward ? w : -w / 3, 0));
            ViewAnimator::animate(kTransitionDuration, [&] {
                toView->setFrame(frame);
                fromView->setFrame(frame.offsetBy(forward ? -w / 3 : w, 0));
            });
        }
    }
    afterTransition(animated, [self, from, to, removed, showing, animated, completion] {
        // The old view is removed only if it is still in this container, since a later transition
        // may have moved it.
        if (from && from != to && from->isViewLoaded() && from->view()->superview() == self->view().get())
            from->view()->removeFromSuperview();
        if (showing && from && from != to)
            from->endAppearanceTransition();
        for (auto& gone : removed)
            if (gone->parentViewController() == self.get())
                gone->removeFromParentViewController();
        if (showing && to && from != to) {
            to->endAppearanceTransition();
            // The status bar style follows the new top screen.
            self->setNeedsStatusBarAppearanceUpdate();
        }
        if (auto d = self->delegate(); d && to)
            d->navigationControllerDidShowViewController(*self, *to, animated);
        if (completion)
            completion();
    });
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller, bool animated,
                                              Completion completion) {
    // A null screen, or one already on the stack, is ignored, so each screen appears at most once
    // and the pointer searches stay unambiguous.
    if (!controller || std::find(m_stack.begin(), m_stack.end(), controller) != m_stack.end())
        return;
    auto from = topViewController();
    addChildViewController(controller);
    m_stack.push_back(controller);
    transition(from, controller, {}, true, animated, std::move(completion));
    // didMoveToParentViewController comes after transition has started; the matching willMove call
    // comes from addChildViewController.
    controller->didMoveToParentViewController(this);
}

std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool animated,
                                                                                Completion completion) {
    // The root is never popped; the result is null.
    if (m_stack.size() < 2)
        return nullptr;
    auto popped = popToViewController(m_stack[m_stack.size() - 2].get(), animated, std::move(completion));
    // Here popped holds exactly one screen, the old top.
    return popped.empty() ? nullptr : popped.front();
}

std::vector<std::shared_ptr<ViewController>>
NavigationController::popToViewController(const ViewController* target, bool animated,
                                          Completion completion) {
    auto it = std::find_if(m_stack.begin(), m_stack.end(), [&](const auto& c) { return c.get() == target; });
    // Nothing happens when the target is not on the stack or is already the top.
    if (it == m_stack.end() || it + 1 == m_stack.end())
        return {};
    // For the stack [R,A,B,C] with target A, popped is [B,C], from is C and the new top is A.
    std::vector<std::shared_ptr<ViewController>> popped(it + 1, m_stack.end());
    auto from = m_stack.back();
    m_stack.erase(it + 1, m_stack.end());
    for (auto& c : popped)
        c->willMoveToParentViewController(nullptr);
    transition(from, m_stack.back(), popped, false, animated, std::move(completion));
    return popped;
}

std::vector<std::shared_ptr<ViewController>>
NavigationController::popToRootViewControllerAnimated(bool animated, Completion completion) {
    if (m_stack.empty())
        return {};
    // With only a root, popToViewController finds it as the top and returns an empty list.
    return popToViewController(m_stack.front().get(), animated, std::move(completion));
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers,
                                              bool animated) {
    auto from = topViewController();
    std::vector<std::shared_ptr<ViewController>> removed;
    // removed holds the old screens that are not in the new list; they are detached once the
    // transition is over.
    for (auto& c : m_stack)
        if (std::find(controllers.begin(), controllers.end(), c) == controllers.end())
            removed.push_back(c);
    for (auto& c : controllers)
        addChildViewController(c);
    m_stack = std::move(controllers);
    // Always treated as forward and with no completion. An empty list makes to null, which skips
    // the view work and the delegate calls.
    transition(from, topViewController(), removed, true, animated, nullptr);
}

} // namespace platform
