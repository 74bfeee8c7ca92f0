// End to end: the program launched headless against the local sample services; the about screen,
// pushed on the home tab as the drawer pushes it, fetches the privacy policy, shows it inert and
// hands its mail link to the opener.
#include "shell/SampleServicesLaunch.h"

#include "shell/HVAboutVC_iphone.h"
#include "shell/HVAppDelegate.h"
#include "shell/HVTabBarController_iphone.h"
#include "shell/HVUtilsUI.h"

#include "platform/foundation/RunLoop.h"
#include "platform/render/ViewRenderer.h"
#include "platform/services/RecordingLauncher.h"
#include "platform/services/URLOpener.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

namespace {

using platform::RunLoop;
using ::testing::HasSubstr;

TEST(AboutEndToEndTest, ThePrivacyPolicyComesFromTheServicesInertAndItsMailLinkIsHandedOff) {
    shelltest::SampleServicesLaunch program;
    ASSERT_TRUE(program.started()) << "the sample services did not start";
    program.configure();
    ASSERT_TRUE(program.launch());
    auto previousLauncher = platform::URLOpener::shared().launcher();
    auto launcher = std::make_shared<platform::RecordingLauncher>();
    platform::URLOpener::shared().setLauncher(launcher);

    auto tabBar = HVUtilsUI::getRootTabBarController();
    ASSERT_TRUE(tabBar);
    auto home = std::dynamic_pointer_cast<platform::NavigationController>(tabBar->viewControllers().at(0));
    ASSERT_TRUE(home);
    // The drawer opens About once the splash has gone (after the home screen's banner, with a fade).
    for (int i = 0; i < 300 && program.delegate->splash(); ++i) {
        RunLoop::main().runUntil([&] { return !program.delegate->splash(); }, 0.1);
        RunLoop::main().advance(0.1);
    }
    ASSERT_FALSE(program.delegate->splash()) << "the splash did not go";
    auto about = std::dynamic_pointer_cast<HVAboutVC_iphone>(
        platform::Storyboard::named("Classes").instantiateViewControllerWithIdentifier("HVAboutVC_iphone"));
    ASSERT_TRUE(about);
    home->pushViewController(about, false);
    RunLoop::main().advance(1.0);
    ASSERT_EQ(home->topViewController(), about);

    about->onPrivacyPolicy();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return about->privacyPolicyLoaded(); }, 30.0));
    RunLoop::main().advance(1.0);
    const auto& web = about->privacyPolicyWebView();
    EXPECT_EQ(web->documentTitle(), "Privacy Policy");
    EXPECT_THAT(web->text(), HasSubstr("What we collect"));
    EXPECT_THAT(web->text(), ::testing::Not(HasSubstr("<p>")));
    EXPECT_THAT(web->text(), ::testing::Not(HasSubstr("font-family")));

    std::optional<std::size_t> mail;
    for (std::size_t i = 0; i < web->links().size(); ++i)
        if (web->links()[i].href.starts_with("mailto:"))
            mail = i;
    ASSERT_TRUE(mail) << "the policy has a mail link";
    web->tapLinkAtIndex(*mail);
    RunLoop::main().advance(0.5);
    ASSERT_EQ(launcher->launched().size(), 1u);
    EXPECT_EQ(launcher->launched().front().rfind("mailto:", 0), 0u);
    EXPECT_EQ(web->documentTitle(), "Privacy Policy") << "the page stays";

    // HV_SETTINGS_PICTURES=<folder> keeps the drawn screen for a look.
    if (const char* folder = std::getenv("HV_SETTINGS_PICTURES"); folder && *folder)
        EXPECT_TRUE(platform::ViewRenderer::writePng(
            *program.delegate->window(), std::filesystem::path(folder) / "about-privacy-policy.png", 2.0));
    platform::URLOpener::shared().setLauncher(previousLauncher);
}

} // namespace
