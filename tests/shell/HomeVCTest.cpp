#include "ShellTestSupport.h"

#include "core/model/Promo.h"
#include "shell/HVHomeVC_iphone.h"

#include "platform/ui/ImageView.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class HomeVCTest : public ::testing::Test {
protected:
    static std::shared_ptr<Promo> promo(const std::string& id, const std::string& callToAction) {
        auto result = std::make_shared<Promo>();
        result->setPromoId(id);
        result->setCallToAction(callToAction);
        return result;
    }
    shelltest::ShellWindow shell;
};

TEST_F(HomeVCTest, TheScreenIsTitledHomeWithABannerArea) {
    auto home = HVHomeVC_iphone::create();
    home->showInView(*shell.window);
    home->view()->layoutIfNeeded();
    ASSERT_NE(home->titleLabel(), nullptr);
    EXPECT_EQ(home->titleLabel()->text(), "HOME");
    ASSERT_NE(home->bannerView(), nullptr);
    EXPECT_GT(home->bannerView()->frame().height(), 0);
    EXPECT_GE(home->bannerView()->frame().y(), home->titleLabel()->frame().maxY());
    EXPECT_EQ(home->bannerImageView()->frame(), home->bannerView()->bounds());
}

TEST_F(HomeVCTest, TheBuiltInPromotionsAreTheThreeOfTheHomeScreen) {
    shell.addImage("promo_placeholder_trade", platform::Color::greenColor());
    auto home = HVHomeVC_iphone::create();
    home->view();
    home->loadDefaultPromos();
    EXPECT_EQ(home->bannerImageView()->image(), Image::imageNamed("promo_placeholder_trade"));
    EXPECT_NE(home->bannerImageView()->image(), nullptr);
    EXPECT_TRUE(home->showsDefaultPromos());
    ASSERT_EQ(home->promos().size(), 3u);
    const auto& promos = home->promos();
    EXPECT_EQ(promos[0]->promoId(), "promo0");
    EXPECT_EQ(promos[0]->callToAction(), "START TRADING");
    EXPECT_EQ(promos[0]->type(), PromoType::TradeCenter);
    EXPECT_EQ(promos[1]->promoId(), "promo1");
    EXPECT_EQ(promos[1]->callToAction(), "LEARN HOW");
    EXPECT_EQ(promos[1]->type(), PromoType::WebExternal);
    EXPECT_EQ(promos[1]->url().rfind("https://", 0), 0u);
    EXPECT_NE(promos[1]->url().find("/LumoraRewards/Home/Benefits"), std::string::npos);
    EXPECT_EQ(promos[2]->promoId(), "promo2");
    EXPECT_EQ(promos[2]->callToAction(), "BUY NOW");
    EXPECT_EQ(promos[2]->type(), PromoType::FacetSearch);
    EXPECT_EQ(promos[2]->filter(), "Condition");
    EXPECT_EQ(promos[2]->category(), "Pre-Owned");
    EXPECT_EQ(home->bannerLabel()->text(), "START TRADING");

    // Called again (the retry finds nothing again), the list is rebuilt, not doubled.
    home->loadDefaultPromos();
    EXPECT_EQ(home->promos().size(), 3u);
}

TEST_F(HomeVCTest, ServerPromotionsReplaceTheBuiltInOnesAndShowTheFirstPicture) {
    auto home = HVHomeVC_iphone::create();
    // Handed over before the view loads: shown once it does.
    home->setPromos({promo("p1", "SHOP THE SALE"), promo("p2", "PRE-ORDER")});
    home->view();
    EXPECT_FALSE(home->showsDefaultPromos());
    EXPECT_EQ(home->bannerLabel()->text(), "SHOP THE SALE");
    EXPECT_EQ(home->bannerImageView()->image(), nullptr);

    home->loadDefaultPromos();
    auto picture = Image::imageWithColor(platform::Color::blueColor(), {32, 16});
    home->setPromos({promo("p3", "TRADE UP")});
    EXPECT_FALSE(home->showsDefaultPromos());
    EXPECT_EQ(home->bannerImageView()->image(), nullptr) << "the built-in picture goes with its promotions";
    home->promos().front()->setImage(picture);
    home->firstPromoImageLoaded(home->promos().front());
    EXPECT_EQ(home->bannerImageView()->image(), picture);
    EXPECT_EQ(home->bannerLabel()->text(), "TRADE UP");
}

} // namespace
