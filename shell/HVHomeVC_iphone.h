#pragma once
// The home tab's root screen. For now it holds the promotions the launch hands it and removes the
// splash once it has them; the carousel and the rest of the screen come with their own screen.
#include "platform/ui/Image.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <vector>

namespace platform {
class ImageView;
class Label;
class View;
} // namespace platform
class Promo;

class HVHomeVC_iphone : public platform::ViewController {
public:
    static std::shared_ptr<HVHomeVC_iphone> create();

    const std::vector<std::shared_ptr<Promo>>& promos() const { return m_promos; }
    void setPromos(std::vector<std::shared_ptr<Promo>> promos);
    // The home screen's own promotions, used when the server has none (or their picture fails).
    void loadDefaultPromos();
    // The first promotion's picture (its image) has arrived.
    void firstPromoImageLoaded(const std::shared_ptr<Promo>& promo);

    bool showsDefaultPromos() const { return m_showsDefaultPromos; }
    // White status-bar text over the dark header.
    platform::StatusBarStyle preferredStatusBarStyle() const override {
        return platform::StatusBarStyle::LightContent;
    }

    // The banner area and what it shows (null before the view loads).
    const std::shared_ptr<platform::View>& bannerView() const { return m_bannerView; }
    const std::shared_ptr<platform::ImageView>& bannerImageView() const { return m_bannerImageView; }
    const std::shared_ptr<platform::Label>& bannerLabel() const { return m_bannerLabel; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return m_titleLabel; }

protected:
    void viewDidLoad() override;

private:
    void showBanner();
    void removeSplash();

    std::vector<std::shared_ptr<Promo>> m_promos;
    bool m_showsDefaultPromos = false;
    platform::ImagePtr m_bannerImage;
    std::shared_ptr<platform::Label> m_titleLabel;
    std::shared_ptr<platform::View> m_bannerView;
    std::shared_ptr<platform::ImageView> m_bannerImageView;
    std::shared_ptr<platform::Label> m_bannerLabel;
};
