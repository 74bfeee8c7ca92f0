#pragma once
// The saved-search editor's title row: a text field where typing stops at fifty characters (a paste
// may take it further); return ends editing.
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"

#include <memory>

class HVWatchlistNewItemTitleCell : public platform::TableViewCell, public platform::TextFieldDelegate {
public:
    static constexpr const char* kIdentifier = "WatchlistNewItemTitle";
    static constexpr double kHeight = 72;
    static constexpr std::size_t kMaxLength = 50;

    static std::shared_ptr<HVWatchlistNewItemTitleCell> create(double width);
    HVWatchlistNewItemTitleCell();
    std::string className() const override { return "HVWatchlistNewItemTitleCell"; }
    const std::shared_ptr<platform::TextField>& titleTextField() const { return m_titleTextField; }

    bool textFieldShouldChangeCharactersInRange(platform::TextField& field, platform::CharacterRange range,
                                                const std::string& replacement) override;
    bool textFieldShouldReturn(platform::TextField& field) override;

private:
    std::shared_ptr<platform::TextField> m_titleTextField;
};
