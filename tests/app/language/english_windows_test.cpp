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
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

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
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(QString(line).remove(QLatin1Char('&'))));
    return widest;
}

// What a control needs besides its text: the indicator of a check box or a
// radio button and its spacing, a button's bevel, a group box's indent.
int chrome(const QWidget& widget) {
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
    return 0;
}

struct Finding {
    QString where;
    QString text;
    QString problem;
};

std::vector<Finding> look(QWidget& window) {
    std::vector<Finding> findings;
    const auto check = [&](QWidget& widget, const QString& text, bool measure) {
        if (text.isEmpty())
            return;
        const QString where = window.objectName() + QLatin1Char('/') + widget.objectName();
        if (hasChinese(text))
            findings.push_back({where, text, QStringLiteral("Chinese")});
        if (!measure)
            return;
        const int room = qobject_cast<QLabel*>(&widget) ? widget.contentsRect().width()
                                                          : widget.width();
        if (textWidth(widget, text) + chrome(widget) > room)
            findings.push_back({where, text,
                                QStringLiteral("needs %1 px, has %2")
                                    .arg(textWidth(widget, text) + chrome(widget))
                                    .arg(room)});
    };
    check(window, window.windowTitle(), false);
    for (QWidget* widget : window.findChildren<QWidget*>()) {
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
        check(*widget, widget->toolTip(), false);
        for (QAction* action : widget->actions()) {
            check(*widget, action->text(), false);
            check(*widget, action->toolTip(), false);
        }
    }
    return findings;
}

struct WindowCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>(platform::ui::Host&, const std::string&)> make;
};

class EnglishWindows : public testing::TestWithParam<WindowCase> {};

TEST_P(EnglishWindows, SpeakEnglishAndFit) {
    platform::ui::ScriptedHost host;
    test_support::TempDir folder("morvane-english");
    const std::unique_ptr<QWidget> window = GetParam().make(host, folder.folder());
    window->show();
    QCoreApplication::processEvents();
    for (const Finding& finding : look(*window))
        ADD_FAILURE() << finding.where.toStdString() << ": \"" << finding.text.toStdString()
                      << "\" " << finding.problem.toStdString();
}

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
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    app::Application application(argc, argv, app::Language::english);
    app::installFontSubstitutes();
    // The build's translation, whatever folder the test runs from.
    QTranslator english;
    if (!application.hasProgramTranslation()) {
        if (!english.load(QStringLiteral("morvane_en"), QStringLiteral(MORVANE_TRANSLATIONS_DIR))) {
            std::fprintf(stderr, "no morvane_en.qm in %s\n", MORVANE_TRANSLATIONS_DIR);
            return 1;
        }
        QCoreApplication::installTranslator(&english);
    }
    return RUN_ALL_TESTS();
}
