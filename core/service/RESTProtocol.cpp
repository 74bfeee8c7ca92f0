/*
 * Loads a JSON protocol definition for one environment into a request-definition table shared by
 * the whole process, and turns a request name into a configured RESTRequest. Loading reads the
 * environment's baseUri, hostName and headers first, then registers every request entry, each
 * given those headers. Sending goes through prepare, which looks the name up under
 * "<environment>-<name>", builds the request from the definition and fills its base URI,
 * credentials and headers; one of the request's execute methods then sends it. The table is
 * written under an exclusive lock and read under a shared one, so lookups may run on any thread.
 */
#include "core/service/RESTProtocol.h"

#include "core/service/RESTException.h"
#include "core/service/RESTRequest.h"
#include "core/service/RESTRequestDefinition.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/JsonMembers.h"

#include <nlohmann/json.hpp>

#include <map>
#include <mutex>
#include <set>
#include <shared_mutex>

using platform::HttpHeaders;
using platform::Json;

namespace {

// The definitions of every loaded environment, under "<environment>-<request name>". Written while
// protocols load at start-up, read from any thread that starts a request.
struct DefinitionTable {
    // Writers (registerRequest) take it exclusively; readers (getRequestDefinition) take it
    // shared.
    std::shared_mutex mutex;
    // Shared pointers let a request keep its definition even after a later load replaces the entry
    // under the same key.
    std::map<std::string, std::shared_ptr<const RESTRequestDefinition>> definitions;
};

// A function-local static, built once on the first call; the language makes that first
// construction thread-safe.
DefinitionTable& definitionTable() {
    static DefinitionTable table;
    return table;
}

// For example "production" and "GetProduct" give "production-GetProduct".
std::string tableKey(const std::string& environment, const std::string& requestName) {
    return environment + "-" + requestName;
}

// Gives empty text when the value is not an object, lacks the key, or holds something other than a
// string, so a missing "baseUri" reads as "".
std::string textFor(const Json& object, const char* key) {
    if (!object.is_object())
        return std::string();
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

// Touching the table here constructs it no later than the first protocol, so by the language's
// reverse destruction order it outlives a protocol kept in a static.
RESTProtocol::RESTProtocol() {
    definitionTable();
}

std::shared_ptr<RESTProtocol> RESTProtocol::initFromProtocolDefinition(const std::string& name,
                                                                       const std::string& environmentKey,
                                                                       RESTClientServices services) {
    return initFromProtocolDefinition(name, environmentKey, platform::Bundle::main(), std::move(services));
}

// The environment key is set before loading because loadProtocolDefinition reads it both to pick
// the environment and to key every entry.
std::shared_ptr<RESTProtocol>
RESTProtocol::initFromProtocolDefinition(const std::string& name, const std::string& environmentKey,
                                         const platform::Bundle& bundle, RESTClientServices services,
                                         const std::vector<std::string>& requiredRequests) {
    auto protocol = std::make_shared<RESTProtocol>();
    protocol->m_environmentKey = environmentKey;
    protocol->m_services = std::move(services);
    // Binds the required names so the bundle can test each copy it reads with the same rules.
    const auto check = [&requiredRequests](const Json& definition) {
        return definitionProblem(definition, requiredRequests);
    };
    if (auto definition = bundle.jsonResource(name, check))
        protocol->loadProtocolDefinition(*definition);
    return protocol;
}

// Checks run in a fixed order and the first failure is the answer; "environments" may be absent,
// but "requests" may not. Entries are counted from 1, so for requests [{"requestName": "A"}, {}]
// the answer says request entry 2 has no requestName text.
std::string RESTProtocol::definitionProblem(const Json& definition,
                                            const std::vector<std::string>& requiredRequests) {
    namespace json = platform::json;
    if (!definition.is_object())
        return "the top level is " + json::kindName(definition) + ", not an object";
    if (const Json* environments = json::member(definition, "environments")) {
        if (!environments->is_object())
            return "\"environments\" is " + json::kindName(*environments) + ", not an object";
        for (auto it = environments->begin(); it != environments->end(); ++it)
            if (!it->is_object())
                return "environment \"" + it.key() + "\" is " + json::kindName(*it) + ", not an object";
    }
    const Json* requests = json::member(definition, "requests");
    if (!requests)
        return "it has no \"requests\"";
    if (!requests->is_array())
        return "\"requests\" is " + json::kindName(*requests) + ", not a list";
    // Duplicate names collapse here, so a name defined twice passes, and an empty list passes when
    // nothing is required.
    std::set<std::string> defined;
    for (std::size_t i = 0; i < requests->size(); ++i) {
        const Json& entry = (*requests)[i];
        const std::string which = "request entry " + std::to_string(i + 1);
        if (!entry.is_object())
            return which + " is " + json::kindName(entry) + ", not an object";
        auto requestName = json::stringMember(entry, "requestName");
        if (!requestName || requestName->empty())
            return which + " has no \"requestName\" text";
        defined.insert(std::move(*requestName));
    }
    for (const auto& name : requiredRequests)
        if (!defined.contains(name))
            return "it does not define the request \"" + name + "\"";
    return {};
}

// Does no validation of its own: values of the wrong kind are skipped rather than reported, so a
// definition that definitionProblem would reject still loads whatever parts fit.
void RESTProtocol::loadProtocolDefinition(const Json& definition) {
    if (!definition.is_object())
        return;
    // Stays null when the environment's entry is missing or not an object; baseUri, hostName and
    // headers then keep their current values.
    const Json* environment = nullptr;
    if (auto environments = definition.find("environments");
        environments != definition.end() && environments->is_object()) {
        if (auto found = environments->find(m_environmentKey);
            found != environments->end() && found->is_object())
            environment = &*found;
    }
    if (environment) {
        m_baseUri = textFor(*environment, "baseUri");
        m_hostName = textFor(*environment, "hostName");
        // Headers are added to the existing set without clearing it and non-string values are
        // skipped; they are read before any request is registered because registerRequest hands
        // them to each definition.
        if (auto headers = environment->find("headers");
            headers != environment->end() && headers->is_object())
            for (auto it = headers->begin(); it != headers->end(); ++it)
                if (it->is_string())
                    m_headers.set(it.key(), it->get<std::string>());
    }
    // Every entry serves every environment, whether or not the file names this one.
    if (auto requests = definition.find("requests"); requests != definition.end() && requests->is_array())
        for (const auto& entry : *requests)
            registerRequest(entry);
}

// A later entry, or a later load, with the same environment and request name replaces the earlier
// definition for every protocol of that environment.
void RESTProtocol::registerRequest(const Json& entry) {
    auto definition = RESTRequestDefinition::createFromDictionary(entry);
    // These are the headers prepare later merges over the caller's, taken from the definition
    // rather than from m_headers at send time.
    definition->setAdditionalHeaders(m_headers);
    auto& table = definitionTable();
    std::unique_lock lock(table.mutex);
    table.definitions[tableKey(m_environmentKey, definition->requestName())] = std::move(definition);
}

// Holds the shared lock only for the lookup; the exception is thrown after the lock is released.
std::shared_ptr<const RESTRequestDefinition>
RESTProtocol::getRequestDefinition(const std::string& requestName) const {
    auto& table = definitionTable();
    {
        std::shared_lock lock(table.mutex);
        auto it = table.definitions.find(tableKey(m_environmentKey, requestName));
        if (it != table.definitions.end())
            return it->second;
    }
    throw RESTException(RESTException::kMissingRequestDefinition,
                        "No REST Request Defintion was found for '" + requestName + "'");
}

// An entry's own non-empty baseUri wins; otherwise the protocol's m_baseUri as it stands at this
// call is used, so setBaseUri affects later requests.
std::shared_ptr<RESTRequest> RESTProtocol::prepare(const std::string& requestName,
                                                   const RESTAuthentication& authentication,
                                                   const HttpHeaders& headers) const {
    auto definition = getRequestDefinition(requestName);
    auto request = RESTRequest::initFromRequestDefinition(*definition, m_services);
    if (definition->baseUri().empty())
        request->setBaseUri(m_baseUri);
    // All three credentials are passed in; the request's authentication type decides which, if
    // any, is sent.
    request->setUserName(authentication.userName);
    request->setPassword(authentication.password);
    request->setAccessToken(authentication.accessToken);
    // The environment's headers win over the caller's.
    HttpHeaders merged = headers;
    for (const auto& [name, value] : definition->additionalHeaders().fields())
        merged.set(name, value);
    request->setHeaders(std::move(merged));
    return request;
}

// The prepared request is a temporary, but it stays alive until its answer is handled because
// sending captures a shared pointer to it.
void RESTProtocol::performRequest(const std::string& requestName, const RESTAuthentication& authentication,
                                  const HttpHeaders& headers, const Json& payload, RESTSuccess onSuccess,
                                  RESTFailure onFailure) {
    prepare(requestName, authentication, headers)
        ->execute(payload, std::move(onSuccess), std::move(onFailure));
}

// The timeout must be set before execute, because the HTTP request takes its timeout when it is
// built.
void RESTProtocol::performRequest(const std::string& requestName, const RESTAuthentication& authentication,
                                  const HttpHeaders& headers, const Json& payload, float timeOut,
                                  RESTSuccess onSuccess, RESTFailure onFailure) {
    auto request = prepare(requestName, authentication, headers);
    request->setRequestTimeout(timeOut);
    request->execute(payload, std::move(onSuccess), std::move(onFailure));
}

// The flag is set before sending; it is read when a refused answer arrives.
void RESTProtocol::performRequestWithJson(const std::string& requestName,
                                          const RESTAuthentication& authentication,
                                          const HttpHeaders& headers, const std::string& payload,
                                          RESTSuccess onSuccess, RESTFailure onFailure,
                                          bool failureAfterReset) {
    auto request = prepare(requestName, authentication, headers);
    request->setReportsFailureAfterReset(failureAfterReset);
    request->executeWithJson(payload, std::move(onSuccess), std::move(onFailure));
}

// executeEncoded fails any definition whose verb is not GET, through the failure callback on the
// main queue.
void RESTProtocol::performRequestEncoded(const std::string& requestName,
                                         const RESTAuthentication& authentication, const HttpHeaders& headers,
                                         const Json& payload, RESTSuccess onSuccess, RESTFailure onFailure) {
    prepare(requestName, authentication, headers)
        ->executeEncoded(payload, std::move(onSuccess), std::move(onFailure));
}
