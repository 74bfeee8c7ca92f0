/*
 * Pairs a section with a row, with item as another name for the row. The defaulted comparison
 * orders paths by section first and then by row, following member order.
 */
#pragma once
// A row (or item) in a section of a list.
#include <compare>
#include <string>

namespace platform {

struct IndexPath {
    int section = 0;
    int row = 0;

    constexpr IndexPath() = default;
    constexpr IndexPath(int s, int r) : section(s), row(r) {}
    // forRow and forItem take the row before the section, the reverse of the constructor's
    // (section, row) order.
    static constexpr IndexPath forRow(int row, int section) { return {section, row}; }
    static constexpr IndexPath forItem(int item, int section) { return {section, item}; }
    constexpr int item() const { return row; }
    constexpr auto operator<=>(const IndexPath&) const = default;
    // For section 2 and row 5 this gives "2.5".
    std::string description() const { return std::to_string(section) + "." + std::to_string(row); }
};

} // namespace platform
