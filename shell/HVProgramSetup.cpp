#include "shell/HVProgramSetup.h"

#include "core/model/ShopRecordArchiveTypes.h"
#include "core/service/AnalyticsEventFactory.h"
#include "core/service/FacadeRequestSupport.h"
#include "core/service/RESTDebugFaults.h"
#include "core/service/RESTProtocol.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/service/User.h"
#include "platform/foundation/Bundle.h"
#include "platform/net/HostRoutes.h"
#include "platform/net/Reachability.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/PushClient.h"
#include "platform/services/URLOpener.h"
#include "platform/services/Vibration.h"
#include "platform/ui/Application.h"
#include "shell/DeepLinker.h"
#include "shell/HVAlertPermissionPrompter.h"
#include "shell/HVAppDelegate.h"
#include "shell/HVPushAliasClient.h"
#include "shell/HVRESTTouchLog.h"
#include "shell/HVScanFlash.h"
#include "shell/HVShellHooks.h"
#include "shell/HVShellScenes.h"
#include "shell/HVTutorialVC_iphone.h"
#include "shell/HVUtilsUI.h"
#include "shell/HVWebSite.h"
#include "shell/widgets/HVWidgetToast.h"

#include <nlohmann/json.hpp>

namespace {

// Offline only when the delegate's monitor says so; before it exists the network counts as there.
// Asked from request queues: the session source is the guarded way to the delegate's monitor.
bool hostIsUnreachable() {
    auto source = AnalyticsEventFactory::sessionSource();
    return source && !source->appHasConnectivity();
}

RESTClientServices clientServices(const HVProgramOptions& options) {
    RESTClientServices services;
    services.transport = options.transport;
    services.touchLog = std::make_shared<HVRESTTouchLog>();
    AnalyticsEventFactory::installInto(services);
    services.debugFaults = HVProgramSetup::debugFaults();
    services.isOffline = hostIsUnreachable;
    services.displayToast = [](const std::string& text) { HVUtilsUI::displayToast(text); };
    return services;
}

ServiceFacadeHooks facadeHooks() {
    ServiceFacadeHooks hooks;
    AnalyticsEventFactory::installInto(hooks);
    hooks.resetAppState = [] { HVUtilsUI::resetAppState(); };
    return hooks;
}

// The retailer's web site (relative picture paths, the placeholder picture, the sign-in pages) is a
// resource, so a resources overlay can point it elsewhere, and so are the names routed to a local
// address (the sample services').
void configureWebSite(const HVProgramOptions& options) {
    const platform::Bundle& bundle = options.bundle ? *options.bundle : platform::Bundle::main();
    HVWebSite::configure(bundle);
    platform::HostRoutes::configure(bundle);
}

} // namespace

std::shared_ptr<RESTDebugFaults> HVProgramSetup::debugFaults() {
    static const auto faults = std::make_shared<RESTDebugFaults>();
    return faults;
}

std::string HVProgramSetup::resourcesProblem(const HVProgramOptions& options) {
    const platform::Bundle& bundle = options.bundle ? *options.bundle : platform::Bundle::main();
    const auto usable = bundle.jsonResource(kRestProtocolName, [](const platform::Json& definition) {
        return RESTProtocol::definitionProblem(definition, facaderequest::requestNames());
    });
    if (usable)
        return {};
    std::string where = bundle.resourcesPath().string();
    if (bundle.overlayPath())
        where += " or " + bundle.overlayPath()->string();
    return std::string("no usable request definitions: ") + kRestProtocolName +
           ".json is missing or damaged in " + where;
}

void HVProgramSetup::configure(const HVProgramOptions& options) {
    // Records and scenes first: the facade's start reads archived records, the launch builds scenes.
    registerShopRecordArchiveTypes();
    User::registerArchiveClasses();
    registerShellScenes();
    configureWebSite(options);

    AnalyticsEventFactory::setupQueues();
    ServiceFacade::Options facadeOptions;
    facadeOptions.services = clientServices(options);
    facadeOptions.bundle = options.bundle;
    facadeOptions.hooks = facadeHooks();
    ServiceFacade::configureSharedInstance(std::move(facadeOptions));

    PushAliasClient::setShared(std::make_shared<HVPushAliasClient>());
    platform::Application::shared().setRemoteNotificationRegistrar(
        [](std::function<void(platform::Data token)> completion) {
            platform::PushClient::shared().registerForRemoteNotifications(std::move(completion));
        });

    // The crash reporter keeps a copy of the touch log that it can write from a signal handler.
    TouchEventManager::setTouchLogChangedHandler(
        [](const std::string& log) { platform::CrashReporter::shared().setApplicationLog(log); });

    platform::PermissionPrompter::setShared(std::make_shared<HVAlertPermissionPrompter>());
    platform::URLOpener::shared().setApplicationURLHandler(
        [](const std::string& url) { platform::Application::shared().openURL(url); });
    HVUtilsUI::installHandOffFailureAlert();
    HVShellHooks::shared().deepLinkRouter = DeepLinker::router();
    HVTutorialVC_iphone::installShellHooks();
    HVWidgetToast::setHandler([](const std::string& text) { HVUtilsUI::displayToast(text); });
    platform::Vibration::setFlashHandler([] { HVScanFlash::flashKeyWindow(); });
}
