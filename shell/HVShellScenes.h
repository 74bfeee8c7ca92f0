#pragma once
// The scenes of every storyboard, registered in the scene registry: the shell's own screens (root
// tab bar, splash, drawer, home, settings, about) and a placeholder (HVPlaceholderVC) for each scene
// whose screen is not built yet. A feature registers its real screen after this, under the same
// storyboard and identifier, and replaces the placeholder.
#include <memory>
#include <span>

namespace platform {
class ViewController;
}

// What holds the scene's screen.
enum class HVSceneContainer {
    None,          // the screen itself
    Navigation,    // a plain navigation controller with the screen as its root
    TabNavigation, // a tab's HVNavigationController with the screen as its root
};

struct HVShellScene {
    using MakeScreen = std::shared_ptr<platform::ViewController> (*)();

    const char* storyboard;
    // The key in the registry.
    const char* identifier;
    // The screen's own scene name (the identifier, or the class for a root without one) and class.
    const char* screenScene;
    const char* className;
    bool initial;
    HVSceneContainer container;
    // The real screen; null for a placeholder.
    MakeScreen make;
};

// The table, sorted by storyboard and identifier.
std::span<const HVShellScene> shellScenes();

// Registers every scene of the table that is not registered yet, and the nibs of the shared controls
// and overlays, so calling it again changes nothing and never replaces a screen or nib registered
// since.
void registerShellScenes();
