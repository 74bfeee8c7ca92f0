// The product page's media tabs: the container screen embedded under the buy buttons, which sizes
// itself through the page.
#include "shop/HVProductDetailVC_iphone.h"

#include "shop/HVSegmentVC.h"

#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/View.h"

// Lays out first so the container's width is final. The code reuses an HVSegmentVC that is already
// a child, or else creates one and pins its view to m_containerVC's four edges between
// addChildViewController and didMoveToParentViewController. The delegate and product are set on
// every call.
void HVProductDetailVC_iphone::embedSegmentController() {
    view()->layoutIfNeeded();
    if (!m_segVC) {
        for (const auto& child : childViewControllers())
            if (auto container = std::dynamic_pointer_cast<HVSegmentVC>(child))
                m_segVC = container;
    }
    if (!m_segVC) {
        m_segVC = HVSegmentVC::create();
        addChildViewController(m_segVC);
        const auto& tabs = m_segVC->view();
        tabs->setFrame(platform::Rect(0, 0, m_containerVC->bounds().width(), tabs->frame().height()));
        m_containerVC->addSubview(tabs);
        for (auto attribute : {platform::LayoutAttribute::Top, platform::LayoutAttribute::Bottom,
                               platform::LayoutAttribute::Leading, platform::LayoutAttribute::Trailing})
            platform::LayoutConstraint::make(tabs, attribute, 0);
        m_segVC->didMoveToParentViewController(this);
    }
    m_segVC->setDelegate(std::weak_ptr<HVSegmentDelegate>(
        std::static_pointer_cast<HVProductDetailVC_iphone>(shared_from_this())));
    m_segVC->setProduct(m_product);
}
