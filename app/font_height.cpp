#include "app/font_height.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <cmath>

namespace app {

void setFontHeight(QFont& font, int height) {
    if (height == 0)
        return;
    if (height < 0) {
        font.setPixelSize(-height);
        return;
    }
    // The cell height: measure the face at this size and shrink to fit.
    font.setPixelSize(height);
    // The cell is taken to grow in proportion to the pixel size: for a height of 16 that measures
    // 20, 16 * 16 / 20 = 12.8 rounds to 13. The floor of 1 keeps the size valid for Qt.
    const int cell = QFontMetrics(font).height();
    if (cell > height)
        font.setPixelSize(std::max(
            1, static_cast<int>(std::lround(static_cast<double>(height) * height / cell))));
}

void installFontSubstitutes() {
    // Querying the families needs a running application object.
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

} // namespace app
