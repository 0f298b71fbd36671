#pragma once
// librsvg, with the cairo and GLib functions that drawing with it needs,
// loaded the first time a document is parsed instead of when a program
// starts. Linked in directly, librsvg brings some twenty libraries (cairo,
// pango, gdk-pixbuf, gio, libxml2 ...) that the dynamic loader would map and
// bind before the first window could be drawn, though most runs never see
// an SVG.
//
// The functions' types come from librsvg's and cairo's own headers, so a
// call through them is checked as a direct call would be.

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <string>

namespace platform {

struct LibrsvgFunctions {
    decltype(&rsvg_handle_new_from_data) handleNewFromData = nullptr;
    decltype(&rsvg_handle_set_dpi) handleSetDpi = nullptr;
    decltype(&rsvg_handle_get_intrinsic_size_in_pixels) handleGetIntrinsicSizeInPixels = nullptr;
    decltype(&rsvg_handle_get_intrinsic_dimensions) handleGetIntrinsicDimensions = nullptr;
    decltype(&rsvg_handle_render_document) handleRenderDocument = nullptr;
    decltype(&g_object_unref) objectUnref = nullptr;
    decltype(&g_error_free) errorFree = nullptr;
    decltype(&cairo_image_surface_create) imageSurfaceCreate = nullptr;
    decltype(&cairo_image_surface_get_data) imageSurfaceGetData = nullptr;
    decltype(&cairo_image_surface_get_stride) imageSurfaceGetStride = nullptr;
    decltype(&cairo_surface_status) surfaceStatus = nullptr;
    decltype(&cairo_surface_flush) surfaceFlush = nullptr;
    decltype(&cairo_surface_destroy) surfaceDestroy = nullptr;
    decltype(&cairo_create) create = nullptr;
    decltype(&cairo_destroy) destroy = nullptr;
    decltype(&cairo_translate) translate = nullptr;
    decltype(&cairo_scale) scale = nullptr;
};

// What loading librsvg came to: its functions, or why there are none.
struct LibrsvgLibrary {
    bool loaded = false;
    LibrsvgFunctions functions;
    std::string failure; // the loader's words when not loaded
};

// librsvg for this process, loaded on the first call (from any thread) and
// kept until the process ends: GLib's type system does not survive being
// unloaded.
const LibrsvgLibrary& librsvgLibrary();

} // namespace platform
