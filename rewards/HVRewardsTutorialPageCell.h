#pragma once
// One page of the learn-more pager (reuse identifier "TutorialPage0"): three prepared page views,
// each a card with a shadow, a picture and three labels; the pager tells the cell which one to show.
#include "shell/widgets/HVTutorialPage.h"

#include "platform/ui/CollectionViewCell.h"

#include <memory>

namespace platform {
class Label;
class View;
} // namespace platform

class HVRewardsTutorialPageCell : public platform::CollectionViewCell {
public:
    static constexpr const char* kReuseIdentifier = "TutorialPage0";

    static std::shared_ptr<HVRewardsTutorialPageCell> create();
    HVRewardsTutorialPageCell();
    std::string className() const override { return "HVRewardsTutorialPageCell"; }

    void loadPageZero();
    void loadPageOne();
    void loadPageTwo();

    const std::shared_ptr<platform::View>& tutorialZeroView() const { return m_pages[0].view; }
    const std::shared_ptr<platform::View>& tutorialOneView() const { return m_pages[1].view; }
    const std::shared_ptr<platform::View>& tutorialTwoView() const { return m_pages[2].view; }
    const std::shared_ptr<platform::Label>& titleLabel(int page) const {
        return m_pages[static_cast<std::size_t>(page)].title;
    }

    void layoutSubviews() override;

private:
    void build();
    void showPage(int page);

    HVTutorialPage m_pages[3];
};
