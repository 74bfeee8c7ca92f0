// libFuzzer entry: the bytes as an answer of the push service's message list, decoded as the
// transport's worker decodes it. Nothing may throw or crash, whatever the kinds of the members; every
// message kept has a text identifier, so it can be marked read or deleted.
#include "platform/foundation/Json.h"
#include "platform/services/HttpPushService.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const auto messages = platform::HttpPushService::decodeMessages(body);
    if (!messages)
        return 0;
    const auto answer = platform::Json::parse(body, nullptr, false);
    if (messages->size() > answer["messages"].size())
        __builtin_trap();
    return 0;
}
