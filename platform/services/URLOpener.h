#pragma once
// The one way out of the program for links: web pages (https, http), phone calls (tel), Maps (a maps
// web address), mail (mailto) and the application's own scheme. Every URL is checked against that
// list first; a phone number is reduced to its digits and a leading plus. The application's own
// links are routed inside the program, never handed to the desktop; the rest go to the launcher.
// An accepted link that no launcher could take, or that its launcher could not open, is reported to
// the failure handler, so that the person who asked for it hears why nothing opened.
#include "platform/services/HandOffLauncher.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class HandOffKind { Web, Phone, Maps, Mail, Application };

struct HandOff {
    HandOffKind kind = HandOffKind::Web;
    std::string url; // the form that is opened ("tel:5551234567")
};

class URLOpener {
public:
    static constexpr const char* kApplicationScheme = "vantorra";

    // `launcher` nullptr: an XdgOpenLauncher.
    explicit URLOpener(std::shared_ptr<HandOffLauncher> launcher = nullptr);

    static URLOpener& shared();

    // The accepted form of `url`, or nullopt when it is refused: another scheme, a web address
    // without a host, a phone number without digits, white space or control characters.
    static std::optional<HandOff> check(std::string_view url);

    // How a hand-off ended, told on the main run loop.
    using Completion = std::function<void(LaunchOutcome)>;

    // Accepted and someone to take it: the application's handler for its own scheme, else the launcher.
    bool canOpenURL(std::string_view url) const;
    // Main thread. Returns whether the URL was handed on or its opener started. The application's
    // handler is called on a later turn of the main run loop, as the phone hands a link back to its
    // application. An accepted link for the desktop that could not be handed on (no opener, or it
    // did not start) goes to the failure handler before this returns; one whose opener finds later
    // that nothing could open it goes there on a later turn of the main run loop. A refused link
    // never does. `completion`, when given, is told once on a later turn of the main run loop how the
    // hand-off ended (after the failure handler): NotOpened for a refused link, one that could not
    // be handed on and one whose opener found nothing to open it with.
    bool openURL(std::string_view url, Completion completion = {});

    void setLauncher(std::shared_ptr<HandOffLauncher> launcher);
    std::shared_ptr<HandOffLauncher> launcher() const;
    void setApplicationURLHandler(std::function<void(const std::string&)> handler);
    void setHandOffFailureHandler(std::function<void(const HandOff&)> handler);

private:
    using FailureHandler = std::function<void(const HandOff&)>;
    struct FailureSlot {
        std::mutex mutex;
        std::shared_ptr<FailureHandler> handler;
        std::shared_ptr<FailureHandler> current() {
            std::lock_guard lock(mutex);
            return handler;
        }
    };

    mutable std::mutex m_mutex;
    std::shared_ptr<HandOffLauncher> m_launcher;
    std::shared_ptr<std::function<void(const std::string&)>> m_applicationHandler;
    // Shared with the launcher's later reports, which may come after this opener is gone.
    std::shared_ptr<FailureSlot> m_failure = std::make_shared<FailureSlot>();
};

} // namespace platform
