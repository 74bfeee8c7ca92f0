#pragma once
// The one coach-mark overlay of the application (scene "Tutorial_Home_Screen_ID" of "Tutorial~iphone"):
// four coach marks (home screen, dashboard, member card, game library) in one dark overlay laid over
// the whole window, of which one shows at a time. Each shows once, until the customer resets the
// tutorials in settings, and none shows while "ShowTutorials" is off; which were seen is kept under
// "tutorialStateDic". A tap anywhere on it closes the overlay and marks its coach mark seen; what lies
// above it (an alert, a screen presented after it) keeps its own taps, and the overlay waits under it.
#include "platform/foundation/Json.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class LayoutConstraint;
class TapGestureRecognizer;
class View;
class Window;
} // namespace platform

class HVTutorialVC_iphone : public platform::ViewController, public platform::GestureRecognizerDelegate {
public:
    static constexpr int kOverlayTag = 1233;
    static constexpr double kOverlayAlpha = 0.9;
    static constexpr double kFadeDuration = 0.5;
    static constexpr const char* kStoryboard = "Tutorial~iphone";
    static constexpr const char* kSceneIdentifier = "Tutorial_Home_Screen_ID";
    static constexpr const char* kStateKey = "tutorialStateDic";
    static constexpr const char* kShowTutorialsKey = "ShowTutorials";
    static constexpr const char* kSeenHome = "seenHomeTutorial";
    static constexpr const char* kSeenDashboard = "seenDashboardTutorial";
    static constexpr const char* kSeenRewards = "seenRewardTutorial";
    static constexpr const char* kSeenGameLibrary = "seenGameLibraryTutorial";

    static std::shared_ptr<HVTutorialVC_iphone> create();

    // At launch and after a reset: reads which coach marks were seen and makes the shared overlay
    // when one is still unseen.
    static void updateTutorialStateForApp();
    // The shared overlay, made once from the scene (null when the scene is not this screen).
    static std::shared_ptr<HVTutorialVC_iphone> initInstance();
    // Each shows its coach mark over the window when tutorials are on, it was not seen yet, and the
    // customer may see it (the dashboard's: not a guest; the card's: a member).
    static void displayHomeTutorial();
    static void displayDashboardTutorial();
    static void displayRewardsCardTutorial();
    static void displayGameLibraryTutorial();
    // Marks every coach mark unseen and stores that.
    static void resetTutorials();
    // The program's shell reaches the overlay through its hooks (launch, the drawer's opening).
    static void installShellHooks();

    // The shared overlay (null until made) and the seen-state in memory (null until read).
    static std::shared_ptr<HVTutorialVC_iphone> sharedOverlay();
    static const platform::Json* tutorialState();
    // Forgets the shared overlay and the seen-state (between tests).
    static void forgetSharedStateForTesting();

    // Shows `view` (one of the four coach marks) in the overlay over the window.
    void showTutorialView(const std::shared_ptr<platform::View>& view);
    // The tap's action: marks the coach mark shown as seen, takes the overlay away and stores the state.
    void onCloseAction();
    // Takes the overlay away: the tap no longer listens, the overlay fades and leaves the window.
    void onUserTap(platform::GestureRecognizer& recognizer);
    void prepareView();
    void makeBGImg() {}

    const std::shared_ptr<platform::View>& homeTutorialView() const { return m_homeTutorialView; }
    const std::shared_ptr<platform::View>& dashboardTutorialView() const { return m_dashboardTutorialView; }
    const std::shared_ptr<platform::View>& rewardsTutorialView() const { return m_rewardsTutorialView; }
    const std::shared_ptr<platform::View>& gameLibraryTutorialView() const { return m_gameLibraryTutorialView; }
    const std::shared_ptr<platform::LayoutConstraint>& tutorialContainerTopConstraint() const {
        return m_tutorialContainerTopConstraint;
    }
    std::shared_ptr<platform::View> currTutorialView() const { return m_currTutorialView.lock(); }
    const std::shared_ptr<platform::TapGestureRecognizer>& tapGestureRecognizer() const {
        return m_tapGestureRecognizer;
    }
    std::shared_ptr<platform::Window> mainWindow() const { return m_mainWindow.lock(); }

    platform::StatusBarStyle preferredStatusBarStyle() const override {
        return platform::StatusBarStyle::LightContent;
    }

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    bool gestureRecognizerShouldReceiveTouch(platform::GestureRecognizer&,
                                             const platform::Touch& touch) override;
    static void display(const char* seenKey, const std::shared_ptr<platform::View>& (HVTutorialVC_iphone::*view)()
                                                 const);
    static void storeState();

    std::shared_ptr<platform::View> m_homeTutorialView;
    std::shared_ptr<platform::View> m_dashboardTutorialView;
    std::shared_ptr<platform::View> m_rewardsTutorialView;
    std::shared_ptr<platform::View> m_gameLibraryTutorialView;
    std::shared_ptr<platform::LayoutConstraint> m_tutorialContainerTopConstraint;
    std::weak_ptr<platform::Window> m_mainWindow;
    std::vector<std::shared_ptr<platform::View>> m_tutorialViews;
    std::weak_ptr<platform::View> m_currTutorialView;
    std::shared_ptr<platform::TapGestureRecognizer> m_tapGestureRecognizer;
    platform::StatusBarStyle m_cachedBarStyle = platform::StatusBarStyle::Default;
    // Counts the showings, so that a fade-out that ends after a newer showing leaves it alone.
    unsigned m_showing = 0;
};
