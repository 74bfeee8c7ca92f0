#pragma once
// One page of the Trade Center hub's four-page first-run tutorial (reuse identifier "TutorialPage0"):
// four prepared page views, each a card with a picture and its labels; the hub tells the cell which
// one to show each time it hands the cell out. The start button ends the tutorial through the
// delegate.
#include "shell/widgets/HVTutorialPage.h"

#include "platform/ui/CollectionViewCell.h"

#include <array>
#include <memory>
#include <string>

namespace platform {
class Button;
class Label;
class View;
} // namespace platform

class HVTCTutorialPageCellDelegate {
public:
    virtual ~HVTCTutorialPageCellDelegate() = default;
    virtual void dismissTutorial() = 0;
};

class HVTCTutorialPageCell : public platform::CollectionViewCell {
public:
    static constexpr const char* kReuseIdentifier = "TutorialPage0";
    static constexpr const char* kNibName = "HVTCTutorialPageCell";
    static constexpr int kPageCount = 4;

    static std::shared_ptr<HVTCTutorialPageCell> create();
    HVTCTutorialPageCell();
    std::string className() const override { return "HVTCTutorialPageCell"; }

    void loadPageZero();
    void loadPageOne();
    void loadPageTwo();
    void loadPageThree();
    // The page loaded last (0 to 3).
    int currentPage() const { return m_currentPage; }

    // The start button of every page.
    void onStartTradingAction();

    std::shared_ptr<HVTCTutorialPageCellDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<HVTCTutorialPageCellDelegate> delegate) {
        m_delegate = std::move(delegate);
    }

    // Outlets: page 0 to 3.
    const std::shared_ptr<platform::View>& tutorialZeroView() const { return m_pages[0].view; }
    const std::shared_ptr<platform::View>& tutorialOneView() const { return m_pages[1].view; }
    const std::shared_ptr<platform::View>& tutorialTwoView() const { return m_pages[2].view; }
    const std::shared_ptr<platform::View>& tutorialThreeView() const { return m_pages[3].view; }
    const std::shared_ptr<platform::View>& pageView(int page) const { return at(page).view; }
    const std::shared_ptr<platform::View>& shadowView(int page) const { return at(page).shadow; }
    const std::shared_ptr<platform::Label>& titleLabel(int page) const { return at(page).title; }
    const std::shared_ptr<platform::Label>& subTitleLabel(int page) const { return at(page).sub; }
    // Null for page 3, which has no bottom text.
    const std::shared_ptr<platform::Label>& bottomLabel(int page) const { return at(page).bottom; }
    const std::shared_ptr<platform::Button>& startButton(int page) const {
        return m_startButtons[static_cast<std::size_t>(page)];
    }

    void layoutSubviews() override;

private:
    const HVTutorialPage& at(int page) const { return m_pages[static_cast<std::size_t>(page)]; }
    void build();
    void showPage(int page);

    std::array<HVTutorialPage, kPageCount> m_pages;
    std::array<std::shared_ptr<platform::Button>, kPageCount> m_startButtons;
    std::weak_ptr<HVTCTutorialPageCellDelegate> m_delegate;
    int m_currentPage = 0;
};
