/*
 * Makes the title row. The cell is its own text field's delegate: it limits how far typing can
 * grow the title and ends editing on return, and it reports nothing else.
 */
#include "collection/HVWatchlistNewItemTitleCell.h"

#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVBrandFont.h"

#include "core/util/HVUtils.h"
#include "platform/ui/CharacterRange.h"
#include "platform/ui/Label.h"

namespace {

// The row's caption over its field.
void addCaption(platform::TableViewCell& cell, const char* text, double width) {
    // The caption is inset 15 points on each side, above the field that starts at y 30.
    auto caption = std::make_shared<platform::Label>(platform::Rect(15, 8, width - 30, 20));
    caption->setText(text);
    caption->setFont(HVBrandFont::fontWithName(HVBrandFont::kCondensedBold, 15));
    caption->setTextColor(HVUtilsUI::uiColor(HVUtils::GrayColor()));
    cell.contentView()->addSubview(caption);
}

} // namespace

HVWatchlistNewItemTitleCell::HVWatchlistNewItemTitleCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kIdentifier) {}

std::shared_ptr<HVWatchlistNewItemTitleCell> HVWatchlistNewItemTitleCell::create(double width) {
    auto cell = std::make_shared<HVWatchlistNewItemTitleCell>();
    cell->setFrame(platform::Rect(0, 0, width, kHeight));
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    addCaption(*cell, "TITLE", width);
    cell->m_titleTextField = std::make_shared<platform::TextField>(platform::Rect(15, 30, width - 30, 34));
    cell->m_titleTextField->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, 17));
    cell->m_titleTextField->setBorderStyle(platform::TextBorderStyle::RoundedRect);
    cell->m_titleTextField->setClearButtonMode(platform::TextFieldViewMode::WhileEditing);
    cell->m_titleTextField->setDelegate(std::weak_ptr<platform::TextFieldDelegate>(cell));
    cell->contentView()->addSubview(cell->m_titleTextField);
    return cell;
}

// At 50 characters an insertion (range length 0) is refused, while replacing even one selected
// character is allowed; at 49, a 10-character paste is allowed and leaves 59. Length is taken from
// characterCount, not from the string's byte size.
bool HVWatchlistNewItemTitleCell::textFieldShouldChangeCharactersInRange(platform::TextField& field,
                                                                         platform::CharacterRange range,
                                                                         const std::string&) {
    // Typing stops at fifty characters; deleting, replacing a selection and pasting into a shorter
    // title stay possible, so a pasted title may be longer.
    return !(platform::characterCount(field.text()) >= kMaxLength && range.length == 0);
}

// Return only gives up first responder; nothing is reported.
bool HVWatchlistNewItemTitleCell::textFieldShouldReturn(platform::TextField& field) {
    field.resignFirstResponder();
    return true;
}
