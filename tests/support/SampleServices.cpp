/*
 * Runs the sample services executable as a child process and waits until it is really serving.
 * First it waits for the "listening on" line, then for one image fetched over TLS with the
 * services' own CA. The argument list is built once, so restart() relaunches with the same folder,
 * certificates, settings and kept port. started() depends only on m_origin, which is set on
 * success alone.
 */
#include "support/SampleServices.h"

#include "platform/net/CurlTransport.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#ifndef HV_SAMPLE_SERVICES_EXE
// An empty path stands for a build without the services, which start() reports as a failure.
#define HV_SAMPLE_SERVICES_EXE ""
#endif

namespace testsupport {

// m_folder is declared first, so its path exists before these arguments are formed.
SampleServices::SampleServices(std::vector<std::string> extraArguments, std::optional<int> keptPort) {
    m_arguments = {"serve",
                   "--certs",
                   (m_folder.path() / "certs").string(),
                   "--overlay-out",
                   overlayFolder().string(),
                   "--settings",
                   (m_folder.path() / "settings.json").string()};
    // The port goes into a file inside the temporary folder. That file outlives the process, so
    // restart() passes the same one again.
    if (keptPort) {
        const auto file = m_folder.path() / "port";
        std::ofstream(file) << *keptPort << "\n";
        m_arguments.insert(m_arguments.end(), {"--keep-port", file.string()});
    }
    m_arguments.insert(m_arguments.end(), extraArguments.begin(), extraArguments.end());
    start();
}

// Clearing origin and failure makes started() false until the new start succeeds.
bool SampleServices::restart() {
    if (m_process)
        m_process->terminate(30.0);
    m_process.reset();
    m_origin.clear();
    m_failure.clear();
    start();
    return started();
}

void SampleServices::start() {
    m_process = std::make_unique<ChildProcess>(HV_SAMPLE_SERVICES_EXE, m_arguments,
                                               std::map<std::string, std::string>{
                                                   {"VANTORRA_DEMO_EMAIL", kDemoEmail},
                                                   {"VANTORRA_DEMO_PASSWORD", kDemoPassword},
                                                   {"VANTORRA_DEMO_PIN", kDemoPin},
                                               });
    if (std::string(HV_SAMPLE_SERVICES_EXE).empty()) {
        m_failure = "the sample services are not part of this build";
        return;
    }
    if (!m_process->started()) {
        m_failure = "the sample services could not be started";
        return;
    }
    const std::string prefix = "listening on ";
    auto line = m_process->waitForLine(prefix, 30.0);
    if (!line) {
        m_failure = "the sample services did not report their address within 30 seconds";
        return;
    }
    // Bound is not yet answering: on a busy machine the first connections may fail. Ready once a
    // picture comes back over TLS.
    const std::string origin = line->substr(prefix.size());
    platform::CurlTransport::Options options;
    options.extraCAFile = caCertificate();
    platform::CurlTransport transport(options);
    // At most 40 tries, each waiting up to 5 seconds for an answer and then pausing 250 ms.
    for (int attempt = 0; attempt < 40; ++attempt) {
        platform::HttpRequest request;
        request.url = origin + "/images/ready.png";
        request.timeoutSeconds = 5;
        // 0 means no answer yet. The callback stores -1 when there was no response at all, so the
        // wait below also ends on a transport failure.
        std::atomic<int> status{0};
        transport.send(request, [&status](platform::HttpResult result) {
            status = result.response ? result.response->statusCode : -1;
        });
        // This polls every 5 ms until the callback has stored a status.
        while (status.load() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (status.load() == 200) {
            m_origin = origin;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    m_failure = "the sample services at " + origin + " did not answer over TLS";
}

// The CA file lies under the certs folder that was passed with --certs.
std::filesystem::path SampleServices::caCertificate() const {
    return m_folder.path() / "certs" / "ca.pem";
}

} // namespace testsupport
