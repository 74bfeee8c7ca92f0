#pragma once
// Helpers of the network tests: a loopback HTTP(S) server on a free port, a blocking send that
// also records the thread the completion ran on, and a child process whose output can be awaited.
#include "platform/net/HttpTransport.h"
#include "support/ChildProcess.h"

#include <httplib.h>

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace nettest {

class LocalHttpServer {
public:
    LocalHttpServer(); // plain http
    LocalHttpServer(const std::filesystem::path& certificate, const std::filesystem::path& key);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    httplib::Server& server() { return *m_server; } // add handlers before start()
    void start();                                   // binds 127.0.0.1, serves on a thread
    void stop();
    int port() const { return m_port; }
    std::string url(const std::string& path) const;

private:
    std::unique_ptr<httplib::Server> m_server;
    std::string m_scheme;
    std::thread m_thread;
    int m_port = 0;
};

struct Outcome {
    platform::HttpResult result;
    bool completedOnMainThread = true;
    bool completed = false;
};

// Sends and waits (at most 60 s, so a broken transport fails the test instead of hanging it).
Outcome sendAndWait(platform::HttpTransport& transport, platform::HttpRequest request);

platform::HttpRequest makeRequest(std::string method, std::string url, std::string body = {});

// A port on 127.0.0.1 where nothing listens (bound, then released).
int closedLoopbackPort();

using ChildProcess = testsupport::ChildProcess;

} // namespace nettest
