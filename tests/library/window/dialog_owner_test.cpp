// The library window's questions through the real host: they belong to the
// library window while it runs, not to the main window below it.
#include "library/Unit5.h"
#include "platform/ui/qt_host.h"
#include "tests/support/temp_dir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(LibraryDialogOwner, TheSaveQuestionOnClosingComesUpOverTheLibraryWindow) {
    TListIcons::resetUnitState();
    test_support::TempDir work("morvane-owner");
    QWidget mainWindow;
    mainWindow.resize(200, 100);
    mainWindow.show();
    platform::ui::QtHost host;
    host.setParentWindow(&mainWindow);

    TListIcons library(host, work.folder(), &mainWindow);
    library.Modified = true; // closing asks whether to save
    QPointer<QWidget> owner;
    QString asked;
    // Once the question is up, note whose it is and answer No.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        owner = box->parentWidget();
        asked = box->text();
        box->button(QMessageBox::No)->click();
    });
    answer.start(0);
    QTimer::singleShot(0, &library, [&library] { library.reject(); });

    host.runModal(library);
    answer.stop();

    EXPECT_EQ(asked, QStringLiteral("图标已修改,你想保存吗?"));
    EXPECT_EQ(owner.data(), &library);
}

} // namespace
