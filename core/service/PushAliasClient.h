#pragma once
// The part of the push client that the customer's id moves: its alias and its registration.
// The push client of the platform installs itself here; until then aliases go nowhere.
#include <memory>
#include <string>

class PushAliasClient {
public:
    virtual ~PushAliasClient() = default;
    virtual std::string alias() const = 0;
    virtual void setAlias(const std::string& alias) = 0;
    // Sends the registration again with the current alias.
    virtual void updateRegistration() = 0;

    // nullptr until a client is installed.
    static std::shared_ptr<PushAliasClient> shared();
    static void setShared(std::shared_ptr<PushAliasClient> client);
};
