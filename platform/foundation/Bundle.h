#pragma once
// The application's resources: a resources folder, and an optional overlay folder whose files take
// precedence (the local sample services use one to point the program at themselves).
// Application facts (version, display name, identifier) come from the resource "Info.json".
#include "platform/foundation/Json.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class Bundle {
public:
    static Bundle& main();
    // Replaces the main bundle's folders. Without a call, the resources folder is found from
    // $VANTORRA_RESOURCES, then next to the executable ("resources" or "../resources"), then the
    // source tree; the overlay comes from $VANTORRA_RESOURCES_OVERLAY.
    static void configure(std::filesystem::path resources, std::optional<std::filesystem::path> overlay = {});

    Bundle(std::filesystem::path resources, std::optional<std::filesystem::path> overlay);

    const std::filesystem::path& resourcesPath() const { return m_resources; }
    const std::optional<std::filesystem::path>& overlayPath() const { return m_overlay; }

    // "HVRestProtocol", "json" -> the overlay's file if present, else the resources folder's.
    // Names with a path separator or ".." are refused.
    std::optional<std::filesystem::path> pathForResource(const std::string& name,
                                                         const std::string& extension) const;
    std::optional<std::string> contentsOfResource(const std::string& name,
                                                  const std::string& extension) const;
    // The resource parsed as JSON; nullopt when missing or malformed.
    std::optional<Json> jsonResource(const std::string& name) const;

    std::string version() const;
    std::string buildNumber() const;
    std::string displayName() const;
    std::string identifier() const;
    std::string infoString(const std::string& key) const;

private:
    std::filesystem::path m_resources;
    std::optional<std::filesystem::path> m_overlay;
    mutable std::shared_ptr<const Json> m_info;
};

} // namespace platform
