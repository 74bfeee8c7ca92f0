/*
 * Declares the search-term row and the one-callback interface it reports through. The cell owns
 * its text field and keeps the listener weakly, so edits still go through, unreported, when none
 * is set.
 */
#pragma once
// The saved-search editor's search-term row: a leading space is refused; every accepted change and
// the clear button tell the delegate the new term.
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"

#include <memory>
#include <string>

class HVWatchlistNewItemSearchTermCellDelegate {
public:
    virtual ~HVWatchlistNewItemSearchTermCellDelegate() = default;
    // Called with the whole term, not just the change, on each accepted edit and on clear.
    virtual void searchTermUpdated(const std::string& text) = 0;
};

class HVWatchlistNewItemSearchTermCell : public platform::TableViewCell, public platform::TextFieldDelegate {
public:
    static constexpr const char* kIdentifier = "WatchlistNewItemSearchTerm";
    // Room for the caption at y 8 and the 34-point field from y 30 to 64, plus a bottom margin.
    static constexpr double kHeight = 85;

    static std::shared_ptr<HVWatchlistNewItemSearchTermCell> create(double width);
    HVWatchlistNewItemSearchTermCell();
    std::string className() const override { return "HVWatchlistNewItemSearchTermCell"; }
    const std::shared_ptr<platform::TextField>& searchTermTextField() const { return m_searchTermTextField; }
    void setDelegate(std::weak_ptr<HVWatchlistNewItemSearchTermCellDelegate> delegate) {
        m_delegate = std::move(delegate);
    }

    bool textFieldShouldChangeCharactersInRange(platform::TextField& field, platform::CharacterRange range,
                                                const std::string& replacement) override;
    bool textFieldShouldClear(platform::TextField& field) override;
    bool textFieldShouldReturn(platform::TextField& field) override;

private:
    std::shared_ptr<platform::TextField> m_searchTermTextField;
    std::weak_ptr<HVWatchlistNewItemSearchTermCellDelegate> m_delegate;
};
