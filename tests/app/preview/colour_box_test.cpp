// The BMP background colour chooser: its list, black at start, shown by the
// menu item and hidden again by a change; the custom entry asks the colour
// dialog.
#include "app/colour_list.h"
#include "tests/app/support/window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>

namespace {

using namespace window_test;
using platform::rgb;

// Drives the colour box of a window through its menu item and its list, with the answers of the
// colour dialog scripted in the host. A pick has to look like a user's: setCurrentIndex alone does
// not make a combo box emit activated, so the helper emits it after moving the index. Visibility
// is asked relative to the window, so the answer does not depend on the window itself being on
// screen.
class ColourBox : public WindowTest {
protected:
    QComboBox& box() { return *window->suiColorBox1; }
    int indexOf(const char* name) { return box().findText(QString::fromUtf8(name)); }
    void choose(int index) {
        box().setCurrentIndex(index);
        emit box().activated(index);
    }
    bool visible() { return box().isVisibleTo(window.get()); }
};

TEST_F(ColourBox, ListsCustomOnTopThenStandardExtendedAndSystemColoursWithBlackSelected) {
    EXPECT_EQ(box().itemText(0), "Custom...");
    EXPECT_EQ(box().count(), 1 + 16 + 4 + 25);
    // findText gives -1 for a missing name and 0 is the custom entry, so an index of at least 1
    // means the colour is there and below it.
    for (const char* name : {"Black", "Maroon", "White", "Money Green", "Cream", "Button Face",
                             "Highlight", "Info Background"})
        EXPECT_GE(indexOf(name), 1) << name;
    EXPECT_EQ(box().currentText(), "Black");
    EXPECT_EQ(window->BMPBackgroundColour(), rgb(0, 0, 0));
    EXPECT_FALSE(visible());
}

TEST_F(ColourBox, MenuItemShowsTheListAndAChangeHidesIt) {
    window->SetBMPbackgroundcolor1->trigger();
    EXPECT_TRUE(visible());
    choose(indexOf("Black")); // the same colour: nothing changed, it stays
    EXPECT_TRUE(visible());
    choose(indexOf("Teal"));
    EXPECT_FALSE(visible());
    EXPECT_EQ(window->BMPBackgroundColour(), rgb(0, 128, 128));
}

TEST_F(ColourBox, CustomEntryTakesTheDialogsColourAndACancelKeepsTheOldOne) {
    window->SetBMPbackgroundcolor1->trigger();
    choose(indexOf("Red"));
    window->SetBMPbackgroundcolor1->trigger();
    // One answer for each dialog, in order: the first choose(0) is cancelled, the second gets the
    // colour. The cancel leaves the list open, so the menu item is not needed between them.
    host.colours = {std::nullopt, rgb(12, 34, 56)};
    choose(0);
    EXPECT_TRUE(visible());
    EXPECT_EQ(box().currentText(), "Red");
    EXPECT_EQ(window->BMPBackgroundColour(), rgb(255, 0, 0));
    choose(0);
    EXPECT_FALSE(visible());
    EXPECT_EQ(window->BMPBackgroundColour(), rgb(12, 34, 56));
    ASSERT_EQ(host.events.size(), 2u);
    EXPECT_EQ(host.events[1].kind, platform::ui::HostEvent::Kind::ChooseColour);
    EXPECT_EQ(host.events[1].colour, rgb(0, 0, 0)); // the custom colour so far
}

TEST_F(ColourBox, SystemColourIsTakenAtItsCurrentValue) {
    choose(indexOf("Button Face"));
    // The expected value comes from the palette at run time, because the button colour differs
    // between desktop themes.
    const QColor face = QApplication::palette().color(QPalette::Active, QPalette::Button);
    EXPECT_EQ(window->BMPBackgroundColour(),
              rgb(static_cast<std::uint8_t>(face.red()), static_cast<std::uint8_t>(face.green()),
                  static_cast<std::uint8_t>(face.blue())));
}

} // namespace
