#pragma once
// A font by the application's name ("SolidoHV-Book") and point size. The names are mapped to installed
// families by the font table (resources/fonts.json); unknown names fall back to the system font.
#include <memory>
#include <string>

typedef struct _PangoFontDescription PangoFontDescription;

namespace platform {

// What a font name stands for on this machine.
struct FontFace {
    std::string family = "Liberation Sans";
    int weight = 400; // 100..900, 400 regular, 700 bold
    bool italic = false;
    int stretch = 4; // 0 ultra-condensed .. 4 normal .. 8 ultra-expanded
    bool operator==(const FontFace&) const = default;
};

class Font {
public:
    // The system font at 17 points.
    Font();
    static Font fontWithName(const std::string& name, double pointSize);
    static Font systemFontOfSize(double pointSize);
    static Font boldSystemFontOfSize(double pointSize);
    static Font italicSystemFontOfSize(double pointSize);
    // Whether the font table knows the name.
    static bool isKnownName(const std::string& name);

    const std::string& fontName() const;
    double pointSize() const;
    const FontFace& face() const;
    Font fontWithSize(double pointSize) const;

    // Metrics from the installed face (points).
    double lineHeight() const;
    double ascender() const;
    double descender() const; // negative, as on the platform

    // The pango description with the size set; owned by the font.
    const PangoFontDescription* pangoDescription() const;

    bool operator==(const Font& other) const;

private:
    struct Resolved;
    explicit Font(std::shared_ptr<const Resolved> resolved) : m_resolved(std::move(resolved)) {}
    std::shared_ptr<const Resolved> m_resolved;
};

} // namespace platform
