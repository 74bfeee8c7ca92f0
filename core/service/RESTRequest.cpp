/*
 * Builds one HTTP call from a request definition, sends it, and turns the answer into a success or
 * failure callback. The three execute methods template the URI and merge the payload, build the
 * HTTP request with headers and credentials, and hand it to send, which moves the transport's
 * result onto a per-request queue and there calls complete. Completion either reports a transport
 * error or checks the status (possibly spoiled by the debug faults), rotates the access token,
 * detects refused tokens that sign the customer out, and decodes JSON answers through the
 * hydrator. Failures reach the caller on the main queue, while successes are called on the request
 * queue.
 */
#include "core/service/RESTRequest.h"

#include "core/service/RESTDebugFaults.h"
#include "core/service/RESTException.h"
#include "core/service/RESTFailureAnalytics.h"
#include "core/service/RESTRequestDefinition.h"
#include "core/service/RESTRequestQueue.h"
#include "core/service/RESTSessionContext.h"
#include "core/service/RESTTouchLog.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/PercentEscaping.h"
#include "platform/foundation/Text.h"

#include <nlohmann/json.hpp>

using platform::HttpRequest;
using platform::HttpResponse;
using platform::Json;
using platform::NetError;

namespace {

// Only an accept header exactly equal to this makes an answer go through the hydrator.
constexpr const char* kJsonType = "application/json";

// A payload value as text: strings as they are, anything else as compact JSON.
std::string valueText(const Json& value) {
    // Null gives empty text and other non-strings compact JSON, for example 42 gives "42" and
    // [1,2] gives "[1,2]"; invalid UTF-8 is replaced rather than throwing.
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_null())
        return std::string();
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The lower-case reason phrase of a status, as the analytics events report it.
std::string reasonPhrase(int status) {
    // Statuses without a phrase of their own fall back to their class below, so 418 gives "client
    // error" and 0 gives "no response".
    switch (status) {
    case 200:
        return "no error";
    case 201:
        return "created";
    case 204:
        return "no content";
    case 301:
        return "moved permanently";
    case 302:
        return "found";
    case 304:
        return "not modified";
    case 400:
        return "bad request";
    case 401:
        return "unauthorized";
    case 403:
        return "forbidden";
    case 404:
        return "not found";
    case 405:
        return "method not allowed";
    case 408:
        return "request timed out";
    case 409:
        return "conflict";
    case 410:
        return "no longer exists";
    case 415:
        return "unsupported media type";
    case 429:
        return "too many requests";
    case 500:
        return "internal server error";
    case 501:
        return "unimplemented";
    case 502:
        return "bad gateway";
    case 503:
        return "service unavailable";
    case 504:
        return "gateway timed out";
    default:
        break;
    }
    if (status >= 100 && status < 200)
        return "informational";
    if (status >= 200 && status < 300)
        return "success";
    if (status >= 300 && status < 400)
        return "redirected";
    if (status >= 400 && status < 500)
        return "client error";
    if (status >= 500 && status < 600)
        return "server error";
    return "no response";
}

// A value as one path segment: strictly escaped, and "." or ".." (which the server or a proxy would
// take as the current or the parent folder) with their dots escaped too.
std::string pathSegment(const std::string& value) {
    if (value == "." || value == "..")
        return value == "." ? "%2E" : "%2E%2E";
    return platform::text::percentEscapeStrict(value);
}

// Inclusive range: 204 passes, while 304 and every redirect count as failures.
bool isSuccessStatus(int status) {
    return status >= 200 && status <= 299;
}

} // namespace

// The version prefix always comes from the "production" mapping, whatever the environment; with
// {"production": "v2/"} and uri "items/{{id}}", m_uri is "v2/items/{{id}}" while m_path keeps
// "items/{{id}}" for the sign-in check.
std::shared_ptr<RESTRequest> RESTRequest::initFromRequestDefinition(const RESTRequestDefinition& definition,
                                                                    RESTClientServices services) {
    std::shared_ptr<RESTRequest> request(new RESTRequest());
    request->m_services = std::move(services);
    request->m_requestName = definition.requestName();
    request->m_path = definition.uri();
    const auto& versions = definition.versionMappings();
    auto version = versions.find("production");
    request->m_uri = (version == versions.end() ? std::string() : version->second) + definition.uri();
    request->m_baseUri = definition.baseUri();
    request->m_verb = definition.httpVerb();
    request->m_contentType = definition.contentType();
    request->m_accept = definition.accept();
    // The payload starts as an empty object and the setters keep it an object, which the query
    // builder and mergePayload rely on.
    request->m_payload = std::make_unique<Json>(Json::object());
    request->m_hydrator.setClassMappings(definition.classMappings());
    request->m_hydrator.setDebugFaults(request->m_services.debugFaults);
    // Any other authentication text leaves the type at its initial value.
    const std::string& kind = definition.authentication();
    if (kind == "basic")
        request->m_authenticationType = kAuthenticationBasic;
    else if (kind == "vantorra")
        request->m_authenticationType = kAuthenticationToken;
    else if (kind == "userdefined")
        request->m_authenticationType = kAuthenticationUserDefined;
    return request;
}

RESTRequest::~RESTRequest() = default;

// For example "GetProduct" gives the label "rest.GetProduct".
std::string RESTRequest::queueLabelForRequest(const std::string& requestName) {
    return "rest." + requestName;
}

// A value that is not an object becomes an empty object, so earlier payload contents are dropped
// either way.
void RESTRequest::setPayload(const Json& value) {
    *m_payload = value.is_object() ? value : Json::object();
}

// Each "{{key}}" is replaced by that payload value as one escaped path segment, so {"id": 42}
// turns "v2/items/{{id}}" into "v2/items/42"; placeholders with no matching key stay in the URI.
std::string RESTRequest::getTemplatedURI(const Json& values) const {
    std::string uri = m_uri;
    if (!values.is_object())
        return uri;
    for (auto it = values.begin(); it != values.end(); ++it)
        uri = platform::text::replaceAll(uri, "{{" + it.key() + "}}", pathSegment(valueText(*it)));
    return uri;
}

// Keys of the new payload overwrite equal keys already present; the templated values are merged
// too, so they also reach the query or body.
void RESTRequest::mergePayload(const Json& payload) {
    if (!payload.is_object())
        return;
    for (auto it = payload.begin(); it != payload.end(); ++it)
        (*m_payload)[it.key()] = *it;
}

std::string RESTRequest::getPayloadAsQueryString() const {
    // Strict escaping in the plain operation too: a value must never add or change a parameter.
    return getEncodedPayloadAsQueryString();
}

// The first pair starts with "?" and the rest with "&"; an empty payload gives empty text, so the
// URL then has no "?".
std::string RESTRequest::getEncodedPayloadAsQueryString() const {
    std::string query;
    for (auto it = m_payload->begin(); it != m_payload->end(); ++it) {
        query += query.empty() ? "?" : "&";
        query += platform::text::percentEscapeStrict(it.key());
        query += '=';
        query += platform::text::percentEscapeStrict(valueText(*it));
    }
    return query;
}

std::string RESTRequest::getPayloadAsJson() const {
    return m_payload->dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A user-defined type is resolved once and stored, so later sends of this same request keep the
// first choice even if the customer signs in or out in between.
void RESTRequest::updateAuthentication(HttpRequest& request) {
    if (m_authenticationType == kAuthenticationUserDefined)
        m_authenticationType = m_services.session && m_services.session->isSignedIn() ? kAuthenticationToken
                                                                                      : kAuthenticationNone;
    if (m_authenticationType == kAuthenticationBasic) {
        request.headers.set("Authorization",
                            "Basic " + platform::text::base64Encode(m_auth.userName + ":" + m_auth.password));
    } else if (m_authenticationType == kAuthenticationToken) {
        // The stored token is the Base64 of what the server sent; an empty or damaged one gives no
        // credential at all (the server answers such a request as unauthorised).
        auto token = platform::text::base64Decode(m_auth.accessToken);
        if (token && !token->empty())
            request.headers.set("Authorization", "HV " + platform::text::base64Encode(*token));
    }
}

// Runs after the built-in headers in createRequest, so these are set last.
void RESTRequest::addHeaders(HttpRequest& request) const {
    for (const auto& [name, value] : m_headers.fields())
        request.headers.set(name, value);
}

// The query is appended only for bodyless methods; methods with a body send the payload as JSON
// instead.
std::string RESTRequest::urlFor(const std::string& uri, bool withQuery) const {
    return m_baseUri + uri + (withQuery ? getPayloadAsQueryString() : std::string());
}

HttpRequest RESTRequest::createRequest(const char* method, const std::string& uri, bool withBody) {
    HttpRequest request;
    request.method = method;
    request.url = urlFor(uri, !withBody);
    request.timeoutSeconds = m_requestTimeout;
    if (withBody && !m_contentType.empty())
        request.headers.set("content-type", m_contentType);
    if (!m_accept.empty())
        request.headers.set("accept", m_accept);
    updateAuthentication(request);
    addHeaders(request);
    if (withBody)
        request.body = getPayloadAsJson();
    return request;
}

HttpRequest RESTRequest::createGetRequest(const std::string& uri) {
    return createRequest("GET", uri, false);
}
// Builds the same request as createGetRequest; the encoded case differs only in the operation
// recorded for completion.
HttpRequest RESTRequest::createEncodedGetRequest(const std::string& uri) {
    return createRequest("GET", uri, false);
}
HttpRequest RESTRequest::createDeleteRequest(const std::string& uri) {
    return createRequest("DELETE", uri, false);
}
HttpRequest RESTRequest::createPostRequest(const std::string& uri) {
    return createRequest("POST", uri, true);
}
HttpRequest RESTRequest::createPutRequest(const std::string& uri) {
    return createRequest("PUT", uri, true);
}

// The request is built with the merged payload as body and then that body is replaced by the
// caller's text; no payload value is templated into the URI.
HttpRequest RESTRequest::createPostRequestFromJson(const std::string& uri, const std::string& payloadAsJson) {
    HttpRequest request = createRequest("POST", uri, true);
    request.body = payloadAsJson;
    return request;
}

// Placeholders are filled before the payload is merged, both from the same payload; a verb other
// than the four listed fails on the main queue and nothing is sent.
void RESTRequest::execute(const Json& payload, RESTSuccess onSuccess, RESTFailure onFailure) {
    const std::string uri = getTemplatedURI(payload);
    mergePayload(payload);
    std::optional<HttpRequest> request;
    if (m_verb == "GET")
        request = createGetRequest(uri);
    else if (m_verb == "POST")
        request = createPostRequest(uri);
    else if (m_verb == "DELETE")
        request = createDeleteRequest(uri);
    else if (m_verb == "PUT")
        request = createPutRequest(uri);
    if (!request)
        return failOnMain(NetError{NetError::kURLErrorDomain, kUnsupportedVerb, "unsupported verb " + m_verb},
                          std::nullopt, onFailure);
    send(Operation::Plain, std::move(*request), std::move(onSuccess), std::move(onFailure));
}

// Only POST is allowed here; other verbs fail through the callback without sending.
void RESTRequest::executeWithJson(const std::string& json, RESTSuccess onSuccess, RESTFailure onFailure) {
    if (m_verb != "POST")
        return failOnMain(NetError{NetError::kURLErrorDomain, kUnsupportedVerb, "unsupported verb " + m_verb},
                          std::nullopt, onFailure);
    send(Operation::Json, createPostRequestFromJson(m_uri, json), std::move(onSuccess), std::move(onFailure));
}

// Templating and merging happen before the verb check, so a call that fails for its verb has still
// merged its payload.
void RESTRequest::executeEncoded(const Json& payload, RESTSuccess onSuccess, RESTFailure onFailure) {
    const std::string uri = getTemplatedURI(payload);
    mergePayload(payload);
    if (m_verb != "GET")
        return failOnMain(NetError{NetError::kURLErrorDomain, kUnsupportedVerb, "unsupported verb " + m_verb},
                          std::nullopt, onFailure);
    send(Operation::Encoded, createEncodedGetRequest(uri), std::move(onSuccess), std::move(onFailure));
}

// Uses the services' transport or else the shared one; each send gets a fresh queue labelled after
// the request name.
void RESTRequest::send(Operation operation, HttpRequest request, RESTSuccess onSuccess,
                       RESTFailure onFailure) {
    auto transport = m_services.transport ? m_services.transport : platform::HttpTransport::shared();
    auto queue = RESTRequestQueue::create(queueLabelForRequest(m_requestName));
    // Recorded now so the 401 check later knows whether this request went out with the customer's
    // session, even if the sign-in state changes meanwhile.
    m_sentWhileSignedIn = m_services.session && m_services.session->isSignedIn();
    // A copy is kept because the original moves into the transport, while completion still needs
    // its headers and URL.
    HttpRequest sent = request;
    // The closure holds a shared pointer to this request, keeping it alive until the answer is
    // handled, and moves the result onto the request's queue before any processing.
    transport->send(std::move(request), [self = shared_from_this(), queue, operation, sent = std::move(sent),
                                         onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](
                                            platform::HttpResult result) mutable {
        queue->async([self = std::move(self), operation, sent = std::move(sent), result = std::move(result),
                      onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)] {
            self->complete(operation, sent, result, onSuccess, onFailure);
        });
    });
}

void RESTRequest::complete(Operation operation, const HttpRequest& sent, const platform::HttpResult& result,
                           const RESTSuccess& onSuccess, const RESTFailure& onFailure) {
    // A missing response counts as a transport error even without an error value.
    if (result.error || !result.response)
        completeWithTransportError(sent, result, onFailure);
    else
        completeWithResponse(operation, sent, *result.response, onSuccess, onFailure);
}

void RESTRequest::completeWithTransportError(const HttpRequest& sent, const platform::HttpResult& result,
                                             const RESTFailure& onFailure) {
    // With no error value, an unknown-error code with the text "no answer" is reported.
    const NetError error =
        result.error.value_or(NetError{NetError::kURLErrorDomain, NetError::kUnknown, "no answer"});
    // Sign-in failures are not reported: the request carries the customer's credentials.
    if (sent.headers.get("Authorization").value_or("").find("Basic ") == std::string::npos)
        handleUnknownErrorForRequest(sent, result.response ? &*result.response : nullptr, &error);
    // The 401 check and the callback run on the main queue, each guarded so an exception from one
    // does not stop the other; unlike an answered request, the callback runs even after a
    // sign-out.
    platform::DispatchQueue::main().async(
        [self = shared_from_this(), error, response = result.response, onFailure] {
            try {
                self->checkErrorForUnauthorizedAccessTokenWithStatusCode(error.code);
            } catch (...) {
            }
            try {
                if (onFailure)
                    onFailure(error, response);
            } catch (...) {
            }
        });
}

void RESTRequest::completeWithResponse(Operation operation, const HttpRequest& sent,
                                       const HttpResponse& response, const RESTSuccess& onSuccess,
                                       const RESTFailure& onFailure) {
    const int status = response.statusCode;
    bool spoiled = false;
    // With the modifier at 25, draws 0 to 24 spoil the answer, 25 of the 100 possible values.
    if (auto faults = m_services.debugFaults; faults && faults->badWebservicesEnabled()) {
        if (static_cast<float>(faults->draw()) < faults->badWebserviceModifier()) {
            spoiled = true;
            if (m_services.displayToast)
                m_services.displayToast("BAD WEBSERVICE INCOMING!");
        }
    }
    // The token rotates before the status is judged, so a failing answer that carries a new token
    // still updates the session.
    rotateAccessToken(response);

    int testedStatus = status; // the status given to the 401 test
    int errorCode = status;    // the code of the error given to the failure callback
    // A spoiled answer is judged by the debug status rather than its own, and the operations
    // differ in what they pass on: Json tests the real status for 401 and reports the debug code,
    // Plain tests the debug code and reports the real status, Encoded uses the debug code for
    // both.
    if (spoiled) {
        testedStatus = operation == Operation::Json ? status : kDebugBadStatus;
        errorCode = operation == Operation::Plain ? status : kDebugBadStatus;
    }
    if (!isSuccessStatus(spoiled ? kDebugBadStatus : status)) {
        httpErrorSendAnalyticsForRequest(sent, &response, nullptr);
        // When the 401 test takes the refusal, the caller hears nothing unless it asked for
        // failures after a reset.
        if (checkErrorForUnauthorizedAccessTokenWithStatusCode(testedStatus) && !m_reportsFailureAfterReset)
            return;
        return failOnMain(NetError{kErrorDomain, errorCode, ""}, response, onFailure);
    }

    // Any accept value other than exactly application/json, including none, passes the raw body on
    // as a JSON string without decoding.
    if (sent.headers.get("accept").value_or("") != kJsonType) {
        if (onSuccess)
            onSuccess(HydratedValue(Json(response.body)), response);
        return;
    }

    std::optional<HydratedValue> decoded;
    std::string reason = "The answer could not be decoded.";
    // A RESTException gives its own reason and any other standard exception its what() text.
    try {
        decoded = m_hydrator.hydrateFromJson(response.body);
    } catch (const RESTException& exception) {
        reason = exception.reason();
    } catch (const std::exception& exception) {
        reason = exception.what();
    }
    // A blank body decodes to an empty dictionary and is noted like any body that is not JSON;
    // never the body itself: it may hold the customer's data.
    if ((!decoded || Hydrator::isBlank(response.body)) && m_services.touchLog)
        m_services.touchLog->trackTouchEventWithCustomStr("JSON Hydration Failed with JSON DATA: length " +
                                                          std::to_string(response.body.size()) + ", status " +
                                                          std::to_string(status));
    if (!decoded) {
        return failOnMain(NetError{NetError::kURLErrorDomain, kCannotParseResponse, reason}, response,
                          onFailure);
    }
    // Only the plain operation passes a decoded answer to the session's user information.
    if (operation == Operation::Plain && m_services.session)
        m_services.session->updateUserInformation(*decoded);
    if (onSuccess)
        onSuccess(*decoded, response);
}

// Every X-Access-Token header, matched without case, is Base64-encoded before storing, the form
// updateAuthentication decodes; an empty value encodes to empty and is skipped, and with several
// such headers the last non-empty one is stored last.
void RESTRequest::rotateAccessToken(const HttpResponse& response) const {
    if (!m_services.session)
        return;
    for (const auto& [name, value] : response.headers.fields()) {
        if (!platform::text::equalsIgnoringCase(name, "X-Access-Token"))
            continue;
        std::string token = platform::text::base64Encode(value);
        if (!token.empty())
            m_services.session->setAccessToken(token);
    }
}

// Nothing is queued without a callback; the response is moved into the closure so it outlives this
// call.
void RESTRequest::failOnMain(NetError error, std::optional<HttpResponse> response,
                             const RESTFailure& onFailure) const {
    if (!onFailure)
        return;
    platform::DispatchQueue::main().async([onFailure, error = std::move(error),
                                           response = std::move(response)] { onFailure(error, response); });
}

// A cancelled authentication is reported as "401 unauthorized"; otherwise the status and its
// phrase, with no response giving "0 no response".
void RESTRequest::httpErrorSendAnalyticsForRequest(const HttpRequest& request, const HttpResponse* response,
                                                   const NetError* error) const {
    if (!m_services.analytics)
        return;
    std::string text;
    if (error && error->code == NetError::kUserCancelledAuthentication) {
        text = "401 unauthorized";
    } else {
        const int status = response ? response->statusCode : 0;
        text = std::to_string(status) + " " + reasonPhrase(status);
    }
    m_services.analytics->httpNetworkErrorWithCode(text, request.url);
}

void RESTRequest::offlineError(const HttpRequest& request) const {
    if (m_services.analytics)
        m_services.analytics->isOfflineErrorWithURL(request.url);
}

// Offline only when an isOffline service is set and reports so.
bool RESTRequest::isOffline() const {
    return m_services.isOffline && m_services.isOffline();
}

// Reports one event: offline if the network is down, the HTTP error otherwise.
void RESTRequest::handleUnknownErrorForRequest(const HttpRequest& request, const HttpResponse* response,
                                               const NetError* error) const {
    if (isOffline())
        offlineError(request);
    else
        httpErrorSendAnalyticsForRequest(request, response, error);
}

// Returns true only when the refusal is taken as a sign-out; callers then stay silent unless they
// asked otherwise.
bool RESTRequest::checkErrorForUnauthorizedAccessTokenWithStatusCode(int code) const {
    if (code != 401 && code != NetError::kUserCancelledAuthentication)
        return false;
    // A wrong password must come back to the sign-in screen as a failure.
    if (platform::text::equalsIgnoringCase(m_path, "user/information"))
        return false;
    // A guest's request: the failure goes to the caller.
    if (!m_sentWhileSignedIn || !m_services.session)
        return false;
    // Several refused answers may arrive together: the first signs out, the others only end.
    if (m_services.session->isSignedIn())
        m_services.session->resetAppState();
    return true;
}
