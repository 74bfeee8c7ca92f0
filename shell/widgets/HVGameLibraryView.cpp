/*
 * Lays out the three library buttons side by side and keeps their selected look. awakeFromNib
 * styles each button subview and routes its taps to btnSelected, which asks the delegate to add
 * the game to a list or to remove it. The selected look changes only when the owner calls
 * selectBtnOfType or deselectBtnOfType, which map a list code to a button. layoutSubviews splits
 * the width into three equal buttons and keeps each check mark left of its title.
 */
#include "shell/widgets/HVGameLibraryView.h"

#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVWidgetColor.h"

#include "core/service/TouchEventManager.h"
#include "core/util/HVUtils.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using platform::Button;
using platform::ControlState;
using platform::Rect;

namespace {

constexpr double kButtonGap = 6;
constexpr double kTitleSize = 15;

// Each button starts at 92 by 40 with a 3-point rounded red border, and layoutSubviews later
// replaces the frame.
std::shared_ptr<Button> makeButton(const char* title) {
    auto button = std::make_shared<Button>(Rect(0, 0, 92, 40));
    button->setTitle(title, ControlState::Normal);
    button->setBackgroundColor(platform::Color::whiteColor());
    button->layer().setCornerRadius(3);
    button->layer().setBorderWidth(1);
    button->layer().setBorderColor(HVWidgetColor::ui(HVUtils::RedColor()));
    button->setClipsToBounds(true);
    return button;
}

} // namespace

// awakeFromNib calls shared_from_this, so the view must already be owned by a shared_ptr;
// make_shared provides that first.
std::shared_ptr<HVGameLibraryView> HVGameLibraryView::create(const Rect& frame) {
    auto view = std::make_shared<HVGameLibraryView>(frame);
    view->awakeFromNib();
    return view;
}

HVGameLibraryView::HVGameLibraryView(const Rect& frame) : View(frame) {
    m_haveBtn = makeButton("I HAVE");
    m_wantBtn = makeButton("I WANT");
    m_hadBtn = makeButton("I HAD");
    for (const auto& button : {m_haveBtn, m_wantBtn, m_hadBtn})
        addSubview(button);
}

// Each button subview gets the bold title font, red normal and white selected titles, and a tap
// target. The target holds the view only weakly, so a button owned by the view cannot keep it
// alive.
void HVGameLibraryView::awakeFromNib() {
    layoutIfNeeded();
    const platform::Color red = HVWidgetColor::ui(HVUtils::RedColor());
    for (const auto& subview : subviews()) {
        auto button = std::dynamic_pointer_cast<Button>(subview);
        if (!button)
            continue;
        button->titleLabel()->setFont(HVBrandFont::fontWithName(HVBrandFont::kBold, kTitleSize));
        button->titleLabel()->setTextColor(red);
        button->setTitleColor(platform::Color::whiteColor(), ControlState::Selected);
        button->setTitleColor(red, ControlState::Normal);
        std::weak_ptr<HVGameLibraryView> weak =
            std::static_pointer_cast<HVGameLibraryView>(shared_from_this());
        button->addTarget(
            this,
            [weak](platform::Control& sender) {
                if (auto self = weak.lock())
                    self->btnSelected(static_cast<Button&>(sender));
            },
            platform::ControlEvents::TouchUpInside);
    }
}

void HVGameLibraryView::layoutSubviews() {
    View::layoutSubviews();
    // Two 6-point gaps separate three equal buttons: in a 300-point view each is 96 wide, at x 0,
    // 102 and 204.
    const double width = (bounds().width() - 2 * kButtonGap) / 3;
    double x = 0;
    for (const auto& button : {m_haveBtn, m_wantBtn, m_hadBtn}) {
        button->setFrame(Rect(x, 0, width, bounds().height()));
        x += width + kButtonGap;
        // The check mark stands left of the title, wherever the title has moved to.
        if (auto mark = button->viewWithTag(kCheckMarkTag)) {
            // The button is laid out first so that its title frame is current before the mark is
            // placed against it.
            button->layoutIfNeeded();
            auto frame = mark->frame();
            frame.origin.x = button->titleLabel()->frame().x() - frame.width();
            frame.size.height = button->bounds().height();
            mark->setFrame(frame);
        }
    }
}

int HVGameLibraryView::getBtnType(const platform::View* button) const {
    if (button == m_haveBtn.get())
        return 0;
    if (button == m_wantBtn.get())
        return 1;
    if (button == m_hadBtn.get())
        return 2;
    return 3;
}

std::shared_ptr<Button> HVGameLibraryView::buttonOfType(int listType) const {
    switch (listType) {
    case 0:
        return m_haveBtn;
    case 1:
        return m_wantBtn;
    case 2:
        return m_hadBtn;
    default:
        return nullptr;
    }
}

const platform::ImagePtr& HVGameLibraryView::selectedBgImg() {
    // The image is loaded once and reused; if loading yields no image, the next call tries again.
    if (!m_selectedBgImg)
        m_selectedBgImg = platform::Image::imageNamed(kSelectedBackgroundImage);
    return m_selectedBgImg;
}

void HVGameLibraryView::selectBtnOfType(int listType) {
    if (auto button = buttonOfType(listType))
        setBtnSelected(*button);
}

void HVGameLibraryView::deselectBtnOfType(int listType) {
    if (auto button = buttonOfType(listType))
        setBtnUnSelected(*button);
}

void HVGameLibraryView::btnSelected(Button& button) {
    TouchEventManager::trackTouchEvent("-[HVGameLibraryView btnSelected:]");
    // A tap on the selected button asks for removal from its list, and a tap on any other button
    // asks for addition.
    if (button.isSelected())
        deselectBtn(button);
    else
        selectBtn(button);
}

void HVGameLibraryView::selectBtn(Button& button) {
    // Only a request: the look follows when the owner has the server's answer.
    if (auto owner = delegate())
        owner->gameLibraryBtnSelected(getBtnType(&button), *this);
}

void HVGameLibraryView::deselectBtn(Button& button) {
    // Keeps the view alive for the rest of this method, even if the delegate drops it.
    auto self = shared_from_this();
    // The mark goes before the owner hears of it, so that an owner that turns the request down can
    // put it back at once.
    if (auto mark = button.viewWithTag(kCheckMarkTag))
        mark->removeFromSuperview();
    if (auto owner = delegate())
        owner->gameLibraryBtnUnSelected(getBtnType(&button), *this);
}

void HVGameLibraryView::setBtnSelected(Button& button) {
    // Deselecting the other buttons first keeps at most one selected and removes their check
    // marks.
    for (const auto& subview : subviews())
        if (auto other = std::dynamic_pointer_cast<Button>(subview); other && other.get() != &button)
            setBtnUnSelected(*other);
    button.setBackgroundImage(selectedBgImg(), ControlState::Normal);
    button.setTitleEdgeInsets(platform::EdgeInsets(0, kSelectedTitleInset, 0, 0));
    button.setSelected(true);
    button.layoutIfNeeded();

    // An existing mark is reused, so no second mark is added. A new mark is centred and tagged so
    // that later lookups find it.
    auto mark = viewWithTag(kCheckMarkTag);
    if (!mark) {
        auto image = platform::Image::imageNamed(kCheckMarkImage);
        auto checkMark = std::make_shared<platform::ImageView>(image);
        checkMark->setContentMode(platform::ContentMode::Center);
        checkMark->setTag(kCheckMarkTag);
        button.addSubview(checkMark);
        mark = checkMark;
    }
    const auto* picture = static_cast<platform::ImageView*>(mark.get())->image().get();
    // With no image the mark has zero width. Otherwise it ends where the title begins, after the
    // title has moved right by the 20-point inset.
    const double imageWidth = picture ? picture->size().width : 0;
    mark->setFrame(
        Rect(button.titleLabel()->frame().x() - imageWidth, 0, imageWidth, button.bounds().height()));
}

void HVGameLibraryView::setBtnUnSelected(Button& button) {
    button.setBackgroundImage(nullptr, ControlState::Normal);
    button.setTitleEdgeInsets(platform::EdgeInsets());
    button.setSelected(false);
    if (auto mark = button.viewWithTag(kCheckMarkTag))
        mark->removeFromSuperview();
}
