// Our own flat line artwork for the shell: tab bar and navigation bar icons, badges, bar backgrounds,
// splash screens and placeholders.
#include "tools/artwork/ArtworkDrawing.h"

namespace artwork {
namespace {

constexpr Colour kNearBlack = hex(0x262626);

// --- Tab bar glyphs, 30 x 30 ---

void drawHome(cairo_t* cr, Colour c) {
    lineStyle(cr, c);
    cairo_move_to(cr, 4.5, 14.5);
    cairo_line_to(cr, 15, 5);
    cairo_line_to(cr, 25.5, 14.5);
    cairo_stroke(cr);
    // Walls with the door cut into the floor line.
    cairo_move_to(cr, 12.5, 25);
    cairo_line_to(cr, 8, 25);
    cairo_line_to(cr, 8, 12.5);
    cairo_move_to(cr, 22, 12.5);
    cairo_line_to(cr, 22, 25);
    cairo_line_to(cr, 17.5, 25);
    cairo_move_to(cr, 12.5, 25);
    cairo_line_to(cr, 12.5, 18.5);
    cairo_line_to(cr, 17.5, 18.5);
    cairo_line_to(cr, 17.5, 25);
    cairo_stroke(cr);
}

void drawShop(cairo_t* cr, Colour c) {
    lineStyle(cr, c);
    roundedRect(cr, 6.5, 10.5, 17, 15, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, 11, 14);
    cairo_line_to(cr, 11, 9.5);
    cairo_arc(cr, 15, 9.5, 4, kPi, 2 * kPi);
    cairo_line_to(cr, 19, 14);
    cairo_stroke(cr);
}

void drawTrade(cairo_t* cr, Colour c) {
    lineStyle(cr, c);
    cairo_arc(cr, 15, 15, 11, 0, 2 * kPi);
    cairo_stroke(cr);
    // Two arrows chasing each other round the centre: one over the top, one under the bottom.
    const double radius = 6;
    const double gap = 0.45;
    const double head = 2.6;
    for (double start : {kPi + gap, gap}) {
        const double end = start + kPi - 2 * gap;
        cairo_new_sub_path(cr);
        cairo_arc(cr, 15, 15, radius, start, end);
        const double tipX = 15 + radius * std::cos(end);
        const double tipY = 15 + radius * std::sin(end);
        // Along the arc, clockwise on screen, the direction of travel is the angle plus a quarter turn.
        arrowHead(cr, tipX, tipY, end + kPi / 2, head);
    }
    cairo_stroke(cr);
}

void drawStores(cairo_t* cr, Colour c) {
    lineStyle(cr, c);
    const double cx = 15, cy = 12, r = 7.5, tipY = 26;
    // The sides leave the circle where they are tangent to it, so the outline has no kinks.
    const double half = std::acos(r / (tipY - cy));
    cairo_move_to(cr, cx, tipY);
    cairo_arc(cr, cx, cy, r, kPi / 2 + half, 2 * kPi + kPi / 2 - half);
    cairo_close_path(cr);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, 2.6, 0, 2 * kPi);
    cairo_stroke(cr);
}

void drawRewards(cairo_t* cr, Colour c) {
    lineStyle(cr, c);
    const double cx = 15, cy = 11.5, r = 7.5;
    // Ribbon tails first, hanging from under the badge with a notch cut in each end.
    cairo_move_to(cr, 11.2, 17.8);
    cairo_line_to(cr, 9, 26.5);
    cairo_line_to(cr, 11.8, 25.2);
    cairo_line_to(cr, 13.6, 27.2);
    cairo_line_to(cr, 15, 19.5);
    cairo_line_to(cr, 16.4, 27.2);
    cairo_line_to(cr, 18.2, 25.2);
    cairo_line_to(cr, 21, 26.5);
    cairo_line_to(cr, 18.8, 17.8);
    cairo_stroke(cr);
    // The badge covers the tops of the tails.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_arc(cr, cx, cy, r + kStroke / 2, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_stroke(cr);
    starPath(cr, cx, cy, 4.2, 1.8);
    cairo_fill(cr);
}

// --- Navigation bar glyphs, 44 x 44 ---
// The drawer and cart glyphs keep the button's top right corner free: the bar puts their red count
// badges there, beside the glyph rather than over it.

void drawDrawer(cairo_t* cr, Colour c) {
    lineStyle(cr, c);
    for (double y : {15.0, 22.0, 29.0}) {
        cairo_move_to(cr, 9.5, y);
        cairo_line_to(cr, 28.5, y);
    }
    cairo_stroke(cr);
}

void drawSearch(cairo_t* cr, Colour c) {
    lineStyle(cr, c);
    cairo_arc(cr, 20, 20, 7, 0, 2 * kPi);
    cairo_stroke(cr);
    lineStyle(cr, c, 2.5);
    cairo_move_to(cr, 25.2, 25.2);
    cairo_line_to(cr, 31, 31);
    cairo_stroke(cr);
}

void drawCart(cairo_t* cr, Colour c) {
    lineStyle(cr, c);
    // Handle, then the basket, drawn as one line.
    cairo_move_to(cr, 7, 15);
    cairo_line_to(cr, 10.5, 15);
    cairo_line_to(cr, 13.3, 28);
    cairo_line_to(cr, 27.5, 28);
    cairo_line_to(cr, 30.5, 21.5);
    cairo_line_to(cr, 11.9, 21.5);
    cairo_stroke(cr);
    for (double x : {15.5, 25.5}) {
        cairo_arc(cr, x, 32.5, 2, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

void drawBackArrow(cairo_t* cr) {
    lineStyle(cr, kRed, 2.5);
    cairo_move_to(cr, 18.5, 12);
    cairo_line_to(cr, 8.5, 22);
    cairo_line_to(cr, 18.5, 32);
    cairo_stroke(cr);
}

// --- Badges ---

void drawBadge(cairo_t* cr, double w, double h) {
    setColour(cr, kWhite);
    roundedRect(cr, 0, 0, w, h, h / 2);
    cairo_fill(cr);
    setColour(cr, kRed);
    roundedRect(cr, 1, 1, w - 2, h - 2, h / 2 - 1);
    cairo_fill(cr);
}

// --- Text ---

// Draws text with extra space between letters, centred on x with its baseline at y.
void drawTrackedText(cairo_t* cr, const std::string& text, double size, double tracking, double x, double y) {
    cairo_select_font_face(cr, kWordmarkFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    std::vector<double> advances;
    double total = 0;
    for (char ch : text) {
        const char letter[2] = {ch, '\0'};
        cairo_text_extents_t extents;
        cairo_text_extents(cr, letter, &extents);
        advances.push_back(extents.x_advance);
        total += extents.x_advance;
    }
    if (!text.empty())
        total += tracking * static_cast<double>(text.size() - 1);
    double pen = x - total / 2;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char letter[2] = {text[i], '\0'};
        cairo_move_to(cr, pen, y);
        cairo_show_text(cr, letter);
        pen += advances[i] + tracking;
    }
}

// The wordmark with its line below, centred on x; y is the wordmark's baseline.
void drawWordmark(cairo_t* cr, Colour mark, Colour tagline, double x, double y, double size) {
    setColour(cr, mark);
    drawTrackedText(cr, "VANTORRA", size, size * 0.06, x, y);
    setColour(cr, tagline);
    drawTrackedText(cr, "LUMORA REWARDS", size * 0.28, size * 0.1, x, y + size * 0.62);
}

// --- Full images ---

// The splash's ground: the wordmark is the logo image laid over it, so the ground carries none.
void drawSplash(cairo_t* cr, double w, double h) {
    fillCanvas(cr, kRed, w, h);
    // A broad band running from lower left to upper right, a shade darker than the background.
    setColour(cr, kDarkRed);
    cairo_move_to(cr, 0, h * 0.78);
    cairo_line_to(cr, w, h * 0.38);
    cairo_line_to(cr, w, h * 0.58);
    cairo_line_to(cr, 0, h * 0.98);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// The wordmark with the programme's name below it, white, for the splash's logo.
void drawSplashLogo(cairo_t* cr, double w, double h) {
    drawWordmark(cr, kWhite, kWhite, w / 2, h / 2, 34);
}

void drawCheckMark(cairo_t* cr) {
    setColour(cr, kGreen);
    cairo_arc(cr, 15, 15, 14, 0, 2 * kPi);
    cairo_fill(cr);
    lineStyle(cr, kWhite, 2.5);
    cairo_move_to(cr, 8.5, 15.5);
    cairo_line_to(cr, 13, 20);
    cairo_line_to(cr, 21.5, 10.5);
    cairo_stroke(cr);
}

void drawNoImage(cairo_t* cr, double w, double h) {
    fillCanvas(cr, kLightGrey, w, h);
    lineStyle(cr, kGrey, 2.5);
    // A game controller outline: the right half is drawn, then mirrored about the middle.
    const double mid = 50;
    for (double side : {1.0, -1.0}) {
        auto x = [&](double px) { return mid + side * (px - mid); };
        cairo_move_to(cr, x(50), 38);
        cairo_line_to(cr, x(65), 38);
        cairo_curve_to(cr, x(73), 38, x(77.5), 42, x(79), 49);
        cairo_line_to(cr, x(82), 63);
        cairo_curve_to(cr, x(83.2), 69, x(77.5), 72, x(73.5), 67.5);
        cairo_line_to(cr, x(67), 60);
        cairo_line_to(cr, x(50), 60);
    }
    cairo_stroke(cr);
    lineStyle(cr, kGrey, 2.5);
    cairo_move_to(cr, 31.5, 48.5);
    cairo_line_to(cr, 39.5, 48.5);
    cairo_move_to(cr, 35.5, 44.5);
    cairo_line_to(cr, 35.5, 52.5);
    cairo_stroke(cr);
    setColour(cr, kGrey);
    for (auto [bx, by] : {std::pair{62.0, 46.5}, std::pair{67.5, 51.0}}) {
        cairo_arc(cr, bx, by, 2.2, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

void addTabIcon(std::vector<Artwork>& list, const std::string& name, void (*glyph)(cairo_t*, Colour)) {
    const std::pair<const char*, Colour> variants[] = {
        {"_red", kRed}, {"_white", kWhite}, {"_accent", kAccent}};
    for (const auto& [suffix, colour] : variants) {
        const Colour c = colour;
        list.push_back({name + suffix, 30, 30, [glyph, c](cairo_t* cr) { glyph(cr, c); }});
    }
}

void addShellArtwork(std::vector<Artwork>& list) {
    addTabIcon(list, "icon_home", drawHome);
    addTabIcon(list, "icon_shop", drawShop);
    addTabIcon(list, "icon_trade", drawTrade);
    addTabIcon(list, "icon_stores", drawStores);
    addTabIcon(list, "icon_rewards", drawRewards);
    // The application asks for this name with a dot, so it is kept alongside the underscore one.
    list.push_back({"icon_stores.white", 30, 30, [](cairo_t* cr) { drawStores(cr, kWhite); }});

    list.push_back({"icon_drawer_gray", 44, 44, [](cairo_t* cr) { drawDrawer(cr, kGrey); }});
    list.push_back({"icon_drawer_white", 44, 44, [](cairo_t* cr) { drawDrawer(cr, kWhite); }});
    list.push_back({"Icon_Search", 44, 44, [](cairo_t* cr) { drawSearch(cr, kGrey); }});
    list.push_back({"icon_search_white", 44, 44, [](cairo_t* cr) { drawSearch(cr, kWhite); }});
    list.push_back({"search_icon_on", 44, 44, [](cairo_t* cr) { drawSearch(cr, kRed); }});
    list.push_back({"icon_nav_cart_red", 44, 44, [](cairo_t* cr) { drawCart(cr, kRed); }});
    list.push_back({"icon_cart_accent", 44, 44, [](cairo_t* cr) { drawCart(cr, kAccent); }});
    list.push_back({"icon_cart_red", 44, 44, [](cairo_t* cr) { drawCart(cr, kRed); }});
    list.push_back({"Icon_BackArrow", 30, 44, drawBackArrow});

    list.push_back({"red_badge_circle", 18, 18, [](cairo_t* cr) { drawBadge(cr, 18, 18); }});
    list.push_back({"red_badge_oval", 26, 18, [](cairo_t* cr) { drawBadge(cr, 26, 18); }});

    // The tab bar's ground in its white look, its divider along the top; stretched through its middle
    // row between caps of 10 points.
    list.push_back({"nav_bg_ios7", 20, 21, [](cairo_t* cr) {
                        fillCanvas(cr, kOffWhite, 20, 21);
                        setColour(cr, kLightGrey);
                        cairo_rectangle(cr, 0, 0, 20, 1);
                        cairo_fill(cr);
                    }});
    // Behind the selected tab in both looks: a dark ground under which the white (and on the Home
    // look the red) selected icon stands out, with a red edge along the top.
    list.push_back({"nav_selected", 64, 49, [](cairo_t* cr) {
                        fillCanvas(cr, kNearBlack, 64, 49);
                        setColour(cr, kRed);
                        cairo_rectangle(cr, 0, 0, 64, 3);
                        cairo_fill(cr);
                    }});
    list.push_back({"navbar_ios6_offwhite", 20, 44, [](cairo_t* cr) { fillCanvas(cr, kOffWhite, 20, 44); }});
    list.push_back({"Nav_BG_iOS6", 20, 49, [](cairo_t* cr) {
                        fillCanvas(cr, kWhite, 20, 49);
                        setColour(cr, kLightGrey);
                        cairo_rectangle(cr, 0, 0, 20, 1);
                        cairo_fill(cr);
                    }});

    list.push_back({"splash", 320, 568, [](cairo_t* cr) { drawSplash(cr, 320, 568); }});
    // The 3.5-inch screen's splash: the same ground, so that the white logo shows on it as well.
    list.push_back({"splash_white_960", 320, 480, [](cairo_t* cr) { drawSplash(cr, 320, 480); }});
    list.push_back({"splash_logo", 220, 90, [](cairo_t* cr) { drawSplashLogo(cr, 220, 90); }});

    list.push_back({"green_check_mark_solid", 30, 30, drawCheckMark});
    list.push_back({"no_image", 100, 100, [](cairo_t* cr) { drawNoImage(cr, 100, 100); }});
}

const ArtworkSheet kShellSheet(addShellArtwork);

} // namespace
} // namespace artwork
