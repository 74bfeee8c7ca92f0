#include "platform/ui/TextFlow.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr double kEpsilon = 1e-6;

AttributedString slice(const AttributedString& text, std::size_t from, std::size_t to) {
    AttributedString result(text.string().substr(from, to - from));
    for (const auto& run : text.runs()) {
        const std::size_t start = std::max(run.range.location, from);
        const std::size_t end = std::min(run.range.end(), to);
        if (start < end)
            result.addAttributes({start - from, end - start}, run.font, run.color);
    }
    return result;
}

// Moves back to the start of the UTF-8 character that `index` falls in.
std::size_t characterBoundary(const std::string& text, std::size_t index) {
    while (index > 0 && index < text.size() && (static_cast<unsigned char>(text[index]) & 0xC0) == 0x80)
        --index;
    return index;
}

bool isLineSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The free spans of [left, right) in the band [top, bottom) once the exclusions are cut out.
std::vector<std::pair<double, double>> freePieces(double left, double right, double top, double bottom,
                                                  const std::vector<Rect>& exclusions) {
    std::vector<std::pair<double, double>> pieces{{left, right}};
    for (const Rect& area : exclusions) {
        if (area.width() <= 0 || area.height() <= 0 || area.maxY() <= top || area.minY() >= bottom)
            continue;
        std::vector<std::pair<double, double>> next;
        for (const auto& [a, b] : pieces) {
            if (area.maxX() <= a || area.minX() >= b) {
                next.emplace_back(a, b);
                continue;
            }
            if (area.minX() > a)
                next.emplace_back(a, area.minX());
            if (area.maxX() < b)
                next.emplace_back(area.maxX(), b);
        }
        pieces = std::move(next);
    }
    return pieces;
}

struct Line {
    std::size_t consumed = 0; // bytes up to the start of the next line
    std::size_t shown = 0;    // bytes drawn (without the trailing spaces and break)
    bool hardBreak = false;
};

// Breaks the first line of the text from `position` at `width`. Only a chunk of the rest is laid out
// (enough for a line, grown when it is not), so a long text does not cost its full length per line.
Line breakLine(const AttributedString& text, const Font& font, std::size_t position, double width) {
    const std::string& all = text.string();
    std::size_t chunk = std::max<std::size_t>(
        256, static_cast<std::size_t>(width / std::max(1.0, font.pointSize() * 0.2)) * 4);
    for (;;) {
        std::size_t end =
            position + chunk >= all.size() ? all.size() : characterBoundary(all, position + chunk);
        const std::size_t newline = all.find('\n', position);
        const bool endsAtBreak = newline != std::string::npos && newline < end;
        if (endsAtBreak)
            end = newline + 1;
        if (end <= position)
            end = std::min(all.size(), position + 1);
        TextLayoutOptions options;
        options.width = std::max(1.0, width);
        options.numberOfLines = 2;
        options.lineBreakMode = LineBreakMode::WordWrap;
        const auto layout = TextLayout::make(slice(text, position, end), font, options);
        const auto& starts = layout->lineStarts();
        if (starts.size() >= 2 || end == all.size() || endsAtBreak) {
            Line line;
            line.consumed = starts.size() >= 2 ? starts[1] : end - position;
            if (line.consumed == 0) // never stall on a piece narrower than one character
                line.consumed = std::max<std::size_t>(1, characterBoundary(all, position + 1) - position);
            line.shown = line.consumed;
            while (line.shown > 0 && isLineSpace(all[position + line.shown - 1])) {
                if (all[position + line.shown - 1] == '\n')
                    line.hardBreak = true;
                --line.shown;
            }
            return line;
        }
        chunk *= 2;
    }
}

} // namespace

std::shared_ptr<const TextFlow> TextFlow::make(const std::string& text, const Font& font,
                                               const Rect& container, const std::vector<Rect>& exclusions,
                                               TextAlignment alignment) {
    return make(AttributedString(text), font, container, exclusions, alignment);
}

std::shared_ptr<const TextFlow> TextFlow::make(const AttributedString& text, const Font& defaultFont,
                                               const Rect& container, const std::vector<Rect>& exclusions,
                                               TextAlignment alignment) {
    auto flow = std::make_shared<TextFlow>();
    const std::string& all = text.string();
    const double lineHeight = defaultFont.lineHeight();
    // A piece must hold a few characters to be worth a line.
    const double narrowest = std::max(1.0, defaultFont.pointSize() * 2);
    double y = container.minY();
    std::size_t position = 0;
    while (position < all.size() && y + lineHeight <= container.maxY() + kEpsilon) {
        auto pieces = freePieces(container.minX(), container.maxX(), y, y + lineHeight, exclusions);
        std::erase_if(pieces, [&](const auto& piece) { return piece.second - piece.first < narrowest; });
        if (pieces.empty()) {
            // Down to the first exclusion bottom below this band's top, or a line further.
            double next = y + lineHeight;
            bool blocked = false;
            for (const Rect& area : exclusions) {
                if (area.maxY() > y + kEpsilon && area.minY() < y + lineHeight) {
                    next = std::min(next, area.maxY());
                    blocked = true;
                }
            }
            if (!blocked) // the container itself is too narrow for any text
                break;
            y = std::max(next, y + 1);
            continue;
        }
        double bandHeight = 0;
        for (const auto& [left, right] : pieces) {
            if (position >= all.size())
                break;
            const Line line = breakLine(text, defaultFont, position, right - left);
            TextLayoutOptions options;
            options.numberOfLines = 1;
            options.lineBreakMode = LineBreakMode::Clip;
            auto layout =
                TextLayout::make(slice(text, position, position + line.shown), defaultFont, options);
            const Size size = layout->size();
            double x = left;
            if (alignment == TextAlignment::Center)
                x = left + std::max(0.0, (right - left - size.width) / 2);
            else if (alignment == TextAlignment::Right)
                x = left + std::max(0.0, right - left - size.width);
            flow->m_fragments.push_back(
                {{position, line.shown}, Rect(x, y, size.width, size.height), layout});
            bandHeight = std::max(bandHeight, size.height);
            position += line.consumed;
            if (line.hardBreak)
                break;
        }
        y += bandHeight > 0 ? bandHeight : lineHeight;
        flow->m_usedHeight = y - container.minY();
    }
    flow->m_placedLength = std::min(position, all.size());
    return flow;
}

void TextFlow::draw(cairo_t* cr, const Color& color) const {
    for (const auto& fragment : m_fragments)
        fragment.layout->draw(cr, fragment.frame.origin, color);
}

} // namespace platform
