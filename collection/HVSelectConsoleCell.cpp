/*
 * Builds and drives one selectable console row in a table. The constructor makes a divider, a
 * check-box image, the name label, a radio-style primary marker with its caption, and two
 * invisible buttons that split the row between them. Taps land in onSelectConsoleAction and
 * onPrimaryConsoleAction, which change the row's look through the selected/unselected setters and
 * then report the row's stored index path to a weakly held delegate. loadConsoleName must run
 * whenever a row is filled, since it sets the index path the callbacks report and resets the tick.
 */
#include "collection/HVSelectConsoleCell.h"

#include "collection/HVCollectionStyle.h"

#include "core/service/TouchEventManager.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SceneRegistry.h"

namespace style = collectionstyle;

void HVSelectConsoleCell::registerNib() {
    // Registration happens once per nib name; the factory ignores the view controller it is given
    // and makes a fresh cell each time.
    auto& registry = platform::SceneRegistry::shared();
    if (!registry.hasNib(kNibName))
        registry.registerNib(
            kNibName, [](platform::ViewController*) { return std::make_shared<HVSelectConsoleCell>(); });
}

HVSelectConsoleCell::HVSelectConsoleCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier) {
    // The 320-wide frame is only a starting size; layoutSubviews places everything from the
    // content view's bounds, so the row adapts to any table width.
    setFrame({0, 0, 320, kHeight});
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    contentView()->setBackgroundColor(platform::Color::whiteColor());
    m_topDividerView = std::make_shared<platform::View>();
    m_topDividerView->setBackgroundColor(style::lightGrey());
    contentView()->addSubview(m_topDividerView);
    m_checkBoxImageView =
        std::make_shared<platform::ImageView>(platform::Image::imageNamed("filter_checkbox_off"),
                                              platform::Image::imageNamed("filter_checkbox_on"));
    m_checkBoxImageView->setContentMode(platform::ContentMode::Center);
    contentView()->addSubview(m_checkBoxImageView);
    m_consoleLabel = style::makeLabel("", style::kBold, 16, style::grey());
    contentView()->addSubview(m_consoleLabel);
    m_primaryConsoleImageView = std::make_shared<platform::ImageView>(
        platform::Image::imageNamed("radio_option_off"), platform::Image::imageNamed("radio_option_on"));
    m_primaryConsoleImageView->setContentMode(platform::ContentMode::Center);
    contentView()->addSubview(m_primaryConsoleImageView);
    m_primaryCaption = style::makeLabel("PRIMARY", style::kBold, 9, style::grey());
    m_primaryCaption->setTextAlignment(platform::TextAlignment::Center);
    m_primaryCaption->setTag(kFirstRowOnlyTag);
    contentView()->addSubview(m_primaryCaption);
    // The row owns its buttons, so their actions need not keep the row alive.
    m_selectButton = std::make_shared<platform::Button>();
    m_selectButton->addTarget(
        this, [this](platform::Control&) { onSelectConsoleAction(); },
        platform::ControlEvents::TouchUpInside);
    contentView()->addSubview(m_selectButton);
    m_primaryButton = std::make_shared<platform::Button>();
    m_primaryButton->addTarget(
        this, [this](platform::Control&) { onPrimaryConsoleAction(); },
        platform::ControlEvents::TouchUpInside);
    contentView()->addSubview(m_primaryButton);
}

void HVSelectConsoleCell::layoutSubviews() {
    platform::TableViewCell::layoutSubviews();
    const double width = contentView()->bounds().width();
    const double height = contentView()->bounds().height();
    m_topDividerView->setFrame({0, 0, width, 1});
    // With the starting height of 52 the 30-point box sits centred at y 11; the primary marker is
    // raised 5 points to y 6 to leave room for its caption at y 36.
    m_checkBoxImageView->setFrame({12, (height - 30) / 2, 30, 30});
    m_consoleLabel->setFrame({52, 0, width - 52 - 80, height});
    m_primaryConsoleImageView->setFrame({width - 62, (height - 30) / 2 - 5, 44, 30});
    m_primaryCaption->setFrame({width - 70, height - 16, 60, 12});
    // The two buttons cover the whole row without overlap: in a 320-wide row the select button
    // spans x 0 to 240 and the primary button the last 80 points, over the marker and caption.
    m_selectButton->setFrame({0, 0, width - 80, height});
    m_primaryButton->setFrame({width - 80, 0, 80, height});
}

void HVSelectConsoleCell::loadConsoleName(const std::string& name, const platform::IndexPath& indexPath) {
    m_consoleLabel->setText(name);
    m_indexPath = indexPath;
    // Reloading resets the tick and the red text to the unticked look but leaves the primary
    // marker as it was.
    unselectedConsole();
}

// The flag and the views change together, so the tap handlers, which branch on the flag, match
// what is shown; no delegate is told.
void HVSelectConsoleCell::selectedConsole() {
    m_consoleLabel->setTextColor(style::red());
    m_checkBoxImageView->setHighlighted(true);
    m_isConsoleSelected = true;
}

void HVSelectConsoleCell::unselectedConsole() {
    m_consoleLabel->setTextColor(style::grey());
    m_checkBoxImageView->setHighlighted(false);
    m_isConsoleSelected = false;
}

void HVSelectConsoleCell::selectedPrimaryConsole() {
    m_primaryConsoleImageView->setHighlighted(true);
    m_isPrimaryConsole = true;
}

void HVSelectConsoleCell::unselectedPrimaryConsole() {
    m_primaryConsoleImageView->setHighlighted(false);
    m_isPrimaryConsole = false;
}

void HVSelectConsoleCell::showTopDividerView() {
    m_topDividerView->setHidden(false);
}

void HVSelectConsoleCell::hideTopDividerView() {
    m_topDividerView->setHidden(true);
}

void HVSelectConsoleCell::onSelectConsoleAction() {
    TouchEventManager::trackTouchEvent("-[HVSelectConsoleCell onSelectConsoleAction:]");
    // Tracking happens before the delegate check, so a tap is counted even when the delegate is
    // gone; without a delegate the tap changes nothing.
    auto delegate = m_delegate.lock();
    if (!delegate)
        return;
    if (m_isConsoleSelected) {
        unselectedConsole();
        delegate->consoleUnselected(m_indexPath);
    } else {
        selectedConsole();
        delegate->consoleSelected(m_indexPath);
    }
}

void HVSelectConsoleCell::onPrimaryConsoleAction() {
    TouchEventManager::trackTouchEvent("-[HVSelectConsoleCell onPrimaryConsoleAction:]");
    auto delegate = m_delegate.lock();
    // A tap on the row that is already primary does nothing; nothing in the cell's own handlers
    // clears the marker.
    if (!delegate || m_isPrimaryConsole)
        return;
    // Making a row primary ticks it first if needed, so the delegate hears consoleSelected before
    // primaryConsoleSelected.
    if (!m_isConsoleSelected) {
        selectedConsole();
        delegate->consoleSelected(m_indexPath);
    }
    selectedPrimaryConsole();
    delegate->primaryConsoleSelected(m_indexPath);
}
