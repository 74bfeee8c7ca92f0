/*
 * A three-segment control titled I HAVE, I WANT and I HAD, with a one-point line along its top and
 * bottom edges, registered as a nib whose factory builds it at 320 by 44. Constructing it leaves
 * it bare: awakeFromNib runs setup afterwards, and layoutSubviews places the lines only once setup
 * has made them. beginTracking records the selection so that endTracking can send ValueChanged
 * again when the same segment is touched.
 */
#include "collection/GameLibrarySegmentedControl.h"

#include "collection/HVCollectionStyle.h"

#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/SceneRegistry.h"

namespace style = collectionstyle;

// Registration happens only once, so a later call keeps the factory registered first.
void GameLibrarySegmentedControl::registerNib() {
    auto& registry = platform::SceneRegistry::shared();
    if (!registry.hasNib(kNibName))
        registry.registerNib(kNibName, [](platform::ViewController*) {
            return std::shared_ptr<platform::View>(awakeFromNib({0, 0, 320, 44}));
        });
}

std::shared_ptr<GameLibrarySegmentedControl>
GameLibrarySegmentedControl::awakeFromNib(const platform::Rect& frame) {
    auto control = std::make_shared<GameLibrarySegmentedControl>(frame);
    control->setup();
    return control;
}

GameLibrarySegmentedControl::GameLibrarySegmentedControl(const platform::Rect& frame)
    : platform::SegmentedControl(frame) {}

void GameLibrarySegmentedControl::setup() {
    removeAllSegments();
    insertSegmentWithTitle("I HAVE", 0);
    insertSegmentWithTitle("I WANT", 1);
    insertSegmentWithTitle("I HAD", 2);
    const platform::Color line = style::rgb(230, 230, 229);
    m_topLine = std::make_shared<platform::View>();
    m_topLine->setBackgroundColor(line);
    addSubview(m_topLine);
    m_bottomLine = std::make_shared<platform::View>();
    m_bottomLine->setBackgroundColor(line);
    addSubview(m_bottomLine);
    // It starts with no segment chosen, so the first touch always changes the selection.
    setSelectedSegmentIndex(kNoSegment);
    m_previous = -1;
    setBackgroundColor(style::rgb(252, 251, 250));
    setTintColor(line);
    setTitleTextAttributes(platform::Font::fontWithName(style::kBold, 16), style::red(),
                           platform::ControlState::Normal);
    const auto selected = platform::Image::imageNamed(kSelectedImage);
    setBackgroundImage(selected, platform::ControlState::Selected);
    setBackgroundImage(selected, platform::ControlState::Highlighted);
}

void GameLibrarySegmentedControl::layoutSubviews() {
    platform::SegmentedControl::layoutSubviews();
    // Layout can run before setup; the lines are null until then and are left alone.
    if (m_topLine) {
        m_topLine->setFrame({0, 0, bounds().width(), 1});
        m_bottomLine->setFrame({0, bounds().height() - 1, bounds().width(), 1});
    }
}

bool GameLibrarySegmentedControl::beginTracking(const platform::Touch& touch, const platform::Event& event) {
    // This is recorded before the base class moves the selection to the touched segment, so it
    // holds the choice from before this touch.
    m_previous = selectedSegmentIndex();
    return platform::SegmentedControl::beginTracking(touch, event);
}

void GameLibrarySegmentedControl::endTracking(const platform::Touch* touch, const platform::Event& event) {
    // The base call runs first, so selectedSegmentIndex already reflects this touch when it is
    // compared; a null touch never resends.
    platform::SegmentedControl::endTracking(touch, event);
    // A touch on the segment already chosen counts as a choice again.
    if (touch && m_previous != kNoSegment && selectedSegmentIndex() == m_previous)
        sendActionsForControlEvents(platform::ControlEvents::ValueChanged);
}
