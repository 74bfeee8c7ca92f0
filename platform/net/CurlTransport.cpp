#include "platform/net/CurlTransport.h"

#include "platform/net/HostRoutes.h"

#include "platform/foundation/BackgroundWork.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Log.h"
#include "platform/net/CurlErrors.h"

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <pthread.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <limits>
#include <map>
#include <mutex>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

namespace platform {
namespace {

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool isTokenChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool isToken(std::string_view text) {
    if (text.empty())
        return false;
    for (char c : text)
        if (!isTokenChar(c))
            return false;
    return true;
}

// A value with a line break would let a caller add header fields of its own choosing.
bool isSafeHeaderValue(std::string_view value) {
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string lowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The environment's proxy exceptions, plus loopback, which never goes through a proxy.
std::string noProxyList() {
    const char* env = std::getenv("no_proxy");
    if (!env || !*env)
        env = std::getenv("NO_PROXY");
    std::string list = env ? env : "";
    if (list == "*")
        return list;
    if (!list.empty())
        list += ",";
    return list + "localhost,127.0.0.1,::1";
}

NetError makeError(int code, std::string message) {
    NetError error;
    error.code = code;
    error.message = std::move(message);
    return error;
}

struct CACertificates {
    std::vector<X509*> certificates;
    CACertificates() = default;
    CACertificates(const CACertificates&) = delete;
    CACertificates& operator=(const CACertificates&) = delete;
    ~CACertificates() {
        for (X509* certificate : certificates)
            X509_free(certificate);
    }

    void load(const std::filesystem::path& file) {
        BIO* bio = BIO_new_file(file.c_str(), "r");
        if (bio) {
            while (X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr))
                certificates.push_back(certificate);
            BIO_free(bio);
        }
        ERR_clear_error(); // reading stops on an expected "no start line"
    }
};

// Runs for each new TLS connection. Adding a certificate the store already holds does nothing, so
// the store libcurl keeps for later connections holds them once.
CURLcode addExtraCertificates(CURL*, void* sslContext, void* userData) {
    const auto* extra = static_cast<const CACertificates*>(userData);
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
    if (!store)
        return CURLE_SSL_CERTPROBLEM;
    for (X509* certificate : extra->certificates)
        X509_STORE_add_cert(store, certificate); // "already in the store" is fine
    ERR_clear_error();
    return CURLE_OK;
}

struct Origin {
    std::string scheme;
    std::string host;
    std::string port;
    bool operator==(const Origin&) const = default;
};

// Scheme, host and port (the scheme's default when none is written), lower-cased.
std::optional<Origin> originOf(const std::string& url) {
    CURLU* handle = curl_url();
    if (!handle)
        return std::nullopt;
    std::optional<Origin> origin;
    if (curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        char* port = nullptr;
        curl_url_get(handle, CURLUPART_SCHEME, &scheme, 0);
        curl_url_get(handle, CURLUPART_HOST, &host, 0);
        curl_url_get(handle, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT);
        if (scheme && host)
            origin = Origin{lowerAscii(scheme), lowerAscii(host), port ? port : ""};
        curl_free(scheme);
        curl_free(host);
        curl_free(port);
    }
    curl_url_cleanup(handle);
    return origin;
}

bool isRedirectStatus(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

constexpr int kMaxRedirects = 10;
// How long the worker waits with no transfer under way: until woken.
constexpr int kIdleWaitMs = std::numeric_limits<int>::max();

// One request in flight.
struct Transfer {
    HttpRequest request;
    HttpTransport::Completion completion;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    curl_slist* connectTo = nullptr;
    HttpResponse response;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::size_t maxBodyBytes = 0;
    bool bodyTooLarge = false;
    bool retried = false;
    int redirects = 0;

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        if (easy)
            curl_easy_cleanup(easy);
        curl_slist_free_all(headerList);
        curl_slist_free_all(connectTo);
    }
};

std::size_t onHeaderLine(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    const std::string_view line = trimmed(std::string_view(data, length));
    // A new status line starts a new answer (after a redirect or "100 Continue").
    if (line.starts_with("HTTP/")) {
        transfer->response.headers = HttpHeaders();
        return length;
    }
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return length;
    const std::string_view name = trimmed(line.substr(0, colon));
    const std::string_view value = trimmed(line.substr(colon + 1));
    // Repeated fields are combined, as the phone platform's response does.
    if (auto existing = transfer->response.headers.get(name))
        transfer->response.headers.set(name, *existing + ", " + std::string(value));
    else
        transfer->response.headers.set(name, value);
    return length;
}

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    if (transfer->response.body.size() + length > transfer->maxBodyBytes) {
        transfer->bodyTooLarge = true;
        return 0; // makes curl stop with a write error
    }
    transfer->response.body.append(data, length);
    return length;
}

void deliver(HttpTransport::Completion completion, HttpResult result) {
    if (!completion)
        return;
    DispatchQueue::global().async([completion = std::move(completion), result = std::move(result)]() mutable {
        completion(std::move(result));
    });
}

void deliverError(HttpTransport::Completion completion, NetError error) {
    HttpResult result;
    result.error = std::move(error);
    deliver(std::move(completion), std::move(result));
}

NetError cancelledError() {
    return makeError(NetError::kCancelled, "cancelled");
}

// The URL's scheme in lower case, or an error when it is not an http or https URL.
std::variant<std::string, NetError> checkedScheme(const std::string& url) {
    CURLU* handle = curl_url();
    if (!handle)
        return makeError(NetError::kUnknown, "out of memory");
    const CURLUcode parsed = curl_url_set(handle, CURLUPART_URL, url.c_str(), 0);
    char* scheme = nullptr;
    if (parsed == CURLUE_OK)
        curl_url_get(handle, CURLUPART_SCHEME, &scheme, 0);
    std::string value = scheme ? lowerAscii(scheme) : std::string();
    curl_free(scheme);
    curl_url_cleanup(handle);
    if (parsed == CURLUE_UNSUPPORTED_SCHEME)
        return makeError(NetError::kUnsupportedURL, "unsupported URL");
    if (parsed != CURLUE_OK || value.empty())
        return makeError(NetError::kBadURL, "bad URL");
    if (value != "http" && value != "https")
        return makeError(NetError::kUnsupportedURL, "unsupported URL");
    return value;
}

} // namespace

// The system's trusted certificates come from its bundle file, parsed once and kept by libcurl for
// every later connection of the transport. libcurl keeps nothing when a certificate folder is named
// beside the file (as the distribution's build does), and would read the whole bundle again for each
// new connection; the folder holds the same certificates as the bundle, so it is left out whenever
// the bundle is there.
bool systemBundleIsThere() {
    CURL* probe = curl_easy_init();
    if (!probe)
        return false;
    bool there = false;
#if LIBCURL_VERSION_NUM >= 0x075400
    char* bundle = nullptr;
    if (curl_easy_getinfo(probe, CURLINFO_CAINFO, &bundle) == CURLE_OK && bundle && *bundle) {
        std::error_code error;
        there = std::filesystem::is_regular_file(bundle, error);
    }
#endif
    curl_easy_cleanup(probe);
    return there;
}

struct CurlTransport::Impl {
    Options options;
    std::string noProxy = noProxyList();
    CACertificates extraCertificates;
    CURLM* multi = nullptr;
    // TLS sessions of this transport's connections: a new connection to a host resumes one instead
    // of a full handshake. Not shared with other transports, whose trusted certificates may differ.
    CURLSH* share = nullptr;
    bool bundleOnly = false;
    bool warnedNoCAHook = false;

    std::mutex mutex;
    std::deque<std::unique_ptr<Transfer>> incoming; // guarded by mutex
    bool stopping = false;                          // guarded by mutex

    std::map<CURL*, std::unique_ptr<Transfer>> active; // worker thread only
    std::thread worker;

    explicit Impl(Options opts) : options(std::move(opts)) {
        // Set up here, on the thread that makes the transport: OpenSSL's start on the worker would leave
        // that thread state of its own that the process's exit never frees, and requests made at once
        // would finish later than they do (a transport's answers may then arrive while the process ends).
        start();
        worker = std::thread([this] {
            // Named, so that a look at the process's threads tells which one this is.
            pthread_setname_np(pthread_self(), CurlTransport::kWorkerThreadName);
            run();
        });
    }

    ~Impl() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        curl_multi_wakeup(multi);
        if (worker.joinable())
            worker.join();
        curl_multi_cleanup(multi);
        if (share)
            curl_share_cleanup(share);
    }

    void start() {
        initCurlOnce();
        bundleOnly = systemBundleIsThere();
        if (options.extraCAFile) {
            extraCertificates.load(*options.extraCAFile);
            if (extraCertificates.certificates.empty())
                log::warning("the extra CA file holds no readable certificate: " +
                             options.extraCAFile->string());
        }
        multi = curl_multi_init();
        curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, options.maxConnectionsPerHost);
        share = curl_share_init();
        if (share)
            curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    }

    void enqueue(std::unique_ptr<Transfer> transfer) {
        {
            std::lock_guard lock(mutex);
            if (!stopping) {
                incoming.push_back(std::move(transfer));
                transfer = nullptr;
            }
        }
        if (transfer) {
            deliverError(std::move(transfer->completion), cancelledError());
            return;
        }
        curl_multi_wakeup(multi);
    }

    std::optional<NetError> configure(Transfer& transfer) {
        const HttpRequest& request = transfer.request;
        auto scheme = checkedScheme(request.url);
        if (auto* error = std::get_if<NetError>(&scheme))
            return *error;
        if (!isToken(request.method))
            return makeError(NetError::kUnknown, "invalid request method");

        transfer.easy = curl_easy_init();
        if (!transfer.easy)
            return makeError(NetError::kUnknown, "out of memory");
        CURL* easy = transfer.easy;
        transfer.maxBodyBytes = options.maxBodyBytes;

        for (const auto& [name, value] : request.headers.fields()) {
            if (!isToken(name) || !isSafeHeaderValue(value))
                return makeError(NetError::kUnknown, "invalid header field");
            // "Name;" is curl's way of sending a field with an empty value.
            const std::string line = value.empty() ? name + ";" : name + ": " + value;
            transfer.headerList = curl_slist_append(transfer.headerList, line.c_str());
        }
        if (!request.headers.contains("Expect"))
            transfer.headerList = curl_slist_append(transfer.headerList, "Expect:");

        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
#if LIBCURL_VERSION_NUM >= 0x075500
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR,
                         std::get<std::string>(scheme) == "https" ? "https" : "http,https");
#else
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS,
                         std::get<std::string>(scheme) == "https"
                             ? static_cast<long>(CURLPROTO_HTTPS)
                             : static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
        // Redirects are followed by finish(), which applies the request's policy to each hop.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (bundleOnly)
            curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
        if (share)
            curl_easy_setopt(easy, CURLOPT_SHARE, share);
        if (!extraCertificates.certificates.empty()) {
            const CURLcode hooked = curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, addExtraCertificates);
            curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, &extraCertificates);
            if (hooked != CURLE_OK && !warnedNoCAHook) {
                warnedNoCAHook = true; // the extra CA stays untrusted: the safe direction
                log::warning("this libcurl cannot add the extra CA (it needs the OpenSSL backend)");
            }
        }
        curl_easy_setopt(easy, CURLOPT_NOPROXY, noProxy.c_str());
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_TCP_KEEPALIVE, 1L);
        if (!options.userAgent.empty())
            curl_easy_setopt(easy, CURLOPT_USERAGENT, options.userAgent.c_str());
        const double timeout = request.timeoutSeconds > 0 ? std::min(request.timeoutSeconds, 86400.0) : 60.0;
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::ceil(timeout * 1000.0)));
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headerList);
        // Names the resources route elsewhere (the sample services' fixed name) connect there; the
        // certificate is still checked against the name.
        for (const auto& entry : HostRoutes::connectToEntries())
            transfer.connectTo = curl_slist_append(transfer.connectTo, entry.c_str());
        if (transfer.connectTo)
            curl_easy_setopt(easy, CURLOPT_CONNECT_TO, transfer.connectTo);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeaderLine);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);

        const std::string& method = request.method;
        auto setBody = [&] {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        };
        if (method == "GET") {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        } else if (method == "HEAD") {
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        } else if (method == "POST") {
            setBody();
        } else {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
            if (!request.body.empty() || method == "PUT" || method == "PATCH")
                setBody();
        }
        return std::nullopt;
    }

    // A connection that the server dropped before answering (a burst of new connections can overflow
    // its queue) is tried once more for requests that may be repeated safely.
    static bool worthRetrying(const Transfer& transfer, CURLcode code) {
        if (transfer.retried || transfer.response.statusCode != 0 || !transfer.response.body.empty())
            return false;
        const std::string& method = transfer.request.method;
        if (method != "GET" && method != "HEAD" && method != "OPTIONS")
            return false;
        switch (code) {
        case CURLE_COULDNT_CONNECT:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
            return true;
        default:
            return false;
        }
    }

    // Sends the transfer again (configured anew from its request) unless the transport is stopping.
    bool requeue(std::unique_ptr<Transfer>& transfer) {
        std::lock_guard lock(mutex);
        if (stopping)
            return false;
        curl_easy_cleanup(transfer->easy);
        transfer->easy = nullptr;
        curl_slist_free_all(transfer->headerList);
        transfer->headerList = nullptr;
        curl_slist_free_all(transfer->connectTo);
        transfer->connectTo = nullptr;
        transfer->response = HttpResponse{};
        transfer->errorBuffer[0] = '\0';
        incoming.push_back(std::move(transfer));
        return true;
    }

    enum class Hop { Deliver, Followed, Failed };

    // A redirect answer: followed as the request's policy allows, or delivered as the answer.
    Hop followRedirect(std::unique_ptr<Transfer>& transfer, long status) {
        char* location = nullptr;
        curl_easy_getinfo(transfer->easy, CURLINFO_REDIRECT_URL, &location);
        if (!location || !*location)
            return Hop::Deliver;
        const std::string target = location;
        HttpRequest& request = transfer->request;
        auto scheme = checkedScheme(target);
        const auto from = originOf(request.url);
        const auto to = originOf(target);
        const bool downgrade = from && from->scheme == "https" && to && to->scheme != "https";
        if (std::holds_alternative<NetError>(scheme) || downgrade || !from || !to) {
            deliverError(std::move(transfer->completion),
                         netErrorFromCurlCode(CURLE_UNSUPPORTED_PROTOCOL, "redirect to an unsupported URL"));
            return Hop::Failed;
        }
        if (transfer->redirects >= kMaxRedirects) {
            deliverError(std::move(transfer->completion),
                         netErrorFromCurlCode(CURLE_TOO_MANY_REDIRECTS, "too many redirects"));
            return Hop::Failed;
        }
        if (!(*from == *to)) {
            if (request.redirects == HttpRequest::Redirects::SameOrigin)
                return Hop::Deliver;
            // Credentials and identifying headers stay with the origin they were meant for.
            request.headers = HttpHeaders();
        }
        // As browsers do: 303, and 301 or 302 after a POST, continue as a GET without the body.
        if ((status == 303 && request.method != "HEAD") ||
            ((status == 301 || status == 302) && request.method == "POST")) {
            request.method = "GET";
            request.body.clear();
            request.headers.remove("content-type");
        }
        request.url = target;
        ++transfer->redirects;
        if (!requeue(transfer)) {
            deliverError(std::move(transfer->completion), cancelledError());
            return Hop::Failed;
        }
        return Hop::Followed;
    }

    void finish(std::unique_ptr<Transfer> transfer, CURLcode code) {
        if (worthRetrying(*transfer, code)) {
            transfer->retried = true;
            if (requeue(transfer))
                return;
        }
        if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
            if (isRedirectStatus(status) && followRedirect(transfer, status) != Hop::Deliver)
                return;
        }
        HttpResult result;
        if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
            char* effectiveUrl = nullptr;
            curl_easy_getinfo(transfer->easy, CURLINFO_EFFECTIVE_URL, &effectiveUrl);
            transfer->response.statusCode = static_cast<int>(status);
            transfer->response.url = effectiveUrl ? effectiveUrl : transfer->request.url;
            result.response = std::move(transfer->response);
        } else if (transfer->bodyTooLarge) {
            result.error = makeError(NetError::kUnknown, "the answer is too large");
        } else {
            result.error = netErrorFromCurlCode(code, transfer->errorBuffer);
        }
        deliver(std::move(transfer->completion), std::move(result));
    }

    void startIncoming() {
        std::deque<std::unique_ptr<Transfer>> batch;
        {
            std::lock_guard lock(mutex);
            batch.swap(incoming);
        }
        for (auto& transfer : batch) {
            if (auto error = configure(*transfer)) {
                deliverError(std::move(transfer->completion), std::move(*error));
                continue;
            }
            CURL* easy = transfer->easy;
            if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
                deliverError(std::move(transfer->completion),
                             makeError(NetError::kUnknown, "cannot start the request"));
                continue;
            }
            active.emplace(easy, std::move(transfer));
        }
    }

    void collectFinished() {
        int waiting = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &waiting)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            CURL* easy = message->easy_handle;
            const CURLcode code = message->data.result;
            curl_multi_remove_handle(multi, easy); // invalidates `message`
            auto node = active.extract(easy);
            if (!node.empty())
                finish(std::move(node.mapped()), code);
        }
    }

    void run() {
        for (;;) {
            {
                std::lock_guard lock(mutex);
                if (stopping)
                    break;
            }
            startIncoming();
            int running = 0;
            curl_multi_perform(multi, &running);
            collectFinished();
            // A retry or a redirect's next hop, queued just now, goes out at once.
            {
                std::lock_guard lock(mutex);
                if (!incoming.empty())
                    continue;
            }
            // With transfers under way libcurl wakes for its own timers within this; with none it
            // sleeps until a request or the end wakes it (curl_multi_wakeup), not every second.
            curl_multi_poll(multi, nullptr, 0, active.empty() ? kIdleWaitMs : 1000, nullptr);
        }
        for (auto& [easy, transfer] : active) {
            curl_multi_remove_handle(multi, easy);
            deliverError(std::move(transfer->completion), cancelledError());
        }
        active.clear();
        std::deque<std::unique_ptr<Transfer>> left;
        {
            std::lock_guard lock(mutex);
            left.swap(incoming);
        }
        for (auto& transfer : left)
            deliverError(std::move(transfer->completion), cancelledError());
    }
};

CurlTransport::CurlTransport() : CurlTransport(Options{}) {}

CurlTransport::CurlTransport(Options options) : m_impl(std::make_unique<Impl>(std::move(options))) {}

CurlTransport::~CurlTransport() = default;

void CurlTransport::send(HttpRequest request, Completion completion) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    // Counted as background work until its answer has been handled.
    if (completion)
        transfer->completion = [completion = std::move(completion), counted = BackgroundWork::hold()](
                                   HttpResult result) { completion(std::move(result)); };
    m_impl->enqueue(std::move(transfer));
}

std::size_t CurlTransport::extraCACertificateCount() const {
    return m_impl->extraCertificates.certificates.size();
}

} // namespace platform
