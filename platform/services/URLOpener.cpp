/*
 * Checks links and hands them on. check reads the scheme and, for the schemes it accepts (http,
 * https, tel, mailto and the program's own), builds a HandOff with a kind and a rebuilt URL; any
 * other scheme is refused. openURL sends application links to the registered handler on the main
 * queue and all other links to the launcher. The launcher's outcome, which may come from any
 * thread, is moved onto the main queue. When a launch is refused, or later reported as not opened,
 * the failure handler is told. The launcher and handler pointers are read under the mutex and used
 * after it is released.
 */
#include "platform/services/URLOpener.h"

#include "platform/net/HostRoutes.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PercentEscaping.h"
#include "platform/foundation/Text.h"
#include "platform/services/MapsLinks.h"
#include "platform/services/XdgOpenLauncher.h"

#include <cctype>

namespace platform {
namespace {

// Space, every ASCII control character and DEL count; bytes above 0x7F do not.
bool hasSpaceOrControl(std::string_view text) {
    for (unsigned char c : text)
        if (c <= 0x20 || c == 0x7F)
            return true;
    return false;
}

// The scheme (lower-cased) and the rest after ':', when the text starts with a valid scheme.
std::optional<std::pair<std::string, std::string_view>> splitScheme(std::string_view url) {
    // A scheme must be non-empty, start with a letter and hold only letters, digits, '+', '-' or
    // '.'. For example, "HTTPS:x" yields "https", while "1ab:x" and ":x" are refused.
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return std::nullopt;
    const auto scheme = url.substr(0, colon);
    if (!std::isalpha(static_cast<unsigned char>(scheme[0])))
        return std::nullopt;
    for (unsigned char c : scheme)
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return std::nullopt;
    return std::pair{text::toLower(scheme), url.substr(colon + 1)};
}

std::optional<HandOff> checkPhone(std::string_view rest) {
    std::string number;
    // Keeps the digits and only a '+' before them, dropping separators: "+12 (34)-56" becomes
    // "tel:+123456". A later '+' is dropped.
    for (char c : rest) {
        if (c >= '0' && c <= '9')
            number += c;
        else if (c == '+' && number.empty())
            number += c;
    }
    if (number.empty() || number == "+")
        return std::nullopt;
    return HandOff{HandOffKind::Phone, "tel:" + number};
}

std::optional<HandOff> checkWeb(const std::string& scheme, std::string_view rest) {
    if (!rest.starts_with("//") || hasSpaceOrControl(rest))
        return std::nullopt;
    // The authority runs from after "//" to the first '/', '?' or '#'. When there is none, the
    // count is huge and substr stops at the end. The host is what follows the first '@'.
    const auto authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    const auto host =
        authority.substr(authority.find('@') == std::string_view::npos ? 0 : authority.find('@') + 1);
    // A host that is empty or starts with ':' is refused, as in "//user@:80/x", and so is a
    // backslash anywhere in the link.
    if (host.empty() || host.front() == ':' || rest.find('\\') != std::string_view::npos)
        return std::nullopt;
    // Characters outside ASCII are escaped; everything else (escapes included) is kept as given.
    std::string url = scheme + ":";
    // Each byte at or above 0x80 becomes %XX in upper-case hex, so byte 0xC3 becomes "%C3".
    for (unsigned char c : rest) {
        if (c < 0x80) {
            url += static_cast<char>(c);
        } else {
            static const char* digits = "0123456789ABCDEF";
            url += '%';
            url += digits[c >> 4];
            url += digits[c & 0xF];
        }
    }
    // The rebuilt URL is a Maps hand-off when MapsLinks recognises it, and Web otherwise.
    return HandOff{MapsLinks::isMapsLink(url) ? HandOffKind::Maps : HandOffKind::Web, url};
}

// The recipients and only the fields a message may be given ("subject", "body", "cc", "bcc"):
// anything else a link adds (attachments of local files and the like) is dropped, and so is a
// fragment.
std::optional<HandOff> checkMail(std::string_view rest) {
    if (hasSpaceOrControl(rest))
        return std::nullopt;
    // The fragment is cut off before the query is split, so nothing after '#' survives.
    rest = rest.substr(0, rest.find('#'));
    const auto question = rest.find('?');
    std::string url = "mailto:" + std::string(rest.substr(0, question));
    if (question == std::string_view::npos)
        return HandOff{HandOffKind::Mail, url};
    std::string_view query = rest.substr(question + 1);
    char separator = '?';
    while (!query.empty()) {
        const auto amp = query.find('&');
        const std::string_view field = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        // Field names are compared after percent-decoding and lower-casing, so "Subject" and
        // "%53ubject" are both kept, while the field itself is copied as given. A name that fails
        // to decode is dropped. For example, "a@b?attach=x&body=hi" gives "mailto:a@b?body=hi".
        const auto name = text::percentDecode(field.substr(0, field.find('=')));
        const std::string lower = name ? text::toLower(*name) : std::string();
        if (lower == "subject" || lower == "body" || lower == "cc" || lower == "bcc") {
            // The first kept field opens with '?' and later ones with '&', so a dropped field
            // never leaves a stray separator.
            url += separator;
            url += field;
            separator = '&';
        }
    }
    return HandOff{HandOffKind::Mail, url};
}

} // namespace

// Without a launcher given, an XdgOpenLauncher is used.
URLOpener::URLOpener(std::shared_ptr<HandOffLauncher> launcher)
    : m_launcher(launcher ? std::move(launcher) : std::make_shared<XdgOpenLauncher>()) {}

URLOpener& URLOpener::shared() {
    static URLOpener instance;
    return instance;
}

std::optional<HandOff> URLOpener::check(std::string_view url) {
    const auto split = splitScheme(url);
    if (!split)
        return std::nullopt;
    const auto& [scheme, rest] = *split;
    if (scheme == "https" || scheme == "http")
        return checkWeb(scheme, rest);
    if (scheme == "tel")
        return checkPhone(rest);
    if (scheme == "mailto")
        return checkMail(rest);
    // Links of the program's own scheme keep everything after the colon unchanged but are refused
    // if it holds a space or control character.
    if (scheme == kApplicationScheme) {
        if (hasSpaceOrControl(rest))
            return std::nullopt;
        return HandOff{HandOffKind::Application, std::string(kApplicationScheme) + ":" + std::string(rest)};
    }
    return std::nullopt;
}

bool URLOpener::canOpenURL(std::string_view url) const {
    const auto handOff = check(url);
    if (!handOff)
        return false;
    std::lock_guard lock(m_mutex);
    // Application links depend only on a registered handler, never on the launcher.
    if (handOff->kind == HandOffKind::Application)
        return m_applicationHandler != nullptr;
    return m_launcher && m_launcher->isAvailable();
}

bool URLOpener::openURL(std::string_view url, Completion completion) {
    // tell posts the completion to the main queue, so even a link refused at once, with false
    // returned, gets its outcome on a later turn.
    const auto tell = [completion](LaunchOutcome outcome) {
        if (completion)
            DispatchQueue::main().async([completion, outcome] { completion(outcome); });
    };
    const auto handOff = check(url);
    if (!handOff) {
        log::warning("a link with a scheme the program does not hand on was refused");
        tell(LaunchOutcome::NotOpened);
        return false;
    }
    std::shared_ptr<HandOffLauncher> launcher;
    std::shared_ptr<std::function<void(const std::string&)>> handler;
    {
        std::lock_guard lock(m_mutex);
        launcher = m_launcher;
        handler = m_applicationHandler;
    }
    if (handOff->kind == HandOffKind::Application) {
        if (!handler) {
            tell(LaunchOutcome::NotOpened);
            return false;
        }
        // The copied shared_ptr keeps this handler alive and in use even if
        // setApplicationURLHandler replaces it before the posted call runs.
        DispatchQueue::main().async([handler, completion, url = handOff->url] {
            (*handler)(url);
            if (completion)
                completion(LaunchOutcome::HandedOn);
        });
        return true;
    }
    // The launcher may tell its outcome from any thread, and after this opener is gone.
    std::weak_ptr<FailureSlot> weakSlot = m_failure;
    auto report = [weakSlot, handOff = *handOff, completion](LaunchOutcome outcome) {
        DispatchQueue::main().async([weakSlot, handOff, completion, outcome] {
            // The failure handler is read when the outcome arrives, so a handler set after the
            // launch is the one told.
            if (auto slot = weakSlot.lock(); slot && outcome == LaunchOutcome::NotOpened)
                if (auto failed = slot->current())
                    (*failed)(handOff);
            if (completion)
                completion(outcome);
        });
    };
    // The desktop's browser knows nothing of the names the program routes to a local address.
    const std::string opened =
        handOff->kind == HandOffKind::Web ? HostRoutes::reachableURL(handOff->url) : handOff->url;
    // A launch refused at once tells the failure handler right here on the calling thread, while
    // the completion follows later on the main queue.
    if (launcher && launcher->launch(opened, std::move(report)))
        return true;
    if (auto failed = m_failure->current())
        (*failed)(*handOff);
    tell(LaunchOutcome::NotOpened);
    return false;
}

void URLOpener::setLauncher(std::shared_ptr<HandOffLauncher> launcher) {
    std::lock_guard lock(m_mutex);
    m_launcher = std::move(launcher);
}

std::shared_ptr<HandOffLauncher> URLOpener::launcher() const {
    std::lock_guard lock(m_mutex);
    return m_launcher;
}

void URLOpener::setApplicationURLHandler(std::function<void(const std::string&)> handler) {
    std::lock_guard lock(m_mutex);
    m_applicationHandler =
        handler ? std::make_shared<std::function<void(const std::string&)>>(std::move(handler)) : nullptr;
}

void URLOpener::setHandOffFailureHandler(std::function<void(const HandOff&)> handler) {
    std::lock_guard lock(m_failure->mutex);
    // An empty function stores nullptr and so clears the handler. This lock is the slot's own
    // mutex, not m_mutex.
    m_failure->handler = handler ? std::make_shared<FailureHandler>(std::move(handler)) : nullptr;
}

} // namespace platform
