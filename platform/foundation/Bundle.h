#pragma once
// The application's resources: a resources folder, and an optional overlay folder whose files take
// precedence (the local sample services use one to point the program at themselves).
// Application facts (version, display name, identifier) come from the resource "Info.json".
#include "platform/foundation/Json.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace platform {

class Bundle {
public:
    // Resource files are small; a larger one is refused unread.
    static constexpr std::size_t kMaxResourceBytes = 16u * 1024u * 1024u;
    // What is wrong with a resource's contents; empty when they can be used.
    using JsonCheck = std::function<std::string(const Json&)>;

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
    // The resource parsed as JSON; nullopt when missing or malformed. A damaged copy (unreadable, not
    // JSON, or refused by `check`) is reported once, naming the file; when it is the overlay's, the
    // resources folder's copy is used instead.
    std::optional<Json> jsonResource(const std::string& name, const JsonCheck& check = {}) const;

    std::string version() const;
    std::string buildNumber() const;
    std::string displayName() const;
    std::string identifier() const;
    std::string infoString(const std::string& key) const;

private:
    void reportDamage(const std::filesystem::path& file, const std::string& problem, bool fallingBack) const;

    std::filesystem::path m_resources;
    std::optional<std::filesystem::path> m_overlay;
    mutable std::shared_ptr<const Json> m_info;
    mutable std::mutex m_reportedMutex;
    mutable std::set<std::filesystem::path> m_reported;
};

} // namespace platform
