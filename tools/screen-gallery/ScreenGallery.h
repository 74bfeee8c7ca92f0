#pragma once
// Renders the scenes of the scene registry and its nibs inside the running application, each where
// the application would show it: a tab's root with its tab selected, a screen pushed on the tab of
// its storyboard, any other container presented over the tabs. Each picture is taken after the
// screen's appearance and once the sample services have answered what it asked for, on a virtual
// clock that moves two seconds per scene so that entrance animations have ended.
#include "platform/ui/SceneRegistry.h"
#include "tools/screen-gallery/GalleryOptions.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class ViewController;
class Window;
} // namespace platform
class HVStoreListLinking;
class HVTutorialVC_iphone;
class Product;

namespace gallery {

class CountingTransport;

struct GalleryRow {
    std::string storyboard; // "(nib)" for a nib
    std::string identifier; // the nib's name for a nib
    std::string className;
    std::string state;   // "built", "placeholder", "nib" or "FAILED"
    std::string picture; // file name in the output folder; empty when none was written
    std::string note;    // why it failed, or what else was on screen

    bool failed() const { return state == "FAILED"; }
};

class ScreenGallery {
public:
    // `transport` may be null when nothing is rendered (--list).
    ScreenGallery(GalleryOptions options, std::shared_ptr<CountingTransport> transport,
                  std::shared_ptr<platform::Window> window);

    // Lets the application's own start finish: answers in, splash gone.
    void settleLaunch();
    // Waits for the requests under way and the main queue (a sign-in, for instance).
    void waitForAnswers(double seconds);

    std::vector<GalleryRow> renderScenes();
    std::vector<GalleryRow> renderNibs();

    // "Home~iphone" -> "Home-iphone": names safe in any file system.
    static std::string fileNameFor(const std::string& storyboard, const std::string& identifier);

private:
    // Nothing for a scene or nib the filters leave out.
    std::optional<GalleryRow> renderScene(const platform::SceneRegistry::SceneKey& key);
    // Hands the pick-up list the stores near the device that have the gallery's product.
    void fillStoreList(HVStoreListLinking& list);
    // The fetched product, handed to a screen that shows one (the product page, its tabs, the pager).
    void handProductTo(const std::shared_ptr<platform::ViewController>& shown,
                       const std::shared_ptr<Product>& product);
    std::optional<GalleryRow> renderNib(const std::string& name);
    // Puts the screen where the application would show it; returns how ("tab 2", "pushed on tab 0",
    // "presented").
    std::string host(const std::shared_ptr<platform::ViewController>& controller,
                     const std::shared_ptr<platform::ViewController>& shown, const std::string& storyboard);
    // Takes the screen away again and lets the navigation settle before the next one.
    void unhost();
    // Moves the virtual clock on by `seconds`, waiting (within this scene's real-time bound) for the
    // requests each step starts.
    void settle(double seconds);
    void startSceneClock();
    bool writeWindow(const std::filesystem::path& path);
    std::string alertNote() const;

    GalleryOptions m_options;
    std::shared_ptr<CountingTransport> m_transport;
    std::shared_ptr<platform::Window> m_window;
    std::shared_ptr<platform::ViewController> m_presented;
    std::shared_ptr<HVTutorialVC_iphone> m_overlay;
    bool m_openedDrawer = false;
    std::chrono::steady_clock::time_point m_deadline;
    std::size_t m_lastSent = 0;
    bool m_timedOut = false;
    // The list holds its product weakly, as the product page beneath it would hold it.
    std::shared_ptr<Product> m_keptProduct;
};

} // namespace gallery
