#include "shell/HVPushAliasClient.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/services/PushClient.h"

std::string HVPushAliasClient::alias() const {
    return platform::PushClient::shared().alias();
}

void HVPushAliasClient::setAlias(const std::string& alias) {
    platform::runOnMain([alias] { platform::PushClient::shared().setAlias(alias); });
}

void HVPushAliasClient::updateRegistration() {
    // Storing the alias again sends the whole channel (alias, tags, token) to the service.
    platform::runOnMain([] {
        auto& client = platform::PushClient::shared();
        client.setAlias(client.alias());
    });
}
