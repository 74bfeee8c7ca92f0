/*
 * Passes the REST client's network-error and offline reports on to the analytics event factory,
 * which records them as events.
 */
#include "core/service/AnalyticsFailureReporter.h"

#include "core/service/AnalyticsEventFactory.h"

void AnalyticsFailureReporter::httpNetworkErrorWithCode(const std::string& statusText,
                                                        const std::string& url) {
    AnalyticsEventFactory::httpNetworkErrorWithCode(statusText, url);
}

void AnalyticsFailureReporter::isOfflineErrorWithURL(const std::string& url) {
    AnalyticsEventFactory::isOfflineErrorWithURL(url);
}
