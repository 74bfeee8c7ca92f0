#pragma once
// One request of the protocol definition: its name, path template, verb, content types, version
// prefix, class mappings and authentication kind. Filled once from the definition file.
#include "platform/foundation/Json.h"
#include "platform/net/HttpHeaders.h"

#include <map>
#include <memory>
#include <string>

class RESTRequestDefinition {
public:
    // One element of the file's "requests" list. Members that are missing or not text read as "".
    static std::shared_ptr<RESTRequestDefinition> createFromDictionary(const platform::Json& entry);

    const std::string& requestName() const { return m_requestName; }
    void setRequestName(std::string value) { m_requestName = std::move(value); }
    const std::string& requestClassName() const { return m_requestClassName; }
    void setRequestClassName(std::string value) { m_requestClassName = std::move(value); }
    const std::string& httpVerb() const { return m_httpVerb; }
    void setHttpVerb(std::string value) { m_httpVerb = std::move(value); }
    // The path below the base URI, after the version prefix; may hold "{{key}}" templates.
    const std::string& uri() const { return m_uri; }
    void setUri(std::string value) { m_uri = std::move(value); }
    // The request's own base URI; "" means the environment's.
    const std::string& baseUri() const { return m_baseUri; }
    void setBaseUri(std::string value) { m_baseUri = std::move(value); }
    const std::string& accept() const { return m_accept; }
    void setAccept(std::string value) { m_accept = std::move(value); }
    const std::string& contentType() const { return m_contentType; }
    void setContentType(std::string value) { m_contentType = std::move(value); }
    // Version prefixes of the path by environment; only "production" is used, whatever the environment.
    const std::map<std::string, std::string>& versionMappings() const { return m_versionMappings; }
    void setVersionMappings(std::map<std::string, std::string> value) {
        m_versionMappings = std::move(value);
    }
    // JSON key -> class name for the decoder; "" names the class of the whole answer.
    const std::map<std::string, std::string>& classMappings() const { return m_classMappings; }
    void setClassMappings(std::map<std::string, std::string> value) { m_classMappings = std::move(value); }
    // "basic", "vantorra", "userdefined"; anything else means none.
    const std::string& authentication() const { return m_authentication; }
    void setAuthentication(std::string value) { m_authentication = std::move(value); }
    // The environment's headers, sent with every request over the caller's.
    const platform::HttpHeaders& additionalHeaders() const { return m_additionalHeaders; }
    void setAdditionalHeaders(platform::HttpHeaders value) { m_additionalHeaders = std::move(value); }
    bool shouldStoreResponse() const { return m_shouldStoreResponse; }
    void setShouldStoreResponse(bool value) { m_shouldStoreResponse = value; }

private:
    std::string m_requestName;
    std::string m_requestClassName;
    std::string m_httpVerb;
    std::string m_uri;
    std::string m_baseUri;
    std::string m_accept;
    std::string m_contentType;
    std::map<std::string, std::string> m_versionMappings;
    std::map<std::string, std::string> m_classMappings;
    std::string m_authentication;
    platform::HttpHeaders m_additionalHeaders;
    bool m_shouldStoreResponse = false;
};
