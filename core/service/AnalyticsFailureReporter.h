#pragma once
// The REST client's failure reports, recorded as "httpNetworkError" events.
#include "core/service/RESTFailureAnalytics.h"

class AnalyticsFailureReporter : public RESTFailureAnalytics {
public:
    void httpNetworkErrorWithCode(const std::string& statusText, const std::string& url) override;
    void isOfflineErrorWithURL(const std::string& url) override;
};
