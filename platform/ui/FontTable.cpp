#include "platform/ui/FontTable.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"

#include <nlohmann/json.hpp>

namespace platform {
namespace {

int weightFromText(const std::string& text) {
    static const std::map<std::string, int> weights = {{"thin", 100},   {"ultralight", 200}, {"light", 300},
                                                       {"normal", 400}, {"regular", 400},    {"book", 400},
                                                       {"medium", 500}, {"semibold", 600},   {"bold", 700},
                                                       {"heavy", 800},  {"black", 900}};
    auto it = weights.find(text);
    return it == weights.end() ? 400 : it->second;
}

int stretchFromText(const std::string& text) {
    static const std::map<std::string, int> stretches = {
        {"ultra-condensed", 0}, {"extra-condensed", 1}, {"condensed", 2},
        {"semi-condensed", 3},  {"normal", 4},          {"semi-expanded", 5},
        {"expanded", 6},        {"extra-expanded", 7},  {"ultra-expanded", 8}};
    auto it = stretches.find(text);
    return it == stretches.end() ? 4 : it->second;
}

} // namespace

FontTable& FontTable::shared() {
    static FontTable table;
    return table;
}

FontTable::FontTable() {
    setBuiltIn();
}

void FontTable::setBuiltIn() {
    m_faces.clear();
    m_faces["Helvetica"] = FontFace{"Liberation Sans", 400, false, 4};
    m_faces["Helvetica-Bold"] = FontFace{"Liberation Sans", 700, false, 4};
    m_faces["Helvetica-Oblique"] = FontFace{"Liberation Sans", 400, true, 4};
    m_system = "Helvetica";
    m_boldSystem = "Helvetica-Bold";
    m_italicSystem = "Helvetica-Oblique";
}

bool FontTable::loadFromJsonText(const std::string& text) {
    auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("fonts") || !json["fonts"].is_object())
        return false;
    std::lock_guard lock(m_mutex);
    setBuiltIn();
    for (const auto& [name, entry] : json["fonts"].items()) {
        if (!entry.is_object() || !entry.contains("family") || !entry["family"].is_string())
            continue;
        FontFace face;
        face.family = entry["family"].get<std::string>();
        face.weight = weightFromText(entry.value("weight", std::string("normal")));
        face.italic = entry.value("style", std::string("normal")) == "italic";
        face.stretch = stretchFromText(entry.value("stretch", std::string("normal")));
        m_faces[name] = face;
    }
    if (json.contains("system") && json["system"].is_object()) {
        const auto& system = json["system"];
        m_system = system.value("regular", m_system);
        m_boldSystem = system.value("bold", m_boldSystem);
        m_italicSystem = system.value("italic", m_italicSystem);
    }
    m_loaded = true;
    return true;
}

void FontTable::reload() {
    std::lock_guard lock(m_mutex);
    setBuiltIn();
    m_loaded = false;
}

void FontTable::ensureLoaded() const {
    std::lock_guard lock(m_mutex);
    if (m_loaded)
        return;
    m_loaded = true;
    auto text = Bundle::main().contentsOfResource("fonts", "json");
    if (!text) {
        log::warning("font table resource fonts.json is missing; using the system font everywhere");
        return;
    }
    if (!const_cast<FontTable*>(this)->loadFromJsonText(*text))
        log::warning("font table resource fonts.json is not a valid table; using the system font everywhere");
}

std::optional<FontFace> FontTable::faceForName(const std::string& name) const {
    ensureLoaded();
    std::lock_guard lock(m_mutex);
    auto it = m_faces.find(name);
    if (it == m_faces.end())
        return std::nullopt;
    return it->second;
}

std::string FontTable::systemFontName() const {
    ensureLoaded();
    std::lock_guard lock(m_mutex);
    return m_system;
}

std::string FontTable::boldSystemFontName() const {
    ensureLoaded();
    std::lock_guard lock(m_mutex);
    return m_boldSystem;
}

std::string FontTable::italicSystemFontName() const {
    ensureLoaded();
    std::lock_guard lock(m_mutex);
    return m_italicSystem;
}

} // namespace platform
