/*
 * Keeps one remembered status per permission kind in user defaults, and asks a prompter only while
 * that status is NotDetermined. request collects the completions for each kind in m_waiting, so a
 * single question answers every request made while it is open. All answers are delivered on the
 * main queue.
 */
#include "platform/services/PermissionStore.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/UserDefaults.h"

#include <mutex>

namespace platform {
namespace {
std::mutex g_sharedMutex;
std::shared_ptr<PermissionStore> g_shared;
} // namespace

PermissionStore::PermissionStore(UserDefaults& defaults, std::shared_ptr<PermissionPrompter> prompter)
    : m_defaults(defaults), m_prompter(std::move(prompter)) {}

PermissionStore& PermissionStore::shared() {
    std::lock_guard lock(g_sharedMutex);
    // The shared store is created lazily on the standard user defaults, under the mutex.
    if (!g_shared)
        g_shared = std::make_shared<PermissionStore>(UserDefaults::standard());
    return *g_shared;
}

void PermissionStore::setShared(std::shared_ptr<PermissionStore> store) {
    std::lock_guard lock(g_sharedMutex);
    g_shared = std::move(store);
}

// For example, Camera gives "DesktopPermission.Camera".
std::string PermissionStore::defaultsKey(PermissionKind kind) {
    return "DesktopPermission." + permissionKindName(kind);
}

AuthorizationStatus PermissionStore::status(PermissionKind kind) const {
    const auto value = m_defaults.integerForKey(defaultsKey(kind));
    // Any stored number outside 0 to 4 counts as NotDetermined. For example, 7 or -1 both do.
    if (value < 0 || value > static_cast<std::int64_t>(AuthorizationStatus::AuthorizedWhenInUse))
        return AuthorizationStatus::NotDetermined;
    return static_cast<AuthorizationStatus>(value);
}

void PermissionStore::setStatus(PermissionKind kind, AuthorizationStatus status) {
    // NotDetermined removes the key rather than storing 0.
    if (status == AuthorizationStatus::NotDetermined)
        m_defaults.removeObjectForKey(defaultsKey(kind));
    else
        m_defaults.setInteger(static_cast<std::int64_t>(status), defaultsKey(kind));
}

void PermissionStore::forgetAnswers() {
    for (const auto kind : {PermissionKind::Location, PermissionKind::Camera, PermissionKind::Calendar})
        setStatus(kind, AuthorizationStatus::NotDetermined);
}

void PermissionStore::request(PermissionKind kind, AuthorizationStatus grantedStatus, Completion completion) {
    const auto current = status(kind);
    // A status that is already known is passed back asynchronously, without asking the prompter.
    if (current != AuthorizationStatus::NotDetermined) {
        DispatchQueue::main().async([completion = std::move(completion), current] {
            if (completion)
                completion(current);
        });
        return;
    }
    // Only the first waiting completion opens the question. Later ones only join the list.
    auto& waiting = m_waiting[kind];
    waiting.push_back(std::move(completion));
    if (waiting.size() > 1)
        return; // the question is already open
    // The prompter is chosen at the moment of asking, so a shared prompter installed later is
    // still used.
    auto prompter = m_prompter ? m_prompter : PermissionPrompter::shared();
    // `this` is captured here, which is why the store must outlive an open question. A refusal
    // always gives Denied, so Restricted never comes from here.
    prompter->ask(kind, [this, kind, grantedStatus](bool allowed) {
        const auto answer = allowed ? grantedStatus : AuthorizationStatus::Denied;
        setStatus(kind, answer);
        // The list is emptied before the answers are queued. A request made after forgetAnswers
        // therefore opens a new question instead of joining the old one.
        auto completions = std::move(m_waiting[kind]);
        m_waiting.erase(kind);
        DispatchQueue::main().async([completions = std::move(completions), answer] {
            for (const auto& completion : completions)
                if (completion)
                    completion(answer);
        });
    });
}

} // namespace platform
