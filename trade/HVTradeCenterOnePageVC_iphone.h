/*
 * Declares the Learn More page's controller. create gives a shared instance; the three
 * view-lifecycle overrides build, fill and place the views; and the two action methods open the
 * URLs that the static builders return. Read-only accessors hand out the views by reference, and
 * the numbered panel accessors read straight from the matching m_panels entry.
 */
#pragma once
// The Trade Center's "LEARN MORE" page: three panels on what trading brings, and two links to the
// retailer's trade-offers and trade-values web pages, handed to the browser.
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>

namespace platform {
class Button;
class ImageView;
class Label;
class ScrollView;
class View;
} // namespace platform

class HVTradeCenterOnePageVC_iphone : public platform::ViewController {
public:
    // Names that identify this controller's storyboard and scene.
    static constexpr const char* kStoryboard = "TradeCenter~iphone";
    static constexpr const char* kIdentifier = "HVTradeCenterOnePageVC_iphone";
    // Paths joined to the product's web host by tradeOffersURL and tradeValuesURL.
    static constexpr const char* kTradeOffersPath = "/trade-offers/mobile";
    static constexpr const char* kTradeValuesPath = "/trade-values/mobile";

    static std::shared_ptr<HVTradeCenterOnePageVC_iphone> create();
    std::string className() const override { return "HVTradeCenterOnePageVC_iphone"; }

    // The web pages, on the retailer's web host, always over https.
    static std::string tradeOffersURL();
    static std::string tradeValuesURL();

    // Each one records a touch event and opens its page.
    void onTradeOffersAction();
    void onTradeValuesAction();

    const std::shared_ptr<platform::ScrollView>& scrollView() const { return m_scrollView; }
    const std::shared_ptr<platform::View>& contentView() const { return m_contentView; }
    const std::shared_ptr<platform::View>& titleView() const { return m_titleView; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<platform::View>& firstView() const { return m_panels[0].view; }
    const std::shared_ptr<platform::ImageView>& firstViewImage() const { return m_panels[0].image; }
    const std::shared_ptr<platform::Label>& firstViewLabel() const { return m_panels[0].label; }
    const std::shared_ptr<platform::View>& secondView() const { return m_panels[1].view; }
    const std::shared_ptr<platform::ImageView>& secondViewImage() const { return m_panels[1].image; }
    const std::shared_ptr<platform::Label>& secondViewLabel() const { return m_panels[1].label; }
    const std::shared_ptr<platform::View>& thirdView() const { return m_panels[2].view; }
    const std::shared_ptr<platform::ImageView>& thirdViewImage() const { return m_panels[2].image; }
    const std::shared_ptr<platform::Label>& thirdViewLabel() const { return m_panels[2].label; }
    const std::shared_ptr<platform::Button>& tradeOffersButton() const { return m_tradeOffersButton; }
    const std::shared_ptr<platform::Button>& tradeValuesButton() const { return m_tradeValuesButton; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    // One card: view is the bordered parent, and image and label are its children, placed by
    // viewDidLayoutSubviews.
    struct Panel {
        std::shared_ptr<platform::View> view;
        std::shared_ptr<platform::ImageView> image;
        std::shared_ptr<platform::Label> label;
    };
    std::shared_ptr<platform::ScrollView> m_scrollView;
    std::shared_ptr<platform::View> m_contentView;
    std::shared_ptr<platform::View> m_titleView;
    std::shared_ptr<platform::Label> m_titleLabel;
    // Indexes 0 to 2 serve the first, second and third accessors, in the order of the source
    // file's text and picture tables.
    Panel m_panels[3];
    std::shared_ptr<platform::Button> m_tradeOffersButton;
    std::shared_ptr<platform::Button> m_tradeValuesButton;
};
