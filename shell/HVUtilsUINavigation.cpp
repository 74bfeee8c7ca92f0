// The navigation helpers of HVUtilsUI: the fade pop that most self-closing screens use, the sign-in
// screen pushed for re-authentication, and a segue that says whether it pushed.
#include "shell/HVUtilsUI.h"

#include "shell/HVLoginVC_iphone.h"

#include "platform/ui/LayerAnimation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

void HVUtilsUI::popWithFade(platform::ViewController& screen) {
    auto navigation = screen.navigationController();
    if (!navigation)
        return;
    platform::Transaction::begin();
    platform::Transaction::setDisableActions(true);
    navigation->view()->layer().addAnimation(
        std::make_shared<platform::TransitionAnimation>(platform::TransitionAnimation::Type::Fade),
        kFadePopAnimationKey);
    navigation->popViewControllerAnimated(false);
    platform::Transaction::commit();
}

std::shared_ptr<platform::ViewController>
HVUtilsUI::pushSignInForReauthentication(platform::ViewController& screen) {
    auto navigation = screen.navigationController();
    if (!navigation)
        return nullptr;
    auto scene = platform::Storyboard::named("Home~iphone")
                     .instantiateViewControllerWithIdentifier("SignInViewController");
    // The scene is a navigation controller around the sign-in screen; only the screen is pushed.
    std::shared_ptr<platform::ViewController> signIn = scene;
    if (auto container = std::dynamic_pointer_cast<platform::NavigationController>(scene)) {
        signIn = container->viewControllers().empty() ? nullptr : container->viewControllers().front();
        if (signIn)
            container->setViewControllers({}, false);
    }
    if (!signIn)
        return nullptr;
    if (auto login = std::dynamic_pointer_cast<HVLoginVC_iphone>(signIn))
        login->showReauthLayout();
    navigation->pushViewController(signIn, true);
    return signIn;
}

bool HVUtilsUI::performSegueThatPushes(platform::ViewController& screen, const std::string& identifier) {
    auto navigation = screen.navigationController();
    const auto top = navigation ? navigation->topViewController() : nullptr;
    screen.performSegueWithIdentifier(identifier, &screen);
    return navigation && navigation->topViewController() != top;
}
