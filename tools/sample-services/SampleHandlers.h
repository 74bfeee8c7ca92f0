#pragma once
// The answers of the sample services, by request name. The server has already matched the route,
// applied injected faults and checked the authentication kind of the request's definition.
#include "platform/foundation/Json.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace samples {

class AccessTokens;
class DemoAccount;
class FixtureStore;

struct SampleRequest {
    std::string requestName;
    std::string method;
    std::string path; // raw, without the query
    std::map<std::string, std::string> pathValues;
    std::multimap<std::string, std::string> query;
    std::multimap<std::string, std::string> headers; // names lower-cased
    std::string authorization;
    std::string body;
};

struct SampleResponse {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string contentType = "application/json";
    std::string body;

    static SampleResponse json(int status, const platform::Json& value);
    // {"Message": message, "Status": status}
    static SampleResponse error(int status, const std::string& message);
};

class SampleHandlers {
public:
    // The demo customer's membership: a key of the fixture "members" ("pro", "basic", "pro-lapsed",
    // "pro-soon", "non-member"), laid over the fixture "user".
    static constexpr const char* kDefaultMember = "pro";
    using PointsSource = std::function<platform::Json()>;

    // `points` answers the member's "Points" (none: the answers carry no points).
    SampleHandlers(const FixtureStore& fixtures, const DemoAccount& account, AccessTokens& tokens,
                   std::string member = kDefaultMember, PointsSource points = nullptr);

    // Why `member` cannot be used with these fixtures; nullopt when it can.
    static std::optional<std::string> memberProblem(const FixtureStore& fixtures, const std::string& member);

    // nullopt when this version of the sample services has no answer for the request name.
    std::optional<SampleResponse> answer(const SampleRequest& request) const;

private:
    SampleResponse getUserInformation(const SampleRequest& request) const;
    SampleResponse updateUserInformation(const SampleRequest& request) const;
    SampleResponse getConfigInformation(const SampleRequest& request) const;
    SampleResponse getLoyaltyCard(const SampleRequest& request) const;
    std::optional<platform::Json> customerRecord() const;

    const FixtureStore& m_fixtures;
    const DemoAccount& m_account;
    AccessTokens& m_tokens;
    std::string m_member;
    PointsSource m_points;
};

} // namespace samples
