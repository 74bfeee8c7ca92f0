#pragma once
// The sample services inside the gallery's own process, on a free loopback port, with certificates,
// a resources overlay and a demo account of their own in a folder the gallery names.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace samples {
class SampleServer;
}

namespace gallery {

class GalleryServices {
public:
    static constexpr const char* kDemoEmail = "demo@vantorra.example";

    // Ready to answer, or nullopt with `error` set.
    static std::unique_ptr<GalleryServices> start(const std::filesystem::path& folder,
                                                  const std::filesystem::path& fixtures,
                                                  const std::filesystem::path& protocol, std::string& error,
                                                  const std::string& member = "pro");
    ~GalleryServices();
    GalleryServices(const GalleryServices&) = delete;
    GalleryServices& operator=(const GalleryServices&) = delete;

    std::filesystem::path overlayFolder() const { return m_folder / "overlay"; }
    std::filesystem::path caCertificate() const;
    const std::string& password() const { return m_password; }
    std::string origin() const;

private:
    explicit GalleryServices(std::filesystem::path folder);

    std::filesystem::path m_folder;
    std::string m_password;
    std::unique_ptr<samples::SampleServer> m_server;
    std::thread m_serving;
};

} // namespace gallery
