#pragma once
// The home tab's root screen. For now it holds the promotions the launch hands it and removes the
// splash once it has them; the carousel and the rest of the screen come with their own screen.
#include "platform/ui/ViewController.h"

#include <memory>
#include <vector>

class Promo;

class HVHomeVC_iphone : public platform::ViewController {
public:
    static std::shared_ptr<HVHomeVC_iphone> create();

    const std::vector<std::shared_ptr<Promo>>& promos() const { return m_promos; }
    void setPromos(std::vector<std::shared_ptr<Promo>> promos);
    // The home screen's own promotions, used when the server has none (or their picture fails).
    void loadDefaultPromos();
    void firstPromoImageLoaded(const std::shared_ptr<Promo>& promo);

    bool showsDefaultPromos() const { return m_showsDefaultPromos; }

protected:
    void viewDidLoad() override;

private:
    std::vector<std::shared_ptr<Promo>> m_promos;
    bool m_showsDefaultPromos = false;
};
