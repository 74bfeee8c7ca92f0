#pragma once
// Text with a font and a colour per range. Ranges count bytes of the UTF-8 text, like every text range
// of the platform layer.
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct TextRange {
    std::size_t location = 0;
    std::size_t length = 0;
    constexpr std::size_t end() const { return location + length; }
    constexpr bool operator==(const TextRange&) const = default;
};

class AttributedString {
public:
    struct Run {
        TextRange range;
        std::optional<Font> font;
        std::optional<Color> color;
    };

    AttributedString() = default;
    explicit AttributedString(std::string text) : m_text(std::move(text)) {}
    AttributedString(std::string text, std::optional<Font> font, std::optional<Color> color);

    const std::string& string() const { return m_text; }
    std::size_t length() const { return m_text.size(); }

    // Later attributes win where ranges overlap. Ranges are clipped to the text.
    void setFont(const Font& font, TextRange range);
    void setColor(const Color& color, TextRange range);
    void addAttributes(TextRange range, std::optional<Font> font, std::optional<Color> color);
    void append(const AttributedString& other);

    const std::vector<Run>& runs() const { return m_runs; }
    std::optional<Font> fontAt(std::size_t index) const;
    std::optional<Color> colorAt(std::size_t index) const;

    bool operator==(const AttributedString& other) const;

private:
    std::string m_text;
    std::vector<Run> m_runs;
};

} // namespace platform
