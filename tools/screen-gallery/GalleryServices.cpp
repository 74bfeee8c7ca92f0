/*
 * Starts the sample server in this process, on its own thread, with certificates under the given
 * folder and the given fixtures and protocol file. It also sets up a resources overlay and a demo
 * account whose password is drawn fresh each run. The destructor stops the server and joins its
 * thread.
 */
#include "tools/screen-gallery/GalleryServices.h"

#include "tools/sample-services/DemoAccount.h"
#include "tools/sample-services/SampleCertificates.h"
#include "tools/sample-services/SampleServer.h"

namespace gallery {

GalleryServices::GalleryServices(std::filesystem::path folder) : m_folder(std::move(folder)) {}

std::unique_ptr<GalleryServices> GalleryServices::start(const std::filesystem::path& folder,
                                                        const std::filesystem::path& fixtures,
                                                        const std::filesystem::path& protocol,
                                                        std::string& error, const std::string& member) {
    std::unique_ptr<GalleryServices> services(new GalleryServices(folder));
    // A password for this run only: the gallery signs in with it and nobody else needs it.
    services->m_password = samples::DemoAccount::randomPassword();
    samples::SampleServerOptions options;
    options.certificatesFolder = folder / "certs";
    options.fixturesFolder = fixtures;
    options.protocolFile = protocol;
    options.overlayFolder = services->overlayFolder();
    options.logRequests = false;
    options.member = member;
    services->m_server = std::make_unique<samples::SampleServer>(
        std::move(options), samples::DemoAccount(kDemoEmail, services->m_password, false));
    // A failed start sets `error` and gives null, and the half-built services are freed together
    // with their server.
    if (auto failure = services->m_server->start()) {
        error = *failure;
        return nullptr;
    }
    samples::SampleServer* server = services->m_server.get();
    // The raw pointer stays valid because m_server is not reset before the destructor joins this
    // thread.
    services->m_serving = std::thread([server] { server->run(); });
    return services;
}

// stop comes first so that run can return. The join is needed because destroying a joinable
// std::thread ends the program.
GalleryServices::~GalleryServices() {
    if (m_server)
        m_server->stop();
    if (m_serving.joinable())
        m_serving.join();
}

std::filesystem::path GalleryServices::caCertificate() const {
    return samples::SampleCertificates::inFolder(m_folder / "certs").caCertificate;
}

std::string GalleryServices::origin() const {
    return m_server ? m_server->origin() : std::string();
}

} // namespace gallery
