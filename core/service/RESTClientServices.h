#pragma once
// What the REST client reaches outside itself, handed to each protocol at start-up. Every member
// may be left empty: no transport means the program's shared one; no session means no token
// rotation, no sign-out and no user refresh; no analytics, touch log or reachability means nothing
// is reported; no debug faults means no fault is ever injected.
#include <functional>
#include <memory>
#include <string>

namespace platform {
class HttpTransport;
}
class RESTSessionContext;
class RESTFailureAnalytics;
class RESTTouchLog;
class RESTDebugFaults;

struct RESTClientServices {
    std::shared_ptr<platform::HttpTransport> transport;
    std::shared_ptr<RESTSessionContext> session;
    std::shared_ptr<RESTFailureAnalytics> analytics;
    std::shared_ptr<RESTTouchLog> touchLog;
    std::shared_ptr<RESTDebugFaults> debugFaults;
    // True when the host reachability reports "not reachable".
    std::function<bool()> isOffline;
    // Shows a short message (the debug fault injection announces itself); called from request
    // queues, so the implementation moves to the main thread itself.
    std::function<void(const std::string&)> displayToast;
};
