/*
 * Shows one library alert as a table row and passes the row's two button taps to a weakly held
 * delegate. The constructor builds the box art, three text labels, a fixed "ADD TO" label and the
 * action and dismiss buttons once; layoutSubviews places them by fixed offsets; loadAlert fills
 * them from a GameLibraryItem. The two static helpers turn the item's event code and suggested
 * list code into the date line and the button title. Both button handlers record a touch event,
 * then report the row itself to the delegate, which reads the alert back through alert().
 */
#include "collection/HVGameLibraryDetailCell.h"

#include "collection/HVCollectionStyle.h"

#include "core/model/GameLibraryItem.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/util/HVUtils.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace style = collectionstyle;

HVGameLibraryDetailCell::HVGameLibraryDetailCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier) {
    // The 320-point width only holds until the table's data source sets the row's real frame; the
    // height always matches kHeight, the value the table is told for every row.
    setFrame({0, 0, 320, kHeight});
    contentView()->setBackgroundColor(platform::Color::whiteColor());
    m_boxArtImgView = std::make_shared<platform::ImageView>(nullptr);
    m_boxArtImgView->setContentMode(platform::ContentMode::ScaleAspectFit);
    contentView()->addSubview(m_boxArtImgView);
    // The title may take two lines and is cut at the tail; layoutSubviews gives it a 38-point-high
    // frame so two 15-point lines fit.
    m_titleLbl = style::makeLabel("", style::kBold, 15, style::darkGrey());
    m_titleLbl->setNumberOfLines(2);
    m_titleLbl->setLineBreakMode(platform::LineBreakMode::TruncateTail);
    contentView()->addSubview(m_titleLbl);
    m_platformLbl = style::makeLabel("", style::kBook, 12, style::grey());
    contentView()->addSubview(m_platformLbl);
    m_purchaseDateLbl = style::makeLabel("", style::kBook, 12, style::darkGrey());
    contentView()->addSubview(m_purchaseDateLbl);
    // This fixed label sits just left of the action button, so the row reads as "ADD TO" followed
    // by the list title chosen in loadAlert.
    m_suggestionLbl = style::makeLabel("ADD TO", style::kBold, 10, style::grey());
    contentView()->addSubview(m_suggestionLbl);

    // The button's title is left unset here; loadAlert gives it one from the alert's suggested
    // list.
    m_actionBtn = std::make_shared<platform::Button>();
    m_actionBtn->setTitleColor(platform::Color::whiteColor(), platform::ControlState::Normal);
    m_actionBtn->setTitleColor(platform::Color::withWhite(1, 0.6), platform::ControlState::Highlighted);
    m_actionBtn->setBackgroundColor(style::red());
    m_actionBtn->layer().setCornerRadius(3);
    m_actionBtn->titleLabel()->setFont(platform::Font::fontWithName(style::kBook, 14));
    // The row owns its buttons, so their actions need not keep the row alive.
    m_actionBtn->addTarget(
        this, [this](platform::Control&) { onActionBtn(); }, platform::ControlEvents::TouchUpInside);
    contentView()->addSubview(m_actionBtn);
    m_closeBtn = std::make_shared<platform::Button>();
    m_closeBtn->setTitle("DISMISS", platform::ControlState::Normal);
    m_closeBtn->setTitleColor(style::grey(), platform::ControlState::Normal);
    m_closeBtn->setTitleColor(style::lightGrey(), platform::ControlState::Highlighted);
    m_closeBtn->titleLabel()->setFont(platform::Font::fontWithName(style::kCondensedBold, 13));
    m_closeBtn->layer().setBorderColor(style::lightGrey());
    m_closeBtn->layer().setBorderWidth(1);
    m_closeBtn->layer().setCornerRadius(3);
    m_closeBtn->addTarget(
        this, [this](platform::Control&) { onCloseBtnAction(); }, platform::ControlEvents::TouchUpInside);
    contentView()->addSubview(m_closeBtn);
}

// All offsets are fixed except the text width and the dismiss button's x. With a 320-point content
// width, text runs from x 100 for 320 - 100 - 14 = 206 points, the action button spans x 144 to
// 226, and the dismiss button spans x 232 to 306. The box art ends at y 114, leaving 14 points of
// the 128-point row below it.
void HVGameLibraryDetailCell::layoutSubviews() {
    platform::TableViewCell::layoutSubviews();
    const double width = contentView()->bounds().width();
    m_boxArtImgView->setFrame({14, 14, 74, 100});
    const double left = 100;
    const double textWidth = width - left - 14;
    m_titleLbl->setFrame({left, 12, textWidth, 38});
    m_platformLbl->setFrame({left, 50, textWidth, 16});
    m_purchaseDateLbl->setFrame({left, 66, textWidth, 16});
    m_suggestionLbl->setFrame({left, 84, 60, 30});
    m_actionBtn->setFrame({left + 44, 86, 82, 28});
    m_closeBtn->setFrame({width - 14 - 74, 86, 74, 28});
}

// A known event code picks the verb: code 1 gives "Purchased on", 2 gives "Traded on" and 3 gives
// "Returned on". Any other code, or an item with no purchase date, yields an empty string, so the
// date label shows nothing. For example, code 2 with a date gives "Traded on " followed by the
// standard date string.
std::string HVGameLibraryDetailCell::purchaseDateText(const GameLibraryItem& alert) {
    const char* word = nullptr;
    switch (alert.actionType()) {
    case 1:
        word = "Purchased on";
        break;
    case 2:
        word = "Traded on";
        break;
    case 3:
        word = "Returned on";
        break;
    default:
        break;
    }
    if (!word || !alert.purchaseDate())
        return {};
    return std::string(word) + " " + HVUtils::standardDateStrFromDate(*alert.purchaseDate());
}

// Only codes 1 and 2 get their own titles; every other value, including 0 and out-of-range codes,
// falls through to "I HAVE".
std::string HVGameLibraryDetailCell::actionTitle(int suggestedListType) {
    switch (suggestedListType) {
    case 1:
        return "I WANT";
    case 2:
        return "I HAD";
    default:
        return "I HAVE";
    }
}

void HVGameLibraryDetailCell::loadAlert(const std::shared_ptr<GameLibraryItem>& alert) {
    // The pointer is stored before the null check, so a null alert leaves alert() returning null
    // while the views keep what they last showed.
    m_alert = alert;
    if (!alert)
        return;
    // The image is requested only when a facade instance already exists; otherwise the box art is
    // left as it is.
    if (auto facade = ServiceFacade::existingInstance())
        facade->loadImageFromURL(alert->boxArtURL(), m_boxArtImgView);
    m_titleLbl->setText(alert->title());
    m_platformLbl->setText(alert->platformsString());
    m_purchaseDateLbl->setText(purchaseDateText(*alert));
    m_actionBtn->setTitle(actionTitle(static_cast<int>(alert->suggestedListType())),
                          platform::ControlState::Normal);
}

void HVGameLibraryDetailCell::onActionBtn() {
    TouchEventManager::trackTouchEvent("-[HVGameLibraryDetailCell onActionBtn:]");
    // The delegate is held weakly, so once it is gone a tap only records the touch event.
    if (auto delegate = m_delegate.lock())
        delegate->onCellActionButton(*this);
}

void HVGameLibraryDetailCell::onCloseBtnAction() {
    TouchEventManager::trackTouchEvent("-[HVGameLibraryDetailCell onCloseBtnAction:]");
    if (auto delegate = m_delegate.lock())
        delegate->onCellClose(*this);
}
