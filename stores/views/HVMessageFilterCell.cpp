/*
 * Builds one row of the message filter panel in code: a round colour swatch, a title and a tick
 * image, with a clear button over the whole content that takes every tap. The two load methods
 * fill the row, set the tick (on for a category row, off for a status row) and store the key the
 * row stands for. A tap, wired up by create(), flips the tick and reports that key to the delegate
 * as selected or unselected, going by the tick's state before the tap.
 */
#include "stores/views/HVMessageFilterCell.h"

#include "core/service/TouchEventManager.h"
#include "core/util/HVUtils.h"
#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVScreenAction.h"
#include "shell/widgets/HVWidgetColor.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SceneRegistry.h"

namespace {

constexpr double kSwatchLeft = 15;
constexpr double kSwatchSide = 14;
constexpr double kTitleLeft = 40;
constexpr double kTickSide = 16;
constexpr double kTickRight = 16;
constexpr double kFontSize = 15;

// The title colour a status row uses; category rows take their category colour instead.
platform::Color nibTextColor() {
    return HVWidgetColor::ui(HVUtils::DarkGrayColor());
}

} // namespace

void HVMessageFilterCell::registerNib() {
    auto& registry = platform::SceneRegistry::shared();
    if (registry.hasNib(kNibName))
        return;
    registry.registerNib(kNibName, [](platform::ViewController*) -> std::shared_ptr<platform::View> {
        return HVMessageFilterCell::create();
    });
}

std::shared_ptr<HVMessageFilterCell> HVMessageFilterCell::create() {
    auto cell = std::make_shared<HVMessageFilterCell>();
    std::weak_ptr<HVMessageFilterCell> weakCell =
        std::static_pointer_cast<HVMessageFilterCell>(cell->shared_from_this());
    cell->m_tapControl->addTarget(
        cell.get(), HVScreenAction::calling(weakCell.lock(), &HVMessageFilterCell::onFilterSelectedAction),
        platform::ControlEvents::TouchUpInside);
    return cell;
}

HVMessageFilterCell::HVMessageFilterCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier) {
    setFrame(platform::Rect(0, 0, kWidth, kHeight));
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    setBackgroundColor(platform::Color::whiteColor());

    m_highlightView = std::make_shared<platform::View>();
    // A corner radius of half the 14-point side turns the square swatch into a circle.
    m_highlightView->layer().setCornerRadius(kSwatchSide / 2);
    m_highlightView->setUserInteractionEnabled(false);
    contentView()->addSubview(m_highlightView);

    m_filterTitle = std::make_shared<platform::Label>();
    m_filterTitle->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, kFontSize));
    m_filterTitle->setTextColor(nibTextColor());
    m_filterTitle->setLineBreakMode(platform::LineBreakMode::TruncateTail);
    m_filterTitle->setUserInteractionEnabled(false);
    contentView()->addSubview(m_filterTitle);

    // The view holds the off and on ticks as its normal and highlighted images, and the
    // highlighted flag is the row's tick state, which isTicked reads.
    m_filterCheckBoxImg = std::make_shared<platform::ImageView>(platform::Image::imageNamed(kTickOffImage),
                                                                platform::Image::imageNamed(kTickOnImage));
    m_filterCheckBoxImg->setContentMode(platform::ContentMode::ScaleAspectFit);
    m_filterCheckBoxImg->setUserInteractionEnabled(false);
    contentView()->addSubview(m_filterCheckBoxImg);

    // The whole row is the tap control.
    m_tapControl = std::make_shared<platform::Button>();
    m_tapControl->setBackgroundColor(platform::Color::clearColor());
    // The button is added last so that it lies above the other subviews, none of which take
    // touches.
    contentView()->addSubview(m_tapControl);
}

void HVMessageFilterCell::layoutSubviews() {
    platform::TableViewCell::layoutSubviews();
    const platform::Rect content = contentView()->bounds();
    const double middle = content.height() / 2;
    m_highlightView->setFrame(
        platform::Rect(kSwatchLeft, middle - kSwatchSide / 2, kSwatchSide, kSwatchSide));
    // In a 320-point content view the tick sits at x 288, and the title runs from x 40 to 280 (240
    // wide), leaving 8 points before the tick.
    const double tickLeft = content.width() - kTickRight - kTickSide;
    m_filterCheckBoxImg->setFrame(platform::Rect(tickLeft, middle - kTickSide / 2, kTickSide, kTickSide));
    m_filterTitle->setFrame(
        platform::Rect(kTitleLeft, 0, std::max(0.0, tickLeft - 8 - kTitleLeft), content.height()));
    m_tapControl->setFrame(content);
}

void HVMessageFilterCell::loadFilterNameAndColorAndType(const std::string& name, const platform::Color& color,
                                                        const std::string& key) {
    // Only the weight is reset and the current point size is kept; without this, a reused status
    // row would keep its bold title.
    m_filterTitle->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, m_filterTitle->font().pointSize()));
    m_filterTitle->setText(name);
    m_filterTitle->setTextColor(color);
    m_highlightView->setBackgroundColor(color);
    m_type = key;
    m_filterCheckBoxImg->setHighlighted(true);
}

void HVMessageFilterCell::loadStatusesNameAndColorAndType(const std::string& name,
                                                          const platform::Color& color,
                                                          const std::string& key) {
    m_filterTitle->setFont(HVBrandFont::fontWithName(HVBrandFont::kBold, m_filterTitle->font().pointSize()));
    m_filterTitle->setText(name);
    m_filterTitle->setTextColor(nibTextColor());
    m_highlightView->setBackgroundColor(color);
    m_type = key;
    m_filterCheckBoxImg->setHighlighted(false);
}

bool HVMessageFilterCell::isTicked() const {
    return m_filterCheckBoxImg->isHighlighted();
}

void HVMessageFilterCell::onFilterSelectedAction() {
    TouchEventManager::trackTouchEvent("-[HVMessageFilterCell onFilterSelectedAction:]");
    auto target = delegate();
    // Without a delegate that takes the callbacks, the tap does nothing and the tick does not
    // flip.
    if (!target || !target->respondsToFilterCallbacks())
        return;
    // The host may rebuild its lists inside the callback; the row stays alive until it has flipped.
    auto keepAlive = shared_from_this();
    const bool ticked = isTicked();
    // The state is read before the callback, so a ticked row reports filterUnselected and an
    // unticked one reports filterSelected.
    if (ticked)
        target->filterUnselected(m_type);
    else
        target->filterSelected(m_type);
    m_filterCheckBoxImg->setHighlighted(!ticked);
}
