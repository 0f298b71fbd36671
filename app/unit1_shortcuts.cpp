// The main window's keyboard: the keys people expect for load, save, help
// and quit, shown in the buttons' tooltips.

#include "app/Unit1.h"
#include "platform/ui/glyph_button.h"

#include <QAction>
#include <QKeySequence>

void TIconConverter::addShortcuts() {
    struct Key {
        platform::ui::GlyphButton* button;
        QKeySequence keys;
    };
    const Key keys[] = {
        {suiButton1, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {suiButton3, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {suiButton5, QKeySequence(Qt::Key_F1)},
    };
    for (const Key& key : keys) {
        auto* action = new QAction(this);
        action->setShortcut(key.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        // click() rather than the handler, so a disabled button stays deaf.
        connect(action, &QAction::triggered, key.button, &QAbstractButton::click);
        addAction(action);
        key.button->setToolTip(key.button->text() + QStringLiteral(" (") +
                               key.keys.toString(QKeySequence::NativeText) + QStringLiteral(")"));
    }
    auto* quit = new QAction(this);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setShortcutContext(Qt::WindowShortcut);
    connect(quit, &QAction::triggered, this, &QWidget::close);
    addAction(quit);
}
