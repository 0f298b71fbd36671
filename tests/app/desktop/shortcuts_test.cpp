// The main window's keys: each presses its button (so a disabled button
// stays deaf) and is named in the button's tooltip; Ctrl+Q closes.
#include "app/Unit1.h"
#include "platform/ui/glyph_button.h"
#include "tests/app/support/window_fixture.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The window shown and active, as keys reach only the active window.
class Shortcuts : public window_test::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        QCoreApplication::processEvents();
    }
};

TEST_F(Shortcuts, KeysPressTheirButtonsAndAreNamedInTheTooltips) {
    struct Case {
        platform::ui::GlyphButton* TIconConverter::*button;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString tooltip;
    };
    const Case cases[] = {
        {&TIconConverter::suiButton1, Qt::Key_O, Qt::ControlModifier,
         QStringLiteral("载入图标 (Ctrl+O)")},
        {&TIconConverter::suiButton3, Qt::Key_S, Qt::ControlModifier,
         QStringLiteral("保存图标 (Ctrl+S)")},
        {&TIconConverter::suiButton5, Qt::Key_F1, Qt::NoModifier, QStringLiteral("帮助 (F1)")},
    };
    for (const Case& c : cases) {
        platform::ui::GlyphButton* button = window.get()->*c.button;
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_EQ(button->toolTip(), c.tooltip);
        QSignalSpy clicks(button, &QAbstractButton::clicked);
        QTest::keyClick(window.get(), c.key, c.modifiers);
        EXPECT_EQ(clicks.count(), 1);
    }
    // Load asked for a file, help opened a page; save had no icon to save.
    ASSERT_FALSE(host.fileDialogs().empty());
    EXPECT_EQ(host.fileDialogs()[0].name, "OpenPictureDialog1");
}

TEST_F(Shortcuts, ADisabledButtonIgnoresItsKey) {
    window->suiButton1->setEnabled(false);
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(host.fileDialogs().empty());
}

TEST_F(Shortcuts, CtrlQClosesTheWindow) {
    ASSERT_TRUE(window->isVisible());
    QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(window->isVisible());
}

} // namespace
