/*
 * Makes the search-term row and acts as its own text field's delegate, turning each edit into the
 * full new term for a weakly held listener.
 */
#include "collection/HVWatchlistNewItemSearchTermCell.h"

#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVBrandFont.h"

#include "core/util/HVUtils.h"
#include "platform/ui/CharacterRange.h"
#include "platform/ui/Label.h"

HVWatchlistNewItemSearchTermCell::HVWatchlistNewItemSearchTermCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kIdentifier) {}

std::shared_ptr<HVWatchlistNewItemSearchTermCell> HVWatchlistNewItemSearchTermCell::create(double width) {
    auto cell = std::make_shared<HVWatchlistNewItemSearchTermCell>();
    cell->setFrame(platform::Rect(0, 0, width, kHeight));
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    auto caption = std::make_shared<platform::Label>(platform::Rect(15, 8, width - 30, 20));
    caption->setText("SEARCH TERM");
    caption->setFont(HVBrandFont::fontWithName(HVBrandFont::kCondensedBold, 15));
    caption->setTextColor(HVUtilsUI::uiColor(HVUtils::GrayColor()));
    cell->contentView()->addSubview(caption);
    cell->m_searchTermTextField =
        std::make_shared<platform::TextField>(platform::Rect(15, 30, width - 30, 34));
    cell->m_searchTermTextField->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, 17));
    cell->m_searchTermTextField->setBorderStyle(platform::TextBorderStyle::RoundedRect);
    cell->m_searchTermTextField->setPlaceholder("Words to search for");
    cell->m_searchTermTextField->setClearButtonMode(platform::TextFieldViewMode::WhileEditing);
    // The field holds the cell only weakly as its delegate, while the cell owns the field.
    cell->m_searchTermTextField->setDelegate(std::weak_ptr<platform::TextFieldDelegate>(cell));
    cell->contentView()->addSubview(cell->m_searchTermTextField);
    return cell;
}

bool HVWatchlistNewItemSearchTermCell::textFieldShouldChangeCharactersInRange(
    platform::TextField& field, platform::CharacterRange range, const std::string& replacement) {
    const std::string& text = field.text();
    // Only a single space typed into an empty field is refused; a paste that starts with a space
    // still gets through.
    if (text.empty() && replacement == " ")
        return false;
    const auto bytes = platform::byteRange(text, range);
    // The term is worked out before the field changes: with "cat", a range at 1 of length 1 and
    // "u", the listener gets "cut". The range is turned into byte offsets first, because the
    // string is indexed by bytes.
    const std::string changed =
        text.substr(0, bytes.location) + replacement + text.substr(bytes.location + bytes.length);
    if (auto listener = m_delegate.lock())
        listener->searchTermUpdated(changed);
    return true;
}

bool HVWatchlistNewItemSearchTermCell::textFieldShouldClear(platform::TextField&) {
    // Clearing reports an empty term, because at this point the field itself is not yet empty.
    if (auto listener = m_delegate.lock())
        listener->searchTermUpdated("");
    return true;
}

bool HVWatchlistNewItemSearchTermCell::textFieldShouldReturn(platform::TextField& field) {
    field.resignFirstResponder();
    return true;
}
