// Our own artwork for the product page: the rating stars (empty, half and full) and the age-rating
// badges, one per rating code, drawn as plain lettered tiles of our own design.
#include "tools/artwork/ArtworkDrawing.h"

#include <string>

namespace artwork {
namespace {

constexpr double kStar = 14;
constexpr double kBadgeWidth = 46;
constexpr double kBadgeHeight = 64;

enum class Fill { Empty, Half, Full };

void drawStar(cairo_t* cr, Fill fill) {
    const double c = kStar / 2;
    starPath(cr, c, c + 0.6, 6.6, 2.8);
    setColour(cr, kLightGrey);
    cairo_fill_preserve(cr);
    // The filled part: the star's own outline, clipped to the left half for a half star.
    if (fill != Fill::Empty) {
        cairo_save(cr);
        cairo_clip(cr);
        setColour(cr, kRed);
        cairo_rectangle(cr, 0, 0, fill == Fill::Half ? c : kStar, kStar);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// A white tile with a dark frame: the rating's letters large, its meaning in small capitals below.
void drawBadge(cairo_t* cr, const char* letters, const char* words) {
    roundedRect(cr, 1, 1, kBadgeWidth - 2, kBadgeHeight - 2, 4);
    setColour(cr, kWhite);
    cairo_fill_preserve(cr);
    lineStyle(cr, hex(0x222222), 2);
    cairo_stroke(cr);
    setColour(cr, hex(0x222222));
    cairo_rectangle(cr, 1, kBadgeHeight - 17, kBadgeWidth - 2, 16);
    cairo_fill(cr);
    cairo_select_font_face(cr, kWordmarkFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, std::string(letters).size() > 2 ? 15 : 26);
    cairo_text_extents_t big;
    cairo_text_extents(cr, letters, &big);
    cairo_move_to(cr, (kBadgeWidth - big.width) / 2 - big.x_bearing, 28 - big.y_bearing - big.height / 2);
    cairo_show_text(cr, letters);
    setColour(cr, kWhite);
    cairo_set_font_size(cr, 7.5);
    cairo_text_extents_t small;
    cairo_text_extents(cr, words, &small);
    cairo_move_to(cr, (kBadgeWidth - small.width) / 2 - small.x_bearing, kBadgeHeight - 6);
    cairo_show_text(cr, words);
}

void addProductArtwork(std::vector<Artwork>& list) {
    list.push_back({"icon_star_empty", kStar, kStar, [](cairo_t* cr) { drawStar(cr, Fill::Empty); }});
    list.push_back({"icon_star_half", kStar, kStar, [](cairo_t* cr) { drawStar(cr, Fill::Half); }});
    list.push_back({"icon_star_red", kStar, kStar, [](cairo_t* cr) { drawStar(cr, Fill::Full); }});
    struct Badge {
        const char* name;
        const char* letters;
        const char* words;
    };
    static constexpr Badge badges[] = {
        {"esrb_ec", "EC", "EARLY"},   {"esrb_e", "E", "EVERYONE"}, {"esrb_etenplus", "10+", "AGES 10+"},
        {"esrb_t", "T", "TEEN"},      {"esrb_m", "M", "MATURE"},   {"esrb_ao", "AO", "ADULTS"},
        {"esrb_rp", "RP", "PENDING"},
    };
    for (const auto& badge : badges)
        list.push_back({badge.name, kBadgeWidth, kBadgeHeight,
                        [badge](cairo_t* cr) { drawBadge(cr, badge.letters, badge.words); }});
}

const ArtworkSheet kProductSheet(addProductArtwork);

} // namespace
} // namespace artwork
