#pragma once
// A fixture for shell screens: a key window that is also the application's first window, and the
// platform singletons the shell touches (screen size, scenes, alerts, application, named images, the
// bars' look) put back between tests.
#include "support/TestEnvironment.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBarAppearance.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace shelltest {

inline constexpr platform::Rect kTallScreen{0, 0, 320, 568};

// A plain screen reporting the class of the screen it stands for (the shell knows the screens of
// other folders by name only).
class StandIn : public platform::ViewController {
public:
    explicit StandIn(std::string className) : m_className(std::move(className)) {}
    std::string className() const override { return m_className; }

private:
    std::string m_className;
};

class ShellWindow {
public:
    ShellWindow() {
        window = std::make_shared<platform::Window>();
        window->makeKeyAndVisible();
        platform::Application::shared().addWindow(window.get());
    }
    ~ShellWindow() {
        platform::AlertView::dismissAll();
        platform::ViewController::setRootViewController(*window, nullptr);
        platform::Application::shared().reset();
        platform::SceneRegistry::shared().reset();
        platform::Screen::main().setBounds(kTallScreen);
        // The terms page changes every bar's look for the rest of the run.
        platform::NavigationBarAppearance::shared() = {};
        if (m_overlay) {
            platform::Bundle::configure(m_resources, m_previousOverlay);
            platform::Image::clearNamedImageCache();
        }
    }

    // Resources laid over the project's own, for artwork and Info.json the tests choose.
    std::filesystem::path overlay() {
        if (!m_overlay) {
            m_resources = platform::Bundle::main().resourcesPath();
            m_previousOverlay = platform::Bundle::main().overlayPath();
            m_overlay.emplace("hvshell-overlay");
            std::filesystem::create_directories(m_overlay->path() / "images");
            platform::Bundle::configure(m_resources, m_overlay->path());
            platform::Image::clearNamedImageCache();
        }
        return m_overlay->path();
    }
    // A one-colour picture named `name` in the overlay (load it by name afterwards).
    void addImage(const std::string& name, const platform::Color& color) {
        const auto path = overlay() / "images" / (name + ".png");
        platform::Image::imageWithColor(color, {8, 8})->writePng(path);
        platform::Image::clearNamedImageCache();
    }

    std::shared_ptr<platform::Window> window;

    // The resources folder the overlay lies over.
    const std::filesystem::path& resources() const { return m_resources; }

private:
    std::filesystem::path m_resources;
    std::optional<std::filesystem::path> m_previousOverlay;
    std::optional<testsupport::TempDir> m_overlay;
};

inline void advance(double seconds) {
    platform::RunLoop::main().advance(seconds);
}

// The first label (depth first) showing exactly `text`.
inline std::shared_ptr<platform::Label> findLabel(platform::View& root, const std::string& text) {
    for (const auto& subview : root.subviews()) {
        if (auto label = std::dynamic_pointer_cast<platform::Label>(subview); label && label->text() == text)
            return label;
        if (auto found = findLabel(*subview, text))
            return found;
    }
    return nullptr;
}

} // namespace shelltest
