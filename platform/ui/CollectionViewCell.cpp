/*
 * Gives each cell a 50 by 50 frame and a content view that is resized to the cell's bounds on
 * every layout, and returns it to a plain state before reuse.
 */
#include "platform/ui/CollectionViewCell.h"

namespace platform {

CollectionViewCell::CollectionViewCell(std::string reuseIdentifier)
    : View(Rect(0, 0, 50, 50)), m_reuseIdentifier(std::move(reuseIdentifier)) {
    m_contentView = std::make_shared<View>(bounds());
    addSubview(m_contentView);
}

// Clears selection and highlight and restores full alpha, visibility and the identity transform.
void CollectionViewCell::prepareForReuse() {
    setSelected(false);
    setHighlighted(false);
    setAlpha(1);
    setHidden(false);
    setTransform(AffineTransform::identity());
}

void CollectionViewCell::layoutSubviews() {
    m_contentView->setFrame(bounds());
    View::layoutSubviews();
}

} // namespace platform
