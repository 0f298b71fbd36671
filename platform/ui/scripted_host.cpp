#include "platform/ui/scripted_host.h"

#include <QCoreApplication>
#include <QDialog>

namespace platform::ui {

namespace {

template <typename T> std::optional<T> takeFront(std::deque<T>& queue) {
    if (queue.empty())
        return std::nullopt;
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
    events.push_back({HostEvent::Kind::Message, text, {}, {}, {}, 0});
}

Answer ScriptedHost::ask(const std::string& text, const std::string& caption, Question buttons) {
    events.push_back({HostEvent::Kind::Question, text, caption, buttons, {}, 0});
    if (auto answer = takeFront(answers))
        return *answer;
    unscripted.push_back("question: " + text);
    return buttons == Question::YesNoCancel ? Answer::Cancel : Answer::No;
}

std::optional<FileDialogResult> ScriptedHost::openFile(const FileDialogRequest& request) {
    events.push_back({HostEvent::Kind::OpenFile, request.name, {}, {}, request, 0});
    if (auto result = takeFront(openResults))
        return *result;
    unscripted.push_back("open dialog: " + request.name);
    return std::nullopt;
}

std::optional<FileDialogResult> ScriptedHost::saveFile(const FileDialogRequest& request) {
    events.push_back({HostEvent::Kind::SaveFile, request.name, {}, {}, request, 0});
    if (auto result = takeFront(saveResults))
        return *result;
    unscripted.push_back("save dialog: " + request.name);
    return std::nullopt;
}

std::optional<ColorRef> ScriptedHost::chooseColour(ColorRef initial) {
    events.push_back({HostEvent::Kind::ChooseColour, {}, {}, {}, {}, initial});
    if (auto colour = takeFront(colours))
        return *colour;
    unscripted.push_back("colour dialog");
    return std::nullopt;
}

int ScriptedHost::runModal(QDialog& dialog) {
    events.push_back({HostEvent::Kind::Modal, dialog.objectName().toStdString(), {}, {}, {}, 0});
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

bool ScriptedHost::openUrl(const std::string& url) {
    events.push_back({HostEvent::Kind::OpenUrl, url, {}, {}, {}, 0});
    return openUrlSucceeds;
}

void ScriptedHost::processEvents() {
    ++processEventsCalls;
    QCoreApplication::processEvents();
}

} // namespace platform::ui
