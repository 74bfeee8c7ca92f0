#pragma once
// The push client's alias and registration as the customer's record moves them. The program's push
// client is replaced when it starts during the launch, so each call looks up the current one.
#include "core/service/PushAliasClient.h"

class HVPushAliasClient : public PushAliasClient {
public:
    // Any thread: the alias is read from the stored settings; changes go to the main thread, where
    // the push client lives.
    std::string alias() const override;
    void setAlias(const std::string& alias) override;
    void updateRegistration() override;
};
