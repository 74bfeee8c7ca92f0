// libFuzzer entry: the bytes as a resource file of an overlay (the protocol definition, the push
// configuration, the font table): read through the bundle with each file's check, and each reader
// given the parsed value whatever its shape. Nothing may throw or crash; a value a check accepts
// must load.
#include "core/service/RESTProtocol.h"
#include "core/service/RESTRequestDefinition.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/services/PushConfiguration.h"
#include "platform/ui/FontTable.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::filesystem::path g_root;
std::filesystem::path g_resources;
std::filesystem::path g_overlay;

void silent(platform::log::Level, std::string_view) {}

void writeOverlay(const char* file, const std::uint8_t* data, std::size_t size) {
    // A new file each time: rewriting one in place makes some file systems flush it to disk.
    std::error_code error;
    std::filesystem::remove(g_overlay / file, error);
    std::ofstream out(g_overlay / file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::log::setSink(silent);
    g_root = std::filesystem::temp_directory_path() / ("hv-resource-fuzz-" + std::to_string(::getpid()));
    g_resources = g_root / "resources";
    g_overlay = g_root / "overlay";
    std::atexit([] {
        std::error_code error;
        std::filesystem::remove_all(g_root, error);
    });
    std::filesystem::create_directories(g_resources);
    std::filesystem::create_directories(g_overlay);
    std::ofstream(g_resources / "HVRestProtocol.json")
        << R"({"requests": [{"requestName": "GetConfigInformation"}]})";
    std::ofstream(g_resources / "PushConfig.json") << R"({"inboxURL": "https://push.example/"})";
    std::ofstream(g_resources / "fonts.json") << R"({"fonts": {}})";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using platform::Json;
    for (const char* file : {"HVRestProtocol.json", "PushConfig.json", "fonts.json"})
        writeOverlay(file, data, size);
    // A new bundle each time: each reports a damaged file once.
    const platform::Bundle bundle(g_resources, g_overlay);
    const std::vector<std::string> required = {"GetConfigInformation"};
    const auto protocol = bundle.jsonResource("HVRestProtocol", [&](const Json& value) {
        return RESTProtocol::definitionProblem(value, required);
    });
    const auto push = bundle.jsonResource("PushConfig", platform::PushConfiguration::problemIn);
    const auto fonts = bundle.jsonResource("fonts", platform::FontTable::problemIn);
    if (!protocol || !push || !fonts)
        __builtin_trap(); // the resources folder's copies are sound: a damaged overlay falls back

    const Json value = Json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
    RESTProtocol::definitionProblem(value, required);
    // The environment's part is read into a protocol; the entries are read one by one, as loading
    // does, without filling the process-wide table with the fuzzer's names.
    Json environmentsOnly = value;
    if (environmentsOnly.is_object())
        environmentsOnly.erase("requests");
    RESTProtocol reader;
    reader.setEnvironmentKey("production");
    reader.loadProtocolDefinition(environmentsOnly);
    if (value.is_object())
        if (const auto requests = value.find("requests"); requests != value.end() && requests->is_array())
            for (const auto& entry : *requests)
                RESTRequestDefinition::createFromDictionary(entry);
    const bool pushUsable = platform::PushConfiguration::problemIn(value).empty();
    const auto configuration = platform::PushConfiguration::fromJson(value);
    if (pushUsable && value.contains("inboxURL") && configuration.inboxURL.empty() &&
        !value["inboxURL"].get_ref<const std::string&>().empty())
        __builtin_trap();
    const bool fontsUsable = platform::FontTable::problemIn(value).empty();
    if (platform::FontTable::shared().loadFromJson(value) != fontsUsable)
        __builtin_trap();
    return 0;
}
