/*
 * Holds the name-to-face map behind the shared font table. It starts from a built-in set of three
 * names and overlays entries read from the bundled fonts resource the first time any lookup runs.
 * Each public lookup calls ensureLoaded and then reads under the same recursive mutex, which lets
 * ensureLoaded call loadFromJson while it already holds the lock. Every load starts again from the
 * built-in set, so entries from an earlier table do not survive a new one.
 */
#include "platform/ui/FontTable.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/JsonMembers.h"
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
    // The lookup is exact and case-sensitive, so an unlisted word such as "Bold" falls back to
    // 400.
    return it == weights.end() ? 400 : it->second;
}

int stretchFromText(const std::string& text) {
    static const std::map<std::string, int> stretches = {
        {"ultra-condensed", 0}, {"extra-condensed", 1}, {"condensed", 2},
        {"semi-condensed", 3},  {"normal", 4},          {"semi-expanded", 5},
        {"expanded", 6},        {"extra-expanded", 7},  {"ultra-expanded", 8}};
    auto it = stretches.find(text);
    // An unlisted stretch word falls back to 4, the normal width.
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

// Resets both the faces and the three system names, so no earlier table leaks into the next load.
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
    // Parsing runs with exceptions off. Malformed text yields a discarded value, which problemIn
    // rejects because it is not an object.
    return loadFromJson(Json::parse(text, nullptr, false));
}

std::string FontTable::problemIn(const Json& table) {
    if (!table.is_object())
        return "the top level is " + json::kindName(table) + ", not an object";
    const Json* fonts = json::member(table, "fonts");
    if (!fonts)
        return "it has no \"fonts\"";
    if (!fonts->is_object())
        return "\"fonts\" is " + json::kindName(*fonts) + ", not an object";
    return {};
}

bool FontTable::loadFromJson(const Json& table) {
    // A rejected table leaves the current map and names exactly as they were.
    if (!problemIn(table).empty())
        return false;
    std::lock_guard lock(m_mutex);
    setBuiltIn();
    for (const auto& [name, entry] : json::objectMember(table, "fonts")->items()) {
        // Entries without a string family are skipped. Missing weight, style or stretch members
        // read as "normal".
        auto family = json::stringMember(entry, "family");
        if (!family)
            continue;
        FontFace face;
        face.family = std::move(*family);
        face.weight = weightFromText(json::stringMember(entry, "weight").value_or("normal"));
        // Only the exact word "italic" makes a face italic.
        face.italic = json::stringMember(entry, "style").value_or("normal") == "italic";
        face.stretch = stretchFromText(json::stringMember(entry, "stretch").value_or("normal"));
        // A table entry may replace a built-in name as well as add new ones.
        m_faces[name] = face;
    }
    // The system block is optional, and each missing key keeps the built-in name.
    if (const Json* system = json::objectMember(table, "system")) {
        m_system = json::stringMember(*system, "regular").value_or(m_system);
        m_boldSystem = json::stringMember(*system, "bold").value_or(m_boldSystem);
        m_italicSystem = json::stringMember(*system, "italic").value_or(m_italicSystem);
    }
    // Marks the table as loaded, so a table given directly is not later replaced by the resource.
    m_loaded = true;
    return true;
}

void FontTable::reload() {
    std::lock_guard lock(m_mutex);
    setBuiltIn();
    // The built-in set serves until the next lookup reads the resource again.
    m_loaded = false;
}

void FontTable::ensureLoaded() const {
    std::lock_guard lock(m_mutex);
    if (m_loaded)
        return;
    // Set before reading, so a missing or damaged resource is tried only once until reload.
    m_loaded = true;
    // A damaged copy has been reported by the bundle, naming its file.
    const auto table = Bundle::main().jsonResource("fonts", problemIn);
    if (!table) {
        log::warning(
            "font table resource fonts.json is missing or damaged; using the system font everywhere");
        return;
    }
    // ensureLoaded is const, hence the cast. The recursive mutex lets loadFromJson lock again on
    // this thread.
    const_cast<FontTable*>(this)->loadFromJson(*table);
}

std::optional<FontFace> FontTable::faceForName(const std::string& name) const {
    ensureLoaded();
    std::lock_guard lock(m_mutex);
    auto it = m_faces.find(name);
    if (it == m_faces.end())
        return std::nullopt;
    // A copy is returned, so a later reload cannot change what the caller holds.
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
