/*
 * Builds one inbox row in code and lays it out by hand. The constructor creates every subview
 * once. loadMessage resets and refills them for each message: it looks up the category in the
 * stored categories and starts the background picture download. layoutSubviews moves the check box
 * and sets the bar and picture leading constants for edit mode. placeViews then computes every
 * frame from those constants and from the height constants loadMessage set. Only create() connects
 * the check box to buttonSelected, through a weak reference; the bare constructor leaves the box
 * without an action.
 */
#include "stores/views/HVMessageCell.h"

#include "stores/views/HVMessageCategories.h"

#include "core/service/ServiceFacade.h"
#include "core/util/HVUtils.h"
#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVSceneLayout.h"
#include "shell/widgets/HVWidgetColor.h"

#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

using HVSceneLayout::layoutOnly;
using platform::LayoutAttribute;
using platform::LayoutConstraint;

namespace {

// The nib's measures.
constexpr double kBarWidth = 6;
constexpr double kTextLeft = 20;
constexpr double kRightMargin = 12;
constexpr double kTop = 10;
constexpr double kBottom = 8;
constexpr double kDateWidth = 64;
constexpr double kTitleGap = 2;
constexpr double kCheckBoxSide = 22;
constexpr double kCheckBoxPadding = 10;
// The picture is dimmed over the dark ground so that the white text stays readable.
constexpr double kBackgroundImageAlpha = 0.45;

constexpr double kTypeTitleFontSize = 12;
constexpr double kTitleFontSize = 15;
constexpr double kDateFontSize = 12;
constexpr double kExpiringFontSize = 11;

// Channels 0–255 are scaled to the 0–1 range the Color constructor takes, fully opaque: 255 gives
// 1.0 and 128 about 0.502.
platform::Color rgb(int red, int green, int blue) {
    return platform::Color(red / 255.0, green / 255.0, blue / 255.0, 1);
}
platform::Color titleColor() {
    return rgb(77, 66, 62);
}
platform::Color unreadBackgroundColor() {
    return rgb(240, 239, 238);
}
platform::Color dateColor() {
    return rgb(176, 171, 168);
}

std::shared_ptr<platform::Label> makeLabel(const char* font, double size, const platform::Color& colour) {
    auto label = std::make_shared<platform::Label>();
    label->setFont(HVBrandFont::fontWithName(font, size));
    label->setTextColor(colour);
    label->setBackgroundColor(platform::Color::clearColor());
    label->setUserInteractionEnabled(false);
    return label;
}

// A missing image falls back to a 22-point square, so the check box still gets a size.
platform::Size imageSize(const platform::ImagePtr& image) {
    if (!image)
        return {kCheckBoxSide, kCheckBoxSide};
    return image->size();
}

} // namespace

void HVMessageCell::registerNib() {
    auto& registry = platform::SceneRegistry::shared();
    // A second registration under the same name is skipped, so calling this more than once is
    // harmless.
    if (registry.hasNib(kNibName))
        return;
    registry.registerNib(kNibName, [](platform::ViewController*) -> std::shared_ptr<platform::View> {
        return HVMessageCell::create();
    });
}

std::shared_ptr<HVMessageCell> HVMessageCell::create() {
    auto cell = std::make_shared<HVMessageCell>();
    // The action holds only a weak reference, because the button belongs to the row and a strong
    // capture would tie the row's lifetime to its own subview.
    std::weak_ptr<HVMessageCell> weakCell = std::static_pointer_cast<HVMessageCell>(cell->shared_from_this());
    cell->m_checkBtn->addTarget(
        cell.get(),
        [weakCell](platform::Control&) {
            if (auto row = weakCell.lock())
                row->buttonSelected();
        },
        platform::ControlEvents::TouchUpInside);
    return cell;
}

HVMessageCell::HVMessageCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier),
      m_dateFormatter(kDateFormat) {
    // Starts at the nib's 320×104 size; kHeight also centres the check box in buildViews before
    // any layout pass.
    setFrame(platform::Rect(0, 0, kWidth, kHeight));
    setBackgroundColor(platform::Color::whiteColor());
    setClipsToBounds(true);
    buildViews();
}

void HVMessageCell::buildViews() {
    // The picture lies under everything else.
    m_backgroundImageView = std::make_shared<platform::ImageView>();
    m_backgroundImageView->setContentMode(platform::ContentMode::ScaleAspectFill);
    m_backgroundImageView->setClipsToBounds(true);
    m_backgroundImageView->setAlpha(kBackgroundImageAlpha);
    m_backgroundImageView->setUserInteractionEnabled(false);
    contentView()->addSubview(m_backgroundImageView);
    // The constraint only carries a number: layoutSubviews changes its constant for edit mode, and
    // placeViews reads it back as the picture's x.
    m_backgroundImageViewLeadingConstraint = layoutOnly(m_backgroundImageView, LayoutAttribute::Leading, 0,
                                                        "backgroundImageViewLeadingConstraint");

    m_typeHighlightView = std::make_shared<platform::View>();
    m_typeHighlightView->setBackgroundColor(platform::Color::clearColor());
    m_typeHighlightView->setUserInteractionEnabled(false);
    contentView()->addSubview(m_typeHighlightView);
    m_typeHighlightViewLeadingConstraint =
        layoutOnly(m_typeHighlightView, LayoutAttribute::Leading, 0, "typeHighlightViewLeadingConstraint");

    m_typeTitleLabel = makeLabel(HVBrandFont::kBold, kTypeTitleFontSize, titleColor());
    m_typeTitleLabel->setLineBreakMode(platform::LineBreakMode::TruncateTail);
    contentView()->addSubview(m_typeTitleLabel);
    // The constant starts at the full line height; loadMessage sets it to 0 for a message without
    // a category, which collapses the line and moves the title up.
    m_typeTitleLabelHeightConstraint = layoutOnly(m_typeTitleLabel, LayoutAttribute::Height, kTypeTitleHeight,
                                                  "typeTitleLabelHeightConstraint");

    m_sentDateLabel = makeLabel(HVBrandFont::kBook, kDateFontSize, dateColor());
    m_sentDateLabel->setTextAlignment(platform::TextAlignment::Right);
    contentView()->addSubview(m_sentDateLabel);

    m_titleLabel = makeLabel(HVBrandFont::kBook, kTitleFontSize, titleColor());
    m_titleLabel->setNumberOfLines(2);
    m_titleLabel->setLineBreakMode(platform::LineBreakMode::TruncateTail);
    contentView()->addSubview(m_titleLabel);

    m_expiringView = std::make_shared<platform::View>();
    m_expiringView->setBackgroundColor(platform::Color::clearColor());
    m_expiringView->setClipsToBounds(true);
    m_expiringView->setUserInteractionEnabled(false);
    m_expiringCaption =
        makeLabel(HVBrandFont::kBold, kExpiringFontSize, HVWidgetColor::ui(HVUtils::RedColor()));
    m_expiringCaption->setText("EXPIRES");
    m_expiringView->addSubview(m_expiringCaption);
    m_expiringLabel =
        makeLabel(HVBrandFont::kBold, kExpiringFontSize, HVWidgetColor::ui(HVUtils::RedColor()));
    m_expiringView->addSubview(m_expiringLabel);
    contentView()->addSubview(m_expiringView);
    m_expiringViewHeightConstraint =
        layoutOnly(m_expiringView, LayoutAttribute::Height, kExpiringHeight, "expiringViewHeightConstraint");

    // The check box belongs to the row itself, so that it can stand left of the content.
    m_checkBtn = std::make_shared<platform::Button>();
    // Setting the check state here also installs both check box images before the box is measured
    // below.
    setIsChecked(false);
    m_checkBtn->setAdjustsImageWhenHighlighted(false);
    const platform::Size box = imageSize(platform::Image::imageNamed(kCheckOffImage));
    // The box is vertically centred on the nib height, with the padding added around the image:
    // with the 22-point fallback it is 32×32 at x 8, y (104 − 22 − 10) / 2 = 36.
    m_checkBtn->setFrame(platform::Rect(8, (kHeight - box.height - kCheckBoxPadding) / 2,
                                        box.width + kCheckBoxPadding, box.height + kCheckBoxPadding));
    addSubview(m_checkBtn);
}

void HVMessageCell::loadMessage(const platform::InboxMessage& message) {
    m_titleLabel->setText(message.title);
    m_titleLabel->setTextColor(titleColor());
    // Only the weight changes with the read state; the point size is carried over from the current
    // font.
    const double titleSize = m_titleLabel->font().pointSize();
    if (message.unread) {
        m_titleLabel->setFont(HVBrandFont::fontWithName(HVBrandFont::kBold, titleSize));
        setBackgroundColor(unreadBackgroundColor());
    } else {
        m_titleLabel->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, titleSize));
        setBackgroundColor(platform::Color::whiteColor());
    }
    m_sentDateLabel->setTextColor(dateColor());
    m_sentDateLabel->setText(m_dateFormatter.stringFromDate(message.sentDate));
    // The old picture and the load flag are cleared before anything new is requested, so a late
    // download for the previous message is refused by the check in loadBackgroundImage.
    m_backgroundImageView->setImage(nullptr);
    m_loadsBackground = false;
    // The ID must be set before the loop below, because loadBackgroundImage captures m_cellID for
    // its check.
    m_cellID = message.messageID;

    // Nothing of the message the row showed before stays.
    m_typeTitleLabel->setText("");
    m_typeTitleLabelHeightConstraint->setConstant(0);
    bool matched = false;
    bool background = false;
    const platform::Json categories = HVMessageCategories::stored();
    // Every extra is visited, and several matching categories or a repeated "type" each overwrite
    // the label and colour, so the last one wins.
    for (const auto& [key, value] : message.extras) {
        if (platform::text::equalsIgnoringCase(key, "type")) {
            for (const auto& category : HVMessageCategories::entriesWithKey(categories, value)) {
                for (const auto& [name, item] : category.items())
                    if (platform::text::equalsIgnoringCase(name, "Label")) {
                        m_typeTitleLabel->setText(HVMessageCategories::valueForKey(category, "Label"));
                        m_typeTitleLabelHeightConstraint->setConstant(kTypeTitleHeight);
                    }
                // A category without a colour takes that of the empty text, as in the filter panel,
                // rather than keeping the colour of the message the row showed before.
                const auto colour = HVWidgetColor::ui(HVMessageCategories::colorOf(category));
                m_typeTitleLabel->setTextColor(colour);
                m_typeHighlightView->setBackgroundColor(colour);
                matched = true;
            }
        } else if (platform::text::equalsIgnoringCase(key, "background")) {
            // Only the picture and the dark ground are set here; the white date and title come
            // after the loop and override the colours chosen above.
            background = true;
            m_loadsBackground = true;
            loadBackgroundImage(value);
            setBackgroundColor(HVWidgetColor::ui(HVUtils::DarkGrayColor()));
        }
    }
    if (background) {
        m_sentDateLabel->setTextColor(platform::Color::whiteColor());
        m_titleLabel->setTextColor(platform::Color::whiteColor());
    }
    // With no "type" extra, or one that names no stored category, the line is cleared and the bar
    // made clear.
    if (!matched) {
        m_typeTitleLabel->setText("");
        m_typeTitleLabelHeightConstraint->setConstant(0);
        m_typeHighlightView->setBackgroundColor(platform::Color::clearColor());
    }
    // The expiry line's height constant is what placeViews uses to decide where the title must
    // stop.
    if (message.expirationDate) {
        m_expiringViewHeightConstraint->setConstant(kExpiringHeight);
        m_expiringLabel->setText(m_dateFormatter.stringFromDate(*message.expirationDate));
    } else {
        m_expiringViewHeightConstraint->setConstant(0);
        m_expiringLabel->setText("");
    }
    setNeedsLayout();
}

void HVMessageCell::loadBackgroundImage(const std::string& url) {
    // A reused row may show another message by the time the picture arrives: it is dropped then.
    std::weak_ptr<HVMessageCell> weakCell = std::static_pointer_cast<HVMessageCell>(shared_from_this());
    const std::string messageID = m_cellID;
    ServiceFacade::sharedInstance()->loadImageFromURL(
        url,
        [weakCell, messageID](platform::ImagePtr image, const std::optional<platform::HttpResponse>&) {
            auto cell = weakCell.lock();
            // The picture is applied only if the row still exists, still shows the message it was
            // requested for, and that message still asked for a background.
            if (cell && cell->m_cellID == messageID && cell->m_loadsBackground)
                cell->m_backgroundImageView->setImage(image);
        },
        nullptr);
}

bool HVMessageCell::isChecked() const {
    return m_checkBtn->isSelected();
}

void HVMessageCell::setIsChecked(bool checked) {
    m_checkBtn->setImage(platform::Image::imageNamed(kCheckOffImage), platform::ControlState::Normal);
    m_checkBtn->setImage(platform::Image::imageNamed(kCheckOnImage), platform::ControlState::Selected);
    m_checkBtn->setSelected(checked);
}

void HVMessageCell::setIsMultiEditing(bool multiEditing) {
    m_isMultiEditing = multiEditing;
    setNeedsLayout();
}

void HVMessageCell::buttonSelected() {
    // The box flips before the delegate is told, so the delegate can read the new state through
    // isChecked.
    m_checkBtn->setSelected(!m_checkBtn->isSelected());
    if (auto target = delegate())
        target->updateCellSelectionStatus(*this);
}

bool HVMessageCell::showsCheckBox() const {
    // A swipe-to-delete also puts the row in editing, so multi-editing must be set as well for the
    // box to show.
    return isEditing() && m_isMultiEditing;
}

void HVMessageCell::layoutSubviews() {
    platform::TableViewCell::layoutSubviews();
    // A swipe-to-delete leaves the row as it is.
    if (isEditing() && !m_isMultiEditing) {
        placeViews();
        return;
    }
    const double middle = contentView()->bounds().height() / 2;
    const platform::Size box = m_checkBtn->frame().size;
    if (showsCheckBox()) {
        // Tall screens pull the bar and the picture further left: with the 42-point offset, −42 /
        // 1.32 ≈ −31.8 on a short screen and −42 / 1.1 ≈ −38.2 on a tall one.
        const double divisor = platform::Screen::main().bounds().height() < kShortScreenHeight
                                   ? kShortScreenDivisor
                                   : kTallScreenDivisor;
        m_typeHighlightViewLeadingConstraint->setConstant(-m_offset / divisor);
        m_backgroundImageViewLeadingConstraint->setConstant(-m_offset / divisor);
        // The box is centred at x = offset / 2; with a 32-point box its frame starts at 21 − 16 =
        // 5.
        m_checkBtn->setFrame(
            platform::Rect(m_offset / 2 - box.width / 2, middle - box.height / 2, box.width, box.height));
    } else {
        m_typeHighlightViewLeadingConstraint->setConstant(0);
        m_backgroundImageViewLeadingConstraint->setConstant(0);
        // Outside multi-editing the box is mirrored to x = −21 − 16 = −37, left of the row's edge,
        // where the row's clipping hides it.
        m_checkBtn->setFrame(
            platform::Rect(-m_offset / 2 - box.width / 2, middle - box.height / 2, box.width, box.height));
    }
    placeViews();
}

void HVMessageCell::placeViews() {
    // In edit mode the table moves the content right to make room for the check box; the leading
    // constants pull the bar and the picture back towards the row's left edge, while the picture
    // still reaches the right edge.
    const platform::Rect content = contentView()->bounds();
    // With a constant of −38.2 and a content width of 278, the picture's frame is x −38.2 and
    // width 316.2.
    const double pictureLeft = m_backgroundImageViewLeadingConstraint->constant();
    m_backgroundImageView->setFrame(
        platform::Rect(pictureLeft, 0, content.width() - pictureLeft, content.height()));
    m_typeHighlightView->setFrame(
        platform::Rect(m_typeHighlightViewLeadingConstraint->constant(), 0, kBarWidth, content.height()));

    const double left = kTextLeft;
    // For a 320-point content width the text is 320 − 20 − 12 = 288 wide, the date starts at x 244
    // and the category line is 288 − 64 = 224 wide; the max keeps very narrow rows from getting
    // negative widths.
    const double width = std::max(0.0, content.width() - left - kRightMargin);
    const double typeHeight = m_typeTitleLabelHeightConstraint->constant();
    m_sentDateLabel->setFrame(
        platform::Rect(content.width() - kRightMargin - kDateWidth, kTop, kDateWidth, kTypeTitleHeight));
    m_typeTitleLabel->setFrame(platform::Rect(left, kTop, std::max(0.0, width - kDateWidth), typeHeight));

    const double expiringHeight = m_expiringViewHeightConstraint->constant();
    // With a 104-point height and an expiry line, expiringTop = 104 − 8 − 25 = 71; without one,
    // the view has zero height at y 96.
    const double expiringTop = content.height() - kBottom - expiringHeight;
    m_expiringView->setFrame(platform::Rect(left, expiringTop, width, expiringHeight));
    // The caption is measured against a large box so that it keeps its single-line width, and the
    // date follows 4 points after it.
    const double captionWidth = std::ceil(m_expiringCaption->sizeThatFits({1000, 100}).width);
    m_expiringCaption->setFrame(platform::Rect(0, 0, captionWidth, kExpiringHeight));
    m_expiringLabel->setFrame(
        platform::Rect(captionWidth + 4, 0, std::max(0.0, width - captionWidth - 4), kExpiringHeight));

    // The title takes the room between the category line and the expiry line; without a category
    // it starts at the top, beside the date.
    const double titleTop = typeHeight > 0 ? kTop + typeHeight + kTitleGap : kTop;
    const double titleWidth = typeHeight > 0 ? width : std::max(0.0, width - kDateWidth);
    // Continuing the example: with a category the title starts at 10 + 21 + 2 = 33 and may be 71 −
    // 33 = 38 high above an expiry line. The height never exceeds the fitted height, so a short
    // title stays at the top.
    const double titleBottom = expiringHeight > 0 ? expiringTop : content.height() - kBottom;
    const double fitted = std::ceil(m_titleLabel->sizeThatFits({titleWidth, 1000}).height);
    m_titleLabel->setFrame(
        platform::Rect(left, titleTop, titleWidth, std::min(fitted, std::max(0.0, titleBottom - titleTop))));
}
