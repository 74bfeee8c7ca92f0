// libFuzzer entry: the bytes as a link handed to the URL opener. What it accepts must be one of its
// schemes, free of white space and control characters, ASCII for web addresses, and a phone number
// of digits (and a leading plus) for calls.
#include "platform/services/URLOpener.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view url(reinterpret_cast<const char*>(data), size);
    const auto handOff = platform::URLOpener::check(url);
    if (!handOff)
        return 0;
    const std::string_view opened = handOff->url;
    for (unsigned char c : opened)
        if (c <= 0x20 || c == 0x7F)
            __builtin_trap();
    switch (handOff->kind) {
    case platform::HandOffKind::Web:
    case platform::HandOffKind::Maps:
        if (!startsWith(opened, "https://") && !startsWith(opened, "http://"))
            __builtin_trap();
        for (unsigned char c : opened)
            if (c >= 0x80)
                __builtin_trap();
        break;
    case platform::HandOffKind::Phone:
        if (!startsWith(opened, "tel:") || opened.size() < 5 ||
            opened.find_first_not_of("+0123456789", 4) != std::string_view::npos ||
            opened.find('+', 5) != std::string_view::npos)
            __builtin_trap();
        break;
    case platform::HandOffKind::Mail:
        if (!startsWith(opened, "mailto:"))
            __builtin_trap();
        break;
    case platform::HandOffKind::Application:
        if (!startsWith(opened, std::string(platform::URLOpener::kApplicationScheme) + ":"))
            __builtin_trap();
        break;
    }
    // The accepted form is itself accepted, unchanged.
    const auto again = platform::URLOpener::check(opened);
    if (!again || again->url != handOff->url || again->kind != handOff->kind)
        __builtin_trap();
    return 0;
}
