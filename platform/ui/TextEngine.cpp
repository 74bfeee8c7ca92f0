#include "platform/ui/TextEngine.h"

#include <cairo.h>
#include <pango/pangocairo.h>

namespace platform::text {
namespace {

struct ContextHolder {
    ContextHolder() {
        PangoFontMap* map = pango_cairo_font_map_get_default();
        context = pango_font_map_create_context(map);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
        // Sizes are given as absolute sizes in points, so the resolution only matters for fallbacks.
        pango_cairo_context_set_resolution(context, 72.0);
        pango_context_set_round_glyph_positions(context, FALSE);
    }
    ~ContextHolder() { g_object_unref(context); }
    PangoContext* context = nullptr;
};

} // namespace

PangoContext* context() {
    thread_local ContextHolder holder;
    return holder.context;
}

} // namespace platform::text

// fontconfig, pango and the display libraries under SDL keep caches until the process ends; leak checks
// of sanitized builds should not report them.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libpango-1.0.so\nleak:libpangoft2-1.0.so\nleak:libpangocairo-1.0.so\n"
           "leak:libcairo.so\nleak:libharfbuzz.so\nleak:libglib-2.0.so\nleak:libgobject-2.0.so\n"
           "leak:libdbus-1.so\nleak:libSDL2\nleak:libX11.so\n";
}
