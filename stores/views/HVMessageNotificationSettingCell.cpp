/*
 * Implements the notification switch row. create builds the row and wires both its switch and a
 * full-row tap button to handlers through weak captures. loadTitleDescriptionTextTitleColorAndTag
 * fills the labels and measures the description to get the row height. It then sets the switch
 * from stored state: the master tag copies the push client's current enablement into the defaults
 * key, and any other tag is on unless it appears in the muted array. layoutSubviews places the
 * switch by the trailing constant and gives the labels the width left of it. A switch flip or a
 * row tap reports the row's tag to the delegate.
 */
#include "stores/views/HVMessageNotificationSettingCell.h"

#include "core/service/TouchEventManager.h"
#include "core/util/HVUtils.h"
#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVSceneLayout.h"
#include "shell/widgets/HVWidgetColor.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/services/PushClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Switch.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

using HVSceneLayout::layoutOnly;
using platform::LayoutAttribute;
using platform::LayoutConstraint;

namespace {

// The row stacks top margin, title, gap, description and bottom margin; rowHeight adds these up.
constexpr double kLeft = 15;
constexpr double kTop = 14;
constexpr double kTitleHeight = 20;
constexpr double kGap = 3;
constexpr double kBottom = 14;
constexpr double kTextGapToSwitch = 12;
// The description's width in the nib: the row less the margins and the switch's column.
constexpr double kDescriptionWidth = HVMessageNotificationSettingCell::kWidth - kLeft -
                                     HVMessageNotificationSettingCell::kSwitchTrailing -
                                     platform::Switch::kWidth - kTextGapToSwitch;

// Uses an exact, case-sensitive match on string entries; with no stored array nothing is muted, so
// a new category starts switched on.
bool mutedCategory(const std::string& tag) {
    if (auto list = platform::UserDefaults::standard().arrayForKey(
            HVMessageNotificationSettingCell::kMessagesNotificationOffKey))
        for (const auto& entry : *list)
            if (entry.is_string() && entry.get<std::string>() == tag)
                return true;
    return false;
}

} // namespace

// Only the first call registers; later calls return early. The factory ignores the view controller
// it is given.
void HVMessageNotificationSettingCell::registerNib() {
    auto& registry = platform::SceneRegistry::shared();
    if (registry.hasNib(kNibName))
        return;
    registry.registerNib(kNibName, [](platform::ViewController*) -> std::shared_ptr<platform::View> {
        return HVMessageNotificationSettingCell::create();
    });
}

std::shared_ptr<HVMessageNotificationSettingCell> HVMessageNotificationSettingCell::create() {
    auto cell = std::make_shared<HVMessageNotificationSettingCell>();
    std::weak_ptr<HVMessageNotificationSettingCell> weakCell =
        std::static_pointer_cast<HVMessageNotificationSettingCell>(cell->shared_from_this());
    cell->m_notificationSwitch->addTarget(
        cell.get(),
        [weakCell](platform::Control&) {
            if (auto row = weakCell.lock())
                row->onNotificationValueChange();
        },
        platform::ControlEvents::ValueChanged);
    cell->m_selectionControl->addTarget(
        cell.get(),
        [weakCell](platform::Control&) {
            if (auto row = weakCell.lock())
                row->onSelectionAction();
        },
        platform::ControlEvents::TouchUpInside);
    return cell;
}

HVMessageNotificationSettingCell::HVMessageNotificationSettingCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier) {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    setBackgroundColor(platform::Color::whiteColor());

    // Under the labels and the switch: a tap anywhere else on the row.
    m_selectionControl = std::make_shared<platform::Button>();
    m_selectionControl->setBackgroundColor(platform::Color::clearColor());
    contentView()->addSubview(m_selectionControl);

    m_titleLabel = std::make_shared<platform::Label>();
    m_titleLabel->setFont(HVBrandFont::fontWithName(HVBrandFont::kBold, 15));
    m_titleLabel->setLineBreakMode(platform::LineBreakMode::TruncateTail);
    // The labels ignore touches, so a tap on the text reaches the selection control beneath. The
    // switch, added last, sits on top and takes its own taps.
    m_titleLabel->setUserInteractionEnabled(false);
    contentView()->addSubview(m_titleLabel);

    m_descriptionLabel = std::make_shared<platform::Label>();
    m_descriptionLabel->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, 12));
    m_descriptionLabel->setTextColor(HVWidgetColor::ui(HVUtils::GrayColor()));
    // Any number of lines is allowed; the height constraint bounds how much shows.
    m_descriptionLabel->setNumberOfLines(0);
    m_descriptionLabel->setLineBreakMode(platform::LineBreakMode::TruncateTail);
    m_descriptionLabel->setUserInteractionEnabled(false);
    contentView()->addSubview(m_descriptionLabel);
    // Starts at 0; rowHeight reads this constant.
    m_descriptionLabelHeightConstraint =
        layoutOnly(m_descriptionLabel, LayoutAttribute::Height, 0, "descriptionLabelHeightConstraint");

    m_notificationSwitch = std::make_shared<platform::Switch>();
    m_notificationSwitch->setOnTintColor(HVWidgetColor::ui(HVUtils::RedColor()));
    contentView()->addSubview(m_notificationSwitch);
    // layoutSubviews reads this constant as the switch's distance from the right edge.
    m_notificationSwitchTrailingConstraint =
        layoutOnly(m_notificationSwitch, LayoutAttribute::Trailing, kSwitchTrailing,
                   "notificationSwitchTrailingConstraint");

    // The description gets its nib width now because loading measures at the label's current
    // width, before any layout pass.
    m_descriptionLabel->setFrame(platform::Rect(kLeft, kTop + kTitleHeight + kGap, kDescriptionWidth, 0));
    // With an empty description this gives 14 + 20 + 3 + 0 + 14 = 51.
    setFrame(platform::Rect(0, 0, kWidth, rowHeight()));
}

double HVMessageNotificationSettingCell::rowHeight() const {
    // For example, a description constant of 32 gives 14 + 20 + 3 + 32 + 14 = 83.
    return kTop + kTitleHeight + kGap + m_descriptionLabelHeightConstraint->constant() + kBottom;
}

void HVMessageNotificationSettingCell::loadTitleDescriptionTextTitleColorAndTag(
    const std::string& title, const std::string& description, const platform::Color& titleColor,
    const std::string& tag) {
    m_titleLabel->setText(title);
    m_titleLabel->setTextColor(titleColor);
    m_descriptionLabel->setText(description);
    const double width = m_descriptionLabel->frame().width();
    // The label is measured at its current width with a height bound of 1000.
    const double needed = description.empty() ? 0 : m_descriptionLabel->sizeThatFits({width, 1000}).height;
    // The value is rounded up, capped and then has 1 added: a measured 30.2 gives 31 + 1 = 32, and
    // an empty description gives 1.
    m_descriptionLabelHeightConstraint->setConstant(std::min(std::ceil(needed), kMaximumDescriptionHeight) +
                                                    1);
    m_notificationTag = tag;
    // There is no else branch, so once the switch is moved in on a short screen, it stays moved in
    // on that row.
    if (platform::Screen::main().bounds().height() < kShortScreenHeight)
        m_notificationSwitchTrailingConstraint->setConstant(kShortScreenSwitchTrailing);

    auto& defaults = platform::UserDefaults::standard();
    if (tag == kMasterTag) {
        setBackgroundColor(platform::Color(240 / 255.0, 239 / 255.0, 238 / 255.0, 1));
        // The person may have turned notifications off outside the application.
        defaults.setBool(platform::PushClient::shared().userPushNotificationsEnabled(),
                         kNotificationsActiveKey);
        m_notificationSwitch->setOn(defaults.boolForKey(kNotificationsActiveKey), false);
    } else {
        setBackgroundColor(platform::Color::whiteColor());
        // The switch is on unless the tag is in the muted list.
        m_notificationSwitch->setOn(!mutedCategory(tag), false);
    }
    // The origin is kept, the width falls back to kWidth when it is zero, and the height is
    // recomputed; the table's height callback reads this frame.
    setFrame(platform::Rect(frame().x(), frame().y(), frame().width() > 0 ? frame().width() : kWidth,
                            rowHeight()));
    setNeedsLayout();
}

void HVMessageNotificationSettingCell::layoutSubviews() {
    platform::TableViewCell::layoutSubviews();
    const platform::Rect content = contentView()->bounds();
    const double switchWidth = platform::Switch::kWidth;
    const double switchHeight = platform::Switch::kHeight;
    // For a content width of 320, the switch's left edge is 320 minus the trailing constant minus
    // the switch's width, and the switch is centred vertically.
    const double switchLeft =
        content.width() - m_notificationSwitchTrailingConstraint->constant() - switchWidth;
    m_notificationSwitch->setFrame(
        platform::Rect(switchLeft, (content.height() - switchHeight) / 2, switchWidth, switchHeight));
    // Text runs from x 15 up to 12 points short of the switch, with the width clamped at 0.
    const double textWidth = std::max(0.0, switchLeft - kTextGapToSwitch - kLeft);
    m_titleLabel->setFrame(platform::Rect(kLeft, kTop, textWidth, kTitleHeight));
    m_descriptionLabel->setFrame(platform::Rect(kLeft, kTop + kTitleHeight + kGap, textWidth,
                                                m_descriptionLabelHeightConstraint->constant()));
    // The tap button covers the whole content; the labels and the switch lie above it.
    m_selectionControl->setFrame(content);
}

void HVMessageNotificationSettingCell::onNotificationValueChange() {
    auto target = delegate();
    // With no delegate, nothing is reported and the switch keeps its new position.
    if (!target)
        return;
    if (m_notificationSwitch->isOn())
        target->turnOnNotificationFor(m_notificationTag);
    else
        target->turnOffNotificationFor(m_notificationTag);
}

void HVMessageNotificationSettingCell::onSelectionAction() {
    // A row tap flips the switch with animation and then reports the change the same way a direct
    // flip does.
    m_notificationSwitch->setOn(!m_notificationSwitch->isOn(), true);
    onNotificationValueChange();
}
