#pragma once
// Laid-out text (a pango layout) and the measuring helpers built on it. Layouts are cached by their text,
// fonts and options, so labels and measurements do not shape the same text twice.
#include "platform/ui/AttributedString.h"
#include "platform/ui/Geometry.h"

#include <memory>
#include <string>

typedef struct _PangoLayout PangoLayout;
typedef struct _cairo cairo_t;

namespace platform {

enum class TextAlignment { Left, Center, Right, Justified, Natural };
enum class LineBreakMode { WordWrap, CharWrap, Clip, TruncateHead, TruncateTail, TruncateMiddle };

struct TextLayoutOptions {
    double width = 0;      // the wrapping width; 0 or less: lines are not wrapped
    int numberOfLines = 0; // 0: no limit
    LineBreakMode lineBreakMode = LineBreakMode::WordWrap;
    TextAlignment alignment = TextAlignment::Left;
};

class TextLayout {
public:
    static std::shared_ptr<const TextLayout> make(const AttributedString& text, const Font& defaultFont,
                                                  const TextLayoutOptions& options);
    static std::shared_ptr<const TextLayout> make(const std::string& text, const Font& font,
                                                  const TextLayoutOptions& options);

    // The width of the text on one line, without wrapping.
    static double lineWidth(const std::string& text, const Font& font);
    // The size that the text needs within `constraint`: wrapped at the constraint's width (a width of 0 or
    // less, or a huge one, means no wrapping), limited to `numberOfLines` (0: no limit), and cut to the whole
    // lines that fit in the constraint's height. A text of one or more lines is never cut below one line.
    static Size measure(const std::string& text, const Font& font, Size constraint,
                        LineBreakMode mode = LineBreakMode::WordWrap, int numberOfLines = 0);
    static Size measure(const AttributedString& text, const Font& defaultFont, Size constraint,
                        LineBreakMode mode = LineBreakMode::WordWrap, int numberOfLines = 0);

    TextLayout(const AttributedString& text, const Font& defaultFont, const TextLayoutOptions& options);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // The shown text: the widest shown line and the height of the shown lines.
    Size size() const { return m_size; }
    int lineCount() const { return static_cast<int>(m_lineBottoms.size()); }
    int totalLineCount() const { return m_totalLines; }
    // The bottom of each shown line, from the top of the layout.
    const std::vector<double>& lineBottoms() const { return m_lineBottoms; }
    // The byte index in the text where each shown line starts.
    const std::vector<std::size_t>& lineStarts() const { return m_lineStarts; }
    double firstBaseline() const { return m_baseline; }
    const TextLayoutOptions& options() const { return m_options; }

    // Editing geometry, in byte offsets of the laid-out text and points from the layout's top-left:
    // the caret before the byte `index` (a rectangle of zero width, one line high);
    Rect caretRect(std::size_t index) const;
    // the caret stop nearest to `point`; `inside` tells whether the point lies on a line's text.
    std::size_t indexAtPoint(Point point, bool* inside = nullptr) const;
    // the bytes of the line that holds `index`, without its line break.
    TextRange lineRange(std::size_t index) const;

    // Draws with the layout box's top-left at `origin`; runs without a colour of their own use `color`.
    void draw(cairo_t* cr, Point origin, const Color& color) const;

private:
    PangoLayout* m_layout = nullptr;
    TextLayoutOptions m_options;
    Size m_size;
    std::vector<double> m_lineBottoms;
    std::vector<std::size_t> m_lineStarts;
    int m_totalLines = 0;
    double m_baseline = 0;
    bool m_clipLines = false;
};

} // namespace platform
