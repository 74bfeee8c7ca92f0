#pragma once
// An item of a toolbar or navigation bar: a title, an image, a system item (spaces, Done, Cancel) or a
// custom view, with a target-action run when tapped.
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class View;

enum class BarButtonItemStyle { Plain, Bordered, Done };
enum class BarButtonSystemItem {
    Done,
    Cancel,
    Edit,
    Save,
    Add,
    FlexibleSpace,
    FixedSpace,
    Compose,
    Reply,
    Action,
    Organize,
    Bookmarks,
    Search,
    Refresh,
    Stop,
    Camera,
    Trash,
    Play,
    Pause,
    Rewind,
    FastForward,
    Undo,
    Redo
};

class BarButtonItem : public std::enable_shared_from_this<BarButtonItem> {
public:
    using Action = std::function<void(BarButtonItem&)>;

    static std::shared_ptr<BarButtonItem> withTitle(std::string title, BarButtonItemStyle style,
                                                    Action action = nullptr);
    static std::shared_ptr<BarButtonItem> withImage(ImagePtr image, BarButtonItemStyle style,
                                                    Action action = nullptr);
    static std::shared_ptr<BarButtonItem> withSystemItem(BarButtonSystemItem item, Action action = nullptr);
    static std::shared_ptr<BarButtonItem> withCustomView(std::shared_ptr<View> view);

    const std::string& title() const { return m_title; }
    void setTitle(std::string title) {
        m_title = std::move(title);
        m_view.reset();
    }
    const ImagePtr& image() const { return m_image; }
    void setImage(ImagePtr image) {
        m_image = std::move(image);
        m_view.reset();
    }
    BarButtonItemStyle style() const { return m_style; }
    void setStyle(BarButtonItemStyle style) {
        m_style = style;
        m_view.reset();
    }
    std::optional<BarButtonSystemItem> systemItem() const { return m_systemItem; }
    const std::shared_ptr<View>& customView() const { return m_customView; }
    void setCustomView(std::shared_ptr<View> view) {
        m_customView = std::move(view);
        m_view.reset();
    }
    std::optional<Color> tintColor() const { return m_tintColor; }
    void setTintColor(std::optional<Color> color) {
        m_tintColor = std::move(color);
        m_view.reset();
    }
    // The width of a fixed space or of the item's view (0: natural).
    double width() const { return m_width; }
    void setWidth(double width) { m_width = width; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    void setAction(Action action) { m_action = std::move(action); }
    bool isSpace() const;

    // The view that shows the item (the custom view, or a button made for it); null for spaces.
    std::shared_ptr<View> view();
    // Runs the action (what a tap does).
    void perform();

private:
    std::string m_title;
    ImagePtr m_image;
    BarButtonItemStyle m_style = BarButtonItemStyle::Plain;
    std::optional<BarButtonSystemItem> m_systemItem;
    std::shared_ptr<View> m_customView;
    std::shared_ptr<View> m_view;
    std::optional<Color> m_tintColor;
    double m_width = 0;
    int m_tag = 0;
    bool m_enabled = true;
    Action m_action;
};

} // namespace platform
