/*
 * Checks netErrorFromCurlCode, which turns a libcurl result code into a NetError in the
 * URL-loading domain. Specific codes map to matching constants, two SSL failures share
 * kSecureConnectionFailed, and codes with no counterpart fall to kUnknown. Every error carries a
 * non-empty message, and a detail string passed in becomes that message unchanged.
 */
#include "platform/net/CurlErrors.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

using platform::NetError;

TEST(CurlErrors, MapsToUrlLoadingCodes) {
    struct Case {
        CURLcode curl;
        int expected;
    };
    const Case cases[] = {
        {CURLE_OPERATION_TIMEDOUT, NetError::kTimedOut},
        {CURLE_COULDNT_RESOLVE_HOST, NetError::kCannotFindHost},
        {CURLE_COULDNT_CONNECT, NetError::kCannotConnectToHost},
        {CURLE_PEER_FAILED_VERIFICATION, NetError::kServerCertificateUntrusted},
        {CURLE_SSL_CONNECT_ERROR, NetError::kSecureConnectionFailed},
        {CURLE_SSL_CACERT_BADFILE, NetError::kSecureConnectionFailed},
        {CURLE_UNSUPPORTED_PROTOCOL, NetError::kUnsupportedURL},
        {CURLE_URL_MALFORMAT, NetError::kBadURL},
        {CURLE_GOT_NOTHING, NetError::kNetworkConnectionLost},
        {CURLE_ABORTED_BY_CALLBACK, NetError::kCancelled},
        {CURLE_TOO_MANY_REDIRECTS, NetError::kUnknown},
        {CURLE_WRITE_ERROR, NetError::kUnknown},
    };
    for (const auto& c : cases) {
        const NetError error = platform::netErrorFromCurlCode(c.curl);
        // curl_easy_strerror names the libcurl code in the failure output.
        EXPECT_EQ(error.code, c.expected) << curl_easy_strerror(c.curl);
        EXPECT_EQ(error.domain, NetError::kURLErrorDomain);
        EXPECT_FALSE(error.message.empty());
    }
}

TEST(CurlErrors, KeepsCurlsDetailAsTheMessage) {
    EXPECT_EQ(platform::netErrorFromCurlCode(CURLE_COULDNT_CONNECT, "Connection refused").message,
              "Connection refused");
}
