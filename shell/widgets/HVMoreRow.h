#pragma once
// The more-results row as the paged lists set it up: the row's factory on a table, a spinning row for
// the end of a list (its taps go to the list), a row in view that asks for the next page itself, and
// stopping the spin when a page request fails so the row stays for another try.
#include "shell/widgets/HVMoreSearchButtonCell.h"

#include "platform/foundation/RunLoop.h"

#include <memory>

namespace platform {
class TableView;
struct IndexPath;
} // namespace platform

namespace morerow {

// Lets the table build more-results rows under HVMoreSearchButtonCell::kReuseIdentifier.
void registerRow(platform::TableView& table);

// A more-results row for `path`, reused where the table has one, spinning, its taps sent to `list`.
std::shared_ptr<HVMoreSearchButtonCell> spinningRow(platform::TableView& table,
                                                    const platform::IndexPath& path,
                                                    std::weak_ptr<HVMoreSearchButtonCellDelegate> list);

// Spins `row` and has `list` ask for its next page once the table is done laying out (the row is in
// view); nothing is asked once the list is gone.
template <class List>
void spinAndAskNextPage(HVMoreSearchButtonCell& row, const std::shared_ptr<List>& list, void (List::*ask)()) {
    row.startAnimation();
    std::weak_ptr<List> weak = list;
    platform::RunLoop::main().post([weak, ask] {
        if (auto alive = weak.lock())
            ((*alive).*ask)();
    });
}

// Stops the spin of every more-results row on screen (nothing when there is no table yet).
void stopSpinning(const std::shared_ptr<platform::TableView>& table);

} // namespace morerow
