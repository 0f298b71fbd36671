#include "platform/ui/song_faces.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace platform::ui {

void installSongFaceSubstitutes() {
    const QStringList families = QFontDatabase::families();
    if (families.contains(QStringLiteral("SimSun"), Qt::CaseInsensitive))
        return;
    const QStringList songFaces{
        QStringLiteral("AR PL UMing CN"),   QStringLiteral("AR PL UMing TW"),
        QStringLiteral("AR PL UMing HK"),   QStringLiteral("Noto Serif CJK SC"),
        QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei")};
    for (const QString& name : {QStringLiteral("宋体"), QStringLiteral("SimSun")})
        QFont::insertSubstitutions(name, songFaces);
}

} // namespace platform::ui
