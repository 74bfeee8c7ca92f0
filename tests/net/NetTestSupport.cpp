#include "NetTestSupport.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include "platform/foundation/DispatchQueue.h"

extern char** environ;

namespace nettest {

LocalHttpServer::LocalHttpServer() : m_server(std::make_unique<httplib::Server>()), m_scheme("http") {}

// The https variant loads the certificate and key from these paths.
LocalHttpServer::LocalHttpServer(const std::filesystem::path& certificate, const std::filesystem::path& key)
    : m_server(std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str())), m_scheme("https") {}

// Stopping here joins the serving thread, since destroying a joinable std::thread calls
// std::terminate.
LocalHttpServer::~LocalHttpServer() {
    stop();
}

void LocalHttpServer::start() {
    m_server->set_keep_alive_timeout(1);
    // bind_to_any_port gives the chosen port, or a value below 1 on failure.
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0)
        throw std::runtime_error("cannot bind a loopback port");
    // The thread captures this, so the server must be stopped before the object goes away.
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // httplib ignores a stop that comes before it listens: a test that never reaches the server
    // would otherwise hang in stop().
    while (!m_server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void LocalHttpServer::stop() {
    // Returns at once when start never ran or stop already joined, so the destructor may call it
    // again.
    if (!m_thread.joinable())
        return;
    m_server->stop();
    m_thread.join();
}

std::string LocalHttpServer::url(const std::string& path) const {
    return m_scheme + "://127.0.0.1:" + std::to_string(m_port) + path;
}

Outcome sendAndWait(platform::HttpTransport& transport, platform::HttpRequest request) {
    // The promise lives in a shared_ptr held by the completion, so a completion that arrives after
    // the 60 s wait has given up still has a promise to fill.
    auto promise = std::make_shared<std::promise<Outcome>>();
    auto future = promise->get_future();
    transport.send(std::move(request), [promise](platform::HttpResult result) {
        Outcome outcome;
        outcome.result = std::move(result);
        outcome.completedOnMainThread = platform::isMainThread();
        outcome.completed = true;
        promise->set_value(std::move(outcome));
    });
    // On timeout, the default Outcome has completed false, which the test can check.
    if (future.wait_for(std::chrono::seconds(60)) != std::future_status::ready)
        return Outcome{};
    return future.get();
}

platform::HttpRequest makeRequest(std::string method, std::string url, std::string body) {
    platform::HttpRequest request;
    request.method = std::move(method);
    request.url = std::move(url);
    request.body = std::move(body);
    // Ten seconds per request keeps the transport's own timeout well inside the 60 s wait.
    request.timeoutSeconds = 10;
    return request;
}

// Binding port 0 lets the kernel pick a free port, which getsockname reads back before the socket
// is closed.
int closedLoopbackPort() {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

} // namespace nettest
