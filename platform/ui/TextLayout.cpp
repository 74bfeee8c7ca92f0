/*
 * Turns attributed text into pango layouts and answers measuring and editing questions about them.
 * `TextLayout::make` builds a cache key from the text, fonts, colours and options, and returns a
 * layout from a per-thread LRU cache or shapes a new one. The constructor sets pango's attributes,
 * wrapping, ellipsizing and alignment, then walks the lines once to record each shown line's
 * bottom, start byte and width, and the first baseline. `measure`, `lineWidth`, the caret and
 * hit-testing queries and `draw` all read those recorded values or the pango layout afterwards;
 * nothing changes a layout once it is built, so cached layouts can be shared.
 */
#include "platform/ui/TextLayout.h"

#include "platform/ui/TextEngine.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <unordered_map>

namespace platform {
namespace {

// Widths at or above this count as no wrapping. The value also serves as the width of the
// horizontal band that `draw` clips to.
constexpr double kUnlimited = 1e7;

// Maps a 0..1 component to pango's 16-bit colour channel, clamping values outside the range first.
// For example, 0.5 becomes lround(32767.5) = 32768.
guint16 channel(double value) {
    return static_cast<guint16>(std::lround(std::clamp(value, 0.0, 1.0) * 65535));
}

void appendNumber(std::string& key, double value) {
    key += std::to_string(value);
    key += '|';
}

// Every input that changes the shaped result goes into the key: the text, the default font's name
// and size, the options, and each run's range, font and RGBA colour. A control character separates
// the text from the rest.
std::string cacheKey(const AttributedString& text, const Font& font, const TextLayoutOptions& options) {
    std::string key = text.string();
    key += '\x1f';
    key += font.fontName();
    key += '|';
    appendNumber(key, font.pointSize());
    appendNumber(key, options.width);
    key += std::to_string(options.numberOfLines) + '|' + std::to_string(int(options.lineBreakMode)) + '|' +
           std::to_string(int(options.alignment)) + '|';
    for (const auto& run : text.runs()) {
        key += std::to_string(run.range.location) + ',' + std::to_string(run.range.length);
        if (run.font) {
            key += 'f' + run.font->fontName();
            appendNumber(key, run.font->pointSize());
        }
        if (run.color) {
            key += 'c';
            appendNumber(key, run.color->red());
            appendNumber(key, run.color->green());
            appendNumber(key, run.color->blue());
            appendNumber(key, run.color->alpha());
        }
    }
    return key;
}

// A small least-recently-used cache per thread (layouts belong to the thread's pango context).
class LayoutCache {
public:
    // A hit moves the entry to the front of the recency list, so the entries used least recently
    // are the first to be evicted.
    std::shared_ptr<const TextLayout> find(const std::string& key) {
        auto it = m_index.find(key);
        if (it == m_index.end())
            return nullptr;
        m_order.splice(m_order.begin(), m_order, it->second);
        return it->second->second;
    }
    // Puts the new entry at the front; once the list holds more than kCapacity entries, the last
    // (least recently used) one is dropped from both the list and the index. `make` calls this
    // only after `find` has missed.
    void insert(const std::string& key, std::shared_ptr<const TextLayout> layout) {
        m_order.emplace_front(key, std::move(layout));
        m_index[key] = m_order.begin();
        if (m_order.size() > kCapacity) {
            m_index.erase(m_order.back().first);
            m_order.pop_back();
        }
    }

private:
    static constexpr std::size_t kCapacity = 1024;
    std::list<std::pair<std::string, std::shared_ptr<const TextLayout>>> m_order;
    // The index maps each key to its node in `m_order`; list iterators stay valid across splices,
    // so the index never has to be updated when an entry moves.
    std::unordered_map<std::string, decltype(m_order)::iterator> m_index;
};

// Each thread has its own cache, so layouts made in one thread's pango context are never handed to
// another thread.
LayoutCache& cache() {
    thread_local LayoutCache instance;
    return instance;
}

} // namespace

TextLayout::TextLayout(const AttributedString& text, const Font& defaultFont,
                       const TextLayoutOptions& options)
    : m_options(options) {
    m_layout = pango_layout_new(text::context());
    pango_layout_set_font_description(m_layout, defaultFont.pangoDescription());
    pango_layout_set_text(m_layout, text.string().c_str(), static_cast<int>(text.string().size()));

    PangoAttrList* attributes = pango_attr_list_new();
    // A word too long for its line is broken where it must be, without the hyphen pango would add:
    // the phone's labels break words plainly (and the names shown here are rarely words).
    pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
    // Run ranges are byte offsets into the UTF-8 string, and they are copied straight into pango's
    // start and end indices.
    for (const auto& run : text.runs()) {
        auto place = [&](PangoAttribute* attribute) {
            attribute->start_index = static_cast<guint>(run.range.location);
            attribute->end_index = static_cast<guint>(run.range.end());
            pango_attr_list_insert(attributes, attribute);
        };
        if (run.font)
            place(pango_attr_font_desc_new(run.font->pangoDescription()));
        // Pattern colours get no foreground attribute. Such runs are drawn with the colour that
        // `draw` sets on cairo.
        if (run.color && !run.color->isPattern()) {
            place(pango_attr_foreground_new(channel(run.color->red()), channel(run.color->green()),
                                            channel(run.color->blue())));
            // The alpha is never below 1: for a colour with alpha 0.0, `channel` gives 0, which is
            // raised to 1.
            place(pango_attr_foreground_alpha_new(std::max<guint16>(1, channel(run.color->alpha()))));
        }
    }
    pango_layout_set_attributes(m_layout, attributes);
    pango_attr_list_unref(attributes);

    // Wrapping is applied only for a positive width below kUnlimited. Otherwise pango gets no
    // width, and each line is as wide as its text.
    const bool wraps = options.width > 0 && options.width < kUnlimited;
    if (wraps)
        pango_layout_set_width(m_layout, static_cast<int>(options.width * PANGO_SCALE));
    pango_layout_set_wrap(m_layout, options.lineBreakMode == LineBreakMode::CharWrap ? PANGO_WRAP_CHAR
                                                                                     : PANGO_WRAP_WORD_CHAR);
    PangoEllipsizeMode ellipsize = PANGO_ELLIPSIZE_NONE;
    switch (options.lineBreakMode) {
    case LineBreakMode::TruncateHead:
        ellipsize = PANGO_ELLIPSIZE_START;
        break;
    case LineBreakMode::TruncateMiddle:
        ellipsize = PANGO_ELLIPSIZE_MIDDLE;
        break;
    case LineBreakMode::TruncateTail:
        ellipsize = PANGO_ELLIPSIZE_END;
        break;
    default:
        break;
    }
    if (wraps && ellipsize != PANGO_ELLIPSIZE_NONE) {
        pango_layout_set_ellipsize(m_layout, ellipsize);
        // Only the last permitted line is shortened; without a limit the text wraps in full.
        pango_layout_set_height(m_layout, options.numberOfLines > 0 ? -options.numberOfLines : -1000000);
    }
    // Natural, like Left, falls through to left alignment. Justified also keeps left alignment and
    // turns on pango's justify.
    PangoAlignment alignment = PANGO_ALIGN_LEFT;
    if (options.alignment == TextAlignment::Center)
        alignment = PANGO_ALIGN_CENTER;
    else if (options.alignment == TextAlignment::Right)
        alignment = PANGO_ALIGN_RIGHT;
    pango_layout_set_alignment(m_layout, alignment);
    pango_layout_set_justify(m_layout, options.alignment == TextAlignment::Justified);

    // `shown` is the lesser of the line limit and the real line count; 0 means no limit. When
    // fewer lines are shown than exist, `draw` clips to the height of the shown lines.
    m_totalLines = pango_layout_get_line_count(m_layout);
    const int shown =
        options.numberOfLines > 0 ? std::min(options.numberOfLines, m_totalLines) : m_totalLines;
    m_clipLines = shown < m_totalLines;
    double widest = 0;
    PangoLayoutIter* iter = pango_layout_get_iter(m_layout);
    int index = 0;
    do {
        if (index >= shown)
            break;
        PangoRectangle logical;
        // The iterator's extents give each line's vertical position in the layout. The line's own
        // extents give its text width, without the x offset that alignment adds.
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
        PangoRectangle lineLogical;
        pango_layout_line_get_extents(line, nullptr, &lineLogical);
        widest = std::max(widest, lineLogical.width / double(PANGO_SCALE));
        m_lineBottoms.push_back((logical.y + logical.height) / double(PANGO_SCALE));
        m_lineStarts.push_back(static_cast<std::size_t>(std::max(0, pango_layout_iter_get_index(iter))));
        if (index == 0)
            m_baseline = pango_layout_iter_get_baseline(iter) / double(PANGO_SCALE);
        ++index;
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    // The size is the widest shown line by the bottom of the last shown line. With no lines
    // recorded, the height is 0.
    m_size = Size(widest, m_lineBottoms.empty() ? 0 : m_lineBottoms.back());
}

TextLayout::~TextLayout() {
    if (m_layout)
        g_object_unref(m_layout);
}

// Returns the cached layout for an identical key; otherwise it shapes a new layout and caches it
// before returning it.
std::shared_ptr<const TextLayout> TextLayout::make(const AttributedString& text, const Font& defaultFont,
                                                   const TextLayoutOptions& options) {
    const std::string key = cacheKey(text, defaultFont, options);
    if (auto found = cache().find(key))
        return found;
    auto layout = std::make_shared<const TextLayout>(text, defaultFont, options);
    cache().insert(key, layout);
    return layout;
}

std::shared_ptr<const TextLayout> TextLayout::make(const std::string& text, const Font& font,
                                                   const TextLayoutOptions& options) {
    return make(AttributedString(text), font, options);
}

// Lays the text out with no wrapping width and a one-line limit. Only the first line is measured,
// so text after a line break does not count.
double TextLayout::lineWidth(const std::string& text, const Font& font) {
    return make(text, font, TextLayoutOptions{0, 1, LineBreakMode::Clip, TextAlignment::Left})->size().width;
}

Size TextLayout::measure(const AttributedString& text, const Font& defaultFont, Size constraint,
                         LineBreakMode mode, int numberOfLines) {
    // Empty text measures as a zero size without building a layout.
    if (text.string().empty())
        return {};
    TextLayoutOptions options;
    // A width of 0 or less, or one of kUnlimited or more, becomes 0, which means no wrapping.
    options.width = constraint.width > 0 && constraint.width < kUnlimited ? constraint.width : 0;
    options.numberOfLines = numberOfLines;
    options.lineBreakMode = mode;
    auto layout = make(text, defaultFont, options);
    Size size = layout->size();
    // Keeps the whole lines whose bottoms fit in the height, with a 1e-6 tolerance, but always at
    // least the first line. For example, with line bottoms 17, 34 and 51, a height of 40 gives 34,
    // and a height of 10 still gives 17.
    if (constraint.height > 0 && size.height > constraint.height + 1e-6) {
        double height = layout->lineBottoms().front();
        for (double bottom : layout->lineBottoms()) {
            if (bottom > constraint.height + 1e-6)
                break;
            height = bottom;
        }
        size.height = height;
    }
    if (options.width > 0)
        size.width = std::min(size.width, options.width);
    return size;
}

Size TextLayout::measure(const std::string& text, const Font& font, Size constraint, LineBreakMode mode,
                         int numberOfLines) {
    return measure(AttributedString(text), font, constraint, mode, numberOfLines);
}

Rect TextLayout::caretRect(std::size_t index) const {
    const char* text = pango_layout_get_text(m_layout);
    const auto size = std::strlen(text);
    PangoRectangle strong;
    // The index is clamped to the text's byte length. Pango's strong cursor gives the caret's
    // position and line height, and the width is set to 0.
    pango_layout_get_cursor_pos(m_layout, static_cast<int>(std::min(index, size)), &strong, nullptr);
    return {strong.x / double(PANGO_SCALE), strong.y / double(PANGO_SCALE), 0,
            strong.height / double(PANGO_SCALE)};
}

std::size_t TextLayout::indexAtPoint(Point point, bool* inside) const {
    int index = 0;
    int trailing = 0;
    const bool hit =
        pango_layout_xy_to_index(m_layout, static_cast<int>(std::lround(point.x * PANGO_SCALE)),
                                 static_cast<int>(std::lround(point.y * PANGO_SCALE)), &index, &trailing);
    const char* text = pango_layout_get_text(m_layout);
    const auto size = static_cast<long>(std::strlen(text));
    long offset = index;
    // `trailing` counts the characters of the cluster the point is past the middle of.
    if (trailing > 0 && offset < size)
        offset = g_utf8_offset_to_pointer(text + offset, trailing) - text;
    if (inside)
        *inside = hit;
    return static_cast<std::size_t>(std::clamp<long>(offset, 0, size));
}

TextRange TextLayout::lineRange(std::size_t index) const {
    const char* text = pango_layout_get_text(m_layout);
    const auto size = std::strlen(text);
    int line = 0;
    int x = 0;
    pango_layout_index_to_line_x(m_layout, static_cast<int>(std::min(index, size)), false, &line, &x);
    PangoLayoutLine* layoutLine = pango_layout_get_line_readonly(m_layout, line);
    // When pango finds no line, the result is an empty range at the end of the text.
    if (!layoutLine)
        return {size, 0};
    auto start = static_cast<std::size_t>(layoutLine->start_index);
    auto length = static_cast<std::size_t>(std::max(0, layoutLine->length));
    // Trailing CR and LF bytes are removed, so the range covers only the visible characters of the
    // line.
    while (length > 0 && (text[start + length - 1] == '\n' || text[start + length - 1] == '\r'))
        --length;
    return {start, length};
}

void TextLayout::draw(cairo_t* cr, Point origin, const Color& color) const {
    cairo_save(cr);
    // The clip band spans kUnlimited points horizontally, centred on the origin, and is as tall as
    // the shown lines. This hides lines beyond the limit without cutting any glyphs sideways.
    if (m_clipLines) {
        cairo_rectangle(cr, origin.x - kUnlimited / 2, origin.y, kUnlimited, m_size.height);
        cairo_clip(cr);
    }
    // This source colour applies to runs without a colour attribute. `cairo_save` and
    // `cairo_restore` keep the clip and source from leaking into the caller's drawing.
    cairo_set_source_rgba(cr, color.red(), color.green(), color.blue(), color.alpha());
    cairo_move_to(cr, origin.x, origin.y);
    pango_cairo_show_layout(cr, m_layout);
    cairo_restore(cr);
}

} // namespace platform
