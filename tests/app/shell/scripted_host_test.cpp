// The scripted host: answers in order, cancels when unscripted, records
// everything, and runs a test's function in place of a modal loop.
#include "platform/ui/scripted_host.h"
#include "tests/support/qt_test_main.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace {

using platform::ui::Answer;
using platform::ui::FileDialogRequest;
using platform::ui::FileDialogResult;
using platform::ui::HostEvent;
using platform::ui::Question;
using platform::ui::ScriptedHost;

// Each queue is filled before the calls, and one call takes one entry from the front: the first
// question gets Yes, the second No.
TEST(ScriptedHost, AnswersFromItsQueuesInOrderAndRecordsEverything) {
    ScriptedHost host;
    host.answers = {Answer::Yes, Answer::No};
    host.openResults = {FileDialogResult{"/a.ico", 2}};
    // A queued std::nullopt is an answer in its own right, a scripted cancel. saveFile returns the
    // same value as with an empty queue, but nothing is added to unscripted.
    host.saveResults = {std::nullopt};
    host.colours = {platform::rgb(1, 2, 3)};

    host.showMessage("first");
    EXPECT_EQ(host.ask("q1", "c1", Question::YesNoCancel), Answer::Yes);
    EXPECT_EQ(host.ask("q2", "c2", Question::YesNo), Answer::No);
    FileDialogRequest open;
    open.name = "OpenPictureDialog1";
    open.filter = "Icons (*.ico)|*.ico";
    EXPECT_EQ(host.openFile(open), (FileDialogResult{"/a.ico", 2}));
    FileDialogRequest save;
    save.name = "SaveDialog1";
    EXPECT_EQ(host.saveFile(save), std::nullopt);
    EXPECT_EQ(host.chooseColour(platform::rgb(9, 9, 9)), platform::rgb(1, 2, 3));
    EXPECT_TRUE(host.openUrl("https://example.org/"));
    host.showMessage("last");

    // Eight calls give indexes 0 to 7 in call order: 0 and 7 are messages, 1 and 2 questions, 3
    // and 4 file dialogs, 5 the colour and 6 the URL. The ASSERT ends the test before a shorter
    // list is indexed.
    ASSERT_EQ(host.events.size(), 8u);
    EXPECT_EQ(host.events[1].kind, HostEvent::Kind::Question);
    EXPECT_EQ(host.events[1].caption, "c1");
    EXPECT_EQ(host.events[1].buttons, Question::YesNoCancel);
    EXPECT_EQ(host.events[3].request, open);
    EXPECT_EQ(host.events[4].kind, HostEvent::Kind::SaveFile);
    // The event holds the colour passed in, (9, 9, 9), not the scripted answer (1, 2, 3).
    EXPECT_EQ(host.events[5].colour, platform::rgb(9, 9, 9));
    EXPECT_EQ(host.events[6].text, "https://example.org/");
    EXPECT_EQ(host.messages(), (std::vector<std::string>{"first", "last"}));
    EXPECT_EQ(host.fileDialogs().size(), 2u);
    EXPECT_TRUE(host.unscripted.empty()) << "a scripted cancel is not unscripted";
}

TEST(ScriptedHost, UnscriptedRequestsAreCancelledAndNoted) {
    ScriptedHost host;
    EXPECT_EQ(host.ask("a", "c", Question::YesNoCancel), Answer::Cancel);
    EXPECT_EQ(host.ask("b", "c", Question::YesNo), Answer::No);
    EXPECT_EQ(host.openFile({}), std::nullopt);
    EXPECT_EQ(host.saveFile({}), std::nullopt);
    EXPECT_EQ(host.chooseColour(0), std::nullopt);
    EXPECT_EQ(host.unscripted.size(), 5u);
}

TEST(ScriptedHost, ScreenIsWhatTheTestSetsUp) {
    ScriptedHost host;
    host.cursor = {40, 50};
    // The pixel colour is made from the position, so (40, 50) must read back as rgb(40, 50, 0).
    // The casts keep this unambiguous for coordinates below 256.
    host.screen = [](platform::ui::ScreenPoint at) {
        return platform::rgb(static_cast<std::uint8_t>(at.x), static_cast<std::uint8_t>(at.y), 0);
    };
    EXPECT_EQ(host.cursorPos(), (platform::ui::ScreenPoint{40, 50}));
    EXPECT_EQ(host.screenPixel(host.cursorPos()), platform::rgb(40, 50, 0));
}

class ScriptedModal : public testing::Test {
protected:
    // Before the fixture's dialog is made.
    static void SetUpTestSuite() { test_support::application(); }
    ScriptedHost host;
    // A QWidget may be constructed only while a QApplication exists, and gtest builds this member
    // with every fixture object, after SetUpTestSuite has run.
    QDialog dialog;
};

TEST_F(ScriptedModal, ScriptSeesTheShownDialogAndGivesTheResult) {
    dialog.setObjectName("ListIcons");
    bool wasVisible = false;
    // The script runs inside runModal, so capturing the local by reference is valid. Its return
    // value 1 becomes the modal result.
    host.modalScripts.push_back([&](QDialog& shown) -> std::optional<int> {
        wasVisible = shown.isVisible();
        return 1;
    });
    EXPECT_EQ(host.runModal(dialog), 1);
    EXPECT_TRUE(wasVisible);
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(host.events.size(), 1u);
    EXPECT_EQ(host.events[0].kind, HostEvent::Kind::Modal);
    EXPECT_EQ(host.events[0].text, "ListIcons");
}

TEST_F(ScriptedModal, WithoutAnOwnResultTheDialogsResultCounts) {
    host.modalScripts.push_back([](QDialog& shown) -> std::optional<int> {
        shown.done(7);
        return std::nullopt;
    });
    EXPECT_EQ(host.runModal(dialog), 7);
}

TEST_F(ScriptedModal, UnscriptedModalRunIsCancelled) {
    // The stale 1 makes sure that the 0 below comes from this run.
    dialog.setResult(1); // left over from an earlier run
    EXPECT_EQ(host.runModal(dialog), 0);
    EXPECT_EQ(host.unscripted.size(), 1u);
}

} // namespace
