#pragma once
// PNG (libpng) and JPEG (libjpeg) decoding into cairo image surfaces, and PNG encoding.
#include "platform/foundation/Data.h"

typedef struct _cairo_surface cairo_surface_t;

namespace platform::codec {

// A new ARGB32 surface, or null when the bytes are no PNG or JPEG image.
cairo_surface_t* decode(const Data& data);
cairo_surface_t* decodePng(const Data& data);
cairo_surface_t* decodeJpeg(const Data& data);
// PNG bytes of an ARGB32 surface (empty on failure).
Data encodePng(cairo_surface_t* surface);

} // namespace platform::codec
