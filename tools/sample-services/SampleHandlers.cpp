/*
 * Turns an already matched request into the sample services' JSON answers. answer picks a handler
 * by request name, and the user and loyalty-card handlers all build on customerRecord.
 * customerRecord asks the fixture store for "user" and "members" on each call and lays the chosen
 * member's entry over its own copy of the customer. Sign-in checks the account's Basic credentials
 * and issues a token from the shared AccessTokens, which the update request later checks. Errors
 * are a JSON object with "Message" and "Status"; loyalty-card errors also carry an
 * "x-error-message" header.
 */
#include "tools/sample-services/SampleHandlers.h"

#include "tools/sample-services/AccessTokens.h"
#include "tools/sample-services/DemoAccount.h"
#include "tools/sample-services/FixtureStore.h"
#include "tools/sample-services/SampleRequestValues.h"
#include "tools/sample-services/SampleRewards.h"

#include <nlohmann/json.hpp>

namespace samples {

// The body is the compact dump of `value`, and contentType keeps its default of application/json.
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

SampleHandlers::SampleHandlers(const FixtureStore& fixtures, const DemoAccount& account, AccessTokens& tokens,
                               std::string member, PointsSource points)
    : m_fixtures(fixtures), m_account(account), m_tokens(tokens), m_member(std::move(member)),
      m_points(std::move(points)) {}

// On a miss, the message joins every key of "members" with ", " in the order the object yields
// them, e.g. keys pro and basic with member "gold" name both keys after no member "gold".
std::optional<std::string> SampleHandlers::memberProblem(const FixtureStore& fixtures,
                                                         const std::string& member) {
    auto members = fixtures.load("members");
    if (!members || !members->is_object())
        return std::string("the members fixture is missing");
    if (!members->contains(member)) {
        std::string known;
        for (const auto& [name, value] : members->items())
            known += (known.empty() ? "" : ", ") + name;
        return "no member \"" + member + "\" (the members are " + known + ")";
    }
    return std::nullopt;
}

// Names must match exactly; any other name, another casing included, gives nullopt.
std::optional<SampleResponse> SampleHandlers::answer(const SampleRequest& request) const {
    if (request.requestName == "GetUserInformation")
        return getUserInformation(request);
    if (request.requestName == "UpdateUserInformation")
        return updateUserInformation(request);
    if (request.requestName == "GetConfigInformation")
        return getConfigInformation(request);
    if (request.requestName == "GetLoyaltyCard")
        return getLoyaltyCard(request);
    return std::nullopt;
}

// The demo customer: the fixture's record with the account's own e-mail address, the chosen
// membership and, for a member, the points of the ledger. A non-member has no membership and no points.
std::optional<platform::Json> SampleHandlers::customerRecord() const {
    auto record = m_fixtures.load("user");
    auto members = m_fixtures.load("members");
    // A missing or malformed fixture, or a member name that is not a key of "members", makes the
    // record unavailable, which the handlers answer with a 500 or a 400.
    if (!record || !record->is_object() || !members || !members->is_object() || !members->contains(m_member))
        return std::nullopt;
    auto& customer = (*record)["Customer"];
    if (!customer.is_object())
        return std::nullopt;
    // The e-mail always comes from the account, whatever the fixture holds.
    customer["EmailAddress"] = m_account.email();
    const auto& membership = (*members)[m_member];
    if (membership.is_object()) {
        auto& loyalty = customer["LoyaltyMembership"];
        if (!loyalty.is_object())
            loyalty = platform::Json::object();
        // Each membership key other than a usable Address overwrites or adds a key of
        // LoyaltyMembership, and fixture keys the variant does not name stay as they are.
        for (const auto& [key, value] : membership.items()) {
            // A variant's "Address" changes the customer's address (a member without a state).
            if (key == "Address" && value.is_object() && customer["Address"].is_object()) {
                for (const auto& [field, text] : value.items())
                    customer["Address"][field] = text;
                continue;
            }
            loyalty[key] = value;
        }
        // Points are taken from the source on every call; without a source, any "Points" already
        // in the fixture stays.
        if (m_points)
            (*record)["Points"] = m_points();
    } else {
        // A membership entry that is not an object (the non-member's) removes both the membership
        // and the points, so the card request then answers that there is no card.
        customer.erase("LoyaltyMembership");
        record->erase("Points");
    }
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
    // A token is issued only once both the credentials and the fixture have passed; the update
    // request needs this token.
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

// No authorization is checked here, and the fixture is returned whole, whatever its JSON type.
SampleResponse SampleHandlers::getConfigInformation(const SampleRequest&) const {
    auto config = m_fixtures.load("config");
    if (!config)
        return SampleResponse::error(500, "The configuration fixture is missing.");
    return SampleResponse::json(200, *config);
}

// Unlocking the trade-credit card: the member's own card number, the trade-credit card and the balance
// the balance request answers; a wrong PIN is refused with the reason in "x-error-message".
SampleResponse SampleHandlers::getLoyaltyCard(const SampleRequest& request) const {
    const auto record = customerRecord();
    // `loyalty` points into `record`, which lives until this function returns; a missing record,
    // customer or membership all end in the same 400.
    const platform::Json* loyalty = nullptr;
    if (record && record->contains("Customer") && (*record)["Customer"].contains("LoyaltyMembership"))
        loyalty = &(*record)["Customer"]["LoyaltyMembership"];
    if (!loyalty || !loyalty->is_object()) {
        auto response = SampleResponse::error(400, "The customer has no membership card.");
        response.headers.emplace_back("x-error-message", "This account has no Lumora Rewards card.");
        return response;
    }
    // The PIN is checked only after a membership is found, so a non-member gets the no-card reason
    // whatever PIN was sent.
    if (!m_account.acceptsPin(valueOf(request, "pin"))) {
        auto response = SampleResponse::error(400, "The PIN is not right.");
        response.headers.emplace_back("x-error-message", "The PIN you entered is not correct.");
        return response;
    }
    // A membership without "CardNumber" answers an empty string, and the trade-credit number and
    // balance are the same constants for every member.
    return SampleResponse::json(200, {{"CardNumber", loyalty->value("CardNumber", "")},
                                      {"SVSNumber", kTradeCreditCardNumber},
                                      {"Balance", kTradeCreditBalance}});
}

} // namespace samples
