// libFuzzer entry: the bytes as server HTML (a legal text, a message body) turned into inert text.
// Links must point inside their paragraph's text.
#include "platform/ui/HtmlText.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string html(reinterpret_cast<const char*>(data), size);
    const auto page = platform::HtmlText::parse(html);
    for (const auto& link : page.links) {
        if (link.paragraph >= page.paragraphs.size())
            __builtin_trap();
        const auto& text = page.paragraphs[link.paragraph].string();
        if (link.range.location > text.size() || link.range.length > text.size() - link.range.location)
            __builtin_trap();
    }
    page.plainText();
    return 0;
}
