/*
 * Keeps one process-wide tutorial overlay and the record of which coach marks were seen, and shows
 * the marks over the application window. updateTutorialStateForApp reads the record from user
 * defaults and, while any mark is unseen, builds the overlay from the storyboard through
 * initInstance. The display functions check the ShowTutorials default and the seen flag, then pass
 * the chosen mark to showTutorialView on the shared overlay. A tap on the overlay runs
 * onCloseAction, which marks the shown mark seen, fades the overlay out through onUserTap and
 * stores the record. m_showing keeps an older fade's completion from removing a newer showing.
 */
#include "shell/HVTutorialVC_iphone.h"

#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/service/User.h"
#include "shell/HVAppDelegate.h"
#include "shell/HVShellHooks.h"
#include "shell/HVTutorialCoachMarks.h"
#include "shell/HVUtilsUI.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewAnimator.h"
#include "platform/ui/Window.h"

#include <nlohmann/json.hpp>

#include <array>
#include <optional>

namespace {

// The seen keys in the order the overlays are kept: home, dashboard, rewards, game library.
constexpr std::array kSeenKeys = {HVTutorialVC_iphone::kSeenHome, HVTutorialVC_iphone::kSeenDashboard,
                                  HVTutorialVC_iphone::kSeenRewards, HVTutorialVC_iphone::kSeenGameLibrary};

// One per process: the overlay and which coach marks were seen. Main thread only.
struct TutorialState {
    // Set by initInstance and cleared only by forgetSharedStateForTesting.
    std::shared_ptr<HVTutorialVC_iphone> overlay;
    // Empty until updateTutorialStateForApp, resetTutorials or onCloseAction fills it.
    std::optional<platform::Json> seen;
};

TutorialState& state() {
    static TutorialState instance;
    return instance;
}

platform::Json allUnseen() {
    platform::Json seen = platform::Json::object();
    for (const char* key : kSeenKeys)
        seen[key] = false;
    return seen;
}

// No record, a missing key or a non-boolean value all count as unseen. For example, a stored 1 is
// unseen because it is a number, not a boolean.
bool isSeen(const char* key) {
    const auto& seen = state().seen;
    if (!seen)
        return false;
    auto it = seen->find(key);
    return it != seen->end() && it->is_boolean() && it->get<bool>();
}

// Unless this default is on, display shows nothing.
bool tutorialsShown() {
    return platform::UserDefaults::standard().boolForKey(HVTutorialVC_iphone::kShowTutorialsKey);
}

// The window the overlay covers: the application delegate's, else the application's first.
std::shared_ptr<platform::Window> applicationWindow() {
    if (auto delegate = HVAppDelegate::shared(); delegate && delegate->window())
        return delegate->window();
    // A window not owned by a shared_ptr, or one that is not a platform::Window, yields null here.
    if (platform::Window* first = HVUtilsUI::getFirstWindow())
        return std::dynamic_pointer_cast<platform::Window>(first->weak_from_this().lock());
    return nullptr;
}

} // namespace

// A plain new instance, not the shared overlay that initInstance keeps.
std::shared_ptr<HVTutorialVC_iphone> HVTutorialVC_iphone::create() {
    return std::make_shared<HVTutorialVC_iphone>();
}

// MARK: Class operations

void HVTutorialVC_iphone::updateTutorialStateForApp() {
    auto& shared = state();
    // Defaults are read only while nothing is in memory. Later calls, including the one after a
    // reset, check only the in-memory record.
    if (!shared.seen) {
        auto stored = platform::UserDefaults::standard().dictionaryForKey(kStateKey);
        if (!stored) {
            // The first run: nothing is stored until a coach mark is closed.
            shared.seen = allUnseen();
            initInstance();
            return;
        }
        // A stored state without some key counts that coach mark as unseen.
        for (const char* key : kSeenKeys)
            if (!stored->contains(key))
                (*stored)[key] = false;
        shared.seen = std::move(*stored);
    }
    // The overlay is made as soon as any one mark is unseen. When all four are seen, nothing is
    // made, and display then finds no overlay.
    for (const char* key : kSeenKeys) {
        if (!isSeen(key)) {
            if (!shared.overlay)
                initInstance();
            return;
        }
    }
}

std::shared_ptr<HVTutorialVC_iphone> HVTutorialVC_iphone::initInstance() {
    auto& shared = state();
    if (!shared.overlay) {
        // Null when the scene's controller is not this class. In that case each later call goes to
        // the storyboard again.
        shared.overlay = std::dynamic_pointer_cast<HVTutorialVC_iphone>(
            platform::Storyboard::named(kStoryboard)
                .instantiateViewControllerWithIdentifier(kSceneIdentifier));
        // prepareView touches view(), which loads the view, so the coach marks exist before any
        // display call.
        if (shared.overlay)
            shared.overlay->prepareView();
    }
    return shared.overlay;
}

// view is a pointer to one of the mark getters, called on the shared overlay. Nothing shows when
// no overlay has been made.
void HVTutorialVC_iphone::display(const char* seenKey,
                                  const std::shared_ptr<platform::View>& (HVTutorialVC_iphone::*view)()
                                      const) {
    if (!tutorialsShown() || isSeen(seenKey))
        return;
    if (auto overlay = state().overlay)
        overlay->showTutorialView((overlay.get()->*view)());
}

void HVTutorialVC_iphone::displayHomeTutorial() {
    display(kSeenHome, &HVTutorialVC_iphone::homeTutorialView);
}

void HVTutorialVC_iphone::displayDashboardTutorial() {
    auto user = ServiceFacade::sharedInstance()->user();
    // Guests and a missing user never see the dashboard mark.
    if (!user || user->userType() == User::kGuest)
        return;
    display(kSeenDashboard, &HVTutorialVC_iphone::dashboardTutorialView);
}

void HVTutorialVC_iphone::displayRewardsCardTutorial() {
    auto user = ServiceFacade::sharedInstance()->user();
    // Only a signed-in user whose type differs from kSignedIn gets this mark.
    if (!user || !user->isSignedIn() || user->userType() == User::kSignedIn)
        return;
    display(kSeenRewards, &HVTutorialVC_iphone::rewardsTutorialView);
}

void HVTutorialVC_iphone::displayGameLibraryTutorial() {
    display(kSeenGameLibrary, &HVTutorialVC_iphone::gameLibraryTutorialView);
}

void HVTutorialVC_iphone::storeState() {
    auto& defaults = platform::UserDefaults::standard();
    // With no record in memory, an all-unseen record is written, and defaults are synchronized at
    // once.
    defaults.setObject(state().seen.value_or(allUnseen()), kStateKey);
    defaults.synchronize();
}

void HVTutorialVC_iphone::resetTutorials() {
    // After the reset, updateTutorialStateForApp finds unseen marks and makes the overlay if there
    // is none.
    state().seen = allUnseen();
    storeState();
    updateTutorialStateForApp();
}

void HVTutorialVC_iphone::installShellHooks() {
    auto& hooks = HVShellHooks::shared();
    hooks.updateTutorialStateForApp = &HVTutorialVC_iphone::updateTutorialStateForApp;
    hooks.displayDashboardTutorial = &HVTutorialVC_iphone::displayDashboardTutorial;
    hooks.resetTutorials = &HVTutorialVC_iphone::resetTutorials;
}

std::shared_ptr<HVTutorialVC_iphone> HVTutorialVC_iphone::sharedOverlay() {
    return state().overlay;
}

const platform::Json* HVTutorialVC_iphone::tutorialState() {
    const auto& seen = state().seen;
    // Points into the shared state; forgetSharedStateForTesting empties it.
    return seen ? &*seen : nullptr;
}

void HVTutorialVC_iphone::forgetSharedStateForTesting() {
    auto& shared = state();
    // The tap is taken off the window and the overlay off its host before both are dropped, so the
    // next test starts with a bare window.
    if (shared.overlay && shared.overlay->isViewLoaded()) {
        if (auto window = shared.overlay->mainWindow())
            window->removeGestureRecognizer(shared.overlay->m_tapGestureRecognizer.get());
        shared.overlay->removeFromHostView();
    }
    shared = TutorialState{};
}

// MARK: The overlay

void HVTutorialVC_iphone::prepareView() {
    // The overlay's black background at kOverlayAlpha (0.9) darkens the screen beneath the marks.
    view()->setBackgroundColor(platform::Color::blackColor().withAlpha(kOverlayAlpha));
}

void HVTutorialVC_iphone::loadView() {
    auto root = std::make_shared<platform::View>(platform::Screen::main().bounds());
    // The coach marks stand in a container the size of the screen below the status bar's place.
    auto container = std::make_shared<platform::View>();
    // Kept so showTutorialView can move the container's top edge down on older systems.
    m_tutorialContainerTopConstraint =
        platform::LayoutConstraint::make(container, platform::LayoutAttribute::Top, 0);
    for (auto attribute : {platform::LayoutAttribute::Leading, platform::LayoutAttribute::Trailing,
                           platform::LayoutAttribute::Bottom})
        platform::LayoutConstraint::make(container, attribute, 0);
    root->addSubview(container);

    m_homeTutorialView = HVTutorialCoachMarks::makeHomeCoachMark();
    m_dashboardTutorialView = HVTutorialCoachMarks::makeDashboardCoachMark();
    m_rewardsTutorialView = HVTutorialCoachMarks::makeRewardsCardCoachMark();
    m_gameLibraryTutorialView = HVTutorialCoachMarks::makeGameLibraryCoachMark();
    // Every mark fills the container; viewDidLoad hides them all, and showTutorialView reveals
    // one.
    for (const auto& mark :
         {m_homeTutorialView, m_dashboardTutorialView, m_rewardsTutorialView, m_gameLibraryTutorialView}) {
        for (auto attribute : {platform::LayoutAttribute::Leading, platform::LayoutAttribute::Trailing,
                               platform::LayoutAttribute::Top, platform::LayoutAttribute::Bottom})
            platform::LayoutConstraint::make(mark, attribute, 0);
        container->addSubview(mark);
    }
    setView(std::move(root));
}

void HVTutorialVC_iphone::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    view()->setTag(kOverlayTag);
    auto window = applicationWindow();
    // Held weakly. A missing window leaves the overlay unshown in showTutorialView.
    m_mainWindow = window;
    if (window)
        view()->setFrame(window->frame());
    // The tap's closure captures a weak pointer, so the recognizer does not own the overlay.
    // shared_from_this requires the overlay to be owned by a shared_ptr.
    std::weak_ptr<HVTutorialVC_iphone> weak =
        std::static_pointer_cast<HVTutorialVC_iphone>(shared_from_this());
    m_tapGestureRecognizer = std::make_shared<platform::TapGestureRecognizer>();
    m_tapGestureRecognizer->addTarget(this, [weak](platform::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->onCloseAction();
    });
    // The delegate limits the window-wide tap to touches on the overlay (see
    // gestureRecognizerShouldReceiveTouch).
    m_tapGestureRecognizer->setDelegate(weak);
    m_tutorialViews = {m_homeTutorialView, m_dashboardTutorialView, m_rewardsTutorialView,
                       m_gameLibraryTutorialView};
    for (const auto& mark : m_tutorialViews)
        mark->setHidden(true);
}

void HVTutorialVC_iphone::showTutorialView(const std::shared_ptr<platform::View>& shown) {
    if (!shown)
        return;
    view(); // the coach marks come with the view
    m_currTutorialView = shown;
    // Exactly the requested mark is visible. A view that is not one of the four hides all of them.
    for (const auto& mark : m_tutorialViews)
        mark->setHidden(mark != shown);
    auto window = mainWindow();
    // Without a window, the mark is chosen but nothing is shown and m_showing is not bumped.
    if (!window)
        return;
    // Each showing gets a new count; a fade started earlier compares against it before removing
    // the overlay.
    ++m_showing;
    view()->setAlpha(0);
    view()->setFrame(window->bounds());
    // Added on top of everything, with its appearance callbacks.
    if (view()->superview() == window.get()) {
        // Shown again while fading out: on top once more, and listening again.
        window->bringSubviewToFront(view().get());
        window->removeGestureRecognizer(m_tapGestureRecognizer.get());
        window->addGestureRecognizer(m_tapGestureRecognizer);
    } else {
        showInView(*window);
    }
    // Fades in from the alpha 0 set above, including over a fade-out still running.
    platform::ViewAnimator::animate(kFadeDuration, [this] { view()->setAlpha(1.0); });
    if (HVUtilsUI::deviceVersionLessThan7())
        m_tutorialContainerTopConstraint->setConstant(20);
}

// The tap listens on the window, but only to touches that land on the overlay.
bool HVTutorialVC_iphone::gestureRecognizerShouldReceiveTouch(platform::GestureRecognizer&,
                                                              const platform::Touch& touch) {
    auto touched = touch.view();
    // Touches outside the overlay's view tree, or any touch before the view is loaded, are left to
    // the views they hit.
    return touched && isViewLoaded() && touched->isDescendantOfView(view().get());
}

void HVTutorialVC_iphone::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    // The tap is added on appearing and removed in onUserTap, so it listens only while the overlay
    // is up.
    if (auto window = mainWindow())
        window->addGestureRecognizer(m_tapGestureRecognizer);
}

void HVTutorialVC_iphone::viewDidAppear(bool animated) {
    platform::ViewController::viewDidAppear(animated);
    // The style in use is saved here and restored in viewWillDisappear.
    m_cachedBarStyle = platform::StatusBar::shared().style();
    platform::StatusBar::shared().setStyle(platform::StatusBarStyle::LightContent, true);
}

void HVTutorialVC_iphone::viewWillDisappear(bool animated) {
    platform::ViewController::viewWillDisappear(animated);
    platform::StatusBar::shared().setStyle(m_cachedBarStyle, false);
}

void HVTutorialVC_iphone::onCloseAction() {
    TouchEventManager::trackTouchEvent("-[HVTutorialVC_iphone onCloseAction:]");
    const auto current = currTutorialView();
    // Compared in this order, as the seen keys are named.
    const std::pair<const std::shared_ptr<platform::View>*, const char*> marks[] = {
        {&m_homeTutorialView, kSeenHome},
        {&m_rewardsTutorialView, kSeenRewards},
        {&m_gameLibraryTutorialView, kSeenGameLibrary},
        {&m_dashboardTutorialView, kSeenDashboard},
    };
    auto& seen = state().seen;
    for (const auto& [mark, key] : marks) {
        // With no current mark, nothing is marked, but the overlay still closes and the record is
        // still stored.
        if (current && *mark == current) {
            if (!seen)
                seen = allUnseen();
            (*seen)[key] = true;
            break;
        }
    }
    // Fading out first, then storing, so the record on disk includes the flag just set.
    onUserTap(*m_tapGestureRecognizer);
    storeState();
}

void HVTutorialVC_iphone::onUserTap(platform::GestureRecognizer& recognizer) {
    if (auto window = mainWindow())
        window->removeGestureRecognizer(&recognizer);
    // Snapshot of the showing count. The completion removes the overlay only if the fade finished
    // and no showing started since; e.g. a showing during the fade raises 3 to 4, and the overlay
    // stays.
    const unsigned showing = m_showing;
    std::weak_ptr<HVTutorialVC_iphone> weak =
        std::static_pointer_cast<HVTutorialVC_iphone>(shared_from_this());
    platform::ViewAnimator::animate(
        kFadeDuration, [this] { view()->setAlpha(0); },
        [weak, showing](bool finished) {
            auto self = weak.lock();
            // A coach mark shown during the fade keeps the overlay.
            if (self && finished && showing == self->m_showing)
                self->removeFromHostView();
        });
}
