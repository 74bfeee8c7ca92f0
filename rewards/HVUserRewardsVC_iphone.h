#pragma once
// The member summary panel: the tier word and badge, the membership number, available and lifetime
// points and a redeem button under a header that expands and collapses the panel. Expanding shows the
// renewal banner where it applies (any lapsed member: expired; a Pro member with 1 to 30 days left:
// expiring soon), at most one at a time. The host is told through UserRewardsDelegate.
#include "platform/ui/Color.h"
#include "platform/ui/ViewController.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform

class UserRewardsDelegate {
public:
    virtual ~UserRewardsDelegate() = default;
    virtual void expandUserRewardsView() = 0;
    // The host runs `completion` once its collapse is done.
    virtual void collapseUserRewardsView(std::function<void()> completion) = 0;
    virtual void showRewardsCatalog() = 0;
};

class HVUserRewardsVC_iphone : public platform::ViewController {
public:
    static constexpr int kBannerTag = 2;
    static constexpr double kHeaderHeight = 44;

    static std::shared_ptr<HVUserRewardsVC_iphone> create();
    std::string className() const override { return "HVUserRewardsVC_iphone"; }

    void setViewBasicUser();
    void setViewProUser();
    void setUserInfo();
    void onLumoraRewardsButton();
    void redeemPointsBtnClicked();
    void handleUserExpiration();

    bool isExpanded() const { return m_isExpanded; }
    void setIsExpanded(bool expanded);
    std::shared_ptr<UserRewardsDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<UserRewardsDelegate> delegate) { m_delegate = std::move(delegate); }
    int userType() const { return m_userType; }

    const std::shared_ptr<platform::Label>& userAccountTypeLbl() const { return m_userAccountTypeLbl; }
    const std::shared_ptr<platform::ImageView>& radialImgView() const { return m_radialImgView; }
    const std::shared_ptr<platform::Label>& memberNoLbl() const { return m_memberNoLbl; }
    const std::shared_ptr<platform::Label>& pointsLbl() const { return m_pointsLbl; }
    const std::shared_ptr<platform::Label>& lifeTimePointsLbl() const { return m_lifeTimePointsLbl; }
    const std::shared_ptr<platform::Button>& redeemPointsBtn() const { return m_redeemPointsBtn; }
    const std::shared_ptr<platform::Button>& activateBtn() const { return m_activateBtn; }
    const std::shared_ptr<platform::ImageView>& expandImgView() const { return m_expandImgView; }
    const std::shared_ptr<platform::View>& expandedView() const { return m_expandedView; }

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void showBanner(bool expired);

    std::weak_ptr<UserRewardsDelegate> m_delegate;
    bool m_isExpanded = false;
    platform::Color m_expandedBtnColor = platform::Color::whiteColor();
    platform::Color m_collapsedBtnColor = platform::Color::whiteColor();
    int m_userType = 0;

    std::shared_ptr<platform::Label> m_userAccountTypeLbl;
    std::shared_ptr<platform::ImageView> m_radialImgView;
    std::shared_ptr<platform::Label> m_memberNoTitleLbl;
    std::shared_ptr<platform::Label> m_memberNoLbl;
    std::shared_ptr<platform::Label> m_pointsTitleLbl;
    std::shared_ptr<platform::Label> m_pointsLbl;
    std::shared_ptr<platform::Label> m_lifeTimePointsTitleLbl;
    std::shared_ptr<platform::Label> m_lifeTimePointsLbl;
    std::shared_ptr<platform::Button> m_redeemPointsBtn;
    std::shared_ptr<platform::Button> m_activateBtn;
    std::shared_ptr<platform::Label> m_headerLabel;
    std::shared_ptr<platform::ImageView> m_expandImgView;
    std::shared_ptr<platform::View> m_expandedView;
};
