/*
 * Opens librsvg at run time and fills a table of function pointers from it, once per process. Each
 * lookup adds to one shared record of what is missing, and that record decides whether the library
 * counts as loaded. Callers get the same constant result each time, whether it holds success or
 * failure.
 */
#include "platform/core/codecs/svg/librsvg_library.h"

#include <dlfcn.h>

namespace platform {

namespace {

// The shared object of librsvg 2.52 and later, whose dependencies hold the
// cairo, GObject and GLib functions too.
constexpr const char* kLibrsvgName = "librsvg-2.so.2";

// Function is deduced from the table's field, so the cast gives the pointer the type declared in
// the header. Only the first missing name is kept: without g_error_free and cairo_scale, the text
// names g_error_free.
template <typename Function>
bool lookUp(void* library, const char* name, Function& function, std::string& missing) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    if (!function && missing.empty())
        missing = std::string("librsvg has no ") + name;
    return function != nullptr;
}

LibrsvgLibrary load() {
    LibrsvgLibrary library;
    // RTLD_NOW binds the symbols here, so an unresolved one fails this call rather than a later
    // drawing call.
    void* handle = ::dlopen(kLibrsvgName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* words = ::dlerror();
        library.failure = words ? words : "librsvg cannot be loaded";
        return library;
    }
    LibrsvgFunctions& f = library.functions;
    std::string missing;
    lookUp(handle, "rsvg_handle_new_from_data", f.handleNewFromData, missing);
    lookUp(handle, "rsvg_handle_set_dpi", f.handleSetDpi, missing);
    lookUp(handle, "rsvg_handle_get_intrinsic_size_in_pixels", f.handleGetIntrinsicSizeInPixels,
         missing);
    lookUp(handle, "rsvg_handle_get_intrinsic_dimensions", f.handleGetIntrinsicDimensions, missing);
    lookUp(handle, "rsvg_handle_render_document", f.handleRenderDocument, missing);
    lookUp(handle, "g_object_unref", f.objectUnref, missing);
    lookUp(handle, "g_error_free", f.errorFree, missing);
    lookUp(handle, "cairo_image_surface_create", f.imageSurfaceCreate, missing);
    lookUp(handle, "cairo_image_surface_get_data", f.imageSurfaceGetData, missing);
    lookUp(handle, "cairo_image_surface_get_stride", f.imageSurfaceGetStride, missing);
    lookUp(handle, "cairo_surface_status", f.surfaceStatus, missing);
    lookUp(handle, "cairo_surface_flush", f.surfaceFlush, missing);
    lookUp(handle, "cairo_surface_destroy", f.surfaceDestroy, missing);
    lookUp(handle, "cairo_create", f.create, missing);
    lookUp(handle, "cairo_destroy", f.destroy, missing);
    lookUp(handle, "cairo_translate", f.translate, missing);
    lookUp(handle, "cairo_scale", f.scale, missing);
    // Must be worked out before missing is moved from. After a partial failure the pointers that
    // were found stay set, so callers have to test loaded, not single functions.
    library.loaded = missing.empty();
    library.failure = std::move(missing);
    // The handle stays open for the process: see the header.
    return library;
}

} // namespace

const LibrsvgLibrary& librsvgLibrary() {
    // A failed load is kept as well and is not tried again.
    static const LibrsvgLibrary library = load();
    return library;
}

} // namespace platform
