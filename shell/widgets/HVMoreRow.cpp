/*
 * Helpers that put the more-results cell on a table: they register its factory, hand out a
 * spinning row and stop the spin on the rows in view.
 */
#include "shell/widgets/HVMoreRow.h"

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"

#include <string>

namespace morerow {

void registerRow(platform::TableView& table) {
    table.registerCellFactory(HVMoreSearchButtonCell::kReuseIdentifier, [](const std::string& identifier) {
        return std::static_pointer_cast<platform::TableViewCell>(HVMoreSearchButtonCell::create(identifier));
    });
}

std::shared_ptr<HVMoreSearchButtonCell> spinningRow(platform::TableView& table,
                                                    const platform::IndexPath& path,
                                                    std::weak_ptr<HVMoreSearchButtonCellDelegate> list) {
    // The dequeued cell may be missing or of another type; in either case the cast gives null and
    // a new row is made.
    auto more = std::dynamic_pointer_cast<HVMoreSearchButtonCell>(
        table.dequeueReusableCellWithIdentifier(HVMoreSearchButtonCell::kReuseIdentifier, path));
    if (!more)
        more = HVMoreSearchButtonCell::create();
    // Setting the delegate on every call points a reused row's taps at the current list.
    more->setDelegate(std::move(list));
    more->startAnimation();
    return more;
}

void stopSpinning(const std::shared_ptr<platform::TableView>& table) {
    if (!table)
        return;
    for (const auto& cell : table->visibleCells())
        if (auto more = std::dynamic_pointer_cast<HVMoreSearchButtonCell>(cell))
            more->stopAnimation();
}

} // namespace morerow
