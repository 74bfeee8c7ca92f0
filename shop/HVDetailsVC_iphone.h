#pragma once
// The DETAILS tab of the product page's media tabs: the product's description as plain text. A
// description taller than 400 points is cut there with a More button that opens it to its full
// height (and Less that closes it again), through the page's animated resize.
#include "platform/ui/Geometry.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>

class HVSegmentVC;
namespace platform {
class Button;
class ImageView;
class Label;
class LayoutConstraint;
} // namespace platform

class HVDetailsVC_iphone : public platform::ViewController {
public:
    static constexpr const char* kStoryboard = "Main~iphone";
    static constexpr const char* kIdentifier = "DetailsVC";
    // Texts up to this height show whole; taller ones are cut to it.
    static constexpr double kCollapsedTextHeight = 400;
    static constexpr double kExpandedMargin = 80;
    static constexpr double kMoreHeight = 440;
    static constexpr double kLessExtra = 30;
    static constexpr double kArrowTurnSeconds = 0.5;
    static constexpr double kTextSize = 16;

    static std::shared_ptr<HVDetailsVC_iphone> create();
    std::string className() const override { return "HVDetailsVC_iphone"; }

    void setSegmentController(std::weak_ptr<HVSegmentVC> controller) {
        m_segmentController = std::move(controller);
    }
    // The text into the label, then the sizing.
    void setDescriptionText(const std::string& text);
    void calculateViewSize();
    // The label's text measured in its font within its width, unbounded in height.
    virtual platform::Size sizeOfMultiLineLabel(platform::Label& label);
    void moreBtnPressed();

    bool isExpanded() const { return m_isExpanded; }
    const std::shared_ptr<platform::Label>& textLabel() const { return m_textLabel; }
    const std::shared_ptr<platform::Button>& moreBtn() const { return m_moreBtn; }
    const std::shared_ptr<platform::ImageView>& imageArrow() const { return m_imageArrow; }
    const std::shared_ptr<platform::LayoutConstraint>& labelBotConstraint() const { return m_labelBot; }

    void willMoveToParentViewController(platform::ViewController* parent) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void layoutTab();
    std::shared_ptr<HVSegmentVC> segmentController() const { return m_segmentController.lock(); }

    std::weak_ptr<HVSegmentVC> m_segmentController;
    std::shared_ptr<platform::Label> m_textLabel;
    std::shared_ptr<platform::Button> m_moreBtn;
    std::shared_ptr<platform::ImageView> m_imageArrow;
    std::shared_ptr<platform::LayoutConstraint> m_labelBot;
    double m_arrowAngle = 0;
    bool m_isExpanded = false;
};
