#pragma once
// The product page's media tabs: DETAILS (the description), VIDEOS and IMAGES, each present only
// when the product has that content, under a row of titles with a sliding selection line. Without
// any of the three the container hides itself and asks the page for no height. The page embeds it as
// a child screen, makes itself the delegate and hands it the product; the tabs ask the page for room
// through the delegate.
#include "shop/HVSegmentDelegate.h"

#include "platform/ui/ViewController.h"

#include <memory>
#include <vector>

class Product;
namespace platform {
class LayoutConstraint;
class SegmentedControl;
class View;
} // namespace platform

class HVSegmentVC : public platform::ViewController {
public:
    static constexpr const char* kDetailsTitle = "DETAILS";
    static constexpr const char* kVideosTitle = "VIDEOS";
    static constexpr const char* kImagesTitle = "IMAGES";
    static constexpr double kSwapSeconds = 0.2;
    // The title row and the selection line above the tab's content.
    static constexpr double kControlHeight = 40;
    static constexpr double kLineHeight = 3;
    static constexpr double kContentTop = 48;

    static std::shared_ptr<HVSegmentVC> create();
    // A container made in code with its product (not used by the product page).
    static std::shared_ptr<HVSegmentVC> initWithProduct(std::shared_ptr<Product> product);
    std::string className() const override { return "HVSegmentVC"; }

    const std::shared_ptr<Product>& product() const { return m_product; }
    // Keeps the product, builds the tabs and hands each its content and this container.
    void setProduct(std::shared_ptr<Product> product);
    void setDelegate(std::weak_ptr<HVSegmentDelegate> delegate) { m_delegate = std::move(delegate); }
    std::shared_ptr<HVSegmentDelegate> delegate() const { return m_delegate.lock(); }

    void setupViewControllers();
    void setupSegLine();
    // The title row's value-changed action.
    void valueChanged();
    void swapFromViewController(const std::shared_ptr<platform::ViewController>& from,
                                const std::shared_ptr<platform::ViewController>& to);
    // Puts the controller's view into the content area, pinned to its four edges.
    void addConstraintsForViewController(platform::ViewController& controller);
    void initializeChildViewController(const std::shared_ptr<platform::ViewController>& controller);
    static std::string stringByStrippingHTML(const std::string& text);

    int currIdx() const { return m_currIdx; }
    bool isSwappingViewControllers() const { return m_isSwappingViewControllers; }
    const std::vector<std::shared_ptr<platform::ViewController>>& viewControllers() const {
        return m_viewControllers;
    }
    const std::shared_ptr<platform::SegmentedControl>& segmentControl() const { return m_segmentControl; }
    const std::shared_ptr<platform::View>& containerView() const { return m_containerView; }
    const std::shared_ptr<platform::View>& segLine() const { return m_segLine; }
    const std::shared_ptr<platform::LayoutConstraint>& segContLineXConstraint() const { return m_lineX; }
    const std::shared_ptr<platform::LayoutConstraint>& segContLineWidthConstraint() const {
        return m_lineWidth;
    }

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    void layoutHeader();

    std::shared_ptr<Product> m_product;
    std::weak_ptr<HVSegmentDelegate> m_delegate;
    int m_currIdx = 0;
    bool m_isSwappingViewControllers = false;
    std::vector<std::shared_ptr<platform::ViewController>> m_viewControllers;
    std::shared_ptr<platform::SegmentedControl> m_segmentControl;
    std::shared_ptr<platform::View> m_containerView;
    std::shared_ptr<platform::View> m_segLine;
    std::shared_ptr<platform::View> m_rule;
    std::shared_ptr<platform::LayoutConstraint> m_lineX;
    std::shared_ptr<platform::LayoutConstraint> m_lineWidth;
};
