#pragma once
// A failure below HTTP (no answer at all). Codes follow the phone platform's URL-loading errors,
// which the application's code compares against.
#include <string>

namespace platform {

struct NetError {
    std::string domain = kURLErrorDomain;
    int code = 0;
    std::string message;

    static constexpr const char* kURLErrorDomain = "NSURLErrorDomain";
    // URL-loading codes.
    static constexpr int kUnknown = -1;
    static constexpr int kCancelled = -999;
    static constexpr int kBadURL = -1000;
    static constexpr int kTimedOut = -1001;
    static constexpr int kUnsupportedURL = -1002;
    static constexpr int kCannotFindHost = -1003;
    static constexpr int kCannotConnectToHost = -1004;
    static constexpr int kNetworkConnectionLost = -1005;
    static constexpr int kNotConnectedToInternet = -1009;
    static constexpr int kUserCancelledAuthentication = -1012;
    static constexpr int kBadServerResponse = -1011;
    static constexpr int kSecureConnectionFailed = -1200;
    static constexpr int kServerCertificateUntrusted = -1202;
};

} // namespace platform
