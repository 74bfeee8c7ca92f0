#pragma once
// A table cell that slides left under the finger to reveal buttons at its right side; tapping one
// reports its index (0 is the leftmost). It stays open past half the buttons' width, else closes. While
// open, a tap on the rest of the row closes it and does nothing else (the table does not select it). A
// row being edited does not slide, and one open closes when editing starts.
#include "platform/ui/TableViewCell.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class Button;
class PanGestureRecognizer;
class SwipeableCell;

class SwipeableCellDelegate {
public:
    virtual ~SwipeableCellDelegate() = default;
    virtual void swipeableCellDidTapRightButtonAtIndex(SwipeableCell&, int index) {}
    virtual void swipeableCellDidOpen(SwipeableCell&) {}
    virtual void swipeableCellDidClose(SwipeableCell&) {}
};

class SwipeableCell : public TableViewCell {
public:
    static constexpr double kButtonWidth = 74;

    explicit SwipeableCell(TableViewCellStyle style = TableViewCellStyle::Default,
                           std::string reuseIdentifier = {});
    std::string className() const override { return "SwipeableCell"; }

    // Buttons from titles and background colours, left to right.
    void setRightButtons(const std::vector<std::pair<std::string, Color>>& buttons);
    const std::vector<std::shared_ptr<Button>>& rightButtons() const { return m_buttons; }
    void setDelegate(std::weak_ptr<SwipeableCellDelegate> delegate) { m_delegate = std::move(delegate); }
    void setButtonHandler(std::function<void(SwipeableCell&, int)> handler) {
        m_handler = std::move(handler);
    }

    bool isOpen() const { return m_open; }
    void open(bool animated);
    void close(bool animated);
    double revealWidth() const { return kButtonWidth * static_cast<double>(m_buttons.size()); }

    void prepareForReuse() override;
    void layoutSubviews() override;
    void setEditing(bool editing, bool animated) override;
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

private:
    void handlePan();
    void slideTo(double offset, bool animated);
    std::shared_ptr<View> m_buttonStrip; // holds the buttons, as wide as the content has slid
    std::vector<std::shared_ptr<Button>> m_buttons;
    std::shared_ptr<PanGestureRecognizer> m_pan;
    std::weak_ptr<SwipeableCellDelegate> m_delegate;
    std::function<void(SwipeableCell&, int)> m_handler;
    double m_offset = 0; // how far the content is slid left
    double m_panStart = 0;
    bool m_open = false;
    bool m_closingTap = false; // a touch that began on the open row: it only closes it
};

} // namespace platform
