// Our own artwork for the Rewards tab: the member card face, the tier ring and its mask, the
// backgrounds of the member and sales faces, the tile icons, the two promotions, the rotate-phone
// reminder, the learn-more pages and the Pro header. The programme's mark is an abstract star in a
// ring of our own design.
#include "tools/artwork/ArtworkDrawing.h"

namespace artwork {
namespace {

// Shared colours for the backgrounds, coins and medals drawn below.
constexpr Colour kCharcoal = hex(0x1c1a1b);
constexpr Colour kSlate = hex(0x2d2a2b);
constexpr Colour kGold = hex(0xe8b64a);

// Fills the whole 0,0,w,h rectangle with a blend from `from` at (x0,y0) to `to` at (x1,y1). Beyond
// the end points cairo's default padding repeats the end colours. The stops keep each colour's
// alpha. The pattern is destroyed once the fill is done, because the context holds its own
// reference only while it is the source.
void linearFill(cairo_t* cr, double x0, double y0, double x1, double y1, Colour from, Colour to, double w,
                double h) {
    cairo_pattern_t* blend = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgba(blend, 0, from.r, from.g, from.b, from.a);
    cairo_pattern_add_color_stop_rgba(blend, 1, to.r, to.g, to.b, to.a);
    cairo_set_source(cr, blend);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(blend);
}

// The programme's mark: a five-pointed star inside a ring.
void drawMark(cairo_t* cr, double cx, double cy, double radius, Colour colour) {
    // Everything scales with the radius. At radius 22 the ring is 2.64 wide and starPath gets
    // 13.64 and 5.72.
    lineStyle(cr, colour, radius * 0.12);
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    cairo_stroke(cr);
    setColour(cr, colour);
    starPath(cr, cx, cy, radius * 0.62, radius * 0.26);
    cairo_fill(cr);
}

void drawText(cairo_t* cr, const char* text, double x, double y, double size, Colour colour,
              bool bold = true) {
    cairo_select_font_face(cr, kWordmarkFont, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    setColour(cr, colour);
    // A negative x asks for centring across a width of -x. For example, with x = -320 and an
    // advance of 200, the text starts at (320 - 200) / 2 = 60.
    if (x < 0) {
        cairo_text_extents_t extents;
        cairo_text_extents(cr, text, &extents);
        x = (-x - extents.x_advance) / 2;
    }
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text);
}

// The member card: red with a darker sweep, the mark, the programme's name and a stripe of digits.
void drawCardFace(cairo_t* cr, double w, double h) {
    // The corner radius is 7% of the height, which is 10.5 for the 240 x 150 face. The clip keeps
    // the blend, the sweep and the text inside the rounded card until the restore at the end.
    roundedRect(cr, 0, 0, w, h, h * 0.07);
    cairo_save(cr);
    cairo_clip(cr);
    linearFill(cr, 0, 0, w, h, kRed, kDarkRed, w, h);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.14);
    cairo_move_to(cr, w * 0.45, 0);
    cairo_curve_to(cr, w * 0.7, h * 0.4, w * 0.6, h * 0.8, w * 0.9, h);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, w, 0);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Positions are fractions of the card's size. On 240 x 150 the mark sits at (38.4, 39) with
    // radius 19.5, and the words start at x 69.6.
    drawMark(cr, w * 0.16, h * 0.26, h * 0.13, kWhite);
    drawText(cr, "LUMORA", w * 0.29, h * 0.25, h * 0.13, kWhite);
    drawText(cr, "REWARDS", w * 0.29, h * 0.38, h * 0.09, hex(0xffffff, 0.85), false);
    setColour(cr, hex(0xffffff, 0.9));
    roundedRect(cr, w * 0.08, h * 0.62, w * 0.18, h * 0.14, 2);
    cairo_fill(cr);
    drawText(cr, "0000 0000 0000", w * 0.08, h * 0.9, h * 0.085, hex(0xffffff, 0.9));
    cairo_restore(cr);
}

// The member cards of the card screen and of the landscape overlay: a dark card with the tier's
// accent sweeping across it, the programme's mark and name at the top and the tier word on the right.
// The lower part stays plain: the screens lay the number, the tier label or the barcode panel there.
void drawMemberCard(cairo_t* cr, double w, double h, bool pro) {
    // Pro gets a warm dark body with the red accent. Basic gets a slate body with a grey-blue
    // accent.
    const Colour top = pro ? hex(0x2d2a2b) : hex(0x3a4450);
    const Colour bottom = pro ? hex(0x121011) : hex(0x1b2129);
    const Colour accent = pro ? kRed : hex(0x9aa7b4);
    roundedRect(cr, 0, 0, w, h, h * 0.065);
    cairo_save(cr);
    cairo_clip(cr);
    // The blend runs from the top left to (0.3w, h). Past that line it stays at the bottom colour,
    // so most of the card is the darker shade.
    linearFill(cr, 0, 0, w * 0.3, h, top, bottom, w, h);
    // The sweep: a wide band of the accent falling from the top right.
    cairo_set_source_rgba(cr, accent.r, accent.g, accent.b, 0.85);
    cairo_move_to(cr, w * 0.62, 0);
    cairo_curve_to(cr, w * 0.78, h * 0.3, w * 0.84, h * 0.55, w, h * 0.62);
    cairo_line_to(cr, w, 0);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, accent.r, accent.g, accent.b, 0.35);
    // This second shape follows a lower curve out and then retraces the first sweep's edge
    // backwards, from (w, 0.62h) to (0.62w, 0). It is therefore a fainter band hugging the main
    // sweep's lower edge.
    cairo_move_to(cr, w * 0.52, 0);
    cairo_curve_to(cr, w * 0.7, h * 0.38, w * 0.8, h * 0.66, w, h * 0.76);
    cairo_line_to(cr, w, h * 0.62);
    cairo_curve_to(cr, w * 0.84, h * 0.55, w * 0.78, h * 0.3, w * 0.62, 0);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Faint stars over the dark part.
    setColour(cr, hex(0xffffff, 0.05));
    for (int i = 0; i < 5; ++i) {
        // The five stars step 0.11w to the right and alternate between rows at 0.55h and 0.8h.
        starPath(cr, w * (0.1 + i * 0.11), h * (0.55 + (i % 2) * 0.25), h * 0.05, h * 0.022);
        cairo_fill(cr);
    }
    // The mark and the name are placed in units of h, so they keep their place relative to the
    // card's height at both card sizes.
    drawMark(cr, h * 0.17, h * 0.19, h * 0.09, pro ? kRed : kWhite);
    drawText(cr, "LUMORA", h * 0.3, h * 0.2, h * 0.1, kWhite);
    drawText(cr, "REWARDS", h * 0.3, h * 0.29, h * 0.065, hex(0xffffff, 0.8), false);
    const char* tier = pro ? "PRO" : "BASIC";
    cairo_select_font_face(cr, kWordmarkFont, CAIRO_FONT_SLANT_ITALIC, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, h * 0.13);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, tier, &extents);
    setColour(cr, kWhite);
    // Right-aligns the tier word with a margin of 0.08h. On the 288 x 180 card the margin is 14.4
    // and the font size is 23.4.
    cairo_move_to(cr, w - h * 0.08 - extents.x_advance, h * 0.2);
    cairo_show_text(cr, tier);
    // The restore removes the clip, so later drawing on the same context is not confined to the
    // card.
    cairo_restore(cr);
}

// A card outline with a magnetic stripe across it and a short signature line, all stroked in white
// on the 36-point tile.
void drawIconCard(cairo_t* cr) {
    lineStyle(cr, kWhite);
    roundedRect(cr, 4, 9, 28, 19, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, 4, 15);
    cairo_line_to(cr, 32, 15);
    cairo_stroke(cr);
    cairo_move_to(cr, 9, 23);
    cairo_line_to(cr, 17, 23);
    cairo_stroke(cr);
}

// A gift box with its lid, a ribbon down the middle and two looped bows that curve out from the
// knot at (18, 10).
void drawIconRedeem(cairo_t* cr) {
    lineStyle(cr, kWhite);
    cairo_rectangle(cr, 6, 15, 24, 16);
    cairo_stroke(cr);
    cairo_rectangle(cr, 4, 10, 28, 5);
    cairo_stroke(cr);
    cairo_move_to(cr, 18, 10);
    cairo_line_to(cr, 18, 31);
    cairo_stroke(cr);
    cairo_move_to(cr, 18, 10);
    cairo_curve_to(cr, 12, 2, 6, 6, 12, 10);
    cairo_move_to(cr, 18, 10);
    cairo_curve_to(cr, 24, 2, 30, 6, 24, 10);
    cairo_stroke(cr);
}

// A pulse line that stays flat, spikes up to 10 and down to 28, then flattens again.
void drawIconActivity(cairo_t* cr) {
    lineStyle(cr, kWhite);
    cairo_move_to(cr, 4, 22);
    cairo_line_to(cr, 11, 22);
    cairo_line_to(cr, 15, 10);
    cairo_line_to(cr, 21, 28);
    cairo_line_to(cr, 25, 18);
    cairo_line_to(cr, 32, 18);
    cairo_stroke(cr);
}

// A head circle over a curved shoulder line.
void drawIconAccount(cairo_t* cr) {
    lineStyle(cr, kWhite);
    cairo_arc(cr, 18, 13, 6, 0, 2 * kPi);
    cairo_stroke(cr);
    cairo_move_to(cr, 6, 31);
    cairo_curve_to(cr, 7, 22, 29, 22, 30, 31);
    cairo_stroke(cr);
}

// A promotion tile: a colour field with a big motif and a few sparks.
void drawPromo(cairo_t* cr, Colour from, Colour to, bool coupon) {
    // The size here must match the 140 x 104 given when the promotions are added, or the blend
    // would not cover the image.
    const double w = 140, h = 104;
    linearFill(cr, 0, 0, w, h, from, to, w, h);
    if (coupon) {
        // A ticket with a notch and a dashed tear line.
        setColour(cr, hex(0xffffff, 0.92));
        roundedRect(cr, 26, 14, 88, 50, 4);
        cairo_fill(cr);
        // CLEAR makes the pixels under the two discs fully transparent, so the notches at the
        // ticket's ends cut through the background blend as well.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_arc(cr, 26, 39, 7, 0, 2 * kPi);
        cairo_arc(cr, 114, 39, 7, 0, 2 * kPi);
        cairo_fill(cr);
        // The operator goes back to OVER before any more drawing; otherwise the tear line and the
        // text would erase pixels instead of painting them.
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        linearFill(cr, 0, 0, 0, 0, from, to, 0, 0);
        lineStyle(cr, hex(0xef3124), 1.2);
        double dashes[] = {3, 3};
        cairo_set_dash(cr, dashes, 2, 0);
        cairo_move_to(cr, 84, 18);
        cairo_line_to(cr, 84, 60);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        // The percent sign sits on the left part of the ticket, left of the tear line at x 84.
        drawText(cr, "%", 44, 50, 26, kRed);
    } else {
        drawMark(cr, 70, 38, 22, hex(0xffffff, 0.95));
        lineStyle(cr, hex(0xffffff, 0.8), 2);
        cairo_arc(cr, 70, 38, 30, -kPi * 0.9, -kPi * 0.2);
        cairo_stroke(cr);
        // The arrowhead's angle is the arc's end angle plus a quarter turn: -0.2π + 0.5π = 0.3π.
        // It therefore points along the direction the arc travels.
        arrowHead(cr, 70 + 30 * std::cos(-kPi * 0.2), 38 + 30 * std::sin(-kPi * 0.2), kPi * 0.3, 6);
        cairo_stroke(cr);
    }
}

// Page 0 draws coins and page 1 a gift box; any other page draws the two medals.
void drawTutorial(cairo_t* cr, int page) {
    const double w = 256, h = 160;
    linearFill(cr, 0, 0, w, h, hex(0xfdf1ef), hex(0xf3dcd8), w, h);
    if (page == 0) {
        // Coins stacking up.
        for (int i = 0; i < 4; ++i) {
            setColour(cr, kGold);
            cairo_save(cr);
            cairo_translate(cr, 96 + i * 22, 120 - i * 18);
            cairo_scale(cr, 1, 0.45);
            cairo_arc(cr, 0, 0, 20, 0, 2 * kPi);
            cairo_restore(cr);
            cairo_fill(cr);
            lineStyle(cr, hex(0xb8872a), 1.5);
            cairo_save(cr);
            cairo_translate(cr, 96 + i * 22, 120 - i * 18);
            cairo_scale(cr, 1, 0.45);
            cairo_arc(cr, 0, 0, 20, 0, 2 * kPi);
            cairo_restore(cr);
            cairo_stroke(cr);
        }
        setColour(cr, kRed);
        starPath(cr, 196, 42, 18, 8);
        cairo_fill(cr);
    } else if (page == 1) {
        // A gift box.
        setColour(cr, kRed);
        cairo_rectangle(cr, 88, 64, 80, 64);
        cairo_fill(cr);
        setColour(cr, kDarkRed);
        cairo_rectangle(cr, 82, 50, 92, 18);
        cairo_fill(cr);
        setColour(cr, kGold);
        cairo_rectangle(cr, 122, 50, 12, 78);
        cairo_fill(cr);
        lineStyle(cr, kGold, 4);
        cairo_move_to(cr, 128, 50);
        cairo_curve_to(cr, 104, 24, 92, 44, 128, 50);
        cairo_move_to(cr, 128, 50);
        cairo_curve_to(cr, 152, 24, 164, 44, 128, 50);
        cairo_stroke(cr);
    } else {
        // Two medals: grey for Basic, red for Pro.
        const Colour colours[] = {kGrey, kRed};
        // Medals sit at x 92 and 164. Each has a V ribbon from y 30 to 70, a disc of radius 30 at
        // y 96 and a white star.
        for (int i = 0; i < 2; ++i) {
            const double cx = 92 + i * 72;
            lineStyle(cr, colours[i], 6);
            cairo_move_to(cr, cx - 10, 30);
            cairo_line_to(cr, cx, 70);
            cairo_line_to(cr, cx + 10, 30);
            cairo_stroke(cr);
            setColour(cr, colours[i]);
            cairo_arc(cr, cx, 96, 30, 0, 2 * kPi);
            cairo_fill(cr);
            setColour(cr, kWhite);
            starPath(cr, cx, 96, 16, 7);
            cairo_fill(cr);
        }
    }
}

void addRewardsArtwork(std::vector<Artwork>& list) {
    // Each size appears twice, as the image's size and as the draw function's w and h. The two
    // must agree, since these functions lay out everything as fractions of w and h.
    list.push_back({"lmr_card_face", 240, 150, [](cairo_t* cr) { drawCardFace(cr, 240, 150); }});
    list.push_back(
        {"lumora_card_pro_portrait", 288, 180, [](cairo_t* cr) { drawMemberCard(cr, 288, 180, true); }});
    list.push_back(
        {"lumora_card_basic_portrait", 288, 180, [](cairo_t* cr) { drawMemberCard(cr, 288, 180, false); }});
    list.push_back(
        {"lumora_card_pro_landscape", 500, 300, [](cairo_t* cr) { drawMemberCard(cr, 500, 300, true); }});
    list.push_back(
        {"lumora_card_basic_landscape", 500, 300, [](cairo_t* cr) { drawMemberCard(cr, 500, 300, false); }});

    // The member face's background: charcoal with a faint red glow near the top.
    list.push_back({"lmr_member_background", 160, 284, [](cairo_t* cr) {
                        // A vertical blend from slate to charcoal, then a red radial glow centred
                        // at (80, 60). The glow fades from 22% alpha to nothing at radius 120.
                        linearFill(cr, 0, 0, 0, 284, kSlate, kCharcoal, 160, 284);
                        cairo_pattern_t* glow = cairo_pattern_create_radial(80, 60, 0, 80, 60, 120);
                        cairo_pattern_add_color_stop_rgba(glow, 0, kRed.r, kRed.g, kRed.b, 0.22);
                        cairo_pattern_add_color_stop_rgba(glow, 1, kRed.r, kRed.g, kRed.b, 0);
                        cairo_set_source(cr, glow);
                        cairo_rectangle(cr, 0, 0, 160, 284);
                        cairo_fill(cr);
                        cairo_pattern_destroy(glow);
                    }});

    // The sales face's tile: charcoal with small stars on a diagonal grid.
    list.push_back({"lmr_guest_bgpattern", 40, 40, [](cairo_t* cr) {
                        // A 40-point tile. Its two stars at (10, 10) and (30, 30) line up
                        // diagonally when the tile repeats, and the faint red line crosses its
                        // middle.
                        fillCanvas(cr, hex(0x231f20), 40, 40);
                        setColour(cr, hex(0xffffff, 0.05));
                        starPath(cr, 10, 10, 5, 2.2);
                        cairo_fill(cr);
                        starPath(cr, 30, 30, 5, 2.2);
                        cairo_fill(cr);
                        setColour(cr, hex(0xef3124, 0.08));
                        cairo_rectangle(cr, 0, 19.5, 40, 1);
                        cairo_fill(cr);
                    }});

    // The tier circle: a faint track with ticks; the animated stroke shows through the mask's ring.
    list.push_back({"lmr_tier_ring", 128, 128, [](cairo_t* cr) {
                        // The 12-wide track at radius 58 covers radii 52 to 64, the same band the
                        // mask below leaves open. The 24 ticks are 15 degrees apart and run from
                        // radius 45 to 48.
                        lineStyle(cr, hex(0xffffff, 0.12), 12);
                        cairo_arc(cr, 64, 64, 58, 0, 2 * kPi);
                        cairo_stroke(cr);
                        lineStyle(cr, hex(0xffffff, 0.35), 1.2);
                        for (int i = 0; i < 24; ++i) {
                            const double a = i * kPi / 12;
                            cairo_move_to(cr, 64 + 48 * std::cos(a), 64 + 48 * std::sin(a));
                            cairo_line_to(cr, 64 + 45 * std::cos(a), 64 + 45 * std::sin(a));
                        }
                        cairo_stroke(cr);
                    }});
    list.push_back({"power_circle_black_mask", 128, 128, [](cairo_t* cr) {
                        setColour(cr, hex(0x000000));
                        // The outer circle runs clockwise and the inner one counter-clockwise.
                        // Under the default winding fill rule the inner disc is left unfilled,
                        // giving a black ring from radius 52 to 64.
                        cairo_arc(cr, 64, 64, 64, 0, 2 * kPi);
                        cairo_arc_negative(cr, 64, 64, 52, 2 * kPi, 0);
                        cairo_fill(cr);
                    }});

    // A 20-point gold disc with a darker gold star.
    list.push_back({"lmr_lifetime_medal", 20, 20, [](cairo_t* cr) {
                        setColour(cr, kGold);
                        cairo_arc(cr, 10, 10, 9, 0, 2 * kPi);
                        cairo_fill(cr);
                        setColour(cr, hex(0x8a6416));
                        starPath(cr, 10, 10, 5.5, 2.4);
                        cairo_fill(cr);
                    }});
    // A right-pointing chevron. Its tip at x 9 leaves room for the 2.2 stroke inside the 12-point
    // width.
    list.push_back({"lmr_chevron_white", 12, 14, [](cairo_t* cr) {
                        lineStyle(cr, kWhite, 2.2);
                        cairo_move_to(cr, 3, 2);
                        cairo_line_to(cr, 9, 7);
                        cairo_line_to(cr, 3, 12);
                        cairo_stroke(cr);
                    }});
    list.push_back({"lmr_icon_card", 36, 36, drawIconCard});
    list.push_back({"lmr_icon_redeem", 36, 36, drawIconRedeem});
    list.push_back({"lmr_icon_activity", 36, 36, drawIconActivity});
    list.push_back({"lmr_icon_account", 36, 36, drawIconAccount});
    // The coupon promotion uses an orange-to-red field; the renewal promotion uses violet and
    // draws the mark with a circling arrow.
    list.push_back({"lmr_promo_coupon", 140, 104,
                    [](cairo_t* cr) { drawPromo(cr, hex(0xf06a3a), hex(0xc8281e), true); }});
    list.push_back({"lmr_promo_renew", 140, 104,
                    [](cairo_t* cr) { drawPromo(cr, hex(0x5a4f86), hex(0x2a2346), false); }});

    // The reminder: a grey card outline, a white card that turns, and the turning arrow.
    list.push_back({"lmr_reminder_card_grey", 40, 26, [](cairo_t* cr) {
                        // The grey card is an outline with a stripe at y 8, inset by 1 so the 1.5
                        // stroke stays on the canvas.
                        lineStyle(cr, hex(0x9a9a9a), 1.5);
                        roundedRect(cr, 1, 1, 38, 24, 3);
                        cairo_stroke(cr);
                        cairo_move_to(cr, 1, 8);
                        cairo_line_to(cr, 39, 8);
                        cairo_stroke(cr);
                    }});
    list.push_back({"lmr_reminder_card_white", 40, 26, [](cairo_t* cr) {
                        setColour(cr, kWhite);
                        roundedRect(cr, 0, 0, 40, 26, 3);
                        cairo_fill(cr);
                        drawMark(cr, 9, 9, 5, kRed);
                        setColour(cr, kRed);
                        cairo_rectangle(cr, 4, 18, 32, 3);
                        cairo_fill(cr);
                    }});
    // The arrowhead angle is again the arc's end plus a quarter turn: -0.15π + 0.5π = 0.35π.
    list.push_back({"lmr_reminder_turn_arrow", 48, 48, [](cairo_t* cr) {
                        lineStyle(cr, kWhite, 2);
                        cairo_arc(cr, 24, 24, 21, -kPi * 0.85, -kPi * 0.15);
                        cairo_stroke(cr);
                        arrowHead(cr, 24 + 21 * std::cos(-kPi * 0.15), 24 + 21 * std::sin(-kPi * 0.15),
                                  kPi * 0.35, 6);
                        cairo_stroke(cr);
                    }});

    // The page numbers choose the picture in drawTutorial: 0 earn, 1 redeem, 2 tiers.
    list.push_back({"lmr_tutorial_earn", 256, 160, [](cairo_t* cr) { drawTutorial(cr, 0); }});
    list.push_back({"lmr_tutorial_redeem", 256, 160, [](cairo_t* cr) { drawTutorial(cr, 1); }});
    list.push_back({"lmr_tutorial_tiers", 256, 160, [](cairo_t* cr) { drawTutorial(cr, 2); }});

    list.push_back({"lmr_pro_header", 320, 170, [](cairo_t* cr) {
                        linearFill(cr, 0, 0, 320, 170, kRed, hex(0x7d1710), 320, 170);
                        setColour(cr, hex(0xffffff, 0.06));
                        for (int i = 0; i < 6; ++i) {
                            // Six faint stars, 56 apart from x 30 to 310, alternating between y 30
                            // and y 130.
                            starPath(cr, 30 + i * 56, 30 + (i % 2) * 100, 16, 7);
                            cairo_fill(cr);
                        }
                        drawMark(cr, 160, 62, 30, kWhite);
                        // -320 centres the title across the full 320-point width. The tagline
                        // below starts at a fixed x of 62.
                        drawText(cr, "LUMORA REWARDS PRO", -320, 130, 20, kWhite);
                        drawText(cr, "More points. More credit. More games.", 62, 152, 12,
                                 hex(0xffffff, 0.85), false);
                    }});
}

// Constructed during this file's static initialisation with addRewardsArtwork as its argument. The
// language leaves unspecified the order of such objects across files.
const ArtworkSheet kRewardsSheet(addRewardsArtwork);

} // namespace
} // namespace artwork
