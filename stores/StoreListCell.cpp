/*
 * Each row holds one store card. setStoreView swaps the card inside the cell's content view. The
 * static helpers build a card whose title spans the table's width, or the screen's width while the
 * table is still zero wide.
 */
#include "stores/StoreListCell.h"

#include "stores/views/HVStoreView.h"

#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

StoreListCell::StoreListCell(std::string reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, std::move(reuseIdentifier)) {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
}

void StoreListCell::setStoreView(std::shared_ptr<HVStoreView> view) {
    // The old card leaves its superview first, so a reused cell never shows two cards.
    if (m_storeView)
        m_storeView->removeFromSuperview();
    m_storeView = std::move(view);
    if (m_storeView)
        contentView()->addSubview(m_storeView);
}

double StoreListCell::cardWidth(const platform::TableView& table) {
    return table.bounds().width() > 0 ? table.bounds().width() : platform::Screen::main().bounds().width();
}

std::shared_ptr<HVStoreView> StoreListCell::makeCard(const std::shared_ptr<Store>& store, double width) {
    auto card = HVStoreView::initWithStore(store);
    auto title = card->titleView()->frame();
    title.size.width = width;
    card->titleView()->setFrame(title);
    return card;
}
