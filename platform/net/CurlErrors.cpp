/*
 * Maps a libcurl result code to a NetError. The message is the caller's detail text when there is
 * any, else curl's own description of the code; the error code is one of a few URL-loading
 * categories picked by the switch, and any code not listed becomes kUnknown.
 */
#include "platform/net/CurlErrors.h"

#include <curl/curl.h>

namespace platform {

NetError netErrorFromCurlCode(int curlCode, const std::string& detail) {
    NetError error;
    error.message = detail.empty() ? curl_easy_strerror(static_cast<CURLcode>(curlCode)) : detail;
    switch (static_cast<CURLcode>(curlCode)) {
    case CURLE_OPERATION_TIMEDOUT:
        error.code = NetError::kTimedOut;
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        error.code = NetError::kCannotFindHost;
        break;
    case CURLE_COULDNT_CONNECT:
        error.code = NetError::kCannotConnectToHost;
        break;
    case CURLE_PEER_FAILED_VERIFICATION: // also the old "CA certificate" code, merged into this one
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        error.code = NetError::kServerCertificateUntrusted;
        break;
    // TLS failures other than a rejected server certificate (handshake, engine, client
    // certificate, cipher, CA or CRL file) all count as a failed secure connection, not an
    // untrusted server.
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_USE_SSL_FAILED:
        error.code = NetError::kSecureConnectionFailed;
        break;
    case CURLE_UNSUPPORTED_PROTOCOL:
        error.code = NetError::kUnsupportedURL;
        break;
    case CURLE_URL_MALFORMAT:
        error.code = NetError::kBadURL;
        break;
    // An answer cut off partway, including HTTP/2 stream errors, counts as a lost connection.
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        error.code = NetError::kNetworkConnectionLost;
        break;
    case CURLE_ABORTED_BY_CALLBACK:
        error.code = NetError::kCancelled;
        break;
    // For example, CURLE_TOO_MANY_REDIRECTS, which CurlTransport passes for a redirect loop, ends
    // up here as kUnknown with the message "too many redirects".
    default:
        error.code = NetError::kUnknown;
        break;
    }
    return error;
}

} // namespace platform
