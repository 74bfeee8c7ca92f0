/*
 * Turns a font name and point size into a cached, shared record. The record holds the face from
 * the font table, falling back to the system font's face and then to a default face, plus a Pango
 * description built from that face. A Font value holds only a shared pointer to its record, so
 * copies are cheap, and requests with the same name and size share one record. Metrics are
 * measured lazily, once per record, by laying out sample text in the shared text context.
 */
#include "platform/ui/Font.h"

#include "platform/foundation/Log.h"
#include "platform/ui/FontTable.h"
#include "platform/ui/TextEngine.h"

#include <pango/pangocairo.h>

#include <map>
#include <mutex>
#include <set>

namespace platform {

// The record is fixed once built, apart from the mutable metrics that are filled under the
// once_flag.
struct Font::Resolved {
    std::string name;
    double size = 17;
    FontFace face;
    PangoFontDescription* description = nullptr;
    mutable std::once_flag metricsOnce;
    mutable double lineHeight = 0;
    mutable double ascender = 0;
    mutable double descender = 0;

    ~Resolved() {
        if (description)
            pango_font_description_free(description);
    }

    void computeMetrics() const {
        // Concurrent first calls measure only once. The descender comes out negative: a line
        // height of 20 with an ascender of 16 gives -4.
        std::call_once(metricsOnce, [this] {
            PangoLayout* layout = pango_layout_new(text::context());
            pango_layout_set_font_description(layout, description);
            pango_layout_set_text(layout, "Hg", -1);
            PangoRectangle logical;
            pango_layout_get_extents(layout, nullptr, &logical);
            // Pango extents are in PANGO_SCALE units, so dividing converts them to points.
            lineHeight = logical.height / double(PANGO_SCALE);
            ascender = pango_layout_get_baseline(layout) / double(PANGO_SCALE);
            descender = ascender - lineHeight;
            g_object_unref(layout);
        });
    }
};

namespace {

// Guards the cache and the warned set, which are both statics inside fontWithName.
std::mutex g_fontsMutex;

PangoFontDescription* makeDescription(const FontFace& face, double size) {
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, face.family.c_str());
    pango_font_description_set_weight(description, static_cast<PangoWeight>(face.weight));
    pango_font_description_set_style(description, face.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_stretch(description, static_cast<PangoStretch>(face.stretch));
    pango_font_description_set_absolute_size(description, size * PANGO_SCALE);
    return description;
}

} // namespace

Font::Font() : Font(systemFontOfSize(17)) {}

Font Font::fontWithName(const std::string& name, double pointSize) {
    static std::map<std::pair<std::string, double>, std::shared_ptr<const Resolved>> cache;
    static std::set<std::string> warned;
    {
        std::lock_guard lock(g_fontsMutex);
        auto it = cache.find({name, pointSize});
        if (it != cache.end())
            return Font(it->second);
    }
    auto face = FontTable::shared().faceForName(name);
    if (!face) {
        {
            std::lock_guard lock(g_fontsMutex);
            // Each unknown name is warned about only once.
            if (warned.insert(name).second)
                log::warning("font \"" + name + "\" is not in the font table; using the system font");
        }
        // The record still keeps the requested name, so fontName returns the unknown name even
        // though the face is the system font's.
        face = FontTable::shared().faceForName(FontTable::shared().systemFontName());
        if (!face)
            face = FontFace{};
    }
    auto resolved = std::make_shared<Resolved>();
    resolved->name = name;
    resolved->size = pointSize;
    resolved->face = *face;
    resolved->description = makeDescription(*face, pointSize);
    std::lock_guard lock(g_fontsMutex);
    // Two threads may both build a record for the same key. emplace keeps the first one stored,
    // and both callers return that stored record.
    auto [it, inserted] = cache.emplace(std::make_pair(name, pointSize), std::move(resolved));
    return Font(it->second);
}

Font Font::systemFontOfSize(double pointSize) {
    return fontWithName(FontTable::shared().systemFontName(), pointSize);
}
Font Font::boldSystemFontOfSize(double pointSize) {
    return fontWithName(FontTable::shared().boldSystemFontName(), pointSize);
}
Font Font::italicSystemFontOfSize(double pointSize) {
    return fontWithName(FontTable::shared().italicSystemFontName(), pointSize);
}
bool Font::isKnownName(const std::string& name) {
    return FontTable::shared().faceForName(name).has_value();
}

const std::string& Font::fontName() const {
    return m_resolved->name;
}
double Font::pointSize() const {
    return m_resolved->size;
}
const FontFace& Font::face() const {
    return m_resolved->face;
}
Font Font::fontWithSize(double pointSize) const {
    return fontWithName(m_resolved->name, pointSize);
}

double Font::lineHeight() const {
    m_resolved->computeMetrics();
    return m_resolved->lineHeight;
}
double Font::ascender() const {
    m_resolved->computeMetrics();
    return m_resolved->ascender;
}
double Font::descender() const {
    m_resolved->computeMetrics();
    return m_resolved->descender;
}

const PangoFontDescription* Font::pangoDescription() const {
    return m_resolved->description;
}

bool Font::operator==(const Font& other) const {
    // Fonts compare equal when they share a record or have the same name and an exactly equal
    // size.
    return m_resolved == other.m_resolved ||
           (m_resolved->name == other.m_resolved->name && m_resolved->size == other.m_resolved->size);
}

} // namespace platform
