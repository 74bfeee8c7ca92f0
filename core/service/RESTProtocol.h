#pragma once
// The table of request definitions read from the protocol definition file, and the one way to
// send a named request. The table is shared by every protocol object of the process and keyed by
// environment and request name ("production-GetProduct"), so protocols of different environments
// loaded from the same file keep separate definitions.
//
// File format (UTF-8 JSON):
//   "environments": { <env>: { "baseUri", "hostName", "headers": {name: value} } }
//   "requests": [ { "requestName", "requestClassName", "uri", "baseUri", "httpVerb", "accept",
//                   "contentType", "serviceVersionMapping": {"production": prefix},
//                   "responseClassMappings": {key: class}, "authentication", "storeResponse" } ]
#include "core/service/RESTAuthentication.h"
#include "core/service/RESTCallbacks.h"
#include "core/service/RESTClientServices.h"
#include "platform/foundation/Json.h"
#include "platform/net/HttpHeaders.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Bundle;
}
class RESTRequest;
class RESTRequestDefinition;

class RESTProtocol {
public:
    RESTProtocol();
    // Loads the resource `name`.json of the bundle (the main bundle by default) for one environment.
    // A missing or unreadable file registers nothing: every request of the environment then raises
    // "Missing REST Request Definition". A file with a problem (definitionProblem, with the
    // `requiredRequests` the caller will send) counts as unreadable; a resources overlay's copy that
    // has one is reported and the resources folder's copy is loaded instead.
    static std::shared_ptr<RESTProtocol> initFromProtocolDefinition(const std::string& name,
                                                                    const std::string& environmentKey,
                                                                    RESTClientServices services = {});
    static std::shared_ptr<RESTProtocol>
    initFromProtocolDefinition(const std::string& name, const std::string& environmentKey,
                               const platform::Bundle& bundle, RESTClientServices services = {},
                               const std::vector<std::string>& requiredRequests = {});
    // What makes a definition file unusable, empty when there is nothing: a top level that is not an
    // object, "environments" or "requests" of the wrong kind, a request entry that is not an object
    // or has no "requestName" text, a name of `requiredRequests` that no entry defines.
    static std::string definitionProblem(const platform::Json& definition,
                                         const std::vector<std::string>& requiredRequests = {});
    // Loads an already parsed definition (what the two above do once they have read the file).
    void loadProtocolDefinition(const platform::Json& definition);

    // Registers one "requests" entry for this protocol's environment, with the environment's headers.
    void registerRequest(const platform::Json& entry);
    // The definition of a request name for this protocol's environment. Throws RESTException
    // "Missing REST Request Definition" when there is none.
    std::shared_ptr<const RESTRequestDefinition> getRequestDefinition(const std::string& requestName) const;

    // The four ways to send a named request. Each returns at once; the outcome arrives through one
    // of the callbacks. A request name without definition throws before anything is sent.
    void performRequest(const std::string& requestName, const RESTAuthentication& authentication,
                        const platform::HttpHeaders& headers, const platform::Json& payload,
                        RESTSuccess onSuccess, RESTFailure onFailure);
    // As above, waiting `timeOut` seconds for the answer instead of the default 20.
    void performRequest(const std::string& requestName, const RESTAuthentication& authentication,
                        const platform::HttpHeaders& headers, const platform::Json& payload, float timeOut,
                        RESTSuccess onSuccess, RESTFailure onFailure);
    // A POST whose body is the ready JSON text `payload`. With `failureAfterReset` the failure
    // callback also hears a 401 that signed the customer out (the caller must not lose its payload).
    void performRequestWithJson(const std::string& requestName, const RESTAuthentication& authentication,
                                const platform::HttpHeaders& headers, const std::string& payload,
                                RESTSuccess onSuccess, RESTFailure onFailure, bool failureAfterReset = false);
    // A GET whose payload goes into the query.
    void performRequestEncoded(const std::string& requestName, const RESTAuthentication& authentication,
                               const platform::HttpHeaders& headers, const platform::Json& payload,
                               RESTSuccess onSuccess, RESTFailure onFailure);

    const std::string& environmentKey() const { return m_environmentKey; }
    void setEnvironmentKey(std::string value) { m_environmentKey = std::move(value); }
    const std::string& baseUri() const { return m_baseUri; }
    void setBaseUri(std::string value) { m_baseUri = std::move(value); }
    const std::string& hostName() const { return m_hostName; }
    void setHostName(std::string value) { m_hostName = std::move(value); }
    const platform::HttpHeaders& headers() const { return m_headers; }
    void setHeaders(platform::HttpHeaders value) { m_headers = std::move(value); }
    int logLevel() const { return m_logLevel; }
    void setLogLevel(int value) { m_logLevel = value; }
    bool throwOnMissingClass() const { return m_throwOnMissingClass; }
    void setThrowOnMissingClass(bool value) { m_throwOnMissingClass = value; }
    bool throwOnMissingProperty() const { return m_throwOnMissingProperty; }
    void setThrowOnMissingProperty(bool value) { m_throwOnMissingProperty = value; }
    const RESTClientServices& services() const { return m_services; }
    void setServices(RESTClientServices services) { m_services = std::move(services); }

private:
    std::shared_ptr<RESTRequest> prepare(const std::string& requestName,
                                         const RESTAuthentication& authentication,
                                         const platform::HttpHeaders& headers) const;

    std::string m_environmentKey;
    std::string m_baseUri;
    std::string m_hostName;
    platform::HttpHeaders m_headers;
    int m_logLevel = 0;
    bool m_throwOnMissingClass = true;
    bool m_throwOnMissingProperty = true;
    RESTClientServices m_services;
};
