#pragma once
// A row of the pick-up store list: one store card filling the cell. The row shows no selection look
// of its own: the card shows whether it is the expanded one.
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

namespace platform {
class TableView;
} // namespace platform
class HVStoreView;
class Store;

class StoreListCell : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "StoreListCell";

    explicit StoreListCell(std::string reuseIdentifier = kReuseIdentifier);

    // The width a card spans in `table`: the table's, or the screen's before the table is laid out.
    static double cardWidth(const platform::TableView& table);
    // A new card for `store` with its title `width` wide; the caller picks its presentation.
    static std::shared_ptr<HVStoreView> makeCard(const std::shared_ptr<Store>& store, double width);
    std::string className() const override { return "StoreListCell"; }

    const std::shared_ptr<HVStoreView>& storeView() const { return m_storeView; }
    void setStoreView(std::shared_ptr<HVStoreView> view);

    // Rows never look selected.
    void setSelected(bool, bool) override {}
    void setHighlighted(bool, bool) override {}

private:
    std::shared_ptr<HVStoreView> m_storeView;
};
