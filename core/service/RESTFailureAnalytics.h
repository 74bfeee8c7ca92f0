#pragma once
// Where the REST client reports failed requests; the analytics events implement it.
#include <string>

class RESTFailureAnalytics {
public:
    virtual ~RESTFailureAnalytics() = default;

    // A request failed with an HTTP status or a transport error. `statusText` is "404 not found"
    // (status and reason phrase) or "401 unauthorized"; `url` is the request's full URL.
    virtual void httpNetworkErrorWithCode(const std::string& statusText, const std::string& url) = 0;
    // A request failed while the network was unreachable.
    virtual void isOfflineErrorWithURL(const std::string& url) = 0;
};
