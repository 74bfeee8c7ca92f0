#pragma once
// Everything the program wires before the application launches: the archive types and scenes, the
// analytics queue, the shared facade with its seams into the shell (transport, touch log, failure
// analytics, reachability, toasts, forced sign-out), the push client's alias and registration, the
// crash reporter's copy of the touch log, the permission alerts, the application's own links with
// their router, and the scanner's flash. The program's main and the tests call it.
#include <memory>
#include <string>

namespace platform {
class Bundle;
class HttpTransport;
} // namespace platform
class RESTDebugFaults;

struct HVProgramOptions {
    // null: the shared libcurl one.
    std::shared_ptr<platform::HttpTransport> transport;
    // Protocol definition and default configuration; null: the main bundle.
    std::shared_ptr<platform::Bundle> bundle;
};

class HVProgramSetup {
public:
    // The protocol definition resource the program's requests are named in.
    static constexpr const char* kRestProtocolName = "HVRestProtocol";

    // What keeps the program from running with the options' resources (null bundle: the main one):
    // no usable protocol definition in the overlay or the resources folder. Empty when there is none.
    // The damaged files have been reported, each naming its file.
    static std::string resourcesProblem(const HVProgramOptions& options);

    // Main thread, before the shared facade is first used. A second call rewires with new options
    // (tests); the facade already made keeps the options it was made with.
    static void configure(const HVProgramOptions& options);

    // The debug switches of the facade's requests (off at start); the debug screen's setters on the
    // application delegate write here.
    static std::shared_ptr<RESTDebugFaults> debugFaults();
};
