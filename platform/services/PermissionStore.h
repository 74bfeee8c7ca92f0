#pragma once
// The remembered answers to the permission questions, one per kind, kept in user defaults under
// "DesktopPermission.<Kind>". A question is asked only while the status is not determined; requests
// made while it is open share its answer.
#include "platform/services/PermissionPrompter.h"
#include "platform/services/Permissions.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class UserDefaults;

class PermissionStore {
public:
    using Completion = std::function<void(AuthorizationStatus)>;

    // `prompter` nullptr: PermissionPrompter::shared() at the time of asking.
    explicit PermissionStore(UserDefaults& defaults, std::shared_ptr<PermissionPrompter> prompter = nullptr);

    // On the standard user defaults.
    static PermissionStore& shared();
    static void setShared(std::shared_ptr<PermissionStore> store);

    AuthorizationStatus status(PermissionKind kind) const;
    // Changes the remembered status (a settings reset, or tests); NotDetermined forgets it.
    void setStatus(PermissionKind kind, AuthorizationStatus status);
    // Forgets every remembered answer, so that each question is asked again (the desktop's stand-in
    // for the phone's privacy settings).
    void forgetAnswers();

    // Main thread. Asks the person when the status is not determined and remembers the answer
    // (`grantedStatus` when allowed, Denied otherwise). `completion` gets the status on the main
    // thread, on a later turn of the run loop. The store must outlive a question it has open.
    void request(PermissionKind kind, AuthorizationStatus grantedStatus, Completion completion);

    static std::string defaultsKey(PermissionKind kind);

private:
    UserDefaults& m_defaults;
    std::shared_ptr<PermissionPrompter> m_prompter;
    std::map<PermissionKind, std::vector<Completion>> m_waiting;
};

} // namespace platform
