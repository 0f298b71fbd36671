#pragma once
// A window that a command creates, names in its global (IconEditor, Form2)
// for as long as the command runs, and destroys before it returns.

#include <utility>

namespace app {

template <typename Window>
class OpenWindow {
public:
    template <typename... Arguments>
    explicit OpenWindow(Window*& global, Arguments&&... arguments)
        : window_(std::forward<Arguments>(arguments)...), global_(global) {
        global_ = &window_;
    }
    ~OpenWindow() { global_ = nullptr; }
    OpenWindow(const OpenWindow&) = delete;
    OpenWindow& operator=(const OpenWindow&) = delete;

    Window& window() { return window_; }

private:
    Window window_;
    Window*& global_;
};

} // namespace app
