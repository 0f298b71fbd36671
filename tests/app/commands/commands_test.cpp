// The help, about and home page buttons and the maker's address: what each
// asks the desktop to open, through the scripted host.
#include "app/Unit1.h"
#include "app/help_and_about.h"
#include "app/web_addresses.h"
#include "platform/core/files/files.h"
#include "platform/ui/glyph_button.h"
#include "platform/ui/scripted_host.h"
#include "tests/app/shell/qt_test_main.h"
#include "tests/app/shell/temp_folder.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::ui::Answer;
using platform::ui::HostEvent;

// The window with the program's folder where the test says.
class WindowInFolder : public TIconConverter {
public:
    // The base is built before folder_, so a call to programFolder() from the base constructor
    // would not reach the override below; the folder counts only from the first click on.
    WindowInFolder(platform::ui::Host& host, const std::string& temp, std::string folder)
        : TIconConverter(host, {}, temp), folder_(std::move(folder)) {}

private:
    // Tests append file names straight to this folder, so it has to end with a slash.
    std::string programFolder() const override { return folder_; }
    std::string folder_;
};

// Work files and help files get separate folders, so nothing the window writes to temp can be
// taken for a help file. The window stays hidden unless a test shows it.
class Commands : public testing::Test {
protected:
    void SetUp() override {
        shell_test::application();
        // Widgets need the application object, hence the order here.
        window = std::make_unique<WindowInFolder>(host, temp.path(), program.path());
        IconConverter = window.get();
    }
    void TearDown() override {
        // The global goes first, so it never points at a destroyed window.
        IconConverter = nullptr;
        window.reset();
    }
    // Addresses in the order they were asked for; messages and questions are left out, so a test
    // that must rule those out looks at host.events itself.
    std::vector<std::string> opened() const {
        std::vector<std::string> urls;
        for (const HostEvent& event : host.events)
            if (event.kind == HostEvent::Kind::OpenUrl)
                urls.push_back(event.text);
        return urls;
    }

    shell_test::TempFolder temp;
    shell_test::TempFolder program;
    platform::ui::ScriptedHost host;
    std::unique_ptr<WindowInFolder> window;
};

struct HelpCase {
    // Bare file names, created in the program's folder before the click.
    std::vector<std::string> present;
    const char* opened; // nullptr: the product's help page
};

class HelpButton : public Commands, public testing::WithParamInterface<HelpCase> {};

TEST_P(HelpButton, OpensTheFirstHelpFileInTheProgramsFolderElseTheHelpPage) {
    for (const std::string& name : GetParam().present)
        shell_test::writeText(program.path() + name);
    window->suiButton5->click();
    // A file is expected as its full path, the fallback as the web address unchanged.
    const std::string expected =
        GetParam().opened ? program.path() + GetParam().opened : app::web::kProductHelp;
    EXPECT_EQ(opened(), std::vector<std::string>{expected});
    EXPECT_EQ(host.events.size(), 1u) << "no message, no question";
}

// The files are created in the order listed, so the third case shows that creation order does not
// decide: help.hlp is made last and still wins over help.txt and help.htm. The fifth shows that
// names are matched by case, since HELP.CHM is passed over.
INSTANTIATE_TEST_SUITE_P(Folders, HelpButton,
                         testing::Values(HelpCase{{"help.chm", "help.txt"}, "help.chm"},
                                         HelpCase{{"help.html"}, "help.html"},
                                         HelpCase{{"help.txt", "help.htm", "help.hlp"}, "help.hlp"},
                                         HelpCase{{"help.txt"}, "help.txt"},
                                         // other names do not count
                                         HelpCase{{"HELP.CHM", "readme.txt"}, nullptr},
                                         HelpCase{{}, nullptr}));

// In English the English page comes first, wherever the Chinese one is.
TEST_F(Commands, HelpButtonInEnglishOpensTheEnglishPageFirst) {
    // A default-constructed QLocale is a copy of the current default, kept so it can be put back.
    // The default is shared by the whole process, so leaving English in place would reach later
    // tests.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English));
    shell_test::writeText(program.path() + "help.html");
    // With only help.html there, English falls back to it. The second click finds the new
    // help_en.html in the same window, so the folder is looked at on each click and not
    // remembered.
    window->suiButton5->click();
    shell_test::writeText(program.path() + "help_en.html");
    window->suiButton5->click();
    QLocale::setDefault(before);
    EXPECT_EQ(opened(), (std::vector<std::string>{program.path() + "help.html",
                                                  program.path() + "help_en.html"}));
}

// An installed program lives in <prefix>/bin and its help page in
// <prefix>/share/morvane; a help file next to the program still comes first.
TEST_F(Commands, HelpButtonOfAnInstalledProgramFindsTheHelpPageUnderShare) {
    const std::string bin = program.path() + "bin/";
    const std::string share = program.path() + "share/morvane/";
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(share);
    shell_test::writeText(share + "help.html");
    // A second window on the same host, so its clicks are recorded in the events that opened()
    // reads. The fixture's program folder plays the prefix here.
    WindowInFolder installed(host, temp.path(), bin);
    installed.suiButton5->click();
    shell_test::writeText(bin + "help.txt");
    installed.suiButton5->click();
    // The path is compared as text, with its ".." left unresolved; the check after it shows that
    // it still leads to a real file.
    EXPECT_EQ(opened(), (std::vector<std::string>{bin + "../share/morvane/help.html", bin + "help.txt"}));
    EXPECT_TRUE(platform::files::fileExists(opened()[0]));
}

TEST_F(Commands, HelpButtonOfTheBuiltProgramFindsItsOwnHelpPage) {
    // Set by the build; it has to end with a slash, as the names are appended directly.
    const std::string folder = MORVANE_PROGRAM_FOLDER;
    ASSERT_TRUE(platform::files::fileExists(folder + "help.html"))
        << "the build puts help.html next to the program";
    // Asks the search directly instead of clicking, so nothing has to be opened.
    EXPECT_EQ(app::findHelpFile(folder), folder + "help.html");
    EXPECT_EQ(app::findHelpFile(folder, app::Language::english), folder + "help_en.html");
    const auto page = platform::files::readFile(folder + "help.html");
    ASSERT_TRUE(page.ok());
    const std::string text(page->begin(), page->end());
    // Looks for a word from the real page, so an empty file of the right name would not pass.
    EXPECT_NE(text.find("morvane-cli"), std::string::npos);
}

TEST_F(Commands, AboutAsksAndYesOpensTheProductsPage) {
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(answer == Answer::Yes ? "Yes" : "No");
        host.events.clear();
        // Each round gets just one answer, for the one question the button asks.
        host.answers = {answer};
        window->suiButton7->click();
        // Stops the test here when nothing was asked, since events[0] below would read past the
        // end.
        ASSERT_FALSE(host.events.empty());
        const HostEvent& question = host.events[0];
        EXPECT_EQ(question.kind, HostEvent::Kind::Question);
        EXPECT_EQ(question.text, app::aboutText());
        EXPECT_EQ(question.caption, "关于");
        EXPECT_EQ(question.buttons, platform::ui::Question::YesNo);
        EXPECT_EQ(opened(), answer == Answer::Yes
                                ? std::vector<std::string>{app::web::kProductAbout}
                                : std::vector<std::string>{});
    }
    // The product's address is the about text's last line.
    const std::string text = app::aboutText();
    // Takes what follows the last newline. Without any newline rfind gives npos, npos + 1 wraps to
    // 0, and the whole text is compared.
    EXPECT_EQ(text.substr(text.rfind('\n') + 1), app::web::kProductAbout);
    EXPECT_TRUE(host.unscripted.empty());
}

TEST_F(Commands, HomePageButtonAndTheMakersAddressOpenTheirPages) {
    window->show();
    // Lets the window take its shown layout before the label's place is mapped to the screen.
    QCoreApplication::processEvents();
    window->BitBtn1->click();
    // A real click on the address in the status strip.
    const QPointF inside(10, 5);
    QMouseEvent press(QEvent::MouseButtonPress, inside, window->Label2->mapToGlobal(inside),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // Qt gives the buttons still held after the event: the left one for the press, none for the
    // release.
    QMouseEvent release(QEvent::MouseButtonRelease, inside, window->Label2->mapToGlobal(inside),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers at once, so both events have been handled by the time opened() is read,
    // and they may live on the stack.
    QCoreApplication::sendEvent(window->Label2, &press);
    QCoreApplication::sendEvent(window->Label2, &release);
    EXPECT_EQ(opened(),
              (std::vector<std::string>{app::web::kProductHomePage, app::web::kMakerHomePage}));
}

// Under X11 a display name would be added to every caption ("提取图标 —
// Morvane"); the program sets none, so the display name follows the
// application name.
TEST_F(Commands, TheApplicationSetsNoDisplayName) {
    const QString name = QCoreApplication::applicationName();
    EXPECT_EQ(name.toStdString(), "Morvane");
    // Qt falls back to the application name only while no display name is set. A display name set
    // to "Morvane" would look the same as none, so the name is changed for a moment: only a
    // fallback follows it to "probe".
    QCoreApplication::setApplicationName(QStringLiteral("probe"));
    const QString shown = QGuiApplication::applicationDisplayName();
    // Put back before the checks, as the name is shared by the whole process.
    QCoreApplication::setApplicationName(name);
    EXPECT_EQ(shown.toStdString(), "probe");
    EXPECT_EQ(window->windowTitle().toStdString(), "Morvane");
}

} // namespace
