#pragma once
// Input of controls that give no signal for it (a release on a label or a
// frame, the keys of a text box, the pointer leaving a view): one hook per
// control and kind of event, living as long as the control.

#include <QEvent>
#include <QObject>
#include <functional>

class QWidget;

namespace editor {

class EventHook : public QObject {
    Q_OBJECT
public:
    // handler gets every event of type that reaches target and gives true
    // when it took the event (the control does not see it then).
    using Handler = std::function<bool(QEvent& event)>;
    static void install(QObject* target, QEvent::Type type, Handler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EventHook(QObject* target, QEvent::Type type, Handler handler);

    QEvent::Type type_;
    Handler handler_;
};

} // namespace editor
