#pragma once
// The local sample services started for an end-to-end test: a child process on a free loopback
// port, with its own certificates, overlay resources and demo account in a temporary folder. They take
// any free port the system gives (never one of the range where tools/run keeps its port), unless the
// test names a port for them to keep.
#include "support/ChildProcess.h"
#include "support/TestEnvironment.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

class SampleServices {
public:
    // Extra arguments go to "serve" (for example {"--fault", "GetConfigInformation=500"}). With
    // `keptPort`, the services keep that port as tools/run's keep theirs: they listen on it whenever
    // it is free, and on another for the runs that find it taken.
    explicit SampleServices(std::vector<std::string> extraArguments = {}, std::optional<int> keptPort = {});
    // Stops them and starts them again from their folder, as a new tools/run does: the same
    // certificates, settings and kept port, if any. False (see failure()) when they do not come back.
    bool restart();
    // End-to-end tests fail, never skip, when this is false: a green run must have reached them.
    bool started() const { return !m_origin.empty(); }
    // Why they did not start ("" when they did).
    const std::string& failure() const { return m_failure; }

    const std::string& origin() const { return m_origin; } // "https://127.0.0.1:PORT"
    std::filesystem::path overlayFolder() const { return m_folder.path() / "overlay"; }
    std::filesystem::path caCertificate() const;
    std::filesystem::path resourcesFolder() const { return sourceDir() / "resources"; }

    static constexpr const char* kDemoEmail = "demo.player@vantorra.example";
    static constexpr const char* kDemoPassword = "e2e-Pass word!";
    static constexpr const char* kDemoPin = "4826";

private:
    void start();
    TempDir m_folder{"hvsamples"};
    std::vector<std::string> m_arguments;
    std::unique_ptr<ChildProcess> m_process;
    std::string m_origin;
    std::string m_failure;
};

} // namespace testsupport
