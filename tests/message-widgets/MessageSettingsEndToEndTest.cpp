// End to end: the program launches headless against the sample services, the configuration's
// categories become the device's push tags, and a category switched off in the push message settings
// (opened from Settings) is gone from the device's channel as the sample push service keeps it.
#include "MessageWidgetsTestSupport.h"
#include "shell/SampleServicesLaunch.h"

#include "stores/views/HVMessageFilterSettingsVC_iphone.h"
#include "stores/views/HVMessageNotificationSettingCell.h"

#include "shell/HVSettingsVC_iphone.h"
#include "shell/HVSettingsVC_iphoneNib.h"
#include "shell/widgets/HVControl.h"

#include "platform/foundation/Base64.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Switch.h"
#include "support/SampleServicesRequest.h"

#include <algorithm>
#include <fstream>

namespace {

using platform::RunLoop;

// Runs the whole program against the sample services and reads the device's channel back from the
// sample push service.
class MessageSettingsEndToEndTest : public ::testing::Test {
protected:
    // The device's channel as the sample push service holds it.
    std::vector<std::string> channelTags() {
        // The channel id is taken from the Basic authorization: the prefix is stripped, the rest
        // is base64-decoded, and the text before the first ':' is kept; if it cannot be decoded,
        // the result is an empty list.
        const auto authorization = platform::PushClient::shared().inboxAuthorization();
        const auto decoded = platform::text::base64Decode(authorization.substr(std::string("Basic ").size()));
        if (!decoded)
            return {};
        const std::string credentials(decoded->begin(), decoded->end());
        const std::string channel = credentials.substr(0, credentials.find(':'));
        // inboxURL is read from PushConfig.json in the services' overlay folder, with parse
        // exceptions turned off; a missing key gives an empty string.
        std::ifstream overlay(program.services.overlayFolder() / "PushConfig.json");
        const auto inboxURL = platform::Json::parse(overlay, nullptr, false).value("inboxURL", std::string());

        platform::HttpRequest request;
        request.url = inboxURL + "channels/" + channel;
        request.headers.set("Authorization", authorization);
        const auto json = testsupport::askSampleServices(program.services, std::move(request));
        std::vector<std::string> tags;
        // Tags are returned only when the reply is an object holding a tags array; entries that
        // are not strings are skipped.
        if (json.is_object() && json.contains("tags") && json["tags"].is_array())
            for (const auto& tag : json["tags"])
                if (tag.is_string())
                    tags.push_back(tag.get<std::string>());
        return tags;
    }
    bool channelHolds(const std::string& tag) {
        const auto tags = channelTags();
        return std::find(tags.begin(), tags.end(), tag) != tags.end();
    }

    shelltest::SampleServicesLaunch program;
};

TEST_F(MessageSettingsEndToEndTest, ACategorySwitchedOffLeavesTheDevicesChannel) {
    // The sample services must have started; otherwise their failure text explains why.
    ASSERT_TRUE(program.started()) << program.services.failure();
    // Configuring comes first, then the store view scenes are registered, and only then does the
    // program launch.
    program.configure();
    registerStoreViewsScenes();
    ASSERT_TRUE(program.launch());
    // MessagesFilters appearing in defaults is the sign that the configuration has arrived; the
    // wait gives up after 60 seconds.
    ASSERT_TRUE(RunLoop::main().runUntil(
        [] { return platform::UserDefaults::standard().arrayForKey("MessagesFilters").has_value(); }, 60.0))
        << "the configuration did not arrive";
    // The configuration's categories become the device's tags.
    ASSERT_TRUE(
        RunLoop::main().runUntil([&] { return channelHolds("deals") && channelHolds("Account"); }, 60.0));

    auto tabs = HVUtilsUI::getRootTabBarController();
    ASSERT_TRUE(tabs);
    // Settings is pushed onto the first tab's navigation controller.
    auto home = std::dynamic_pointer_cast<platform::NavigationController>(tabs->viewControllers().at(0));
    ASSERT_TRUE(home);
    auto settings = std::dynamic_pointer_cast<HVSettingsVC_iphone>(
        platform::Storyboard::named("Classes").instantiateViewControllerWithIdentifier(
            "HVSettingsVC_iphone"));
    ASSERT_TRUE(settings);
    home->pushViewController(settings, false);
    RunLoop::main().advance(1.0);
    auto nib = std::dynamic_pointer_cast<HVSettingsVC_iphoneNib>(settings->view());
    ASSERT_TRUE(nib);
    // With no fixture tap helper here, TouchUpInside is sent straight to the messages button.
    nib->messagesButton()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    RunLoop::main().advance(1.0);
    auto screen = std::dynamic_pointer_cast<HVMessageFilterSettingsVC_iphone>(home->topViewController());
    ASSERT_TRUE(screen);

    std::shared_ptr<HVMessageNotificationSettingCell> deals;
    std::vector<std::string> rows;
    for (const auto& cell : screen->notificationViewCells())
        if (auto row = std::dynamic_pointer_cast<HVMessageNotificationSettingCell>(cell)) {
            rows.push_back(row->notificationTag());
            if (row->notificationTag() == "deals")
                deals = row;
        }
    // The configuration's six categories come sorted, with the master row last.
    EXPECT_EQ(rows, (std::vector<std::string>{"Account", "community", "deals", "events", "orders", "rewards",
                                              HVMessageNotificationSettingCell::kMasterTag}));
    ASSERT_TRUE(deals);
    ASSERT_TRUE(deals->notificationSwitch()->isOn());
    // The switch is set off and then sent ValueChanged, as a user's slide would deliver, so the
    // screen's handler runs.
    deals->notificationSwitch()->setOn(false, true);
    deals->notificationSwitch()->sendActionsForControlEvents(platform::ControlEvents::ValueChanged);

    // The tag leaves the channel asynchronously, so the service is polled for up to 60 seconds.
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return !channelHolds("deals"); }, 60.0))
        << "the channel still holds the muted category";
    EXPECT_TRUE(channelHolds("rewards")) << "the other categories stay";
}

} // namespace
