/*
 * Repoints a protocol definition at a local origin and writes the overlay files. pointProtocolAt
 * works on a copy, rewriting each environment and each request that has a baseUri. Each writer
 * goes through writeJsonFile, which writes "<name>.tmp" and then renames it over the target.
 */
#include "tools/sample-services/ProtocolOverlay.h"

#include "tools/sample-services/BaseUri.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <system_error>

namespace samples {
namespace {
void repoint(platform::Json& object, const std::string& origin) {
    if (!object.is_object())
        return;
    auto it = object.find("baseUri");
    if (it == object.end() || !it->is_string() || it->get<std::string>().empty())
        return;
    *it = origin + BaseUri::parse(it->get<std::string>()).path;
    // The host an environment names for itself is the local server too.
    if (auto host = object.find("hostName"); host != object.end() && host->is_string())
        *host = origin.substr(origin.find("://") + 3, origin.rfind(':') - origin.find("://") - 3);
}
} // namespace

platform::Json pointProtocolAt(const platform::Json& protocol, const std::string& origin) {
    platform::Json result = protocol;
    if (!result.is_object())
        return result;
    if (auto envs = result.find("environments"); envs != result.end() && envs->is_object())
        for (auto& env : *envs)
            repoint(env, origin);
    if (auto requests = result.find("requests"); requests != result.end() && requests->is_array())
        for (auto& entry : *requests)
            repoint(entry, origin);
    return result;
}

namespace {

// Written beside and renamed into place, so the program never reads half a file.
std::optional<std::string> writeJsonFile(const std::filesystem::path& folder, const std::string& name,
                                         const platform::Json& value) {
    std::error_code error;
    // create_directories reports no error when the folder already exists.
    std::filesystem::create_directories(folder, error);
    if (error)
        return "cannot create " + folder.string() + ": " + error.message();
    const auto target = folder / name;
    const auto temporary = folder / (name + ".tmp");
    {
        // The inner block closes the stream before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << value.dump(2) << '\n';
        if (!out)
            return "cannot write " + temporary.string();
    }
    // std::filesystem::rename replaces an existing target file.
    std::filesystem::rename(temporary, target, error);
    if (error)
        return "cannot write " + target.string() + ": " + error.message();
    return std::nullopt;
}

} // namespace

std::optional<std::string> writeOverlay(const std::filesystem::path& folder, const platform::Json& protocol) {
    return writeJsonFile(folder, "HVRestProtocol.json", protocol);
}

std::optional<std::string> writeWebSiteOverlay(const std::filesystem::path& folder, const std::string& host) {
    // The web, sign-in and mobile-web hosts are all set to the same host.
    return writeJsonFile(folder, "HVWebSite.json",
                         platform::Json{{"webHost", host}, {"signInHost", host}, {"mobileWebHost", host}});
}

std::optional<std::string> writeRoutesOverlay(const std::filesystem::path& folder, const std::string& host,
                                              const std::string& address) {
    // A single route sends the host's port 443 to the given address.
    return writeJsonFile(
        folder, "HVHostRoutes.json",
        platform::Json{
            {"routes", platform::Json::array({platform::Json{{"from", host + ":443"}, {"to", address}}})}});
}

} // namespace samples
