#pragma once
// The pango context that lays out all text, headless and in the window alike. Metrics are unhinted, so a
// layout measures the same at every drawing scale. One context per thread (pango is not thread-safe).
typedef struct _PangoContext PangoContext;

namespace platform::text {

PangoContext* context();

} // namespace platform::text
