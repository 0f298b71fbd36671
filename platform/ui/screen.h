#pragma once
// The screen as the host offers it: areas in screen coordinates, the outcome
// of reading the screen, and the full-screen overlay on which an area is
// tracked.

#include "platform/core/imaging/bitmap.h"

#include <utility>
#include <variant>

namespace platform::ui {

struct ScreenPoint {
    int x = 0;
    int y = 0;

    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// An area of the screen: its top-left corner and its size.
struct ScreenArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const ScreenArea&, const ScreenArea&) = default;
};

// Why the screen could not be read. The windows choose the words.
enum class ScreenFailure {
    NoScreen,     // no display at all (or a grab the display refused)
    NoPortal,     // a Wayland session where no desktop portal answered
    PortalDenied, // the portal answered, but the user or the desktop said no
};

// A value read from the screen, or why there is none.
template <typename T>
class [[nodiscard]] ScreenResult {
public:
    ScreenResult(T value) : state_(std::move(value)) {}
    ScreenResult(ScreenFailure failure) : state_(failure) {}

    bool ok() const { return std::holds_alternative<T>(state_); }
    explicit operator bool() const { return ok(); }
    T& value() & { return std::get<T>(state_); }
    const T& value() const& { return std::get<T>(state_); }
    T&& value() && { return std::get<T>(std::move(state_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    ScreenFailure failure() const { return std::get<ScreenFailure>(state_); }

private:
    std::variant<T, ScreenFailure> state_;
};

// A full-screen window over a frozen grab of the whole screen, holding the
// mouse with a cross cursor while it lives. Nothing can draw on the screen
// itself on X11 compositors or on Wayland, so an area is tracked here: the
// caller draws and removes its frames on the frozen picture and copies the
// chosen area from it. Closing (destroying) the overlay gives the mouse back.
class ScreenOverlay {
public:
    virtual ~ScreenOverlay() = default;

    // A dotted frame drawn by inverting pixels, so drawing the same frame a
    // second time removes it. Left and top inside, right and bottom outside;
    // what lies off the screen is clipped.
    virtual void drawFocusRect(int left, int top, int right, int bottom) = 0;

    // Copies the frozen screen's pixels of area onto target with the area's
    // top-left corner at (0, 0), as BitBlt does. Pixels of the area that lie
    // on no screen, and pixels outside target, are left as they were. The
    // frames drawn are not part of the copy.
    virtual void copyArea(ScreenArea area, Bitmap& target) const = 0;
};

} // namespace platform::ui
