#pragma once
// Maps the font names the application uses to families installed on this machine. Read once from the
// resource "fonts.json"; a missing or broken table leaves the built-in system mapping.
#include "platform/foundation/Json.h"
#include "platform/ui/Font.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace platform {

class FontTable {
public:
    static FontTable& shared();

    std::optional<FontFace> faceForName(const std::string& name) const;
    std::string systemFontName() const;
    std::string boldSystemFontName() const;
    std::string italicSystemFontName() const;

    // Reads the table from JSON text (the resource's contents); false when it is not a valid table.
    // Entries and members of the wrong kind are skipped or read as absent.
    bool loadFromJsonText(const std::string& text);
    bool loadFromJson(const Json& table);
    // What makes a table unusable (not an object, "fonts" not an object); empty when usable.
    static std::string problemIn(const Json& table);
    // Forgets the table and reads the resource again on next use.
    void reload();

private:
    FontTable();
    void ensureLoaded() const;
    void setBuiltIn();

    mutable std::recursive_mutex m_mutex;
    mutable bool m_loaded = false;
    std::map<std::string, FontFace> m_faces;
    std::string m_system = "Helvetica";
    std::string m_boldSystem = "Helvetica-Bold";
    std::string m_italicSystem = "Helvetica-Oblique";
};

} // namespace platform
