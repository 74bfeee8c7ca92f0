#pragma once
// A three-slot sort bar meant for server sort options (SortByOption), which no screen shows yet.
// Its content is the nib "HVDynamicSortView", whose slot texts it keeps: loadSortByOptions keeps
// nothing, a tap on the first slot does nothing, a tap on the second or third makes that slot the
// active one, and no tap tells the delegate. The flags live as long as the bar. Main thread only.
#include "platform/ui/View.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform
class SortByOption;

class HVDynamicSortViewDelegate {
public:
    virtual ~HVDynamicSortViewDelegate() = default;
    virtual void firstSortKey(const std::string& sortKey) = 0;
    virtual void secondSortKey(const std::string& sortKey) = 0;
    virtual void thirdSortKey(const std::string& sortKey) = 0;
};

class HVDynamicSortView : public platform::View {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr const char* kNibName = "HVDynamicSortView";
    static constexpr const char* kArrowDownImage = "sort_white_arrow_down";

    // Only the frame's size counts: the bar sits at (0, 0). Its content keeps the nib's layout.
    static std::shared_ptr<HVDynamicSortView> initWithFrame(const platform::Rect& frame);
    HVDynamicSortView(Private, const platform::Rect& frame);
    ~HVDynamicSortView() override;
    std::string className() const override { return "HVDynamicSortView"; }

    // Keeps nothing: the slots show the nib's texts.
    void loadSortByOptions(const std::vector<std::shared_ptr<SortByOption>>& options);

    void onFirstSortTouchHighlighted();
    void onSecondSortTouchHighlighted();
    void onThirdSortTouchHighlighted();
    void onFirstSortHighlightedCanceled();
    void onSecondSortHighlightedCanceled();
    void onThirdSortHighlightedCanceled();
    void onFirstSortTouchAction();
    void onSecondSortTouchAction();
    void onThirdSortTouchAction();

    std::shared_ptr<HVDynamicSortViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<HVDynamicSortViewDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::shared_ptr<SortByOption>& firstOption() const { return m_firstOption; }
    void setFirstOption(std::shared_ptr<SortByOption> option) { m_firstOption = std::move(option); }
    const std::shared_ptr<SortByOption>& secondOption() const { return m_secondOption; }
    void setSecondOption(std::shared_ptr<SortByOption> option) { m_secondOption = std::move(option); }
    const std::shared_ptr<SortByOption>& thirdOption() const { return m_thirdOption; }
    void setThirdOption(std::shared_ptr<SortByOption> option) { m_thirdOption = std::move(option); }
    bool firstOptionSelected() const { return m_slots[0].selected; }
    bool secondOptionSelected() const { return m_slots[1].selected; }
    bool thirdOptionSelected() const { return m_slots[2].selected; }
    bool firstOptionAscending() const { return m_slots[0].ascending; }
    bool secondOptionAscending() const { return m_slots[1].ascending; }
    bool thirdOptionAscending() const { return m_slots[2].ascending; }

    // The nib's outlets.
    const std::shared_ptr<platform::View>& backgroundView() const { return m_backgroundView; }
    std::shared_ptr<platform::View> redBackgroundView() const { return m_redBackgroundView.lock(); }
    std::shared_ptr<platform::View> firstSortView() const { return m_slots[0].view.lock(); }
    std::shared_ptr<platform::Button> firstSortButton() const { return m_slots[0].button.lock(); }
    std::shared_ptr<platform::Label> firstSortLabel() const { return m_slots[0].label.lock(); }
    std::shared_ptr<platform::ImageView> firstSortImageView() const { return m_slots[0].arrow.lock(); }
    std::shared_ptr<platform::View> secondSortView() const { return m_slots[1].view.lock(); }
    std::shared_ptr<platform::Button> secondSortButton() const { return m_slots[1].button.lock(); }
    std::shared_ptr<platform::Label> secondSortLabel() const { return m_slots[1].label.lock(); }
    std::shared_ptr<platform::ImageView> secondSortImageView() const { return m_slots[1].arrow.lock(); }
    std::shared_ptr<platform::View> thirdSortView() const { return m_slots[2].view.lock(); }
    std::shared_ptr<platform::Button> thirdSortButton() const { return m_slots[2].button.lock(); }
    std::shared_ptr<platform::Label> thirdSortLabel() const { return m_slots[2].label.lock(); }
    std::shared_ptr<platform::ImageView> thirdSortImageView() const { return m_slots[2].arrow.lock(); }

private:
    struct Slot {
        std::weak_ptr<platform::View> view;
        std::weak_ptr<platform::Button> button;
        std::weak_ptr<platform::Label> label;
        std::weak_ptr<platform::ImageView> arrow;
        bool selected = false;
        bool ascending = false;
    };
    void wire();
    void showPressed(std::size_t slot);
    void showReleased(std::size_t slot);
    // A tap on the second or third slot: that one active, the others cleared and ascending.
    void choose(std::size_t slot);

    std::shared_ptr<platform::View> m_backgroundView;
    std::weak_ptr<platform::View> m_redBackgroundView;
    Slot m_slots[3];
    std::weak_ptr<HVDynamicSortViewDelegate> m_delegate;
    std::shared_ptr<SortByOption> m_firstOption;
    std::shared_ptr<SortByOption> m_secondOption;
    std::shared_ptr<SortByOption> m_thirdOption;
};
