#pragma once
// The more-results row as the store lists set it up: the row's factory on a table, a spinning row for
// the end of a list (its taps go to the list), and stopping the spin when a page request fails so
// the row stays for another try.
#include "shell/widgets/HVMoreSearchButtonCell.h"

#include <memory>

namespace platform {
class TableView;
struct IndexPath;
} // namespace platform

namespace storemorerow {

// Lets the table build more-results rows under HVMoreSearchButtonCell::kReuseIdentifier.
void registerRow(platform::TableView& table);

// A more-results row for `path`, reused where the table has one, spinning, its taps sent to `list`.
std::shared_ptr<HVMoreSearchButtonCell> spinningRow(platform::TableView& table,
                                                    const platform::IndexPath& path,
                                                    std::weak_ptr<HVMoreSearchButtonCellDelegate> list);

// Stops the spin of every more-results row on screen (nothing when there is no table yet).
void stopSpinning(const std::shared_ptr<platform::TableView>& table);

} // namespace storemorerow
