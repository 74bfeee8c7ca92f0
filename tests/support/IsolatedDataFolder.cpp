/*
 * Points the data folder, the user defaults file and the shared secret store at a fresh temporary
 * folder and an in-memory store, then restores the folder settings in the destructor.
 */
#include "support/IsolatedDataFolder.h"

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/MemorySecretStore.h"
#include "platform/foundation/SecretStore.h"
#include "platform/foundation/UserDefaults.h"

#include <memory>

namespace testsupport {

// The previous folder is read before anything is replaced, so the destructor can put it back.
IsolatedDataFolder::IsolatedDataFolder(const std::string& prefix) : m_folder(prefix) {
    m_previousFolder = platform::AppPaths::dataFolder();
    platform::AppPaths::setDataFolder(m_folder.path());
    platform::UserDefaults::setStandardPath(m_folder.path() / platform::UserDefaults::kFileName);
    platform::SecretStore::setShared(std::make_shared<platform::MemorySecretStore>());
}

// The secret store goes back to none. The defaults path is set again only when a folder had been
// set before.
IsolatedDataFolder::~IsolatedDataFolder() {
    platform::SecretStore::setShared(nullptr);
    platform::AppPaths::setDataFolder(m_previousFolder);
    if (m_previousFolder)
        platform::UserDefaults::setStandardPath(*m_previousFolder / platform::UserDefaults::kFileName);
}

} // namespace testsupport
