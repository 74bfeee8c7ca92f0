#pragma once
// The three-list control of the game library's nib (nib "GameLibrarySegmentedControl"): I HAVE,
// I WANT and I HAD in brand red on an off-white strip between two light lines, nothing selected at
// first, and a touch on the segment already selected sends value-changed again.
#include "platform/ui/SegmentedControl.h"

#include <memory>

class GameLibrarySegmentedControl : public platform::SegmentedControl {
public:
    static constexpr const char* kNibName = "GameLibrarySegmentedControl";
    static constexpr const char* kSelectedImage = "gamelibrary_selected_btn1";

    static void registerNib();
    // As the nib wakes it.
    static std::shared_ptr<GameLibrarySegmentedControl> awakeFromNib(const platform::Rect& frame);
    explicit GameLibrarySegmentedControl(const platform::Rect& frame);
    std::string className() const override { return "GameLibrarySegmentedControl"; }

    // The selection before the touch being handled (-1 for none).
    int previousSelection() const { return m_previous; }

    bool beginTracking(const platform::Touch& touch, const platform::Event& event) override;
    void endTracking(const platform::Touch* touch, const platform::Event& event) override;
    void layoutSubviews() override;

private:
    void setup();
    int m_previous = -1;
    std::shared_ptr<platform::View> m_topLine;
    std::shared_ptr<platform::View> m_bottomLine;
};
