// Help, about and the web pages.
#include "app/Unit1.h"
#include "app/help_and_about.h"
#include "app/web_addresses.h"

#include <QCoreApplication>
#include <QLocale>

// Modify is in unit1_modify.cpp, capture in unit1_capture.cpp.

std::string TIconConverter::programFolder() const {
    return QCoreApplication::applicationDirPath().toStdString() + "/";
}

void TIconConverter::suiButton5Click() {
    // Whether the desktop could open it is not told: there is nothing the
    // user could do about it here.
    const app::Language language =
        QLocale().language() == QLocale::Chinese ? app::Language::chinese : app::Language::english;
    (void)host_.openUrl(
        app::findProgramHelpFile(programFolder(), language).value_or(app::web::kProductHelp));
}

void TIconConverter::suiButton7Click() {
    if (host_.ask(app::aboutText(host_), tr("关于").toStdString(), platform::ui::Question::YesNo) ==
        platform::ui::Answer::Yes)
        (void)host_.openUrl(app::web::kProductAbout);
}

void TIconConverter::BitBtn1Click() {
    (void)host_.openUrl(app::web::kProductHomePage);
}

void TIconConverter::Label2Click() {
    (void)host_.openUrl(app::web::kMakerHomePage);
}
