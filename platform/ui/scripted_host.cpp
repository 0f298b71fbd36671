#include "platform/ui/scripted_host.h"

#include <QCoreApplication>
#include <QDialog>

#include <utility>

namespace platform::ui {

namespace {

// Where the queue itself holds optionals the result is nested: outer empty means the queue was
// dry, inner empty means a scripted cancel. With one nullopt in openResults, the first openFile
// returns nullopt silently; the second returns it too but is noted in unscripted.
template <typename T> std::optional<T> takeFront(std::deque<T>& queue) {
    if (queue.empty())
        return std::nullopt;
    // Moved out first, since pop_front destroys the element.
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}

} // namespace

std::vector<std::string> ScriptedHost::messages() const {
    std::vector<std::string> out;
    for (const HostEvent& event : events)
        if (event.kind == HostEvent::Kind::Message)
            out.push_back(event.text);
    return out;
}

std::vector<FileDialogRequest> ScriptedHost::fileDialogs() const {
    std::vector<FileDialogRequest> out;
    for (const HostEvent& event : events)
        if (event.kind == HostEvent::Kind::OpenFile || event.kind == HostEvent::Kind::SaveFile)
            out.push_back(event.request);
    return out;
}

void ScriptedHost::showMessage(const std::string& text) {
    events.push_back({HostEvent::Kind::Message, text, {}, {}, {}, 0, waitDepth});
}

Answer ScriptedHost::ask(const std::string& text, const std::string& caption, Question buttons) {
    events.push_back({HostEvent::Kind::Question, text, caption, buttons, {}, 0, waitDepth});
    if (auto answer = takeFront(answers))
        return *answer;
    unscripted.push_back("question: " + text);
    return buttons == Question::YesNoCancel ? Answer::Cancel : Answer::No;
}

std::optional<FileDialogResult> ScriptedHost::openFile(const FileDialogRequest& request) {
    events.push_back({HostEvent::Kind::OpenFile, request.name, {}, {}, request, 0, waitDepth});
    if (auto result = takeFront(openResults))
        return *result;
    unscripted.push_back("open dialog: " + request.name);
    return std::nullopt;
}

std::optional<FileDialogResult> ScriptedHost::saveFile(const FileDialogRequest& request) {
    events.push_back({HostEvent::Kind::SaveFile, request.name, {}, {}, request, 0, waitDepth});
    if (auto result = takeFront(saveResults))
        return *result;
    unscripted.push_back("save dialog: " + request.name);
    return std::nullopt;
}

std::optional<ColorRef> ScriptedHost::chooseColour(ColorRef initial) {
    events.push_back({HostEvent::Kind::ChooseColour, {}, {}, {}, {}, initial, waitDepth});
    if (auto colour = takeFront(colours))
        return *colour;
    unscripted.push_back("colour dialog");
    return std::nullopt;
}

int ScriptedHost::runModal(QDialog& dialog) {
    events.push_back({HostEvent::Kind::Modal, dialog.objectName().toStdString(), {}, {}, {}, 0, waitDepth});
    // As a modal loop would: start from "no result", show the window so its
    // show handlers run, and hide it again at the end.
    dialog.setResult(0);
    dialog.show();
    std::optional<int> result;
    if (auto script = takeFront(modalScripts)) {
        if (*script)
            result = (*script)(dialog);
    } else {
        unscripted.push_back("modal: " + dialog.objectName().toStdString());
    }
    dialog.hide();
    return result.value_or(dialog.result());
}

ScriptedOverlay::ScriptedOverlay(ScriptedHost& host, FrozenScreen screen,
                                 std::function<void()> onRelease)
    : host_(host), screen_(std::move(screen)), onRelease_(std::move(onRelease)) {
    host_.overlay_ = this;
}

ScriptedOverlay::~ScriptedOverlay() {
    // A newer overlay may have registered before this one goes, as when a unique_ptr is assigned a
    // new overlay; its pointer must then stay.
    if (host_.overlay_ == this)
        host_.overlay_ = nullptr;
}

void ScriptedOverlay::drawFocusRect(int left, int top, int right, int bottom) {
    // Recorded with the corners as passed, before any clipping in the picture.
    frames_.push_back({left, top, right, bottom});
    screen_.drawFocusRect(left, top, right, bottom);
}

void ScriptedOverlay::copyArea(ScreenArea area, Bitmap& target) const {
    screen_.copyArea(area, target);
}

void ScriptedOverlay::release() {
    // The callback may destroy this overlay; run it from a copy.
    if (auto callback = std::exchange(onRelease_, nullptr))
        callback();
}

bool ScriptedHost::setCursorPos(ScreenPoint point) {
    cursorMoves.push_back(point);
    // A refused move leaves cursor alone, so cursorPos and clickAtCursor keep using the old place.
    if (!cursorMovable)
        return false;
    cursor = point;
    return true;
}

void ScriptedHost::clickAtCursor() {
    // Listed before onClick runs, so a handler that looks at clicks finds its own.
    clicks.push_back(cursor);
    if (onClick)
        onClick(cursor);
}

ScreenResult<Bitmap> ScriptedHost::grabScreen(ScreenArea area, ColorRef outside) {
    // Recorded ahead of the failure check, so refused grabs are listed too.
    grabs.push_back(area);
    if (screenFailure)
        return *screenFailure;
    Bitmap picture(area.width, area.height, PixelFormat::pfDevice);
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x) {
            const int screenX = area.left + x;
            const int screenY = area.top + y;
            // Right and bottom edges are outside. With the default width of 1024, an area at left
            // 1020 that is 10 wide takes columns 0 to 3 from the screen and fills 4 to 9 with the
            // outside colour.
            const bool onScreen = screenX >= screenBounds.left && screenY >= screenBounds.top &&
                                  screenX < screenBounds.left + screenBounds.width &&
                                  screenY < screenBounds.top + screenBounds.height;
            picture.setColour(x, y, onScreen ? screen({screenX, screenY}) : outside);
        }
    return picture;
}

ScreenResult<std::unique_ptr<ScreenOverlay>>
ScriptedHost::showScreenOverlay(std::function<void()> onRelease) {
    // Counts attempts: it goes up even when the grab below fails.
    ++overlaysShown;
    // The area is exactly the screen's bounds, so the outside colour 0 is never used.
    auto grab = grabScreen(screenBounds, 0);
    if (!grab)
        return grab.failure();
    // Held as the base type because going from a unique_ptr of the derived class to ScreenResult
    // would take two user-defined conversions, which a return does not allow.
    std::unique_ptr<ScreenOverlay> overlay = std::make_unique<ScriptedOverlay>(
        *this, FrozenScreen(screenBounds, std::move(grab).value()), std::move(onRelease));
    return overlay;
}

std::optional<Bitmap> ScriptedHost::clipboardPicture() {
    // With clipboardReadable false, clipboardHasPicture still says yes while this gives nothing: a
    // picture offered but not readable.
    if (!clipboard || !clipboardReadable)
        return std::nullopt;
    // The copy is converted, so the stored picture keeps the pixel format it was given.
    Bitmap picture = *clipboard;
    picture.setPixelFormat(PixelFormat::pfDevice);
    return picture;
}

void ScriptedHost::setClipboardPicture(const Bitmap& picture) {
    ++clipboardWrites;
    clipboard = picture;
}

bool ScriptedHost::openUrl(const std::string& url) {
    events.push_back({HostEvent::Kind::OpenUrl, url, {}, {}, {}, 0, waitDepth});
    return openUrlSucceeds;
}

std::string ScriptedHost::translate(const char* context, const char* sourceText) const {
    return QCoreApplication::translate(context, sourceText).toStdString();
}

void ScriptedHost::processEvents() {
    ++processEventsCalls;
    // Qt's queue really runs here, so handlers of pending events may call back into the test.
    QCoreApplication::processEvents();
}

void ScriptedHost::beginWait() {
    ++waitDepth;
    ++waitsBegun;
}

void ScriptedHost::endWait() {
    --waitDepth;
}

} // namespace platform::ui
