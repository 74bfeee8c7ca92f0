#pragma once
// One exchange with the retailer's services: built from a request definition and the caller's
// credentials, headers and payload, sent through the transport, and its answer turned into one
// call of the success or failure callback. On the way it rotates the access token, signs the
// customer out when the server refuses the token, reports failures and decodes JSON answers.
//
// Every value placed in the URL is escaped strictly (a value can never add or change a query
// parameter or a path segment), whichever perform operation sends it.
#include "core/service/Hydrator.h"
#include "core/service/RESTAuthentication.h"
#include "core/service/RESTCallbacks.h"
#include "core/service/RESTClientServices.h"
#include "platform/foundation/Json.h"
#include "platform/net/HttpHeaders.h"
#include "platform/net/HttpMessage.h"
#include "platform/net/HttpTransport.h"
#include "platform/net/NetError.h"

#include <memory>
#include <optional>
#include <string>

class RESTRequestDefinition;

class RESTRequest : public std::enable_shared_from_this<RESTRequest> {
public:
    enum AuthenticationType {
        kAuthenticationNone = 0,
        kAuthenticationBasic = 1,
        kAuthenticationToken = 2,
        kAuthenticationUserDefined = 3
    };

    static constexpr double kDefaultTimeout = 20.0;
    // The error domain of failures with an HTTP status.
    static constexpr const char* kErrorDomain = "request";
    // The status a debug-spoiled answer is treated as.
    static constexpr int kDebugBadStatus = -9999;
    // The URL-loading code given with a 2xx JSON answer that cannot be decoded.
    static constexpr int kCannotParseResponse = -1017;
    // The URL-loading code given when the definition's verb cannot be sent by the chosen operation.
    static constexpr int kUnsupportedVerb = platform::NetError::kUnsupportedURL;

    static std::shared_ptr<RESTRequest> initFromRequestDefinition(const RESTRequestDefinition& definition,
                                                                  RESTClientServices services = {});
    ~RESTRequest();

    // The label of the queue a request's answer is handled on ("rest.GetProduct").
    static std::string queueLabelForRequest(const std::string& requestName);

    // `uri` with every "{{key}}" of a member of `values` replaced by that member's value, escaped as
    // one path segment. `uri` itself is unchanged.
    std::string getTemplatedURI(const platform::Json& values) const;

    // A 401 that resets the application state normally ends the request silently; with this set the
    // failure callback is called after the reset as well.
    void setReportsFailureAfterReset(bool value) { m_reportsFailureAfterReset = value; }

    // Sends the request; they return at once. Plain: any of the four verbs, the payload filling the
    // path templates and going into the query (GET, DELETE) or the JSON body (POST, PUT).
    void execute(const platform::Json& payload, RESTSuccess onSuccess, RESTFailure onFailure);
    // A POST with the caller's JSON text as its body; templates are not filled.
    void executeWithJson(const std::string& json, RESTSuccess onSuccess, RESTFailure onFailure);
    // A GET, as the plain operation builds it.
    void executeEncoded(const platform::Json& payload, RESTSuccess onSuccess, RESTFailure onFailure);

    // "" for an empty payload, else "?" and the pairs, keys and values escaped strictly.
    std::string getPayloadAsQueryString() const;
    std::string getEncodedPayloadAsQueryString() const;
    // The payload as compact JSON.
    std::string getPayloadAsJson() const;

    // Sets "Authorization" by the authentication kind (resolving "userdefined" on first use).
    void updateAuthentication(platform::HttpRequest& request);
    void addHeaders(platform::HttpRequest& request) const;
    platform::HttpRequest createGetRequest(const std::string& uri);
    platform::HttpRequest createEncodedGetRequest(const std::string& uri);
    platform::HttpRequest createDeleteRequest(const std::string& uri);
    platform::HttpRequest createPostRequest(const std::string& uri);
    platform::HttpRequest createPutRequest(const std::string& uri);
    platform::HttpRequest createPostRequestFromJson(const std::string& uri, const std::string& payloadAsJson);

    void httpErrorSendAnalyticsForRequest(const platform::HttpRequest& request,
                                          const platform::HttpResponse* response,
                                          const platform::NetError* error) const;
    void offlineError(const platform::HttpRequest& request) const;
    bool isOffline() const;
    void handleUnknownErrorForRequest(const platform::HttpRequest& request,
                                      const platform::HttpResponse* response,
                                      const platform::NetError* error) const;
    // The 401 test: for status 401 (or the platform's -1012) on any request but the sign-in one
    // that was sent while a customer was signed in, returns true (the caller hears nothing more)
    // and, when someone is still signed in, asks the application to sign out. A guest's refused
    // request is an ordinary failure.
    bool checkErrorForUnauthorizedAccessTokenWithStatusCode(int code) const;

    const std::string& requestName() const { return m_requestName; }
    const std::string& baseUri() const { return m_baseUri; }
    void setBaseUri(std::string value) { m_baseUri = std::move(value); }
    const std::string& verb() const { return m_verb; }
    void setVerb(std::string value) { m_verb = std::move(value); }
    // The "production" version prefix followed by the definition's path, templates in place.
    const std::string& uri() const { return m_uri; }
    void setUri(std::string value) { m_uri = std::move(value); }
    const std::string& contentType() const { return m_contentType; }
    void setContentType(std::string value) { m_contentType = std::move(value); }
    const std::string& accept() const { return m_accept; }
    void setAccept(std::string value) { m_accept = std::move(value); }
    const platform::Json& payload() const { return *m_payload; }
    void setPayload(const platform::Json& value);
    const platform::HttpHeaders& headers() const { return m_headers; }
    void setHeaders(platform::HttpHeaders value) { m_headers = std::move(value); }
    Hydrator& hydrator() { return m_hydrator; }
    const std::string& userName() const { return m_auth.userName; }
    void setUserName(std::string value) { m_auth.userName = std::move(value); }
    const std::string& password() const { return m_auth.password; }
    void setPassword(std::string value) { m_auth.password = std::move(value); }
    const std::string& accessToken() const { return m_auth.accessToken; }
    void setAccessToken(std::string value) { m_auth.accessToken = std::move(value); }
    int authenticationType() const { return m_authenticationType; }
    void setAuthenticationType(int value) { m_authenticationType = value; }
    double requestTimeout() const { return m_requestTimeout; }
    void setRequestTimeout(double seconds) { m_requestTimeout = seconds; }
    const RESTClientServices& services() const { return m_services; }

private:
    enum class Operation { Plain, Json, Encoded };
    bool m_reportsFailureAfterReset = false;
    bool m_sentWhileSignedIn = false;

    RESTRequest() = default;
    std::string urlFor(const std::string& uri, bool withQuery) const;
    platform::HttpRequest createRequest(const char* method, const std::string& uri, bool withBody);
    void mergePayload(const platform::Json& payload);
    void send(Operation operation, platform::HttpRequest request, RESTSuccess onSuccess,
              RESTFailure onFailure);
    void complete(Operation operation, const platform::HttpRequest& sent, const platform::HttpResult& result,
                  const RESTSuccess& onSuccess, const RESTFailure& onFailure);
    void completeWithTransportError(const platform::HttpRequest& sent, const platform::HttpResult& result,
                                    const RESTFailure& onFailure);
    void completeWithResponse(Operation operation, const platform::HttpRequest& sent,
                              const platform::HttpResponse& response, const RESTSuccess& onSuccess,
                              const RESTFailure& onFailure);
    void rotateAccessToken(const platform::HttpResponse& response) const;
    void failOnMain(platform::NetError error, std::optional<platform::HttpResponse> response,
                    const RESTFailure& onFailure) const;

    RESTClientServices m_services;
    std::string m_requestName;
    std::string m_path; // the definition's path, without the version prefix
    std::string m_baseUri;
    std::string m_verb;
    std::string m_uri;
    std::string m_contentType;
    std::string m_accept;
    std::unique_ptr<platform::Json> m_payload;
    platform::HttpHeaders m_headers;
    Hydrator m_hydrator;
    RESTAuthentication m_auth;
    int m_authenticationType = kAuthenticationNone;
    double m_requestTimeout = kDefaultTimeout;
};
