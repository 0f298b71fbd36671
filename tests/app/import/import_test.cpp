// The load command end to end: a file chosen in the open dialog or named by
// a drop becomes the current icon, through the library window when it holds
// several; every message of a file without icons, in order.
#include "library/Unit5.h"
#include "platform/ui/bitmap_view.h"
#include "platform/ui/glyph_button.h"
#include "tests/app/support/window_fixture.h"
#include "tests/platform/pe/pe_builder.h"

#include <QLabel>
#include <QPushButton>

#include <csignal>
#include <sys/resource.h>

namespace {

using namespace window_test;
using platform::rgb;
using Kind = platform::ui::HostEvent::Kind;

// The two texts differ only in the final exclamation mark, and the tests compare them whole.
// kNotPe comes from the extraction, kNoIcon from the load command after it.
const std::string kNoIcon = "此文件不存在图标文件!";
const std::string kNotPe = "此文件不存在图标文件";

// Drives the real main window on a scripted host. A click runs the whole import before it returns,
// so dialog results and library choices must be queued first; afterwards the tests read the host's
// events, the current icon file and the drawn picture.
class Import : public WindowTest {
protected:
    // The library's unit state belongs to no single window, so it is reset for each test, after
    // the base has set up its own part.
    void SetUp() override {
        WindowTest::SetUp();
        TListIcons::resetUnitState();
    }
    // Chooses path in the open dialog with the given filter.
    void importChosen(const std::string& path, int filterIndex = 1) {
        host.openResults.push_back(platform::ui::FileDialogResult{path, filterIndex});
        window->suiButton1->click();
    }
    // Counts since host.events was last cleared; a test that imports in a loop clears it first.
    int modalRuns() const {
        int runs = 0;
        for (const auto& event : host.events)
            runs += event.kind == Kind::Modal;
        return runs;
    }
    // The library window picks entry index and confirms with 确定.
    void scriptLibraryChoice(int index, std::size_t* listed = nullptr) {
        // Runs later, inside the import, so listed must still exist then; it is filled before the
        // button closes the window. Indexes count from 0. A dialog of another type makes the cast
        // throw, which fails the test.
        host.modalScripts.push_back([index, listed](QDialog& dialog) -> std::optional<int> {
            auto& library = dynamic_cast<TListIcons&>(dialog);
            if (listed != nullptr)
                *listed = library.PartFiles.size();
            library.SelectedIndex = index;
            library.BitBtn7->click();
            return std::nullopt;
        });
    }
    std::string info() const { return window->Label1->text().toStdString(); }
};

TEST_F(Import, OneImageIcoBecomesCurrentWithoutAWindow) {
    const std::string path = source("one.ico");
    writeSolidIco(path, 32, 32, rgb(0, 200, 0));
    importChosen(path);

    EXPECT_EQ(modalRuns(), 0);
    EXPECT_TRUE(host.messages().empty());
    EXPECT_TRUE(host.unscripted.empty());
    // A copy of the part file: the image block as it was, under a part file's entry.
    const auto images = imagesOf(readBytes(current()));
    ASSERT_EQ(images.size(), 1u);
    // Only the image block is compared with the source, as the directory entry is written anew;
    // its planes and bit count are checked by value below.
    EXPECT_EQ(images[0].block, imagesOf(readBytes(path))[0].block);
    EXPECT_EQ(images[0].entry.planes, 1);
    EXPECT_EQ(images[0].entry.bitCount, 24);
    EXPECT_TRUE(window->Image2->hasPicture());
    EXPECT_EQ(window->Image2Picture.colour(153, 160), rgb(0, 200, 0));
    // The size shown is that of the image block: the file less its 6-byte header and one 16-byte
    // entry. A file of 3262 bytes would read 3240.
    EXPECT_EQ(info(), "32x32x24 位 [" + std::to_string(readBytes(path).size() - 22) + "字节]");
    EXPECT_TRUE(strayWorkingFiles().empty());
}

TEST_F(Import, SeveralImagesOpenTheLibraryAndTheChosenOneBecomesCurrent) {
    const std::string path = writeMultiIco(source("five.ico"), {16, 24, 32, 48, 64});
    std::size_t listed = 0;
    // Entry 2 is the third image, the 32 pixel one, so the block, the colour and the size checked
    // below all belong to that index.
    scriptLibraryChoice(2, &listed);
    importChosen(path);

    EXPECT_EQ(modalRuns(), 1);
    EXPECT_EQ(listed, 5u);
    const auto images = imagesOf(readBytes(current()));
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].block, imagesOf(readBytes(path))[2].block);
    EXPECT_EQ(window->Image2Picture.colour(153, 160), colourOf(2));
    // The first nine bytes are plain ASCII, so the cut falls before the Chinese text and splits no
    // character.
    EXPECT_EQ(info().substr(0, 9), "32x32x24 ");
    EXPECT_TRUE(host.messages().empty());
    EXPECT_TRUE(strayWorkingFiles().empty()) << "part files are deleted with the window";
}

TEST_F(Import, CancelInTheLibraryKeepsThePreviousIconAndRedraws) {
    const std::string first = source("first.ico");
    writeSolidIco(first, 16, 16, rgb(255, 0, 0));
    importNamed(first);
    const Bytes before = readBytes(current());
    // Wiped so that the picture found at the end must have been drawn by the cancelled import and
    // not left over from the first one.
    window->Image2Picture = platform::Bitmap();
    window->Image2->clear();

    host.modalScripts.push_back([](QDialog& dialog) -> std::optional<int> {
        auto& library = dynamic_cast<TListIcons&>(dialog);
        library.SelectedIndex = 1; // chosen, then 取消
        library.BitBtn3->click();
        return std::nullopt;
    });
    importNamed(writeMultiIco(source("three.ico"), {32, 32, 32}));

    EXPECT_EQ(modalRuns(), 1);
    EXPECT_EQ(readBytes(current()), before);
    EXPECT_TRUE(window->Image2->hasPicture());
    // A 16x16 icon is looked up 8 pixels further right and down than a 32x32 one (153,160), which
    // is (32 - 16) / 2, as for pictures with a common centre.
    EXPECT_EQ(window->Image2Picture.colour(161, 168), rgb(255, 0, 0));
    EXPECT_TRUE(strayWorkingFiles().empty());
}

TEST_F(Import, CursorBecomesCurrentWithIconTypeInItsHeader) {
    writeSolidIco(source("plain.ico"), 32, 32, rgb(0, 0, 255));
    Bytes cursor = readBytes(source("plain.ico"));
    // Icon and cursor files share one layout. Byte 2 is the low byte of the type, 1 for icons and
    // 2 for cursors, and the first entry starts at byte 6, so its fields at 4 and 6 are bytes 10
    // and 12.
    cursor[2] = 2;                        // type: cursor
    cursor[6 + 4] = 5, cursor[6 + 6] = 7; // hot spot in place of planes and bit count
    for (const char* name : {"arrow.cur", "ARROW.CUR"}) {
        writeBytes(source(name), cursor);
        ::chmod(source(name).c_str(), 0444);
        // The source is read-only by now, so a copy that took over its attributes would be caught
        // below. The second name also has to replace the icon made from the first.
        importNamed(source(name));
        const Bytes made = readBytes(current());
        // Stops before byte 2 is read from a file too short to have a header.
        ASSERT_GE(made.size(), 6u) << name;
        EXPECT_EQ(made[2], 1) << name;
        EXPECT_EQ(imagesOf(made)[0].block, imagesOf(cursor)[0].block) << name;
        // The copy can be replaced and deleted later.
        EXPECT_EQ(platform::files::fileGetAttr(current()) & platform::files::faReadOnly, 0);
        EXPECT_EQ(window->Image2Picture.colour(153, 160), rgb(0, 0, 255)) << name;
    }
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(modalRuns(), 0);
}

TEST_F(Import, ExtensionsInCapitalsTakeTheSameRoad) {
    for (const char* name : {"ICON.ICO", "Icon.Ico", "icon.ico"}) {
        // Without this the second pass would count two library windows.
        host.events.clear();
        writeMultiIco(source(name), {16, 32});
        scriptLibraryChoice(1);
        importNamed(source(name));
        EXPECT_EQ(modalRuns(), 1) << name;
        EXPECT_TRUE(host.messages().empty()) << name;
        EXPECT_EQ(imagesOf(readBytes(current()))[0].block,
                  imagesOf(readBytes(source(name)))[1].block)
            << name;
    }
}

TEST_F(Import, ExecutableIconsAreExtracted) {
    writeSolidIco(source("block.ico"), 32, 32, rgb(7, 77, 177));
    const Bytes block = imagesOf(readBytes(source("block.ico")))[0].block;
    testpe::PeOptions options;
    // One icon in the program means no library window, so no choice is queued. The block is the
    // one of an ICO file, which lets the result be compared directly.
    options.icons.push_back({1, block});
    writeBytes(source("tool.EXE"), testpe::buildPe(options).bytes);
    importNamed(source("tool.EXE"));
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(imagesOf(readBytes(current()))[0].block, block);
}

// One file that yields no icon. The name and filterIndex are what the open dialog returns, what
// says which contents to write first, and notPeMessage tells whether kNotPe is expected before
// kNoIcon.
struct NoIconCase {
    const char* name;
    const char* what; // "pe", "text", "missing"
    int filterIndex;
    bool notPeMessage; // the extraction's own message comes first
};

class ImportWithoutIcons : public Import, public testing::WithParamInterface<NoIconCase> {};

TEST_P(ImportWithoutIcons, MessagesInOrderAndThePreviousIconStays) {
    const NoIconCase c = GetParam();
    writeSolidIco(source("keep.ico"), 16, 16, rgb(10, 20, 30));
    importNamed(source("keep.ico"));
    const Bytes before = readBytes(current());
    // The good import above only provides an icon to keep; from here on just the failing import is
    // recorded.
    host.events.clear();

    const std::string path = source(c.name);
    const std::string what = c.what;
    // A "missing" case matches neither branch, so no file is written and the path does not exist.
    if (what == "pe") {
        testpe::PeOptions options;
        options.withIconType = false;
        writeBytes(path, testpe::buildPe(options).bytes);
    } else if (what == "text") {
        shell_test::writeText(path, "Not an icon, not a program, just words.\n");
    }
    importChosen(path, c.filterIndex);

    // Built in the order the messages must appear. gone.ico gives the open failure and then
    // kNoIcon, notes.txt gives kNotPe and then kNoIcon, and empty.exe gives kNoIcon alone.
    std::vector<std::string> expected;
    if (what == "missing")
        expected.push_back("无法打开" + path + "!");
    if (c.notPeMessage)
        expected.push_back(kNotPe);
    expected.push_back(kNoIcon);
    EXPECT_EQ(host.messages(), expected);
    EXPECT_EQ(modalRuns(), 0);
    EXPECT_EQ(readBytes(current()), before);
    EXPECT_EQ(window->Image2Picture.colour(161, 168), rgb(10, 20, 30));
    EXPECT_TRUE(strayWorkingFiles().empty());
}

// The open dialog's "*.*" filter is the 12th.
INSTANTIATE_TEST_SUITE_P(Files, ImportWithoutIcons,
                         testing::Values(NoIconCase{"empty.exe", "pe", 7, false},
                                         NoIconCase{"lib.DLL", "pe", 7, false},
                                         NoIconCase{"notes.txt", "text", 12, true},
                                         NoIconCase{"noext", "text", 12, true},
                                         // Pictures that cannot be converted go on as
                                         // chosen (an unreadable bitmap ends the import
                                         // instead: tests/app/pictures).
                                         NoIconCase{"photo.png", "text", 1, true},
                                         NoIconCase{"anim.gif", "text", 1, true},
                                         NoIconCase{"gone.ico", "missing", 1, false}));

TEST_F(Import, CancelledOpenDialogChangesNothing) {
    host.openResults.push_back(std::nullopt);
    window->suiButton1->click();
    EXPECT_FALSE(window->Image2->hasPicture());
    // The single event is the open dialog itself, so no message or other window followed it.
    EXPECT_EQ(host.events.size(), 1u);
    EXPECT_EQ(info(), "图标信息");
}

// While every write fails as on a full disk (a file size limit of 0): the
// file that could not be written is named, the source is not blamed, and
// the current icon stays as it was.
class WriteLimit {
public:
    // A write past the limit raises SIGXFSZ, which ends the process by default; ignored, it lets
    // the write fail with an error the program can report. Only the soft limit drops to 0: the
    // hard one is kept, so the destructor may raise it again without privileges.
    WriteLimit() {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = saved_;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    // The limit goes back first, so there is no moment when a write could meet both the limit and
    // the default signal action.
    ~WriteLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    // The limit and the signal action belong to the whole process, so a copy would restore them a
    // second time when destroyed.
    WriteLimit(const WriteLimit&) = delete;
    WriteLimit& operator=(const WriteLimit&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST_F(Import, AWorkFolderThatTakesNoFileIsNamedNotTheSource) {
    writeSolidIco(source("one.ico"), 32, 32, rgb(0, 200, 0));
    writeMultiIco(source("three.ico"), {16, 32, 48});
    Bytes cursor = readBytes(source("one.ico"));
    cursor[2] = 2; // type: cursor
    writeBytes(source("arrow.cur"), cursor);
    struct Case {
        const char* name;
        std::string unwritten; // in the work folder
    };
    // An ICO file fails at its first part file, even with a single image, while a cursor is
    // written straight to the current icon's name.
    const std::vector<Case> cases = {
        {"one.ico", "ic0_0.ico"},
        {"three.ico", "ic0_0.ico"},
        {"arrow.cur", "mvtemp.ico"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.events.clear();
        const Bytes before = readBytes(current());
        {
            // Lives only for the import. The sources are written before it, and the checks run
            // after the limit is lifted.
            const WriteLimit full;
            importChosen(source(c.name));
        }
        EXPECT_EQ(host.messages(),
                  std::vector<std::string>{"无法写入文件" + window->WorkFolder + c.unwritten});
        // three.ico would normally open the library; the failed part file ends the import before
        // that, so no choice is queued.
        EXPECT_EQ(modalRuns(), 0);
        EXPECT_EQ(readBytes(current()), before);
        EXPECT_TRUE(strayWorkingFiles().empty());
    }
}

} // namespace
