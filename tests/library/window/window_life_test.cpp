// The window as a whole: scaling with the screen, its smallest size, the
// scroll box's client area, the move actions once shown, the unseen window
// of the save command, and real Qt input reaching the handlers.
#include "library/caption_fit.h"
#include "library/group_frame.h"
#include "library/sheet_geometry.h"
#include "platform/ui/bitmap_view.h"
#include "library_fixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

using library_test::LibraryTest;

TEST_F(LibraryTest, ScaleByShrinksTheLayoutAndKeepsItThroughResizes) {
    auto& window = makeWindow();
    window.resize(607, 451);
    window.ScaleBy(96, 120); // what a 120 dpi screen asks for
    EXPECT_EQ(window.size(), QSize(486, 361));
    EXPECT_EQ(window.minimumSize(), QSize(376, 240));
    EXPECT_EQ(window.GroupBox1->geometry(), QRect(6, 3, 164, 72));
    EXPECT_EQ(window.Button6->geometry(), QRect(80, 42, 71, 20));
    EXPECT_EQ(window.Panel1->geometry(), QRect(0, 361 - 80, 486, 80));

    window.resize(700, 500);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.BitBtn3->geometry(), QRect(700 - 66, 53, 60, 20));
    EXPECT_EQ(window.Button1->geometry(), QRect(6, 18, 32, 20));
    EXPECT_EQ(window.StatusBar1->geometry(), QRect(0, 500 - 80 - 15, 700, 15));
}

TEST_F(LibraryTest, TheWindowNeverGetsSoSmallThatItsButtonsCoverTheGroupBox) {
    auto& window = makeWindow();
    window.resize(100, 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.size(), QSize(470, 300));
    const int groupRight = window.GroupBox1->geometry().right();
    for (const QPushButton* button : {window.BitBtn6, window.BitBtn7, window.BitBtn3}) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_GT(button->geometry().left(), groupRight);
        EXPECT_LE(button->geometry().right(), window.Panel1->width());
    }
}

TEST_F(LibraryTest, EveryActionCaptionFitsItsButton) {
    // The Song face stand-ins the program installs (app::installFontSubstitutes).
    QFont::insertSubstitutions(QStringLiteral("宋体"), {QStringLiteral("AR PL UMing CN"),
                                                        QStringLiteral("Noto Serif CJK SC"),
                                                        QStringLiteral("WenQuanYi Zen Hei")});
    auto& window = makeWindow();
    for (const QPushButton* button : {window.Button1, window.Button2, window.Button3,
                                      window.Button4, window.Button5, window.Button6}) {
        SCOPED_TRACE(button->text().toStdString());
        QStyleOptionButton option;
        option.initFrom(button);
        option.rect = button->rect();
        option.text = button->text();
        const QRect contents =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(button->text()), contents.width());
    }
    EXPECT_EQ(window.Button6->size(), QSize(89, 25));
}

// "全部保存为一个" keeps two pixels clear of its button's edges on either side,
// and the group's caption lies inside its frame: the frame's top edge runs
// through the caption's middle and its sides reach past the caption.
TEST_F(LibraryTest, LongestCaptionHasAMarginAndTheGroupCaptionSitsInItsFrame) {
    QFont::insertSubstitutions(QStringLiteral("宋体"), {QStringLiteral("AR PL UMing CN"),
                                                        QStringLiteral("Noto Serif CJK SC"),
                                                        QStringLiteral("WenQuanYi Zen Hei")});
    auto& window = makeWindow();
    EXPECT_GE(library::captionRoom(*window.Button6, 2), 0);
    EXPECT_GE(window.Button6->font().pixelSize(), 10);
    EXPECT_EQ(window.Button6->size(), QSize(89, 25));

    auto* group = static_cast<library::GroupFrame*>(window.GroupBox1);
    const QRect frame = group->frameRect();
    const QRect caption = group->captionRect();
    EXPECT_GE(caption.top(), 0);
    EXPECT_LT(caption.top(), frame.top());
    EXPECT_GT(caption.bottom(), frame.top());
    EXPECT_GT(caption.left(), frame.left());
    EXPECT_LT(caption.right(), frame.right());
    // The buttons sit below the caption, inside the frame.
    EXPECT_GT(window.Button1->geometry().top(), caption.bottom());
    // Drawn at one image pixel a window pixel, whatever the screen's scale.
    QImage shot(group->size(), QImage::Format_RGB32);
    group->render(&shot);
    const QRgb background = shot.pixel(1, 1);
    EXPECT_NE(shot.pixel(0, frame.top() + 20), background);       // the left edge
    EXPECT_NE(shot.pixel(caption.right() + 4, frame.top()), background); // the top edge
    EXPECT_EQ(shot.pixel(caption.left() + 1, frame.top()), background);  // broken by the caption
}

struct ClientCase {
    int clientWidth;
    int icons;
    bool verticalBar;
    int columns; // of the second drawing, once the bar is there
};

class ClientArea : public LibraryTest, public testing::WithParamInterface<ClientCase> {};

// W is the client width: the scroll box without its frame and without the
// vertical scroll bar a long list brings.
TEST_P(ClientArea, ColumnsLeaveOutTheVerticalScrollBar) {
    const ClientCase c = GetParam();
    auto& window = makeWindow(c.clientWidth, 300);
    fill(c.icons, 16);
    refresh();
    QCoreApplication::processEvents(); // the scroll box shows its bars
    refresh();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.ScrollBox1->verticalScrollBar()->isVisible(), c.verticalBar);
    EXPECT_EQ(TListIcons::SheetColumns, c.columns);
}

INSTANTIATE_TEST_SUITE_P(Widths, ClientArea,
                         testing::Values(ClientCase{536, 4, false, 4}, ClientCase{536, 20, true, 3},
                                         ClientCase{600, 20, true, 4}));

TEST_F(LibraryTest, MoveActionsAreSetWhenTheWindowComesUp) {
    auto& window = makeUnseenWindow();
    fill(3);
    struct Seen {
        bool first, previous, next, last;
    } seen{};
    host_.modalScripts.push_back([&seen](QDialog& dialog) -> std::optional<int> {
        auto& library = static_cast<TListIcons&>(dialog);
        // Right after it opened, long before the first drawing.
        EXPECT_TRUE(library.ResizeTimer->isActive());
        seen = {library.Button1->isEnabled(), library.Button2->isEnabled(),
                library.Button3->isEnabled(), library.Button4->isEnabled()};
        return 2;
    });
    host_.runModal(window);
    EXPECT_EQ(window.SelectedIndex, 0);
    EXPECT_FALSE(seen.first) << "最初";
    EXPECT_FALSE(seen.previous) << "返回";
    EXPECT_TRUE(seen.next) << "下一步";
    EXPECT_TRUE(seen.last) << "最后";
}

TEST_F(LibraryTest, AnEmptyListLeavesTheProgressBarStill) {
    auto& window = makeWindow();
    refresh();
    EXPECT_EQ(window.ProgressBar1->minimum(), 0);
    EXPECT_GE(window.ProgressBar1->maximum(), 1) << "a range of 0 to 0 is a busy animation";
    EXPECT_EQ(window.SelectedIndex, -1);
}

TEST_F(LibraryTest, AnUnseenWindowDrawsNothingLetsNoInputInAndDrawsWhenShown) {
    auto& window = makeUnseenWindow();
    fill(5);
    refresh();
    window.OpenDialog1.FileName = writeMultiIco("more.ico", {32, 32}, 5);
    window.OpenDialog1.Tag = 1;
    window.AddIconExecute();
    EXPECT_EQ(window.PartFiles.size(), 7u);
    EXPECT_EQ(host_.processEventsCalls, 0);
    EXPECT_TRUE(window.Image1Picture->empty());

    window.show();
    window.ResizeTimer->stop();
    QCoreApplication::processEvents();
    ASSERT_FALSE(window.Image1Picture->empty());
    EXPECT_GE(host_.processEventsCalls, 7);
    // The added icons come first (the selection was at 0), then the others.
    EXPECT_EQ(window.Image1Picture->colour(56, 56), library_test::colourOf(5));
    EXPECT_EQ(window.Image1Picture->colour(128 + 56, 56), library_test::colourOf(6));
    EXPECT_EQ(window.Image1Picture->colour(256 + 56, 56), library_test::colourOf(0));
    EXPECT_EQ(TListIcons::SelectionFrame, library::selectionFrameOf(library::cellOrigin(
                                              window.SelectedIndex, TListIcons::SheetColumns)));
}

// The handlers are reached from real Qt events, not only when called.
TEST_F(LibraryTest, QtInputReachesTheHandlers) {
    auto& window = makeWindow(600, 300);
    fill(6);
    refresh();
    const auto mouse = [&](QEvent::Type type, Qt::MouseButton button, QPoint at) {
        const QPointF local(at);
        QMouseEvent event(type, local, window.Image1->mapToGlobal(local), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(window.Image1, &event);
    };

    // A right click selects the icon under the pointer, then the menu opens.
    mouse(QEvent::MouseButtonPress, Qt::RightButton, {140, 10});
    EXPECT_EQ(window.SelectedIndex, 1);
    EXPECT_FALSE(window.PopupMenu1->isVisible()) << "not before the button comes up";
    mouse(QEvent::MouseButtonRelease, Qt::RightButton, {140, 10});
    EXPECT_TRUE(window.PopupMenu1->isVisible());
    window.PopupMenu1->hide();
    EXPECT_FALSE(window.Modified);

    // A key in the hidden box moves the selection by one.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(window.Edit1, &down);
    EXPECT_EQ(window.SelectedIndex, 2);

    // A double click on a selected icon ends the run with OK.
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, {10, 10});
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, {10, 10});
    mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, {10, 10});
    EXPECT_EQ(window.SelectedIndex, 0);
    EXPECT_EQ(window.result(), 1);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(host_.events.empty());
}

} // namespace
