#pragma once
// A screen: it owns a view loaded on first access (loadView, then viewDidLoad) and hears the appearance
// cycle (will/did appear, will/did disappear), layout, and memory warnings.
//
// When appearance callbacks fire:
// - Containers (navigation, tab bar, modal presentation) and parents that forward to their children run
//   them; the order is always will-disappear of the old screen, will-appear of the new one, then (after
//   the animation, on the run loop's clock, or at once without animation) did-disappear, did-appear,
//   and last the caller's completion.
// - A controller's view added by hand to a window or another view (splash, drawer, overlay) gets none by
//   itself: the owner uses showInView (adds the view, then will-appear and did-appear at once) and
//   removeFromHostView, or brackets its own animation with begin/endAppearanceTransition.
// - Repeated calls into the same state are ignored, so each callback fires once per transition.
// Rotation: InterfaceRotation turns the interface with the device when the screen on top allows it, and
// the screens shown (the root, the children containers show, presented screens) hear will-rotate,
// will-animate and did-rotate.
#include "platform/ui/InterfaceOrientation.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TabBarItem.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class NavigationController;
class Segue;
class TabBarController;
class View;
class Window;

enum class ModalTransitionStyle { CoverVertical, FlipHorizontal, CrossDissolve };

class ViewController : public std::enable_shared_from_this<ViewController> {
public:
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
    using Completion = std::function<void()>;

    ViewController();
    // A controller whose view comes from the registered nib of that name.
    explicit ViewController(std::string nibName);
    virtual ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    // The view, loaded on first access.
    const std::shared_ptr<View>& view();
    bool isViewLoaded() const { return static_cast<bool>(m_view); }
    void setView(std::shared_ptr<View> view);
    const std::string& nibName() const { return m_nibName; }

    const std::string& title() const { return m_title; }
    void setTitle(std::string title);
    // The screen's class name without namespace ("HVHomeVC_iphone"), for breadcrumbs and for the
    // few places that treat a screen by its class without knowing its type (stand-ins override it).
    virtual std::string className() const;
    NavigationItem& navigationItem() { return m_navigationItem; }
    TabBarItem& tabBarItem() { return m_tabBarItem; }
    bool hidesBottomBarWhenPushed() const { return m_hidesBottomBarWhenPushed; }
    void setHidesBottomBarWhenPushed(bool hides) { m_hidesBottomBarWhenPushed = hides; }
    virtual StatusBarStyle preferredStatusBarStyle() const { return StatusBarStyle::Default; }
    virtual bool prefersStatusBarHidden() const { return false; }
    // Applies the preferred status bar style of the screen on top (containers ask their shown child;
    // transitions do this when they finish).
    void setNeedsStatusBarAppearanceUpdate();

    // The containers this controller is in (null when none).
    std::shared_ptr<NavigationController> navigationController() const;
    std::shared_ptr<TabBarController> tabBarController() const;
    ViewController* parentViewController() const { return m_parent; }
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return m_children; }
    void addChildViewController(std::shared_ptr<ViewController> child);
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(ViewController* parent) {}
    virtual void didMoveToParentViewController(ViewController* parent) {}

    // Modal presentation (over the outermost container, or over what it presents, but never over a
    // screen that is being dismissed). The presenter's will-disappear runs on presenting and its
    // will-appear again on dismissal.
    void presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                               Completion completion = nullptr);
    // Dismisses what this controller presented, or, when it presents nothing, itself.
    void dismissViewController(bool animated, Completion completion = nullptr);
    std::shared_ptr<ViewController> presentedViewController() const { return m_presented; }
    ViewController* presentingViewController() const { return m_presenting; }
    ModalTransitionStyle modalTransitionStyle() const { return m_modalTransitionStyle; }
    void setModalTransitionStyle(ModalTransitionStyle style) { m_modalTransitionStyle = style; }

    // Appearance.
    Appearance appearance() const { return m_appearance; }
    bool isVisible() const { return m_appearance == Appearance::Appeared; }
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();
    // Adds the view to `host` (filling it unless `frame` is given) and runs will-appear, did-appear.
    void showInView(View& host, bool animated = false);
    void removeFromHostView(bool animated = false);
    // The screen a window shows; its view fills the window and appears.
    static void setRootViewController(Window& window, std::shared_ptr<ViewController> controller);
    static std::shared_ptr<ViewController> rootViewController(const Window& window);
    // A closing window lets go of its root screen (a later window may get the same address).
    static void forgetRootViewController(const Window& window);
    // Lays out the view with the layout callbacks around it.
    void layoutViewIfNeeded();

    // Memory warnings go to every live controller.
    static void simulateMemoryWarning();
    virtual void didReceiveMemoryWarning() {}

    // Scenes and segues (see SceneRegistry).
    const std::string& storyboardName() const { return m_storyboardName; }
    const std::string& sceneIdentifier() const { return m_sceneIdentifier; }
    void setSceneOrigin(std::string storyboard, std::string identifier);
    bool canPerformSegueWithIdentifier(const std::string& identifier) const;
    // Throws SegueNotFound when this scene has no segue of that identifier.
    void performSegueWithIdentifier(const std::string& identifier, const void* sender = nullptr);
    virtual bool shouldPerformSegueWithIdentifier(const std::string& identifier, const void* sender) {
        return true;
    }
    virtual void prepareForSegue(Segue& segue, const void* sender) {}

    // The controller's own callbacks; containers call them through the appearance transitions.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) {}
    virtual void viewDidAppear(bool animated) {}
    virtual void viewWillDisappear(bool animated) {}
    virtual void viewDidDisappear(bool animated) {}
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}

    // Rotation (see InterfaceRotation). The orientations this screen allows when it is on top; by default
    // all but upside down, so the application delegate's mask decides.
    virtual unsigned supportedInterfaceOrientations() const {
        return kInterfaceOrientationMaskAllButUpsideDown;
    }
    // Whether the interface may follow the device while this screen is on top.
    virtual bool shouldAutorotate() const { return true; }
    InterfaceOrientation interfaceOrientation() const;
    virtual void willRotateToInterfaceOrientation(InterfaceOrientation orientation, double duration) {}
    // Inside the rotation's animation, after the new layout: changes made here animate along.
    virtual void willAnimateRotationToInterfaceOrientation(InterfaceOrientation orientation,
                                                           double duration) {}
    virtual void didRotateFromInterfaceOrientation(InterfaceOrientation fromOrientation) {}
    static void attemptRotationToDeviceOrientation();
    // This screen and, depth first, the screens it shows: the children its container shows and what it
    // presents (the screens that hear rotation).
    std::vector<std::shared_ptr<ViewController>> shownViewControllers();

    // The length of every animated controller transition.
    static constexpr double kTransitionDuration = 0.35;

protected:
    // The children that follow this controller's appearance (default: children whose views are inside
    // this view). Containers narrow it to the screen they show.
    virtual std::vector<ViewController*> appearanceChildren() const;
    // Runs `done` after an animated transition (on the clock) or at once.
    static void afterTransition(bool animated, std::function<void()> done);
    void setParent(ViewController* parent) { m_parent = parent; }

private:
    friend class NavigationController;
    friend class TabBarController;
    ViewController* outermost();

    std::shared_ptr<View> m_view;
    std::string m_nibName;
    std::string m_title;
    NavigationItem m_navigationItem;
    TabBarItem m_tabBarItem;
    bool m_hidesBottomBarWhenPushed = false;
    ViewController* m_parent = nullptr;
    std::vector<std::shared_ptr<ViewController>> m_children;
    std::shared_ptr<ViewController> m_presented;
    ViewController* m_presenting = nullptr;
    // Set from the start of this screen's dismissal until it has left: nothing is presented over it
    // meanwhile, since it lets go of what it presents when it goes.
    bool m_beingDismissed = false;
    ModalTransitionStyle m_modalTransitionStyle = ModalTransitionStyle::CoverVertical;
    Appearance m_appearance = Appearance::Disappeared;
    bool m_transitionAnimated = false;
    std::string m_storyboardName;
    std::string m_sceneIdentifier;
};

} // namespace platform
