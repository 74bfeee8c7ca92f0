#pragma once
// Secrets in the desktop keyring, through the Secret Service (libsecret). Each secret is one item of
// the schema "com.vantorra.app.Secret" with attributes service (the application) and account (the
// key); its value is stored as hex text. Calls block while the service answers (or asks the person
// to unlock the keyring), so keep them off the main thread where that matters.
#include "platform/foundation/SecretStore.h"

#include <chrono>

namespace platform {

class KeyringSecretStore : public SecretStore {
public:
    // Tests pass their own service so they never touch the application's items.
    explicit KeyringSecretStore(std::string service = "com.vantorra.app");

    // Whether a Secret Service answers on the session bus, waiting at most `timeout`.
    // On false, `reason` (if given) says why.
    static bool isAvailable(std::chrono::milliseconds timeout = std::chrono::seconds(2),
                            std::string* reason = nullptr);

    bool save(const std::string& key, const Data& value) override;
    std::optional<Data> load(const std::string& key) override;
    bool remove(const std::string& key) override;

private:
    std::string m_service;
};

} // namespace platform
