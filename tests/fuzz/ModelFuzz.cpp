// libFuzzer entry: the input goes as raw text to the text helpers and, when it is JSON, to every
// record parser: the whole value, each of its members and each of theirs (answers nest the lists
// the parsers take one or two levels down).
#include "ModelParsers.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// Nesting the JSON reader and the records' copies may recurse through; deeper input is skipped.
constexpr int kMaxDepth = 200;

bool nestsTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

void parseAll(const platform::Json& value, int levels) {
    for (const auto& parser : modelfuzz::jsonParsers())
        parser.parse(value);
    if (levels == 0 || !value.is_structured())
        return;
    for (const auto& child : value)
        parseAll(child, levels - 1);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    modelfuzz::prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const auto& helper : modelfuzz::textHelpers())
        helper.run(text);
    if (nestsTooDeep(text))
        return 0;
    auto value = platform::Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded())
        return 0;
    parseAll(value, 2);
    modelfuzz::cleanUp();
    return 0;
}
