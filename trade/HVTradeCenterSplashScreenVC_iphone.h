#pragma once
// The Trade tab's first screen ("TRADE", the root of "TradeCenter~iphone"): the tagline, the bar with
// the number of saved trades, and the ways on: the hub (cross-fade "splash to main page"), the
// learn-more page (cross-fade "splash to one page"), the retailer's trade offers on the web and the
// saved trades. The tab bar stays shown; the picture at the bottom springs in on every appearance.
#include "platform/ui/ViewController.h"
#include "trade/HVSavedTradesBar.h"

#include "shell/widgets/HVTapGuard.h"

#include <memory>
#include <string>

namespace platform {
class Button;
class ImageView;
class Label;
class LayoutConstraint;
class TabBarController;
class View;
} // namespace platform

class HVTradeCenterSplashScreenVC_iphone : public platform::ViewController {
public:
    static constexpr const char* kStoryboard = "TradeCenter~iphone";
    // The landing is the tab's initial scene; its segues hang off this name.
    static constexpr const char* kSceneName = "HVTradeCenterSplashScreenVC_iphone";
    static constexpr const char* kMainPageSegue = "splash to main page";
    static constexpr const char* kOnePageSegue = "splash to one page";
    static constexpr const char* kTitleText = "We buy your games, electronics\nand more for cash and credit.";
    static constexpr const char* kSavedTradesFormat = HVSavedTradesBar::kTitleFormat;
    static constexpr const char* kBottomImageName = "trade_landing_collage";
    static constexpr double kBottomImageRest = -12;
    static constexpr double kSpringDuration = 1.0;
    static constexpr double kSpringDelay = 0.15;
    static constexpr double kSpringDamping = 0.5;

    static std::shared_ptr<HVTradeCenterSplashScreenVC_iphone> create();
    HVTradeCenterSplashScreenVC_iphone();
    ~HVTradeCenterSplashScreenVC_iphone() override;
    std::string className() const override { return "HVTradeCenterSplashScreenVC_iphone"; }

    // Storyboard actions.
    void onLearnMoreAction();
    void onFindTradeValuesActions();
    void onSaveTradesAction();
    void onCurrentTradeOffersActions();

    // Observer of "SaveTradesUpdated".
    void updateSavedTradeValue();
    // Carried over from the older tab bar layout; nothing calls it.
    static void showTabBar(platform::TabBarController& tabs);

    bool buttonPressed() const { return m_tapGuard.pressed(); }
    double saveTradesViewDefaultHeight() const { return m_saveTradesViewDefaultHeight; }

    // Outlets.
    const std::shared_ptr<platform::Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<platform::Button>& saveTradesButton() const { return m_saveTradesBar.button; }
    const std::shared_ptr<platform::LayoutConstraint>& saveTradesHeightConstraint() const {
        return m_saveTradesHeightConstraint;
    }
    const std::shared_ptr<platform::ImageView>& bottomImage() const { return m_bottomImage; }
    const std::shared_ptr<platform::LayoutConstraint>& bottomImageBottomConstraint() const {
        return m_bottomImageBottomConstraint;
    }
    const std::shared_ptr<platform::Button>& findTradeValuesButton() const { return m_findTradeValuesButton; }
    const std::shared_ptr<platform::Button>& learnMoreButton() const { return m_learnMoreButton; }
    const std::shared_ptr<platform::Button>& tradeOffersButton() const { return m_tradeOffersButton; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void showTabBar();
    void springBottomImage();
    void layoutScreen();

    // A guarded action runs only when no other has run since the landing last began to appear.
    HVTapGuard m_tapGuard;
    double m_saveTradesViewDefaultHeight = 0;
    std::shared_ptr<platform::View> m_headerView;
    std::shared_ptr<platform::Label> m_titleLabel;
    HVSavedTradesBar::Views m_saveTradesBar;
    std::shared_ptr<platform::LayoutConstraint> m_saveTradesHeightConstraint;
    std::shared_ptr<platform::Button> m_findTradeValuesButton;
    std::shared_ptr<platform::Button> m_learnMoreButton;
    std::shared_ptr<platform::Button> m_tradeOffersButton;
    std::shared_ptr<platform::ImageView> m_bottomImage;
    std::shared_ptr<platform::LayoutConstraint> m_bottomImageBottomConstraint;
};
