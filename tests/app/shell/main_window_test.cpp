// The main window on the offscreen platform with the scripted host: its
// controls, start-up with and without a file, drops, the load button's
// first step, and the working folder at start and on close.
#include "app/Unit1.h"
#include "app/application.h"
#include "app/backdrop.h"
#include "platform/ui/bitmap_view.h"
#include "platform/ui/glyph_button.h"
#include "platform/ui/scripted_host.h"
#include "temp_folder.h"
#include "tests/support/qt_test_main.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using shell_test::exists;
using shell_test::TempFolder;
using shell_test::writeText;

// What the window held at the moment importFile ran. The fields are copies because the window goes
// on changing its own: a later cancelled dialog empties LoadFileName, yet the recorded name must
// stay.
struct ImportSeen {
    std::string loadFileName;
    int tag;
};

// The window with its import replaced by a recorder.
class RecordingWindow : public TIconConverter {
public:
    using TIconConverter::TIconConverter;
    // One entry per importFile call, in call order, so the size doubles as the number of imports.
    std::vector<ImportSeen> imports;

private:
    // The base version is not called, so no file is opened and the tests can name paths that do
    // not exist. Recording the tag here shows whether it was cleared before the import began or
    // only after it.
    void importFile() override { imports.push_back({LoadFileName, suiButton1Tag}); }
};

// Each test builds its own window as a local variable, while host and temp belong to the fixture.
// The window is therefore destroyed first, and both are still there for whatever it does on the
// way out.
class MainWindow : public testing::Test {
protected:
    // Qt needs the application object before the first widget is constructed, so it is fetched
    // before any test body calls make().
    void SetUp() override { test_support::application(); }

    // Builds the window without showing it. The constructor already picks and empties the working
    // folder under temp.path(), so a test about leftovers must put them there before calling this.
    // An import from arguments waits for the first show.
    std::unique_ptr<RecordingWindow> make(std::vector<std::string> arguments = {}) {
        auto window = std::make_unique<RecordingWindow>(host, std::move(arguments), temp.path());
        IconConverter = window.get();
        return window;
    }
    // The start-up import is not run by the constructor, so a test must come through here before
    // it looks at imports. The second pass gives work queued during the first a chance to run.
    static void showAndSettle(QWidget& window) {
        window.show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // Plays the two events of a drop in the order Qt sends them. It returns void because
    // ASSERT_TRUE needs that; a refused enter leaves this helper only, and the calling test then
    // fails on its import count.
    static void drop(QWidget& window, const QStringList& paths) {
        // Both events hold only a pointer to this object. That works because sendEvent returns
        // after the handler has run, so nothing looks at the data once the function ends.
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        mime.setUrls(urls);
        QDragEnterEvent enter(QPoint(200, 100), Qt::CopyAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent dropped(QPointF(200, 100), Qt::CopyAction, &mime, Qt::LeftButton,
                           Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &dropped);
    }

    TempFolder temp;
    platform::ui::ScriptedHost host;
};

// Label and pattern list alternate, split at "|", which gives twelve pairs. The text is compared
// exactly, so order counts: the first label begins with *.jpg while its patterns begin with *.png.
const std::string kOpenFilter =
    "All (*.jpg;*.jpeg;*.bmp;*.png;*.ico;*.exe;*.ocx;*.scr;*.dll;*.wmf;*.gif;*.cur;*.svg;*.svgz)|"
    "*.png;*.jpg;*.jpeg;*.bmp;*.ico;*.wmf;*.exe;*.dll;*.ocx;*.scr;*.gif;*.cur;*.svg;*.svgz|JPEG "
    "Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|Icons "
    "(*.ico)|*.ico|Exe File (*.exe, *.dll, *.scr, *.ocx)|*.exe;*.dll;*.ocx;*.scr|PNG (*.png)|*.png|"
    "GIF (*.gif)|*.gif|Cursor (*.cur)|*.cur|WMF (*.wmf)|*.wmf|SVG (*.svg, *.svgz)|*.svg;*.svgz|"
    "*.*|*.*";

// Compares the built window with a table of its controls. Geometry is relative to the parent:
// suiButton5 at (1, 2) in Panel4, which starts at x = 431, appears at (432, 2) in the window.
TEST_F(MainWindow, EveryControlSitsWhereTheFormPutsIt) {
    const auto window = make();
    struct Control {
        const char* name;
        const char* parent;
        QRect geometry;
        const char* caption; // nullptr: no caption to check
        bool enabled = true;
    };
    // The three upper panels tile the width without gaps: Panel3 covers 0 to 90, Panel2 90 to 431
    // and Panel4 431 to 521. Changing one width means moving its neighbours too.
    const Control controls[] = {
        {"Panel1", "IconConverter", {0, 355, 521, 13}, nullptr},
        {"Label1", "Panel1", {92, 0, 339, 13}, "图标信息"},
        {"Label2", "Panel1", {0, 0, 92, 13}, "morvane.org"},
        {"Label3", "Panel1", {431, 0, 90, 13}, ""},
        {"Panel2", "IconConverter", {90, 0, 341, 355}, nullptr},
        {"Image1", "Panel2", {1, 1, 339, 353}, nullptr},
        {"Image2", "Panel2", {1, 1, 339, 353}, nullptr},
        {"Panel3", "IconConverter", {0, 0, 90, 355}, nullptr},
        {"suiButton1", "Panel3", {0, 1, 90, 87}, "载入图标"},
        {"suiButton4", "Panel3", {0, 91, 90, 87}, "捕获图标"},
        {"suiButton2", "Panel3", {0, 181, 90, 87}, "修改图标"},
        {"suiButton3", "Panel3", {0, 271, 90, 84}, "保存图标"},
        {"Panel4", "IconConverter", {431, 0, 90, 355}, nullptr},
        {"suiButton5", "Panel4", {1, 2, 90, 87}, "帮助"},
        {"suiButton7", "Panel4", {1, 91, 90, 87}, "关于"},
        {"BitBtn1", "Panel4", {1, 181, 90, 87}, "主页"},
        {"suiColorBox1", "IconConverter", {89, 248, 145, 22}, nullptr},
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(c.name);
        // The search goes by object name through all levels of children. A missing control has to
        // stop the test, since the lines below dereference the pointer.
        const auto* control = window->findChild<QWidget*>(c.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->parentWidget()->objectName().toStdString(), c.parent);
        EXPECT_EQ(control->geometry(), c.geometry);
        EXPECT_EQ(control->isEnabled(), c.enabled);
        if (!c.enabled) {
            EXPECT_EQ(control->toolTip().toStdString(), "尚未提供");
        }
        // Null and empty differ here: null skips the check, while the "" of Label3 demands an
        // empty text.
        if (c.caption == nullptr)
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            EXPECT_EQ(label->text().toStdString(), c.caption);
        }
        if (const auto* button = qobject_cast<const platform::ui::GlyphButton*>(control)) {
            EXPECT_EQ(button->text().toStdString(), c.caption);
            EXPECT_FALSE(button->glyph().isNull()) << "every button carries a glyph";
            EXPECT_EQ(button->margin(), 5);
            EXPECT_EQ(button->spacing(), 0);
        }
    }
    // 521 is 90 + 341 + 90 from the upper panels, and 368 is their height of 355 plus the 13 of
    // Panel1.
    EXPECT_EQ(window->size(), QSize(521, 368));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "fixed border";
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(window->windowTitle().toStdString(), "Morvane");
    EXPECT_EQ(window->Label2->cursor().shape(), Qt::PointingHandCursor);
    // The window has not been shown, so isVisible would be false for every control. isVisibleTo
    // asks whether the box would appear once the window does.
    EXPECT_FALSE(window->suiColorBox1->isVisibleTo(window.get()));
    // The member and the child found by name must be one object, or the table above would have
    // checked a different button from the one the program uses.
    EXPECT_EQ(window->suiButton1, window->findChild<QPushButton*>("suiButton1"));
}

TEST_F(MainWindow, PopupMenuAndDialogsAreThoseOfTheForm) {
    const auto window = make();
    const QList<QAction*> items = window->PopupMenu1->actions();
    // Fatal on purpose: the loop below indexes four entries and would run past the end of a
    // shorter list.
    ASSERT_EQ(items.size(), 4);
    const char* const names[] = {"SaveasICON1", "SaveasPNG1", "SaveasBMP1",
                                 "SetBMPbackgroundcolor1"};
    const char* const captions[] = {"保存为ICON", "保存为PNG", "保存为BMP", "设置BMP背景颜色"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(items[i]->objectName().toStdString(), names[i]);
        EXPECT_EQ(items[i]->text().toStdString(), captions[i]);
    }
    EXPECT_EQ(window->OpenPictureDialog1.filter, kOpenFilter);
    // The order here is ICON, BMP, PNG, while the popup menu has PNG before BMP. An index into one
    // is not an index into the other.
    EXPECT_EQ(window->SaveDialog1.filter, "ICON|*.ico|BMP|*.bmp|PNG|*.png");
    EXPECT_EQ(window->SaveDialog1.defaultExt, "ico");
    // With this policy Qt emits customContextMenuRequested on a right click and leaves showing a
    // menu to the program. Both the preview and the save button rely on it.
    EXPECT_EQ(window->Image2->contextMenuPolicy(), Qt::CustomContextMenu);
    EXPECT_EQ(window->suiButton3->contextMenuPolicy(), Qt::CustomContextMenu);
}

TEST_F(MainWindow, FontAndBackdropAfterCreation) {
    const auto window = make();
    // 1344 / 96: a character cell of at most 14 pixels in the Song face.
    EXPECT_EQ(window->font().family().toStdString(), "宋体");
    // family() gives back the requested name even where another face stands in, but the metrics
    // come from the face in use. Hence bounds and not an exact height.
    EXPECT_LE(QFontMetrics(window->font()).height(), 14);
    EXPECT_GE(window->font().pixelSize(), 12);
    EXPECT_EQ(window->Image1Picture, app::makeBackdrop());
    // The backdrop shows from its top-left corner; the preview starts empty.
    const QImage shown = window->Image1->image();
    EXPECT_EQ(shown.size(), QSize(400, 400));
    // Image1 is 339 by 353, so (338, 352) is its last visible pixel. Comparing it with the same
    // position in the unscaled backdrop shows that the 400 by 400 picture is neither shrunk nor
    // shifted.
    EXPECT_EQ(shown.pixel(338, 352), platform::ui::toQImage(app::makeBackdrop()).pixel(338, 352));
    EXPECT_FALSE(window->Image2->hasPicture());
}

TEST_F(MainWindow, ScaleByShrinksEveryControl) {
    const auto window = make();
    // The factor is 96 / 120 = 0.8 and results round to nearest: 521 gives 416.8, so 417; 368
    // gives 294.4, so 294; a button height of 87 gives 69.6, so 70. Truncation would yield 416 and
    // 69.
    window->ScaleBy(96, 120); // what a 120 dpi screen asks for
    EXPECT_EQ(window->size(), QSize(417, 294));
    EXPECT_EQ(window->suiButton1->geometry(), QRect(0, 1, 72, 70));
    EXPECT_EQ(window->Panel2->geometry(), QRect(72, 0, 273, 284));
}

TEST_F(MainWindow, StartWithoutArgumentShowsNothingAndImportsNothing) {
    const auto window = make();
    showAndSettle(*window);
    EXPECT_TRUE(window->imports.empty());
    EXPECT_TRUE(host.events.empty()) << "no dialog, no message";
    EXPECT_EQ(window->LoadFileName, "");
}

TEST_F(MainWindow, StartWithArgumentsImportsTheFirstOnlyWithoutADialog) {
    const auto window = make({"/pictures/first.png", "/pictures/second.png"});
    EXPECT_TRUE(window->imports.empty()) << "nothing before the window is shown";
    showAndSettle(*window);
    ASSERT_EQ(window->imports.size(), 1u);
    EXPECT_EQ(window->imports[0].loadFileName, "/pictures/first.png");
    // The recorder read the tag inside importFile, so 0 means that it was cleared before the
    // import and not on the way out.
    EXPECT_EQ(window->imports[0].tag, 0) << "named-file mode is reset on entry";
    EXPECT_TRUE(host.events.empty());
    // Shown again (after a minimise, say): no second import.
    window->hide();
    showAndSettle(*window);
    EXPECT_EQ(window->imports.size(), 1u);
}

TEST_F(MainWindow, StartArgumentThatIsNotUtf8ReachesTheImportByteForByte) {
    // "tu\xe9.ico": a Latin-1 name from an archive made on another system.
    const std::string name = "/pictures/tu\xe9.ico";
    const auto window = make({name});
    showAndSettle(*window);
    ASSERT_EQ(window->imports.size(), 1u);
    EXPECT_EQ(window->imports[0].loadFileName, name);
}

TEST_F(MainWindow, DropOfSeveralFilesImportsTheFirst) {
    const auto window = make();
    showAndSettle(*window);
    drop(*window, {"/drop/one.ico", "/drop/two.ico", "/drop/three.exe"});
    ASSERT_EQ(window->imports.size(), 1u);
    EXPECT_EQ(window->imports[0].loadFileName, "/drop/one.ico");
    EXPECT_EQ(window->imports[0].tag, 0);
    EXPECT_TRUE(host.events.empty());
}

TEST_F(MainWindow, LoadButtonAsksWithTheOpenDialog) {
    const auto window = make();
    showAndSettle(*window);
    window->LoadFileName = "/earlier/import.png";
    // The answers are used up in order: the first click gets a file chosen under filter 9, the
    // second gets nullopt, which stands for Cancel.
    host.openResults = {platform::ui::FileDialogResult{"/chosen/picture.gif", 9}, std::nullopt};

    window->suiButton1->click();
    ASSERT_EQ(window->imports.size(), 1u);
    EXPECT_EQ(window->imports[0].loadFileName, "/chosen/picture.gif");

    // Cancelled: LoadFileName is emptied and nothing is imported.
    window->suiButton1->click();
    EXPECT_EQ(window->imports.size(), 1u);
    EXPECT_EQ(window->LoadFileName, "");

    const auto dialogs = host.fileDialogs();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].name, "OpenPictureDialog1");
    EXPECT_EQ(dialogs[0].filter, kOpenFilter);
    EXPECT_EQ(dialogs[0].filterIndex, 1);
    // The second time the dialog opens on the last choice.
    EXPECT_EQ(dialogs[1].fileName, "/chosen/picture.gif");
    // The filter index is carried over together with the name, even though the cancelled call has
    // emptied LoadFileName by the end.
    EXPECT_EQ(dialogs[1].filterIndex, 9);
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(MainWindow, NamedFileModeSkipsTheDialogOnce) {
    const auto window = make();
    window->LoadFileName = "/work/mvtemp.bmp";
    // Tag 1 makes the click handler take LoadFileName as it stands. The handler sets it back to 0,
    // so the next click asks with the dialog again.
    window->suiButton1Tag = 1;
    window->suiButton1Click();
    ASSERT_EQ(window->imports.size(), 1u);
    EXPECT_EQ(window->imports[0].loadFileName, "/work/mvtemp.bmp");
    EXPECT_EQ(window->suiButton1Tag, 0);
    EXPECT_TRUE(host.events.empty());
}

TEST_F(MainWindow, StaleWorkingFolderIsEmptiedAtStartReadOnlyFilesSurvive) {
    const std::string stale = temp.path() + "ic_temp/";
    std::filesystem::create_directory(stale);
    writeText(stale + "mvtemp.ico");
    writeText(stale + "ic3_1.ico");
    // Removing a file needs write permission on its folder, not on the file. A plain unlink would
    // take this one as well, so its survival depends on the window heeding the file's mode.
    writeText(stale + "locked.bmp");
    ::chmod((stale + "locked.bmp").c_str(), 0444);

    const auto window = make();
    EXPECT_EQ(window->WorkFolder, stale);
    EXPECT_FALSE(exists(stale + "mvtemp.ico"));
    EXPECT_FALSE(exists(stale + "ic3_1.ico"));
    EXPECT_TRUE(exists(stale + "locked.bmp"));
}

TEST_F(MainWindow, ClosingLeavesAnEmptyWorkingFolder) {
    const auto window = make();
    showAndSettle(*window);
    const std::string folder = window->WorkFolder;
    // Written after start-up, so the emptying seen below is the work of close() and not of the
    // constructor.
    writeText(folder + "mvtemp.ico");
    writeText(folder + "mvtemp.bmp");
    writeText(folder + "ic1_0.ico");
    ASSERT_TRUE(window->close());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(MainWindow, PlantedLinkInPlaceOfTheFolderIsRefused) {
    const std::string victim = temp.path() + "victim";
    std::filesystem::create_directory(victim);
    // The file bears a name that the clean-up deletes from a real working folder, so following the
    // link at start or on close would show as its loss.
    writeText(victim + "/mvtemp.ico");
    std::filesystem::create_directory_symlink(victim, temp.path() + "ic_temp");

    const auto window = make();
    EXPECT_NE(window->WorkFolder, temp.path() + "ic_temp/");
    // File names are appended to WorkFolder directly, so a substitute folder must end in a slash
    // too.
    EXPECT_EQ(window->WorkFolder.back(), '/');
    window->close();
    EXPECT_TRUE(exists(victim + "/mvtemp.ico"));
}

// An exception that escapes a handler is shown and the program goes on.
class Thrower : public QObject {
public:
    // Offers both kinds of exception: a std::exception, which carries a text, and a plain int,
    // which has none. Other event types keep their normal handling.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User)
            throw std::runtime_error("出错了");
        if (e->type() == QEvent::User + 1)
            throw 42;
        return QObject::event(e);
    }
};

TEST_F(MainWindow, ExceptionsFromHandlersAreShownAsMessages) {
    auto* application = dynamic_cast<app::Application*>(QCoreApplication::instance());
    ASSERT_NE(application, nullptr);
    // sendEvent delivers through the application object, which can therefore catch what a handler
    // throws and pass its text to the sink.
    application->setExceptionSink(&host);
    Thrower thrower;
    QEvent first(QEvent::User);
    QCoreApplication::sendEvent(&thrower, &first);
    QEvent second(static_cast<QEvent::Type>(QEvent::User + 1));
    QCoreApplication::sendEvent(&thrower, &second);
    // The application outlives this test but host does not, so the sink must be taken away before
    // the fixture is destroyed.
    application->setExceptionSink(nullptr);
    // The runtime_error shows its what() text. The thrown 42 has no text, yet still produces a
    // message, an empty one.
    EXPECT_EQ(host.messages(), (std::vector<std::string>{"出错了", ""}));
}

} // namespace

// Qt's own dialogs and buttons speak the program's language: the questions'
// Yes and No read as on a Chinese desktop, whatever this machine's locale.
TEST(ApplicationLanguage, QuestionButtonsAreInChinese) {
    auto& application = static_cast<app::Application&>(test_support::application());
    if (!application.hasQtTranslations())
        GTEST_SKIP() << "Qt's translations (qt6-translations-l10n) are not installed";
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // contains() and not equality, because a button text may also carry a mnemonic mark beside the
    // word.
    EXPECT_TRUE(box.button(QMessageBox::Yes)->text().contains(QString::fromUtf8("是")))
        << box.button(QMessageBox::Yes)->text().toStdString();
    EXPECT_TRUE(box.button(QMessageBox::No)->text().contains(QString::fromUtf8("否")));
}
