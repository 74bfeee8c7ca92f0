/*
 * Draws and tracks a row of segments, each holding a title or an image, an enabled flag and an
 * optional fixed width, with at most one selected and kNoSegment meaning none. rectForSegment lays
 * the row out again from the bounds on every call, and hit testing, segment drawing and dividers
 * all use it. During tracking the segment under the finger is highlighted; releasing inside an
 * enabled segment selects it and sends ValueChanged, or only sends it when momentary. Per-state
 * text styles, background images and divider images fall back to the Normal entry, and each
 * mutator only marks the control for redraw.
 */
#include "platform/ui/SegmentedControl.h"

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

SegmentedControl::SegmentedControl() : SegmentedControl(Rect()) {}
SegmentedControl::SegmentedControl(const Rect& frame) : Control(frame) {}

// Sizes itself to fit its titles at once; the other constructors keep the given frame and start
// with no segments.
SegmentedControl::SegmentedControl(const std::vector<std::string>& titles) : Control(Rect()) {
    for (const auto& title : titles)
        m_segments.push_back({title, nullptr, true, 0});
    setFrame(Rect({0, 0}, sizeThatFits({})));
}

// A past-the-end index appends. A selection at or after the insertion point shifts right so the
// same segment stays selected: with 1 selected, inserting at 0 selects 2.
void SegmentedControl::insertSegmentWithTitle(const std::string& title, std::size_t index, bool) {
    index = std::min(index, m_segments.size());
    m_segments.insert(m_segments.begin() + static_cast<std::ptrdiff_t>(index), {title, nullptr, true, 0});
    if (m_selected != kNoSegment && static_cast<std::size_t>(m_selected) >= index)
        ++m_selected;
    setNeedsDisplay();
}

void SegmentedControl::insertSegmentWithImage(ImagePtr image, std::size_t index, bool) {
    index = std::min(index, m_segments.size());
    m_segments.insert(m_segments.begin() + static_cast<std::ptrdiff_t>(index),
                      {"", std::move(image), true, 0});
    if (m_selected != kNoSegment && static_cast<std::size_t>(m_selected) >= index)
        ++m_selected;
    setNeedsDisplay();
}

// Out-of-range indices are ignored. Removing the selected segment clears the selection, and
// removing one before it shifts the selection left.
void SegmentedControl::removeSegmentAtIndex(std::size_t index, bool) {
    if (index >= m_segments.size())
        return;
    m_segments.erase(m_segments.begin() + static_cast<std::ptrdiff_t>(index));
    if (m_selected == static_cast<int>(index))
        m_selected = kNoSegment;
    else if (m_selected > static_cast<int>(index))
        --m_selected;
    setNeedsDisplay();
}

// Also clears the selection, since no segment is left for it to name.
void SegmentedControl::removeAllSegments() {
    m_segments.clear();
    m_selected = kNoSegment;
    setNeedsDisplay();
}

void SegmentedControl::setTitle(const std::string& title, std::size_t segment) {
    if (segment < m_segments.size()) {
        m_segments[segment].title = title;
        setNeedsDisplay();
    }
}

std::string SegmentedControl::titleForSegmentAtIndex(std::size_t segment) const {
    return segment < m_segments.size() ? m_segments[segment].title : std::string();
}

void SegmentedControl::setImage(ImagePtr image, std::size_t segment) {
    if (segment < m_segments.size()) {
        m_segments[segment].image = std::move(image);
        setNeedsDisplay();
    }
}

ImagePtr SegmentedControl::imageForSegmentAtIndex(std::size_t segment) const {
    return segment < m_segments.size() ? m_segments[segment].image : nullptr;
}

void SegmentedControl::setEnabledForSegmentAtIndex(bool enabled, std::size_t segment) {
    if (segment < m_segments.size()) {
        m_segments[segment].enabled = enabled;
        setNeedsDisplay();
    }
}

bool SegmentedControl::isEnabledForSegmentAtIndex(std::size_t segment) const {
    return segment < m_segments.size() && m_segments[segment].enabled;
}

void SegmentedControl::setWidth(double width, std::size_t segment) {
    if (segment < m_segments.size()) {
        m_segments[segment].width = width;
        setNeedsDisplay();
    }
}

void SegmentedControl::setApportionsSegmentWidthsByContent(bool apportions) {
    m_apportionsByContent = apportions;
    setNeedsDisplay();
}

// Values below kNoSegment or past the last segment become kNoSegment. Setting the index in code
// sends no ValueChanged; only endTracking sends it.
void SegmentedControl::setSelectedSegmentIndex(int index) {
    if (index < kNoSegment || index >= static_cast<int>(m_segments.size()))
        index = kNoSegment;
    m_selected = index;
    setNeedsDisplay();
}

// Each state keeps its own entry; an unset font or color falls back when the title is drawn.
void SegmentedControl::setTitleTextAttributes(std::optional<Font> font, std::optional<Color> color,
                                              ControlState state) {
    m_textStyles[state] = {std::move(font), std::move(color)};
    setNeedsDisplay();
}

// Returns only what was set for exactly this state; titleFont applies the fallbacks.
std::optional<Font> SegmentedControl::titleFontForState(ControlState state) const {
    auto it = m_textStyles.find(state);
    return it == m_textStyles.end() ? std::nullopt : it->second.font;
}

// A null image removes the entry, so that state falls back to the Normal image.
void SegmentedControl::setBackgroundImage(ImagePtr image, ControlState state) {
    if (image)
        m_backgroundImages[state] = std::move(image);
    else
        m_backgroundImages.erase(state);
    setNeedsDisplay();
}

ImagePtr SegmentedControl::backgroundImageForState(ControlState state) const {
    if (auto it = m_backgroundImages.find(state); it != m_backgroundImages.end())
        return it->second;
    if (auto it = m_backgroundImages.find(ControlState::Normal); it != m_backgroundImages.end())
        return it->second;
    return nullptr;
}

void SegmentedControl::setDividerImage(ImagePtr image, ControlState leftState, ControlState rightState) {
    if (image)
        m_dividerImages[{leftState, rightState}] = std::move(image);
    else
        m_dividerImages.erase({leftState, rightState});
    setNeedsDisplay();
}

// Tries the exact pair of neighbouring states first, then the Normal and Normal image, so one
// image can serve every divider.
ImagePtr SegmentedControl::dividerImageForLeftSegmentState(ControlState leftState,
                                                           ControlState rightState) const {
    if (auto it = m_dividerImages.find({leftState, rightState}); it != m_dividerImages.end())
        return it->second;
    if (auto it = m_dividerImages.find({ControlState::Normal, ControlState::Normal});
        it != m_dividerImages.end())
        return it->second;
    return nullptr;
}

// Selected outranks highlighted. A segment counts as highlighted only while the whole control is
// highlighted and the finger is on that segment.
ControlState SegmentedControl::stateForSegmentAtIndex(std::size_t segment) const {
    if (static_cast<int>(segment) == m_selected)
        return ControlState::Selected;
    if (isHighlighted() && static_cast<int>(segment) == m_highlightedSegment)
        return ControlState::Highlighted;
    return ControlState::Normal;
}

// Uses the state's font, then the Normal font, then a 13-point system font.
Font SegmentedControl::titleFont(ControlState state) const {
    for (ControlState candidate : {state, ControlState::Normal}) {
        auto it = m_textStyles.find(candidate);
        if (it != m_textStyles.end() && it->second.font)
            return *it->second.font;
    }
    return Font::systemFontOfSize(13);
}

// Takes the wider of the Normal and Selected title widths, so the layout does not shift when
// selection changes the font. An image counts by its own width. The index must be in range.
double SegmentedControl::contentWidth(std::size_t segment) const {
    const Segment& s = m_segments[segment];
    if (s.image)
        return s.image->size().width;
    if (s.title.empty())
        return 0;
    return std::max(TextLayout::lineWidth(s.title, titleFont(ControlState::Normal)),
                    TextLayout::lineWidth(s.title, titleFont(ControlState::Selected)));
}

// Fixed widths (those above zero) come off first, and the rest of the bounds is shared by the
// flexible segments. Without apportioning, or when no content has width, they split it evenly.
// With it, each gets its content width plus an equal share of the spare room, or a proportional
// cut when the contents overflow. Example: bounds 300, one fixed segment of 60 and two flexible
// ones of 40 and 80 give room 240 and widths 100 and 140.
Rect SegmentedControl::rectForSegment(std::size_t segment) const {
    const Rect area = bounds();
    if (segment >= m_segments.size())
        return {};
    double fixed = 0;
    int flexible = 0;
    double contents = 0;
    std::vector<double> content(m_segments.size(), 0);
    for (std::size_t i = 0; i < m_segments.size(); ++i) {
        if (m_segments[i].width > 0) {
            fixed += m_segments[i].width;
            continue;
        }
        ++flexible;
        if (m_apportionsByContent)
            contents += content[i] = contentWidth(i);
    }
    // When fixed widths exceed the bounds, the room stays at zero and flexible segments get no
    // width.
    const double room = std::max(0.0, area.width() - fixed);
    auto widthOf = [&](std::size_t i) {
        if (m_segments[i].width > 0)
            return m_segments[i].width;
        // flexible is at least one here, because this segment is itself flexible.
        if (!m_apportionsByContent || contents <= 0)
            return room / flexible;
        if (contents > room)
            return room * content[i] / contents;
        return content[i] + (room - contents) / flexible;
    };
    // Each segment starts after the widths of all earlier ones, so every call sums the row up to
    // the one asked for.
    double x = area.minX();
    for (std::size_t i = 0; i < segment; ++i)
        x += widthOf(i);
    return {x, area.minY(), widthOf(segment), area.height()};
}

// Returns the first segment whose rect contains the point, or kNoSegment when none does.
int SegmentedControl::segmentAtPoint(Point point) const {
    for (std::size_t i = 0; i < m_segments.size(); ++i) {
        if (rectForSegment(i).contains(point))
            return static_cast<int>(i);
    }
    return kNoSegment;
}

// Always takes the touch, even when it is over no segment, and highlights whatever lies under it.
bool SegmentedControl::beginTracking(const Touch& touch, const Event&) {
    m_highlightedSegment = segmentAtPoint(touch.locationInView(this));
    setNeedsDisplay();
    return true;
}

bool SegmentedControl::continueTracking(const Touch& touch, const Event&) {
    const Point location = touch.locationInView(this);
    // Dragging outside the bounds removes the highlight, and dragging back in restores it.
    const int segment = bounds().contains(location) ? segmentAtPoint(location) : kNoSegment;
    if (segment != m_highlightedSegment) {
        m_highlightedSegment = segment;
        setNeedsDisplay();
    }
    return true;
}

void SegmentedControl::cancelTracking(const Event&) {
    m_highlightedSegment = kNoSegment;
    setNeedsDisplay();
}

// The highlight is cleared in every case. A release counts only inside the bounds on an enabled
// segment.
void SegmentedControl::endTracking(const Touch* touch, const Event&) {
    m_highlightedSegment = kNoSegment;
    setNeedsDisplay();
    if (!touch)
        return;
    const Point location = touch->locationInView(this);
    if (!bounds().contains(location))
        return;
    const int segment = segmentAtPoint(location);
    if (segment == kNoSegment || !m_segments[static_cast<std::size_t>(segment)].enabled)
        return;
    // A momentary control sends ValueChanged on every tap without storing a selection.
    if (m_momentary) {
        sendActionsForControlEvents(ControlEvents::ValueChanged);
        return;
    }
    // Tapping the segment that is already selected sends nothing.
    if (segment == m_selected)
        return;
    setSelectedSegmentIndex(segment);
    sendActionsForControlEvents(ControlEvents::ValueChanged);
}

// Ignores the size it is offered: every segment gets the widest content plus 20 points, measured
// in the Normal font, and the height is fixed at 29. Example: titles measuring 40 and 70 give
// ceil(90 * 2) = 180.
Size SegmentedControl::sizeThatFits(Size) const {
    const Font font = m_textStyles.count(ControlState::Normal) && m_textStyles.at(ControlState::Normal).font
                          ? *m_textStyles.at(ControlState::Normal).font
                          : Font::systemFontOfSize(13);
    double widest = 0;
    for (const auto& s : m_segments)
        widest = std::max(widest, s.image ? s.image->size().width : TextLayout::lineWidth(s.title, font));
    return {std::ceil((widest + 20) * static_cast<double>(m_segments.size())), 29};
}

// Clips to the outline, then for each segment fills its background image (or the tint for the
// selected one when it has none) and draws its image or title. The dividers come next, and the
// outline is stroked last unless background images are in use.
void SegmentedControl::draw(GraphicsContext& context, const Rect&) {
    const Color tint = tintColor();
    // Background images replace the outlined look (and its rounded clip).
    const bool pictured = backgroundImageForState(ControlState::Normal) != nullptr;
    // The half-point inset keeps the 1-point outline stroke fully inside the bounds.
    const Rect area = pictured ? bounds() : bounds().insetBy(0.5, 0.5);
    const auto outline = pictured ? BezierPath::rect(area) : BezierPath::roundedRect(area, 4);
    context.save();
    context.clipToPath(outline);
    for (std::size_t i = 0; i < m_segments.size(); ++i) {
        const Rect r = rectForSegment(i);
        const bool selected = static_cast<int>(i) == m_selected;
        if (auto background = backgroundImageForState(stateForSegmentAtIndex(i))) {
            context.drawImageStretched(*background, r);
        } else if (selected) {
            context.setFillColor(tint);
            context.fillRect(r);
        }
        const ControlState state = selected ? ControlState::Selected : ControlState::Normal;
        auto style = m_textStyles.count(state) ? m_textStyles.at(state) : TextStyle{};
        const auto& normal =
            m_textStyles.count(ControlState::Normal) ? m_textStyles.at(ControlState::Normal) : TextStyle{};
        const Font font =
            style.font ? *style.font : (normal.font ? *normal.font : Font::systemFontOfSize(13));
        // An unset color turns white on the selected segment and otherwise takes the Normal color,
        // then the tint.
        Color color = style.color ? *style.color
                                  : (selected ? Color::whiteColor() : (normal.color ? *normal.color : tint));
        // Content of a disabled segment, or of a disabled control, draws at 40% of the color's
        // alpha.
        if (!m_segments[i].enabled || !isEnabled())
            color = color.withAlpha(color.alpha() * 0.4);
        if (const auto& image = m_segments[i].image) {
            context.drawImage(*image, rectForContentMode(ContentMode::Center, image->size(), r));
        } else if (!m_segments[i].title.empty()) {
            TextLayoutOptions options;
            // A title gets 4 points of padding on each side, stays on one line and truncates at
            // the tail; its width never drops below 1.
            options.width = std::max(1.0, r.width() - 8);
            options.numberOfLines = 1;
            options.lineBreakMode = LineBreakMode::TruncateTail;
            options.alignment = TextAlignment::Center;
            auto layout = TextLayout::make(m_segments[i].title, font, options);
            // The title is centred vertically using the laid-out text's height.
            context.drawText(*layout, Point(r.minX() + 4, r.midY() - layout->size().height / 2), color);
        }
    }
    // Each divider is centred on a segment's left edge, so the first segment has none. Its image
    // depends on both neighbours' states, and without one it is a 1-point tint line.
    for (std::size_t i = 1; i < m_segments.size(); ++i) {
        const Rect r = rectForSegment(i);
        if (auto divider =
                dividerImageForLeftSegmentState(stateForSegmentAtIndex(i - 1), stateForSegmentAtIndex(i))) {
            const double width = divider->size().width;
            context.drawImageStretched(*divider, Rect(r.minX() - width / 2, r.minY(), width, r.height()));
        } else {
            context.setFillColor(tint);
            context.fillRect(Rect(r.minX() - 0.5, r.minY(), 1, r.height()));
        }
    }
    // Restoring before the stroke lifts the clip, so the outer half of the outline is not cut off.
    context.restore();
    if (pictured)
        return;
    context.setStrokeColor(tint);
    context.setLineWidth(1);
    context.strokePath(outline);
}

} // namespace platform
