/*
 * Locates resource files by plain name, looking in the overlay folder before the resources folder,
 * and reads them as text or JSON with a size cap. The main bundle is built lazily under a global
 * mutex, or replaced by configure. jsonResource tries each existing copy in turn and logs a
 * damaged one once per path through reportDamage; infoString caches the parsed Info resource for
 * the key lookups.
 */
#include "platform/foundation/Bundle.h"

#include "platform/foundation/FileContents.h"
#include "platform/foundation/Log.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <mutex>
#include <unistd.h>
#include <vector>

#ifndef HV_SOURCE_RESOURCES
// With no source-tree path defined, findResources returns an empty path when no other folder is
// found.
#define HV_SOURCE_RESOURCES ""
#endif

namespace platform {
namespace {
std::mutex g_bundleMutex;
std::unique_ptr<Bundle> g_main;

std::filesystem::path executableFolder() {
    std::error_code error;
    // /proc/self/exe is the Linux link to the running executable; when it cannot be read, the
    // current directory stands in.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : exe.parent_path();
}

std::filesystem::path findResources() {
    if (const char* env = std::getenv("VANTORRA_RESOURCES"); env && *env)
        return env;
    const auto exe = executableFolder();
    // For an executable at /opt/app/bin/prog these are /opt/app/bin/resources, /opt/app/resources
    // and /opt/resources; a folder counts only if it contains Info.json.
    for (auto candidate : {exe / "resources", exe.parent_path() / "resources",
                           exe.parent_path().parent_path() / "resources"}) {
        if (std::filesystem::exists(candidate / "Info.json"))
            return candidate;
    }
    return std::filesystem::path(HV_SOURCE_RESOURCES);
}

// Rejecting separators and dot names keeps a resource name from reaching outside the two folders.
bool isPlainName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name != "." && name != "..";
}
} // namespace

Bundle& Bundle::main() {
    std::lock_guard lock(g_bundleMutex);
    // Built on first use, under the same mutex configure takes, so the environment is read once.
    if (!g_main) {
        std::optional<std::filesystem::path> overlay;
        if (const char* env = std::getenv("VANTORRA_RESOURCES_OVERLAY"); env && *env)
            overlay = std::filesystem::path(env);
        g_main = std::make_unique<Bundle>(findResources(), overlay);
    }
    return *g_main;
}

void Bundle::configure(std::filesystem::path resources, std::optional<std::filesystem::path> overlay) {
    std::lock_guard lock(g_bundleMutex);
    g_main = std::make_unique<Bundle>(std::move(resources), std::move(overlay));
}

Bundle::Bundle(std::filesystem::path resources, std::optional<std::filesystem::path> overlay)
    : m_resources(std::move(resources)), m_overlay(std::move(overlay)) {}

std::optional<std::filesystem::path> Bundle::pathForResource(const std::string& name,
                                                             const std::string& extension) const {
    if (!isPlainName(name) || (!extension.empty() && !isPlainName(extension)))
        return std::nullopt;
    const std::string file = extension.empty() ? name : name + "." + extension;
    std::error_code error;
    // The error_code overloads turn an unreadable path into a plain miss instead of an exception.
    if (m_overlay && std::filesystem::is_regular_file(*m_overlay / file, error))
        return *m_overlay / file;
    if (std::filesystem::is_regular_file(m_resources / file, error))
        return m_resources / file;
    return std::nullopt;
}

std::optional<std::string> Bundle::contentsOfResource(const std::string& name,
                                                      const std::string& extension) const {
    auto path = pathForResource(name, extension);
    if (!path)
        return std::nullopt;
    std::string reason;
    auto text = files::readText(*path, kMaxResourceBytes, &reason);
    if (!text)
        log::warning("resource file " + path->string() + " cannot be read: " + reason);
    return text;
}

std::optional<Json> Bundle::jsonResource(const std::string& name, const JsonCheck& check) const {
    if (!isPlainName(name))
        return std::nullopt;
    const std::string file = name + ".json";
    std::vector<std::filesystem::path> copies;
    std::error_code error;
    if (m_overlay && std::filesystem::is_regular_file(*m_overlay / file, error))
        copies.push_back(*m_overlay / file);
    if (std::filesystem::is_regular_file(m_resources / file, error))
        copies.push_back(m_resources / file);
    // The overlay copy comes first when present; each failing copy is reported and the loop moves
    // on to the next.
    for (std::size_t i = 0; i < copies.size(); ++i) {
        std::string problem;
        auto text = files::readText(copies[i], kMaxResourceBytes, &problem);
        std::optional<Json> value;
        if (text) {
            try {
                value = Json::parse(*text);
            } catch (const Json::exception& parseError) {
                // "[json.exception.parse_error.101] parse error at line 1, ..." without its tag.
                const std::string what = parseError.what();
                const auto tagEnd = what.find("] ");
                problem = "not valid JSON: " + (tagEnd == std::string::npos ? what : what.substr(tagEnd + 2));
            }
        }
        // The check runs only on a parsed value; a non-empty answer marks the copy damaged just as
        // a parse failure does.
        if (value && check)
            problem = check(*value);
        if (value && problem.empty())
            return value;
        // fallingBack is true only while another copy remains, that is, for a damaged overlay copy
        // when the resources folder also has the file.
        reportDamage(copies[i], problem, i + 1 < copies.size());
    }
    return std::nullopt;
}

void Bundle::reportDamage(const std::filesystem::path& file, const std::string& problem,
                          bool fallingBack) const {
    {
        std::lock_guard lock(m_reportedMutex);
        // insert fails for a path already in the set, so each damaged file is logged once per
        // bundle.
        if (!m_reported.insert(file).second)
            return;
    }
    if (fallingBack)
        log::warning("resource file " + file.string() + " is damaged (" + problem + "); using " +
                     (m_resources / file.filename()).string() + " instead");
    else
        log::error("resource file " + file.string() + " is damaged (" + problem + "); it is not used");
}

std::string Bundle::infoString(const std::string& key) const {
    // One static mutex for every Bundle guards the lazy load of m_info; each caller keeps its own
    // shared_ptr, so the key lookup runs outside it.
    static std::mutex infoMutex;
    std::shared_ptr<const Json> info;
    {
        std::lock_guard lock(infoMutex);
        if (!m_info)
            m_info = std::make_shared<const Json>(jsonResource("Info").value_or(Json::object()));
        info = m_info;
    }
    auto it = info->find(key);
    if (it == info->end() || !it->is_string())
        return {};
    return it->get<std::string>();
}

std::string Bundle::version() const {
    return infoString("CFBundleShortVersionString");
}
std::string Bundle::buildNumber() const {
    return infoString("CFBundleVersion");
}
std::string Bundle::displayName() const {
    return infoString("CFBundleDisplayName");
}
std::string Bundle::identifier() const {
    return infoString("CFBundleIdentifier");
}

} // namespace platform
