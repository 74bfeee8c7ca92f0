#include "tools/sample-services/SampleHandlers.h"

#include "tools/sample-services/AccessTokens.h"
#include "tools/sample-services/DemoAccount.h"
#include "tools/sample-services/FixtureStore.h"

#include <nlohmann/json.hpp>

namespace samples {

SampleResponse SampleResponse::json(int status, const platform::Json& value) {
    SampleResponse response;
    response.status = status;
    response.body = value.dump();
    return response;
}

SampleResponse SampleResponse::error(int status, const std::string& message) {
    platform::Json body = platform::Json::object();
    body["Message"] = message;
    body["Status"] = status;
    return json(status, body);
}

SampleHandlers::SampleHandlers(const FixtureStore& fixtures, const DemoAccount& account, AccessTokens& tokens)
    : m_fixtures(fixtures), m_account(account), m_tokens(tokens) {}

std::optional<SampleResponse> SampleHandlers::answer(const SampleRequest& request) const {
    if (request.requestName == "GetUserInformation")
        return getUserInformation(request);
    if (request.requestName == "UpdateUserInformation")
        return updateUserInformation(request);
    if (request.requestName == "GetConfigInformation")
        return getConfigInformation(request);
    return std::nullopt;
}

// The demo customer: the fixture's record with the account's own e-mail address.
std::optional<platform::Json> SampleHandlers::customerRecord() const {
    auto record = m_fixtures.load("user");
    if (!record || !record->is_object())
        return std::nullopt;
    auto& customer = (*record)["Customer"];
    if (customer.is_object())
        customer["EmailAddress"] = m_account.email();
    return record;
}

SampleResponse SampleHandlers::getUserInformation(const SampleRequest& request) const {
    // Sign-in always takes the account's credentials, whatever kind the definition names.
    if (!m_account.acceptsBasicAuthorization(request.authorization))
        return SampleResponse::error(401, "The e-mail address or password is incorrect.");
    auto record = customerRecord();
    if (!record)
        return SampleResponse::error(500, "The customer fixture is missing.");
    auto response = SampleResponse::json(200, *record);
    response.headers.emplace_back("X-Access-Token", m_tokens.issue());
    return response;
}

SampleResponse SampleHandlers::updateUserInformation(const SampleRequest& request) const {
    if (!m_tokens.acceptsAuthorization(request.authorization))
        return SampleResponse::error(401, "The access token is missing or no longer valid.");
    auto record = customerRecord();
    if (!record)
        return SampleResponse::error(500, "The customer fixture is missing.");
    return SampleResponse::json(200, *record);
}

SampleResponse SampleHandlers::getConfigInformation(const SampleRequest&) const {
    auto config = m_fixtures.load("config");
    if (!config)
        return SampleResponse::error(500, "The configuration fixture is missing.");
    return SampleResponse::json(200, *config);
}

} // namespace samples
