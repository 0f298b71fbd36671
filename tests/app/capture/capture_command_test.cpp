// The main window's capture command through the scripted host: the dialog
// opens red at 48 x 48, the main window is hidden while it runs and back on
// every road out, OK writes the preview as "mvtemp.bmp" and imports it in
// named-file mode, and cancel, an empty area or a failed write import nothing.
#include "app/Unit1.h"
#include "capture/Selectarea.h"
#include "platform/core/codecs/bmp/bmp_codec.h"
#include "platform/core/files/files.h"
#include "platform/ui/glyph_button.h"
#include "platform/ui/scripted_host.h"
#include "tests/app/shell/qt_test_main.h"
#include "tests/app/shell/temp_folder.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using platform::Bitmap;
using platform::PixelFormat;

// The main window with the import recorded instead of run.
class RecordingWindow : public TIconConverter {
public:
    RecordingWindow(platform::ui::Host& host, const std::string& temp)
        : TIconConverter(host, {}, temp) {}

    std::vector<std::string> imported;

private:
    // Keeps LoadFileName as it stands when the command calls the import, so a test can check both
    // how often it ran and on which path.
    void importFile() override { imported.push_back(LoadFileName); }
};

class CaptureCommand : public testing::Test {
protected:
    // TForm2 keeps static state, such as the last cursor position, that would otherwise leak from
    // one test into the next.
    void SetUp() override {
        shell_test::application();
        TForm2::resetUnitState();
        // Colours each screen pixel by its place, so a grabbed pixel tells where it came from. The
        // casts wrap at 256: (276, 176) gives red 20 and green 176.
        host.screen = [](platform::ui::ScreenPoint at) {
            return platform::rgb(static_cast<std::uint8_t>(at.x), static_cast<std::uint8_t>(at.y),
                                 9);
        };
        window = std::make_unique<RecordingWindow>(host, temp.path());
        IconConverter = window.get();
        window->show();
        // A known place, so the tests can tell that hiding and showing the window did not move it.
        window->move(120, 90);
    }
    void TearDown() override {
        // Cleared before the window is destroyed, so the global never points at a dead window.
        IconConverter = nullptr;
        window.reset();
    }

    // Runs the command with the dialog driven by road; notes what the
    // dialog and the main window looked like while it was open.
    void capture(std::function<void(TForm2&)> road) {
        // The script has to be queued before the click below, because the click runs the dialog
        // and returns only once it has closed. The script returns no result code of its own: what
        // road does to the dialog decides how it ends.
        host.modalScripts.push_back([this, road](QDialog& shown) -> std::optional<int> {
            auto& dialog = static_cast<TForm2&>(shown);
            formWhileOpen = Form2;
            mainVisibleWhileOpen = window->isVisible();
            openingPicture = dialog.Image1Picture;
            openingText = dialog.ComboBox1->currentText().toStdString();
            road(dialog);
            return std::nullopt;
        });
        window->suiButton4->click();
    }

    std::string currentPicture() const { return window->WorkFolder + "mvtemp.bmp"; }

    shell_test::TempFolder temp;
    platform::ui::ScriptedHost host;
    std::unique_ptr<RecordingWindow> window;
    TForm2* formWhileOpen = nullptr;
    // Starts true, and formWhileOpen null, so a first capture whose dialog never opens fails the
    // checks instead of passing by default.
    bool mainVisibleWhileOpen = true;
    Bitmap openingPicture;
    std::string openingText;
};

TEST_F(CaptureCommand, OkWithoutAGrabImportsARed48By48Picture) {
    capture([](TForm2& dialog) { dialog.BitBtn4->click(); });

    // Form2 is set only while the dialog is open: the script saw it non-null, and it is null again
    // once the command returns.
    EXPECT_NE(formWhileOpen, nullptr);
    EXPECT_EQ(Form2, nullptr);
    EXPECT_FALSE(mainVisibleWhileOpen);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->pos(), QPoint(120, 90));
    EXPECT_EQ(openingText, "48x48");
    Bitmap red(48, 48, PixelFormat::pfDevice);
    red.fill(platform::rgb(255, 0, 0));
    EXPECT_EQ(openingPicture, red);

    auto bytes = platform::files::readFile(currentPicture());
    ASSERT_TRUE(bytes);
    auto written = platform::decodeBmp(*bytes);
    ASSERT_TRUE(written);
    // Brings the decoded file to the same pixel format as red before the two are compared whole.
    written->setPixelFormat(PixelFormat::pfDevice);
    EXPECT_EQ(*written, red);
    EXPECT_EQ(window->imported, std::vector<std::string>{currentPicture()});
    EXPECT_EQ(window->suiButton1Tag, 0) << "the import resets the tag";
    EXPECT_TRUE(host.messages().empty());
}

// The 48-pixel area is centred on the cursor: 300 - 24 = 276 and 200 - 24 = 176 give its top left,
// and adding 47 gives the bottom right, (323, 223).
TEST_F(CaptureCommand, OkAfterAGrabImportsTheGrabbedArea) {
    host.cursor = {300, 200};
    capture([this](TForm2& dialog) {
        // Press, one timer tick called by hand, then release: the tick picks up the cursor's place
        // without waiting for a real timer.
        dialog.SpeedButton4MouseDown(Qt::LeftButton, {}, 0, 0);
        dialog.Timer2Timer();
        host.overlay()->release();
        dialog.BitBtn4->click();
    });
    auto written = platform::decodeBmp(*platform::files::readFile(currentPicture()));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->width(), 48);
    EXPECT_EQ(written->colour(0, 0), host.screen({276, 176}));
    EXPECT_EQ(written->colour(47, 47), host.screen({323, 223}));
    EXPECT_EQ(window->imported.size(), 1u);
}

// The roads run one after another on one window and one folder, so a picture file or an import
// left behind by one road would also fail those after it.
TEST_F(CaptureCommand, EveryOtherRoadOutImportsNothingAndBringsTheWindowBack) {
    struct Road {
        const char* name;
        std::function<void(TForm2&)> act;
        std::vector<std::string> messages;
    };
    const Road roads[] = {
        {"cancel", [](TForm2& d) { d.BitBtn5->click(); }, {}},
        {"close box", [](TForm2& d) { d.close(); }, {}},
        {"OK with a width of 0",
         [](TForm2& d) {
             // A width of 0 leaves an empty area, so OK ends like a cancel: no file, no import
             // and, as the empty message list says, no complaint.
             d.TrackBar1->setValue(0);
             d.BitBtn4->click();
         },
         {}},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        // Drops what earlier roads recorded, so the messages compared below belong to this road
        // alone.
        host.events.clear();
        capture(road.act);
        EXPECT_FALSE(mainVisibleWhileOpen);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->pos(), QPoint(120, 90));
        EXPECT_EQ(Form2, nullptr);
        EXPECT_FALSE(shell_test::exists(currentPicture()));
        EXPECT_TRUE(window->imported.empty());
        EXPECT_EQ(host.messages(), road.messages);
    }
}

TEST_F(CaptureCommand, PictureThatCannotBeWrittenIsSaidAndNotImported) {
    // A folder where the picture file would go: it cannot be replaced.
    std::filesystem::create_directory(currentPicture());
    // The same plain OK as in the first test, so the blocked path is the one difference. The user
    // is told the full path once, and the main window still comes back.
    capture([](TForm2& dialog) { dialog.BitBtn4->click(); });
    EXPECT_EQ(host.messages(), std::vector<std::string>{"无法写入文件" + currentPicture()});
    EXPECT_TRUE(window->imported.empty());
    EXPECT_TRUE(window->isVisible());
}

} // namespace
