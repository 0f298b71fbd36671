/*
 * Passes events of one type on one object to a stored handler; each hook is a child of the object
 * it watches, so Qt deletes it with that object.
 */
#include "editor/event_hook.h"

namespace editor {

EventHook::EventHook(QObject* target, QEvent::Type type, Handler handler)
    : QObject(target), type_(type), handler_(std::move(handler)) {
    target->installEventFilter(this);
}

void EventHook::install(QObject* target, QEvent::Type type, Handler handler) {
    // Owned by the target, as its child.
    new EventHook(target, type, std::move(handler));
}

bool EventHook::eventFilter(QObject* watched, QEvent* event) {
    // parent() is the watched target, so no separate pointer is kept.
    if (watched == parent() && event->type() == type_)
        return handler_(*event);
    return QObject::eventFilter(watched, event);
}

} // namespace editor
