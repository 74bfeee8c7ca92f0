#include "stores/StoreListCell.h"

#include "stores/views/HVStoreView.h"

StoreListCell::StoreListCell(std::string reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, std::move(reuseIdentifier)) {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
}

void StoreListCell::setStoreView(std::shared_ptr<HVStoreView> view) {
    if (m_storeView)
        m_storeView->removeFromSuperview();
    m_storeView = std::move(view);
    if (m_storeView)
        contentView()->addSubview(m_storeView);
}
