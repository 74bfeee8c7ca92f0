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

std::optional<std::string> writeOverlay(const std::filesystem::path& folder, const platform::Json& protocol) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return "cannot create " + folder.string() + ": " + error.message();
    const auto target = folder / "HVRestProtocol.json";
    const auto temporary = folder / "HVRestProtocol.json.tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << protocol.dump(2) << '\n';
        if (!out)
            return "cannot write " + temporary.string();
    }
    std::filesystem::rename(temporary, target, error);
    if (error)
        return "cannot write " + target.string() + ": " + error.message();
    return std::nullopt;
}

} // namespace samples
