/*
 * Maps storyboard and identifier pairs to controller factories, storyboard names to their initial
 * scene, nib names to view factories, and storyboard, source scene and segue identifier triples to
 * segue definitions. Registering the same key again replaces the previous entry. Lookups of
 * unknown keys or of empty factories return null. instantiate tags each controller it makes with
 * the scene it came from.
 */
#include "platform/ui/SceneRegistry.h"

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

#include <tuple>

namespace platform {

SceneRegistry& SceneRegistry::shared() {
    static SceneRegistry registry;
    return registry;
}

void SceneRegistry::registerScene(const std::string& storyboard, const std::string& identifier,
                                  ControllerFactory factory, bool initial) {
    m_scenes[{storyboard, identifier}] = std::move(factory);
    // There is one initial scene per storyboard: the latest registration marked initial wins, and
    // the earlier scene stays registered.
    if (initial)
        m_initial[storyboard] = identifier;
}

bool SceneRegistry::hasScene(const std::string& storyboard, const std::string& identifier) const {
    return m_scenes.count({storyboard, identifier}) != 0;
}

std::shared_ptr<ViewController> SceneRegistry::instantiate(const std::string& storyboard,
                                                           const std::string& identifier) const {
    auto it = m_scenes.find({storyboard, identifier});
    // An unknown key and a registered but empty factory both give null; a factory that returns
    // null is passed on untagged.
    if (it == m_scenes.end() || !it->second)
        return nullptr;
    auto controller = it->second();
    if (controller)
        controller->setSceneOrigin(storyboard, identifier);
    return controller;
}

std::shared_ptr<ViewController> SceneRegistry::instantiateInitial(const std::string& storyboard) const {
    auto it = m_initial.find(storyboard);
    // An initial identifier whose scene was never registered also gives null, through instantiate.
    return it == m_initial.end() ? nullptr : instantiate(storyboard, it->second);
}

std::vector<SceneRegistry::SceneKey> SceneRegistry::scenes() const {
    std::vector<SceneKey> keys;
    keys.reserve(m_scenes.size());
    for (const auto& [key, factory] : m_scenes) {
        auto initial = m_initial.find(key.first);
        // Flags the scene whose identifier is its storyboard's initial one, so the listing gives
        // each scene together with that flag.
        keys.push_back({key.first, key.second, initial != m_initial.end() && initial->second == key.second});
    }
    return keys;
}

void SceneRegistry::registerNib(const std::string& name, NibFactory factory) {
    m_nibs[name] = std::move(factory);
}

bool SceneRegistry::hasNib(const std::string& name) const {
    return m_nibs.count(name) != 0;
}

std::shared_ptr<View> SceneRegistry::loadNib(const std::string& name, ViewController* owner) const {
    auto it = m_nibs.find(name);
    return it == m_nibs.end() || !it->second ? nullptr : it->second(owner);
}

std::vector<std::string> SceneRegistry::nibNames() const {
    std::vector<std::string> names;
    names.reserve(m_nibs.size());
    for (const auto& [name, factory] : m_nibs)
        names.push_back(name);
    return names;
}

void SceneRegistry::registerSegue(const std::string& storyboard, const std::string& sourceScene,
                                  const std::string& identifier, SegueDefinition definition) {
    m_segues[{storyboard, sourceScene, identifier}] = std::move(definition);
}

const SceneRegistry::SegueDefinition* SceneRegistry::findSegue(const std::string& storyboard,
                                                               const std::string& sourceScene,
                                                               const std::string& identifier) const {
    auto it = m_segues.find({storyboard, sourceScene, identifier});
    // The pointer is into the registry's own map, and reset erases the entry it points to.
    return it == m_segues.end() ? nullptr : &it->second;
}

void SceneRegistry::reset() {
    m_scenes.clear();
    m_initial.clear();
    m_nibs.clear();
    m_segues.clear();
}

} // namespace platform
