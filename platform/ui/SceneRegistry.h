#pragma once
// Stands in for storyboards, nibs and segues: scenes are controller factories registered under a
// storyboard name and a scene identifier (one scene of a storyboard may be its initial one); nibs are
// view factories that fill the owner's outlets; segues are registered per source scene.
#include "platform/ui/Segue.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class View;
class ViewController;

enum class SegueKind { Push, Modal, Custom };

class SceneRegistry {
public:
    using ControllerFactory = std::function<std::shared_ptr<ViewController>()>;
    // Builds the view; fills the outlets of `owner` (may be null) as the nib would.
    using NibFactory = std::function<std::shared_ptr<View>(ViewController* owner)>;
    using SegueFactory =
        std::function<std::shared_ptr<Segue>(std::string identifier, std::shared_ptr<ViewController> source,
                                             std::shared_ptr<ViewController> destination)>;

    struct SceneKey {
        std::string storyboard;
        std::string identifier;
        bool initial = false;
    };

    struct SegueDefinition {
        std::string destinationScene;
        SegueKind kind = SegueKind::Push;
        SegueFactory factory;              // for Custom
        std::string destinationStoryboard; // empty: the source's storyboard
    };

    static SceneRegistry& shared();

    void registerScene(const std::string& storyboard, const std::string& identifier,
                       ControllerFactory factory, bool initial = false);
    // The usual scene: a new `Controller` from its create(), named by its own kIdentifier (or
    // kSceneName) unless `identifier` says otherwise.
    template <class Controller>
    void registerScene(const std::string& storyboard,
                       const std::string& identifier = sceneIdentifier<Controller>(), bool initial = false) {
        registerScene(
            storyboard, identifier, [] { return std::shared_ptr<ViewController>(Controller::create()); },
            initial);
    }
    bool hasScene(const std::string& storyboard, const std::string& identifier) const;
    // A new controller, or null when nothing is registered.
    std::shared_ptr<ViewController> instantiate(const std::string& storyboard,
                                                const std::string& identifier) const;
    std::shared_ptr<ViewController> instantiateInitial(const std::string& storyboard) const;

    // Every registered scene, sorted by storyboard and identifier (galleries and checks walk them).
    std::vector<SceneKey> scenes() const;

    void registerNib(const std::string& name, NibFactory factory);
    bool hasNib(const std::string& name) const;
    std::shared_ptr<View> loadNib(const std::string& name, ViewController* owner = nullptr) const;
    // Every registered nib name, sorted.
    std::vector<std::string> nibNames() const;

    void registerSegue(const std::string& storyboard, const std::string& sourceScene,
                       const std::string& identifier, SegueDefinition definition);
    const SegueDefinition* findSegue(const std::string& storyboard, const std::string& sourceScene,
                                     const std::string& identifier) const;

    // Forgets everything (between tests).
    void reset();

private:
    template <class Controller> static constexpr const char* sceneIdentifier() {
        constexpr bool hasIdentifier = requires {
            Controller::kIdentifier;
        };
        constexpr bool hasSceneName = requires {
            Controller::kSceneName;
        };
        static_assert(hasIdentifier != hasSceneName, "a scene controller names itself exactly once");
        if constexpr (hasIdentifier)
            return Controller::kIdentifier;
        else
            return Controller::kSceneName;
    }

    std::map<std::pair<std::string, std::string>, ControllerFactory> m_scenes;
    std::map<std::string, std::string> m_initial;
    std::map<std::string, NibFactory> m_nibs;
    std::map<std::tuple<std::string, std::string, std::string>, SegueDefinition> m_segues;
};

// A storyboard by name, as screens open each other's scenes.
class Storyboard {
public:
    static Storyboard named(std::string name) { return Storyboard(std::move(name)); }
    const std::string& name() const { return m_name; }
    std::shared_ptr<ViewController> instantiateInitialViewController() const {
        return SceneRegistry::shared().instantiateInitial(m_name);
    }
    std::shared_ptr<ViewController>
    instantiateViewControllerWithIdentifier(const std::string& identifier) const {
        return SceneRegistry::shared().instantiate(m_name, identifier);
    }

private:
    explicit Storyboard(std::string name) : m_name(std::move(name)) {}
    std::string m_name;
};

} // namespace platform
