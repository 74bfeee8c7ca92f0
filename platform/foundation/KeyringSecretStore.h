#pragma once
// Secrets in the desktop keyring, through the Secret Service (libsecret). Each secret is one item of
// the schema "com.vantorra.app.FolderSecret" with the attributes service (the application), folder
// (the data folder it belongs to) and account (the key); its value is stored as hex text. A data
// folder is a profile of its own, so a program on one folder never reads, replaces or removes the
// items of another. Calls block while the service answers (or asks the person to unlock the keyring),
// so keep them off the main thread where that matters.
#include "platform/foundation/SecretStore.h"

#include <chrono>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>

namespace platform {

class KeyringSecretStore : public SecretStore {
public:
    static constexpr const char* kDefaultService = "com.vantorra.app";

    // `folder` is the data folder's name in the keyring (folderName()). Tests pass their own service
    // so they never touch the application's items. With `ownsItemsWithoutFolder` (the default data
    // folder), the items written before items named their folder (schema "com.vantorra.app.Secret",
    // attributes service and account) are this folder's: a key it does not hold yet is taken from
    // there, once; the first read of a key it does hold removes that key's item of before, which
    // nothing would read again; and saving or removing a key leaves no such item behind.
    KeyringSecretStore(std::string service, std::string folder, bool ownsItemsWithoutFolder = false);

    // How the items of `folder` name it: its absolute path with symbolic links resolved, or, when that
    // is no UTF-8 text, its file URI (the keyring keeps only text).
    static std::string folderName(const std::filesystem::path& folder);

    // Whether a Secret Service answers on the session bus, waiting at most `timeout`.
    // On false, `reason` (if given) says why.
    static bool isAvailable(std::chrono::milliseconds timeout = std::chrono::seconds(2),
                            std::string* reason = nullptr);

    bool save(const std::string& key, const Data& value) override;
    std::optional<Data> load(const std::string& key) override;
    bool remove(const std::string& key) override;

    const std::string& folder() const { return m_folder; }

private:
    std::optional<Data> takeItemWithoutFolder(const std::string& key);
    void removeItemWithoutFolder(const std::string& key);

    std::string m_service;
    std::string m_folder;
    bool m_ownsItemsWithoutFolder = false;
    std::mutex m_mutex;
    std::set<std::string> m_noItemWithoutFolder; // keys whose item of before is known to be gone
};

} // namespace platform
