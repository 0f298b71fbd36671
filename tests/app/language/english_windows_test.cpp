// Every window in English: no Chinese text left on any control, and every
// text fits the control that shows it at the window's font, measured with
// the font's own metrics. Run at scale 1 and at scale 2 (QT_SCALE_FACTOR).
#include "app/Unit1.h"
#include "app/application.h"
#include "app/program_fonts.h"
#include "capture/Selectarea.h"
#include "editor/Unit4.h"
#include "gifpicker/Gifload.h"
#include "library/Unit5.h"
#include "platform/ui/scripted_host.h"
#include "tests/support/temp_dir.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QTranslator>
#include <cstdlib>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Counts only U+4E00 to U+9FFF, so Chinese punctuation or a full-width comma (U+FF0C) alone
// doesn't make a text Chinese.
bool hasChinese(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
    return false;
}

// The widest line of a text at a widget's font.
int textWidth(const QWidget& widget, const QString& text) {
    const QFontMetrics metrics(widget.font());
    int widest = 0;
    // An ampersand marks the shortcut letter and takes no room of its own, so "&Open" is measured
    // as "Open". An empty text gives 0.
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(QString(line).remove(QLatin1Char('&'))));
    return widest;
}

// What a control needs besides its text: the indicator of a check box or a
// radio button and its spacing, a button's bevel, a group box's indent.
int chrome(const QWidget& widget) {
    // Check boxes and radio buttons are abstract buttons too, so they have to be tested before the
    // general button case, or they would get its 4 pixels and lose the room for their indicator.
    const QStyle* style = widget.style();
    if (qobject_cast<const QCheckBox*>(&widget))
        return style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &widget) +
               style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &widget);
    if (qobject_cast<const QRadioButton*>(&widget))
        return style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &widget) +
               style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &widget);
    if (qobject_cast<const QAbstractButton*>(&widget))
        return 4;
    if (qobject_cast<const QGroupBox*>(&widget))
        return 12;
    // Labels and all other controls count by their text alone.
    return 0;
}

// One problem with one text. The pair of where and kind is what the test compares between the two
// languages; text and problem serve the failure message.
struct Finding {
    QString where;
    QString text;
    QString problem;
    QString kind; // what is wrong, without the figures: the same in both languages
};

// Collects the problems of the window's title and of all its descendants, not just its direct
// children. It reports nothing to the test itself, so the same walk can serve both languages.
std::vector<Finding> look(QWidget& window) {
    std::vector<Finding> findings;
    // One text can give several findings: Chinese characters, one for each sibling it runs under,
    // and too little width. Empty texts give none.
    const auto check = [&](QWidget& widget, const QString& text, bool measure) {
        if (text.isEmpty())
            return;
        // Built from object names, not from shown texts, so the same control has the same key in
        // both languages.
        const QString where = window.objectName() + QLatin1Char('/') + widget.objectName();
        if (hasChinese(text))
            findings.push_back({where, text, QStringLiteral("Chinese"), QStringLiteral("Chinese")});
        // Texts passed without measuring are checked for Chinese characters only.
        if (!measure)
            return;
        // A label's frame and margins take room from its text, so only its contents rectangle
        // counts. For other controls the full width counts, and chrome() supplies what they need
        // besides the text.
        const int room = qobject_cast<QLabel*>(&widget) ? widget.contentsRect().width()
                                                          : widget.width();
        // The text's own extent, where the control puts it, must not run
        // under a sibling control.
        if (measure && widget.parentWidget() != nullptr && !widget.isHidden()) {
            // Capped at the control's own width, because a control doesn't paint outside itself. A
            // text of 120 pixels in a control of 100 covers 100 here, and the excess is reported
            // as too wide further down.
            const int needed = std::min(widget.width(), textWidth(widget, text) + chrome(widget));
            Qt::Alignment alignment = Qt::AlignLeft;
            if (const auto* label = qobject_cast<QLabel*>(&widget))
                alignment = label->alignment();
            else if (qobject_cast<QPushButton*>(&widget) || qobject_cast<QToolButton*>(&widget))
                alignment = Qt::AlignHCenter;
            // With a control 100 wide and 60 needed, the text starts at 40 when aligned right, at
            // 20 when centred and at 0 otherwise.
            const int start = alignment & Qt::AlignRight     ? widget.width() - needed
                              : alignment & Qt::AlignHCenter ? (widget.width() - needed) / 2
                                                             : 0;
            const int lineHeight = QFontMetrics(widget.font()).height();
            // Without a top or bottom flag the line is taken as vertically centred. A line of 20
            // in a control of 16 gives -2, which is raised to 0 below while the height is cut to
            // 16.
            const int top = alignment & Qt::AlignTop      ? 0
                            : alignment & Qt::AlignBottom ? widget.height() - lineHeight
                                                          : (widget.height() - lineHeight) / 2;
            // The widget's position is added so that the rectangle is in the parent's coordinates,
            // the same ones that the siblings' geometry() uses.
            const QRect extent(widget.x() + start, widget.y() + std::max(0, top), needed,
                               std::min(lineHeight, widget.height()));
            for (QWidget* sibling : widget.parentWidget()->findChildren<QWidget*>(
                     QString(), Qt::FindDirectChildrenOnly))
                if (sibling != &widget && !sibling->isHidden() &&
                    sibling->geometry().intersects(extent))
                    findings.push_back({where, text,
                                        QStringLiteral("runs under ") + sibling->objectName(),
                                        QStringLiteral("under ") + sibling->objectName()});
        }
        // The figures go into the problem text only. The kind stays free of them, as the pixel
        // counts differ between the languages.
        if (textWidth(widget, text) + chrome(widget) > room)
            findings.push_back({where, text,
                                QStringLiteral("needs %1 px, has %2")
                                    .arg(textWidth(widget, text) + chrome(widget))
                                    .arg(room),
                                QStringLiteral("too wide")});
    };
    // The title is drawn by the window frame and not by a control, so there is no width to hold it
    // against.
    check(window, window.windowTitle(), false);
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // A label that wraps can continue on the next line, so its width is no limit and it is
        // only checked for language.
        if (auto* label = qobject_cast<QLabel*>(widget))
            check(*label, label->text(), !label->wordWrap());
        else if (auto* tool = qobject_cast<QToolButton*>(widget))
            check(*tool, tool->text(), tool->toolButtonStyle() == Qt::ToolButtonTextOnly);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            check(*button, button->text(), true);
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            check(*group, group->title(), true);
        else if (auto* combo = qobject_cast<QComboBox*>(widget))
            for (int i = 0; i < combo->count(); ++i)
                check(*combo, combo->itemText(i), false);
        // Tool tips open in a window of their own, so only their language matters. The same goes
        // for the action texts below.
        check(*widget, widget->toolTip(), false);
        for (QAction* action : widget->actions()) {
            check(*widget, action->text(), false);
            check(*widget, action->toolTip(), false);
        }
    }
    return findings;
}

// The window comes from a factory because each case builds it twice, once with the translation
// installed and once without.
struct WindowCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>(platform::ui::Host&, const std::string&)> make;
};

// Found by GoogleTest through the argument's namespace. Without it a failing parameter would be
// printed as raw bytes.
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

// The English translation, installed by main.
QTranslator* english = nullptr;

// The host and the folder are declared before the window, so they outlive it. The window is shown
// and its events are processed before it is measured, so that the layout has settled.
std::vector<Finding> lookAt(const WindowCase& c) {
    platform::ui::ScriptedHost host;
    test_support::TempDir folder("morvane-english");
    const std::unique_ptr<QWidget> window = c.make(host, folder.folder());
    window->show();
    QCoreApplication::processEvents();
    return look(*window);
}

class EnglishWindows : public testing::TestWithParam<WindowCase> {};

// What the Chinese window already does (a control that touches its
// neighbour by a pixel, as the window's layout places them) is not the
// English texts' doing; everything else is.
TEST_P(EnglishWindows, SpeakEnglishAndFit) {
    // Relies on the translator being installed when the case starts. It is taken out for the
    // second look and put back before anything is reported, so the next case starts in English
    // again.
    const std::vector<Finding> inEnglish = lookAt(GetParam());
    QCoreApplication::removeTranslator(english);
    const std::vector<Finding> inChinese = lookAt(GetParam());
    QCoreApplication::installTranslator(english);
    for (const Finding& finding : inEnglish) {
        // An English finding is excused if the same control has the same kind of problem in
        // Chinese, even with other figures: "needs 90 px, has 80" and "needs 84 px, has 80" are
        // both "too wide".
        const bool alreadyInChinese =
            std::any_of(inChinese.begin(), inChinese.end(), [&finding](const Finding& other) {
                // The kind "Chinese" never excuses anything. The untranslated window is full of
                // such findings, and they would hide every text that was left untranslated.
                return other.where == finding.where && other.kind == finding.kind &&
                       other.kind != QStringLiteral("Chinese");
            });
        if (!alreadyInChinese)
            ADD_FAILURE() << finding.where.toStdString() << ": \"" << finding.text.toStdString()
                          << "\" " << finding.problem.toStdString();
    }
}

// The case names become parts of test names, so they have to be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, EnglishWindows,
    testing::Values(
        WindowCase{.name = "MainWindow",
                   .make = [](platform::ui::Host& host, const std::string& folder) {
                       return std::make_unique<TIconConverter>(host, std::vector<std::string>{},
                                                               folder);
                   }},
        WindowCase{.name = "Library",
                   .make = [](platform::ui::Host& host, const std::string& folder) {
                       return std::make_unique<TListIcons>(host, folder);
                   }},
        WindowCase{.name = "Editor",
                   .make = [](platform::ui::Host& host, const std::string&) {
                       return std::make_unique<TIconEditor>(host);
                   }},
        WindowCase{.name = "Capture",
                   .make = [](platform::ui::Host& host, const std::string&) {
                       return std::make_unique<TForm2>(host);
                   }},
        WindowCase{.name = "FramePicker",
                   .make = [](platform::ui::Host& host, const std::string&) {
                       return std::make_unique<TGifLoader>(host);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Takes GoogleTest's own flags out of argv before the application reads the rest.
    testing::InitGoogleTest(&argc, argv);
    // Listing runs no test body, so it needs neither the application nor the translation and works
    // without them.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    app::Application application(argc, argv, app::Language::english);
    app::installFontSubstitutes();
    // The build's translation, whatever folder the test runs from.
    QTranslator translation;
    // Stops here, because without the translation the cases would be looking at untranslated
    // windows.
    if (!translation.load(QStringLiteral("morvane_en"), QStringLiteral(MORVANE_TRANSLATIONS_DIR))) {
        std::fprintf(stderr, "no morvane_en.qm in %s\n", MORVANE_TRANSLATIONS_DIR);
        return 1;
    }
    QCoreApplication::installTranslator(&translation);
    // The translator is a local of main and lives until RUN_ALL_TESTS has returned, so the pointer
    // stays valid for every case.
    english = &translation;
    return RUN_ALL_TESTS();
}
