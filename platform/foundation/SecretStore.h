#pragma once
// Where secrets live (password, access token, PIN, card number): the desktop keyring when one is
// running, otherwise memory for the life of the process. Never a plain file, never user defaults.
#include "platform/foundation/Data.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

class SecretStore {
public:
    virtual ~SecretStore() = default;

    // Stores `value` under `key`, replacing what was there. False when it could not be stored.
    virtual bool save(const std::string& key, const Data& value) = 0;
    // nullopt when nothing is stored under `key` (or the store cannot be read).
    virtual std::optional<Data> load(const std::string& key) = 0;
    // Forgets `key`. Removing a missing key succeeds; false only when the store failed.
    virtual bool remove(const std::string& key) = 0;

    // The store of the program, chosen on first use: the keyring if a Secret Service answers, as
    // items of the data folder set then (AppPaths), otherwise memory (with one info line in the log).
    // A process without a data folder keeps them in memory. VANTORRA_SECRET_STORE=memory forces
    // memory; VANTORRA_KEYRING_SERVICE names the keyring items' service instead of the program's own.
    static SecretStore& shared();
    // Replaces the shared store (tests); nullptr goes back to choosing on next use. Stores handed
    // out earlier stay alive, so references from shared() never dangle.
    static void setShared(std::shared_ptr<SecretStore> store);
};

} // namespace platform
