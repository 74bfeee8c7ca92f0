#include "tools/sample-services/FixtureStore.h"

#include "platform/foundation/Text.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace samples {
namespace {
void fillOrigin(platform::Json& value, const std::string& origin) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text.find("${origin}") != std::string::npos)
            value = platform::text::replaceAll(text, "${origin}", origin);
    } else if (value.is_structured()) {
        for (auto& child : value)
            fillOrigin(child, origin);
    }
}
} // namespace

FixtureStore::FixtureStore(std::filesystem::path folder, std::string origin)
    : m_folder(std::move(folder)), m_origin(std::move(origin)) {}

std::optional<platform::Json> FixtureStore::load(const std::string& name) const {
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        return std::nullopt;
    std::ifstream in(m_folder / (name + ".json"), std::ios::binary);
    if (!in)
        return std::nullopt;
    auto value = platform::Json::parse(in, nullptr, false);
    if (value.is_discarded())
        return std::nullopt;
    fillOrigin(value, m_origin);
    return value;
}

} // namespace samples
