#pragma once
// The plus/minus sign of an expandable section: a fixed horizontal bar and a moving bar, which a
// quarter turn stands up into a plus; unturned, the sign is a minus. The owner decides which to show.
// The content is the nib "HVPlusMinusView" (a 20-point square with two rounded red bars).
#include "platform/ui/View.h"

#include <memory>

class HVPlusMinusView : public platform::View {
public:
    static constexpr const char* kNibName = "HVPlusMinusView";
    static constexpr double kAnimationDuration = 0.25;

    // initWithFrame: only the frame's origin counts; the size is the nib's.
    explicit HVPlusMinusView(const platform::Rect& frame = {});
    std::string className() const override { return "HVPlusMinusView"; }

    const std::shared_ptr<platform::View>& mainView() const { return m_mainView; }
    std::shared_ptr<platform::View> nonAnimatingPlusView() const { return m_nonAnimatingPlusView.lock(); }
    std::shared_ptr<platform::View> animatingPlusView() const { return m_animatingPlusView.lock(); }

    void makePlusNonAnimating();
    void makeMinusNonAnimating();
    void makePlusAnimating();
    void makeMinusAnimating();

private:
    void turnMovingBar(double radians, bool animated);

    std::shared_ptr<platform::View> m_mainView;
    std::weak_ptr<platform::View> m_nonAnimatingPlusView;
    std::weak_ptr<platform::View> m_animatingPlusView;
};
