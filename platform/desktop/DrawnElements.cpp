/*
 * Describes what a window shows as JSON: a title and a list of elements (labels, buttons, fields,
 * segments, sliders, links and so on), each with its visible rectangle in window coordinates,
 * rounded to tenths. describe() lays the window out, then a Reader walks the view tree once with
 * visit(). The walk skips hidden and nearly transparent views, clips each frame by its clipping
 * ancestors, records elements, and collects fully opaque views as covers numbered in visit order.
 * take() must come after the walk: it marks each element whose centre lies under a cover visited
 * later and not inside it. Each element also tells whether a hit test at its centre reaches it.
 */
#include "platform/desktop/DrawnElements.h"

#include "platform/ui/AnnotationView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace platform::drawn {
namespace {

// Views below this alpha are treated as invisible, together with all their subviews.
constexpr double kMinimumAlpha = 0.02;

// Overlap of two rects, or nothing when it is under half a point wide or high: (0,0,10,10) and
// (9.7,0,10,10) overlap by only 0.3 and give nothing.
std::optional<Rect> intersect(const Rect& a, const Rect& b) {
    const double left = std::max(a.origin.x, b.origin.x);
    const double top = std::max(a.origin.y, b.origin.y);
    const double right = std::min(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const double bottom = std::min(a.origin.y + a.size.height, b.origin.y + b.size.height);
    if (right - left < 0.5 || bottom - top < 0.5)
        return std::nullopt;
    return Rect(left, top, right - left, bottom - top);
}

// Rounds to one decimal: 12.34 gives 12.3, 7.06 gives 7.1.
double rounded(double value) {
    return std::round(value * 10) / 10;
}

// m_order numbers views in visit order: a parent before its subviews, and earlier siblings before
// later ones.
class Reader {
public:
    explicit Reader(Window& window) : m_window(window) {}

    // `clip` is the visible area inherited from clipping ancestors, in window coordinates;
    // `opaqueChain` stays true only while every ancestor's alpha is above 0.99.
    void visit(View& view, const Rect& clip, bool opaqueChain) {
        if (view.isHidden() || view.alpha() < kMinimumAlpha)
            return;
        opaqueChain = opaqueChain && view.alpha() > 0.99;
        // Converting to no view gives window coordinates, the same space as the clip and the hit
        // tests.
        const Rect frame = view.convertRectToView(view.bounds(), nullptr);
        const auto shown = intersect(frame, clip);
        // Counted before describe(), so elements read their view's number through element().
        ++m_order;
        if (shown) {
            describe(view, *shown);
            // Only a view whose whole chain of alphas and whose own background are opaque can hide
            // others.
            if (opaqueChain && view.backgroundColor().alpha() > 0.99)
                m_covers.push_back({&view, m_order, *shown});
        }
        // A clipping view narrows the clip to what is shown of it. One that does not clip passes
        // its own clip on, so its subviews may show outside it. A clipping view with nothing shown
        // is skipped along with its whole subtree.
        const Rect inner = view.clipsToBounds() ? (shown ? *shown : Rect()) : clip;
        if (view.clipsToBounds() && !shown)
            return;
        for (const auto& subview : view.subviews())
            visit(*subview, inner, opaqueChain);
    }

    // Marks each element that something opaque drawn later (not inside it) hides at its centre.
    Json take() {
        // m_placed[i] belongs to m_elements[i]: each branch of describe() pushes every item it
        // builds with element(), so the two lists stay in step.
        for (std::size_t i = 0; i < m_elements.size(); ++i) {
            const Placed& placed = m_placed[i];
            bool covered = false;
            std::string by;
            for (const Cover& cover : m_covers) {
                // The element's own view has the same order and is skipped, as are earlier covers
                // and covers inside the element's view, so a button's opaque background subview
                // does not hide the button.
                if (cover.order <= placed.order || cover.view->isDescendantOfView(placed.view))
                    continue;
                const Rect& r = cover.area;
                // Half-open test: a centre exactly on a cover's right or bottom edge is not
                // covered.
                if (placed.centre.x >= r.origin.x && placed.centre.x < r.origin.x + r.size.width &&
                    placed.centre.y >= r.origin.y && placed.centre.y < r.origin.y + r.size.height) {
                    covered = true;
                    by = cover.view->className();
                    break;
                }
            }
            m_elements[i]["covered"] = covered;
            if (covered)
                m_elements[i]["coveredBy"] = by;
        }
        // Moves the array out, so take() yields the elements only once.
        return std::move(m_elements);
    }

private:
    // Reachable when a hit test at the shown centre lands on the view, inside it, or on one of its
    // ancestors; when nothing is hit, it is not reachable.
    bool reachable(const View& view, const Rect& shown) {
        const Point centre(shown.origin.x + shown.size.width / 2, shown.origin.y + shown.size.height / 2);
        auto hit = m_window.hitTest(centre, nullptr);
        if (!hit)
            return false;
        return hit.get() == &view || hit->isDescendantOfView(&view) || view.isDescendantOfView(hit.get());
    }

    // Fills the shared fields and records the centre and order that take() checks. The caller must
    // push the item so m_placed stays aligned with m_elements.
    Json element(const char* kind, const std::string& text, const View& view, const Rect& shown) {
        Json item = Json::object();
        item["kind"] = kind;
        item["text"] = text;
        item["x"] = rounded(shown.origin.x);
        item["y"] = rounded(shown.origin.y);
        item["w"] = rounded(shown.size.width);
        item["h"] = rounded(shown.size.height);
        item["reachable"] = reachable(view, shown);
        m_placed.push_back(
            {&view, m_order,
             Point(shown.origin.x + shown.size.width / 2, shown.origin.y + shown.size.height / 2)});
        if (!view.accessibilityIdentifier().empty())
            item["id"] = view.accessibilityIdentifier();
        return item;
    }

    void describe(View& view, const Rect& shown) {
        // The first kind that matches ends the description. Each view gives at most one element,
        // except segmented controls and web views, which give one per segment or link.
        if (auto* label = dynamic_cast<Label*>(&view)) {
            // An empty label gives no element.
            if (!label->text().empty())
                m_elements.push_back(element("label", label->text(), view, shown));
            return;
        }
        if (auto* button = dynamic_cast<Button*>(&view)) {
            auto item = element("button", button->currentTitle(), view, shown);
            if (!view.accessibilityLabel().empty())
                item["label"] = view.accessibilityLabel();
            // The foreground image's resource name takes precedence over the background image's.
            if (auto image = button->currentImage(); image && !image->resourceName().empty())
                item["image"] = image->resourceName();
            else if (auto background = button->currentBackgroundImage();
                     background && !background->resourceName().empty())
                item["image"] = background->resourceName();
            item["enabled"] = button->isEnabled();
            item["selected"] = button->isSelected();
            m_elements.push_back(std::move(item));
            return;
        }
        if (auto* field = dynamic_cast<TextField*>(&view)) {
            // A secure field's characters are never read out, as on the screen.
            auto item =
                element("field", field->isSecureTextEntry() ? std::string() : field->text(), view, shown);
            item["placeholder"] = field->placeholder();
            item["secure"] = field->isSecureTextEntry();
            // Length in bytes of the real text, so a secure field still tells how much was typed.
            item["length"] = field->text().size();
            item["editing"] = field->isFirstResponder();
            m_elements.push_back(std::move(item));
            return;
        }
        if (auto* textView = dynamic_cast<TextView*>(&view)) {
            m_elements.push_back(element("textview", textView->text(), view, shown));
            return;
        }
        if (auto* segments = dynamic_cast<SegmentedControl*>(&view)) {
            for (std::size_t i = 0; i < segments->numberOfSegments(); ++i) {
                // Each segment is clipped to what is shown of the control; a segment fully outside
                // it gives no element.
                const Rect rect = view.convertRectToView(segments->rectForSegment(i), nullptr);
                if (auto part = intersect(rect, shown)) {
                    auto item = element("segment", segments->titleForSegmentAtIndex(i), view, *part);
                    item["selected"] = segments->selectedSegmentIndex() == static_cast<int>(i);
                    m_elements.push_back(std::move(item));
                }
            }
            return;
        }
        if (auto* toggle = dynamic_cast<Switch*>(&view)) {
            auto item = element("switch", view.accessibilityLabel(), view, shown);
            item["on"] = toggle->isOn();
            m_elements.push_back(std::move(item));
            return;
        }
        if (auto* slider = dynamic_cast<Slider*>(&view)) {
            // Its thumb is where a hand takes hold of it.
            auto item = element("slider", view.accessibilityLabel(), view, shown);
            // Thumb centre in window coordinates, rounded like the rect.
            const Rect thumb = view.convertRectToView(slider->thumbRect(), nullptr);
            item["thumbX"] = rounded(thumb.origin.x + thumb.size.width / 2);
            item["thumbY"] = rounded(thumb.origin.y + thumb.size.height / 2);
            item["value"] = slider->value();
            item["minimum"] = slider->minimumValue();
            item["maximum"] = slider->maximumValue();
            m_elements.push_back(std::move(item));
            return;
        }
        if (auto* pin = dynamic_cast<AnnotationView*>(&view)) {
            m_elements.push_back(
                element("pin", pin->annotation() ? pin->annotation()->title() : std::string(), view, shown));
            return;
        }
        if (auto* web = dynamic_cast<WebView*>(&view)) {
            describeLinks(*web, shown);
            return;
        }
        if (auto* image = dynamic_cast<ImageView*>(&view)) {
            auto picture = image->image();
            // An image view with no image gives nothing.
            if (!picture)
                return;
            auto item = element("image", view.accessibilityLabel(), view, shown);
            if (!picture->resourceName().empty())
                item["image"] = picture->resourceName();
            m_elements.push_back(std::move(item));
            return;
        }
        // Any other view appears only when it has an accessibility label.
        if (!view.accessibilityLabel().empty())
            m_elements.push_back(element("view", view.accessibilityLabel(), view, shown));
    }

    // A page's links have no views of their own: where each one answers a tap is found by asking the
    // page along a grid over what is shown of it.
    void describeLinks(WebView& web, const Rect& shown) {
        // Samples at the centres of 3-point cells: across a shown width of 9, x is 1.5, 4.5 and
        // 7.5. Each link's area grows to the bounding box of every cell whose centre hits it, so a
        // link that wraps onto two lines gets one box around both parts.
        constexpr double kStep = 3;
        std::vector<std::optional<Rect>> areas(web.links().size());
        for (double y = shown.origin.y + kStep / 2; y < shown.origin.y + shown.size.height; y += kStep) {
            for (double x = shown.origin.x + kStep / 2; x < shown.origin.x + shown.size.width; x += kStep) {
                // Grid points are in window coordinates; the page is asked in its own.
                const auto index = web.linkIndexAtPoint(web.convertPointFromView({x, y}, nullptr));
                // Misses, and indices beyond the link list, are ignored.
                if (!index || *index >= areas.size())
                    continue;
                const Rect cell(x - kStep / 2, y - kStep / 2, kStep, kStep);
                auto& area = areas[*index];
                if (!area) {
                    area = cell;
                } else {
                    const double left = std::min(area->origin.x, cell.origin.x);
                    const double top = std::min(area->origin.y, cell.origin.y);
                    const double right = std::max(area->origin.x + area->size.width, cell.origin.x + kStep);
                    const double bottom = std::max(area->origin.y + area->size.height, cell.origin.y + kStep);
                    area = Rect(left, top, right - left, bottom - top);
                }
            }
        }
        for (std::size_t i = 0; i < areas.size(); ++i) {
            if (!areas[i])
                continue;
            // Links never hit on the grid give no element. The element's view is the web view, so
            // reachability and coverage are judged for the page as a whole.
            auto item = element("link", web.links()[i].text, web, *areas[i]);
            item["href"] = web.links()[i].href;
            m_elements.push_back(std::move(item));
        }
    }

    struct Placed {
        const View* view;
        int order;
        Point centre;
    };
    struct Cover {
        const View* view;
        int order;
        Rect area;
    };
    Window& m_window;
    Json m_elements = Json::array();
    std::vector<Placed> m_placed; // one per element
    std::vector<Cover> m_covers;
    // Count of views visited so far, shared by covers and placed elements.
    int m_order = 0;
};

} // namespace

// Layout first so frames are current, then one walk from the window with its bounds as the clip,
// then take() adds the coverage.
Json describe(Window& window) {
    window.layoutIfNeeded();
    Reader reader(window);
    reader.visit(window, window.bounds(), true);
    Json result = Json::object();
    result["title"] = window.title();
    result["elements"] = reader.take();
    return result;
}

} // namespace platform::drawn
