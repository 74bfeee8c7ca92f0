#pragma once
// PNG (libpng) and JPEG (libjpeg) decoding into cairo image surfaces, and PNG encoding.
#include "platform/foundation/Data.h"

#include <cstddef>

typedef struct _cairo_surface cairo_surface_t;

namespace platform::codec {

// Pictures come from servers and files: one that says it is larger than this many pixels, or wider
// or taller than a cairo surface can be, is refused before its pixels are allocated.
inline constexpr std::size_t kMaxPixels = 40u * 1000u * 1000u;
inline constexpr unsigned kMaxSide = 32767;
bool fitsInMemory(unsigned width, unsigned height);

// A new ARGB32 surface, or null when the bytes are no PNG or JPEG image, are damaged or too large.
cairo_surface_t* decode(const Data& data);
cairo_surface_t* decodePng(const Data& data);
cairo_surface_t* decodeJpeg(const Data& data);
// PNG bytes of an ARGB32 surface (empty on failure).
Data encodePng(cairo_surface_t* surface);

} // namespace platform::codec
