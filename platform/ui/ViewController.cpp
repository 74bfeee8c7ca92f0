/*
 * Implements screen lifecycles: a view built on first access, parent and child links, modal
 * presentation and dismissal, the appearance state machine, a root screen per window, and segues
 * from the scene registry. Two process-wide tables are shared by every controller: the list of
 * live controllers, which memory warnings walk, and the map from window to root controller.
 * Presenting and dismissing call beginAppearanceTransition on both screens at once, start the view
 * animation, then hand afterTransition a closure that ends both transitions, updates the status
 * bar and asks for rotation. begin must come before end, and both pass down into
 * appearanceChildren.
 */
#include "platform/ui/ViewController.h"

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/InterfaceRotation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewAnimator.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <functional>
#include <map>

namespace platform {
namespace {
// Never destroyed: controllers held by other statics may still end at exit.
std::vector<ViewController*>& liveControllers() {
    // Heap-allocated and never freed, so the vector still exists when destructors of controllers
    // held by other statics erase themselves from it at exit.
    static auto* controllers = new std::vector<ViewController*>();
    return *controllers;
}
// Never destroyed either: windows held by other statics close at exit.
std::map<const Window*, std::shared_ptr<ViewController>>& roots() {
    static auto* map = new std::map<const Window*, std::shared_ptr<ViewController>>();
    return *map;
}
// Starts at the parent, not at this controller, and returns the nearest ancestor of type T. The
// result is null when that ancestor is not owned by a shared_ptr, because lock() then yields an
// empty pointer.
template <class T> std::shared_ptr<T> findAncestor(const ViewController* start) {
    for (ViewController* p = start->parentViewController(); p; p = p->parentViewController()) {
        if (dynamic_cast<T*>(p))
            return std::dynamic_pointer_cast<T>(p->weak_from_this().lock());
    }
    return nullptr;
}
} // namespace

ViewController::ViewController() {
    liveControllers().push_back(this);
}

void ViewController::forgetRootViewController(const Window& window) {
    auto& map = roots();
    auto found = map.find(&window);
    // A window that has no root entry is ignored.
    if (found == map.end())
        return;
    // Released after the entry is gone: the controller's end may reach this map again.
    auto root = std::move(found->second);
    map.erase(found);
}

// Delegates to the default constructor so that this controller is also added to the live list.
ViewController::ViewController(std::string nibName) : ViewController() {
    m_nibName = std::move(nibName);
}

ViewController::~ViewController() {
    auto& live = liveControllers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // Children hold only a raw back-pointer, so it is cleared here; the children themselves live
    // on wherever else they are shared.
    for (auto& child : m_children)
        child->m_parent = nullptr;
    if (m_presented) {
        // Nobody could dismiss it any more: its view leaves with its presenter.
        m_presented->m_presenting = nullptr;
        if (m_presented->m_view)
            m_presented->m_view->removeFromSuperview();
    }
}

const std::shared_ptr<View>& ViewController::view() {
    // If loadView leaves m_view null, a plain screen-sized view takes its place. A view given
    // through setView before first access skips both loadView and viewDidLoad.
    if (!m_view) {
        loadView();
        if (!m_view) {
            m_view = std::make_shared<View>(Screen::main().bounds());
        }
        viewDidLoad();
    }
    return m_view;
}

void ViewController::loadView() {
    // The nib is used only when a name is set and the registry knows it; otherwise the view is
    // white and fills the screen.
    if (!m_nibName.empty() && SceneRegistry::shared().hasNib(m_nibName)) {
        m_view = SceneRegistry::shared().loadNib(m_nibName, this);
        return;
    }
    m_view = std::make_shared<View>(Screen::main().bounds());
    m_view->setBackgroundColor(Color::whiteColor());
}

void ViewController::setView(std::shared_ptr<View> view) {
    m_view = std::move(view);
}

std::string ViewController::className() const {
    // typeid of *this yields the dynamic type. If demangling fails, the mangled name is kept, and
    // free on a null result does nothing.
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    // Keeps only the part after the last "::", so "platform::Foo" becomes "Foo".
    if (auto colon = name.rfind("::"); colon != std::string::npos)
        name.erase(0, colon + 2);
    return name;
}

void ViewController::setTitle(std::string title) {
    // The title is copied twice and moved only into the last receiver, so all three end up holding
    // the same text.
    m_title = title;
    m_tabBarItem.setTitle(title);
    m_navigationItem.setTitle(std::move(title));
}

void ViewController::setNeedsStatusBarAppearanceUpdate() {
    // Climbs to the outermost container, then follows presented screens (each through its own
    // outermost container) to the topmost one, whose style wins.
    ViewController* top = outermost();
    while (top->m_presented)
        top = top->m_presented->outermost();
    StatusBar::shared().setStyle(top->preferredStatusBarStyle());
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
    return findAncestor<NavigationController>(this);
}

std::shared_ptr<TabBarController> ViewController::tabBarController() const {
    return findAncestor<TabBarController>(this);
}

void ViewController::addChildViewController(std::shared_ptr<ViewController> child) {
    // A null child, or one already under this parent, is ignored. Otherwise the child is first
    // detached from its old parent, which sends it didMove(nullptr); only willMove is called here.
    if (!child || child->m_parent == this)
        return;
    child->removeFromParentViewController();
    child->willMoveToParentViewController(this);
    m_children.push_back(child);
    child->m_parent = this;
}

void ViewController::removeFromParentViewController() {
    if (!m_parent)
        return;
    // The parent's vector may hold the last strong reference, so `self` keeps this alive until the
    // function returns. shared_from_this requires this controller to be owned by a shared_ptr.
    auto self = shared_from_this();
    auto& siblings = m_parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), self), siblings.end());
    m_parent = nullptr;
    didMoveToParentViewController(nullptr);
}

ViewController* ViewController::outermost() {
    ViewController* top = this;
    while (top->m_parent)
        top = top->m_parent;
    return top;
}

void ViewController::afterTransition(bool animated, std::function<void()> done) {
    // When animated, done runs kTransitionDuration later on the main run loop. Otherwise it runs
    // before afterTransition returns, so the caller's following lines see the finished state.
    if (animated && ViewAnimator::areAnimationsEnabled())
        RunLoop::main().after(kTransitionDuration, std::move(done));
    else
        done();
}

void ViewController::presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                                           Completion completion) {
    if (!controller)
        return;
    // A screen that is sliding away is passed over, whether it is asked to present or presents the
    // screen on top: it lets go of what it presents when it has left.
    ViewController* host = outermost();
    // Example: A presents B, and B is being dismissed. Asking B to present climbs to A, and the
    // second loop then stops at A because B is sliding away, so the new screen goes over A.
    while (host->m_beingDismissed && host->m_presenting)
        host = host->m_presenting->outermost();
    while (host->m_presented && !host->m_presented->m_beingDismissed)
        host = host->m_presented->outermost();
    // Keeps the host alive until the closure that ends its transition has run.
    auto hostRef = host->shared_from_this();
    // This may overwrite a screen still being dismissed; dismissal checks that the link is
    // unchanged before clearing it.
    host->m_presented = controller;
    controller->m_presenting = host;

    auto& hostView = host->view();
    // The container is the window when the host view is in one, else its superview. With neither,
    // nothing is added or animated, but the appearance callbacks still run.
    View* container = hostView->window() ? static_cast<View*>(hostView->window()) : hostView->superview();
    // The host's will-disappear comes before the presented screen's will-appear.
    host->beginAppearanceTransition(false, animated);
    controller->beginAppearanceTransition(true, animated);
    if (container) {
        const Rect bounds = container->bounds();
        auto& view = controller->view();
        view->setFrame(bounds);
        container->addSubview(view);
        // Layout runs at the final frame before any starting frame for the animation is set.
        controller->layoutViewIfNeeded();
        if (animated) {
            if (controller->m_modalTransitionStyle == ModalTransitionStyle::CrossDissolve) {
                view->setAlpha(0);
                ViewAnimator::animate(kTransitionDuration, [&] { view->setAlpha(1); });
            } else {
                // The view starts one full height below and slides up: with bounds 800 high, it
                // starts 800 points down and animates back to the bounds.
                view->setFrame(bounds.offsetBy(0, bounds.height()));
                ViewAnimator::animate(kTransitionDuration, [&] { view->setFrame(bounds); });
            }
        }
    }
    // Captures strong references, so both screens outlive a delayed run. Did-disappear comes
    // before did-appear, and the completion runs last.
    afterTransition(animated, [hostRef, controller, completion] {
        hostRef->endAppearanceTransition();
        controller->endAppearanceTransition();
        controller->setNeedsStatusBarAppearanceUpdate();
        InterfaceRotation::attemptRotationToDeviceOrientation();
        if (completion)
            completion();
    });
}

void ViewController::dismissViewController(bool animated, Completion completion) {
    // When nothing is presented, the outermost container's presenter is asked to dismiss it.
    // Failing that, a child asks its outermost container. A standalone screen does nothing, and
    // its completion never runs.
    if (!m_presented) {
        ViewController* top = outermost();
        if (top->m_presenting)
            top->m_presenting->dismissViewController(animated, std::move(completion));
        else if (top != this)
            top->dismissViewController(animated, std::move(completion));
        return;
    }
    auto presented = m_presented;
    // Screens presented above are dismissed first, at once and without a completion, so the chain
    // comes down from the top.
    if (presented->m_presented)
        presented->dismissViewController(false);
    auto hostRef = shared_from_this();
    // While this flag is set, presentViewController passes over this screen.
    presented->m_beingDismissed = true;
    presented->beginAppearanceTransition(false, animated);
    beginAppearanceTransition(true, animated);
    // Only a loaded view that sits in a superview is animated; the frame is taken before the
    // animation starts.
    if (animated && presented->isViewLoaded() && presented->m_view->superview()) {
        auto view = presented->m_view;
        const Rect frame = view->frame();
        if (presented->m_modalTransitionStyle == ModalTransitionStyle::CrossDissolve)
            ViewAnimator::animate(kTransitionDuration, [&] { view->setAlpha(0); });
        else
            ViewAnimator::animate(kTransitionDuration,
                                  [&] { view->setFrame(frame.offsetBy(0, frame.height())); });
    }
    afterTransition(animated, [hostRef, presented, completion] {
        if (presented->isViewLoaded())
            presented->m_view->removeFromSuperview();
        // A presentation made meanwhile has replaced the link, so the link is cleared only if it
        // still names this screen.
        if (hostRef->m_presented == presented)
            hostRef->m_presented.reset();
        presented->m_presenting = nullptr;
        presented->m_beingDismissed = false;
        // The dismissed screen's did-disappear comes before the host's did-appear.
        presented->endAppearanceTransition();
        hostRef->endAppearanceTransition();
        hostRef->setNeedsStatusBarAppearanceUpdate();
        InterfaceRotation::attemptRotationToDeviceOrientation();
        if (completion)
            completion();
    });
}

InterfaceOrientation ViewController::interfaceOrientation() const {
    return InterfaceRotation::current();
}

void ViewController::attemptRotationToDeviceOrientation() {
    InterfaceRotation::attemptRotationToDeviceOrientation();
}

std::vector<std::shared_ptr<ViewController>> ViewController::shownViewControllers() {
    std::vector<std::shared_ptr<ViewController>> result;
    std::function<void(ViewController*)> visit = [&](ViewController* controller) {
        // The walk is depth first: this screen, then its appearance children, then what it
        // presents. Each visited controller must be owned by a shared_ptr.
        result.push_back(controller->shared_from_this());
        for (ViewController* child : controller->appearanceChildren())
            visit(child);
        if (controller->m_presented)
            visit(controller->m_presented.get());
    };
    visit(this);
    return result;
}

std::vector<ViewController*> ViewController::appearanceChildren() const {
    std::vector<ViewController*> result;
    // Without a loaded view, no child follows this controller's appearance, even children whose
    // views are loaded.
    if (!m_view)
        return result;
    for (const auto& child : m_children) {
        if (child->isViewLoaded() && child->m_view->isDescendantOfView(m_view.get()))
            result.push_back(child.get());
    }
    return result;
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
    if (appearing) {
        // A repeated will-appear while already Appearing or Appeared returns early, and children
        // are not visited. Appearing also forces the view to load before viewWillAppear.
        if (m_appearance == Appearance::Appeared || m_appearance == Appearance::Appearing)
            return;
        view();
        m_appearance = Appearance::Appearing;
        m_transitionAnimated = animated;
        viewWillAppear(animated);
    } else {
        if (m_appearance == Appearance::Disappeared || m_appearance == Appearance::Disappearing)
            return;
        m_appearance = Appearance::Disappearing;
        m_transitionAnimated = animated;
        viewWillDisappear(animated);
    }
    // Children hear the callback after their parent does.
    for (ViewController* child : appearanceChildren())
        child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition() {
    // Ends whichever transition is running, using the animated flag stored when it began. In a
    // settled state it returns without visiting children.
    if (m_appearance == Appearance::Appearing) {
        m_appearance = Appearance::Appeared;
        viewDidAppear(m_transitionAnimated);
    } else if (m_appearance == Appearance::Disappearing) {
        m_appearance = Appearance::Disappeared;
        viewDidDisappear(m_transitionAnimated);
    } else {
        return;
    }
    for (ViewController* child : appearanceChildren())
        child->endAppearanceTransition();
}

void ViewController::showInView(View& host, bool animated) {
    // The view fills the host, is added and laid out, then will-appear and did-appear run back to
    // back whatever `animated` says.
    auto& v = view();
    v->setFrame(host.bounds());
    host.addSubview(v);
    layoutViewIfNeeded();
    beginAppearanceTransition(true, animated);
    endAppearanceTransition();
}

void ViewController::removeFromHostView(bool animated) {
    if (!m_view)
        return;
    beginAppearanceTransition(false, animated);
    // The view is removed between will-disappear and did-disappear.
    m_view->removeFromSuperview();
    endAppearanceTransition();
}

void ViewController::setRootViewController(Window& window, std::shared_ptr<ViewController> controller) {
    auto& map = roots();
    // The old entry is erased before teardown. Setting the same controller again skips teardown,
    // and its will-appear is ignored if it is already Appeared.
    if (auto it = map.find(&window); it != map.end()) {
        auto old = it->second;
        map.erase(it);
        if (old && old != controller) {
            // What the old screen presents leaves the window with it.
            if (old->m_presented)
                old->dismissViewController(false);
            old->removeFromHostView();
        }
    }
    // A null controller leaves the window with no root.
    if (!controller)
        return;
    map[&window] = controller;
    controller->showInView(window);
    controller->setNeedsStatusBarAppearanceUpdate();
}

std::shared_ptr<ViewController> ViewController::rootViewController(const Window& window) {
    auto it = roots().find(&window);
    return it == roots().end() ? nullptr : it->second;
}

void ViewController::layoutViewIfNeeded() {
    if (!m_view)
        return;
    // The layout callbacks bracket the view's own layout pass.
    viewWillLayoutSubviews();
    m_view->layoutIfNeeded();
    viewDidLayoutSubviews();
}

void ViewController::simulateMemoryWarning() {
    // Iterates over a copy, so controllers created or destroyed during the callbacks leave the
    // loop unaffected.
    const auto live = liveControllers();
    for (ViewController* controller : live)
        controller->didReceiveMemoryWarning();
}

void ViewController::setSceneOrigin(std::string storyboard, std::string identifier) {
    m_storyboardName = std::move(storyboard);
    m_sceneIdentifier = std::move(identifier);
}

bool ViewController::canPerformSegueWithIdentifier(const std::string& identifier) const {
    return SceneRegistry::shared().findSegue(m_storyboardName, m_sceneIdentifier, identifier) != nullptr;
}

void ViewController::performSegueWithIdentifier(const std::string& identifier, const void* sender) {
    const auto* definition =
        SceneRegistry::shared().findSegue(m_storyboardName, m_sceneIdentifier, identifier);
    // A missing segue throws before shouldPerformSegueWithIdentifier is asked. A veto returns
    // without any exception.
    if (!definition)
        throw SegueNotFound(identifier);
    if (!shouldPerformSegueWithIdentifier(identifier, sender))
        return;
    const SceneRegistry::SegueDefinition def = *definition;
    const std::string& storyboard =
        def.destinationStoryboard.empty() ? m_storyboardName : def.destinationStoryboard;
    auto destination = SceneRegistry::shared().instantiate(storyboard, def.destinationScene);
    if (!destination)
        throw SegueNotFound(identifier + " (no scene '" + def.destinationScene + "')");
    std::shared_ptr<Segue> segue;
    auto source = shared_from_this();
    switch (def.kind) {
    case SegueKind::Push:
        segue = std::make_shared<PushSegue>(identifier, source, destination);
        break;
    case SegueKind::Modal:
        segue = std::make_shared<ModalSegue>(identifier, source, destination);
        break;
    case SegueKind::Custom:
        // A Custom segue without a factory, or whose factory returns null, is performed as a modal
        // segue.
        if (def.factory)
            segue = def.factory(identifier, source, destination);
        if (!segue)
            segue = std::make_shared<ModalSegue>(identifier, source, destination);
        break;
    }
    // prepareForSegue runs before perform, so the destination can be set up before it is shown.
    prepareForSegue(*segue, sender);
    segue->perform();
}

} // namespace platform
