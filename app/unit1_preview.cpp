// The preview: the current icon centred on the backdrop, the information
// line, the backdrop gradient and the BMP background colour.
#include "app/Unit1.h"
#include "app/colour_list.h"
#include "app/preview_picture.h"
#include "platform/core/files/files.h"
#include "platform/ui/bitmap_view.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <cstdlib>

namespace {

platform::ColorRef toColorRef(const QColor& colour) {
    return platform::rgb(static_cast<std::uint8_t>(colour.red()),
                         static_cast<std::uint8_t>(colour.green()),
                         static_cast<std::uint8_t>(colour.blue()));
}

// The desktop's current value of a system colour, from the palette the
// windows are drawn with.
platform::ColorRef systemColourValue(app::SystemColour role) {
    using S = app::SystemColour;
    const QPalette palette = QApplication::palette();
    const auto of = [&palette](QPalette::ColorRole colourRole,
                               QPalette::ColorGroup group = QPalette::Active) {
        return toColorRef(palette.color(group, colourRole));
    };
    switch (role) {
    case S::ScrollBar:
    case S::BtnFace:
    case S::Menu:
    case S::ActiveBorder:
    case S::InactiveBorder:
        return of(QPalette::Button);
    case S::Background:
    case S::AppWorkSpace:
        return of(QPalette::Dark);
    case S::ActiveCaption:
    case S::Highlight:
        return of(QPalette::Highlight);
    case S::InactiveCaption:
        return of(QPalette::Highlight, QPalette::Inactive);
    case S::Window:
        return of(QPalette::Base);
    case S::WindowFrame:
    case S::DarkShadow3D:
        return of(QPalette::Shadow);
    case S::MenuText:
    case S::WindowText:
        return of(QPalette::WindowText);
    case S::CaptionText:
    case S::HighlightText:
        return of(QPalette::HighlightedText);
    case S::BtnShadow:
        return of(QPalette::Mid);
    case S::GrayText:
    case S::InactiveCaptionText:
        return of(QPalette::WindowText, QPalette::Disabled);
    case S::BtnText:
        return of(QPalette::ButtonText);
    case S::BtnHighlight:
        return of(QPalette::Light);
    case S::Light3D:
        return of(QPalette::Midlight);
    case S::InfoText:
        return of(QPalette::ToolTipText);
    case S::InfoBk:
        return of(QPalette::ToolTipBase);
    }
    return 0;
}

// A colour's swatch in a dark frame, so that a colour as light as the list
// itself (the button face of several system colours) still shows one.
QIcon swatch(platform::ColorRef colour) {
    QPixmap pixmap(22, 12);
    pixmap.fill(
        QColor(platform::redOf(colour), platform::greenOf(colour), platform::blueOf(colour)));
    QPainter frame(&pixmap);
    frame.setPen(QColor(64, 64, 64));
    frame.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

} // namespace

std::optional<app::IconImageInfo> TIconConverter::ReadIconImageInfo(const std::string& fileName) {
    const auto bytes = platform::files::readFile(fileName);
    if (!bytes) {
        //: followed by the file's path
        host_.showMessage(tr("无法打开文件").toStdString() + fileName);
        return std::nullopt;
    }
    auto info = app::iconImageInfo(*bytes);
    if (!info)
        return std::nullopt;
    return *info;
}

app::CurrentIcon TIconConverter::readCurrentIcon(const std::string& fileName) {
    const auto bytes = platform::files::readFile(fileName);
    if (!bytes) {
        //: followed by the file's path
        host_.showMessage(tr("无法打开文件").toStdString() + fileName);
        return {};
    }
    return app::readCurrentIcon(*bytes);
}

void TIconConverter::ShowCurrentIcon() {
    const std::string current = WorkFolder + "mvtemp.ico";
    if (!platform::files::fileExists(current))
        return;
    // A file the platform cannot load as an icon still gets its backdrop,
    // its frame and, when readable, its information line.
    const app::CurrentIcon shown = readCurrentIcon(current);
    const auto& info = shown.info;
    Image2Picture = app::previewPicture(Image1Picture, shown.icon, info ? info->width : 0,
                                        info ? info->height : 0);
    Image2->setBitmap(Image2Picture);
    // Unreadable information leaves the line of the last icon shown.
    if (info)
        Label1->setText(QString::fromStdString(app::iconInfoLine(*info, host_)));
}

void TIconConverter::Image2MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
    Image1Tag = 1;
    pressX_ = x;
    pressY_ = y;
}

void TIconConverter::Image2MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int x, int) {
    if (Image1Tag == 1 && std::abs(x - pressX_) > 100) {
        const platform::ColorRef start = Image1Picture.colour(pressX_, pressY_);
        // The preview holds the mouse while the button is down, so the
        // release, and the colour it takes, may lie anywhere on the screen.
        const platform::ColorRef end = host_.screenPixel(host_.cursorPos());
        app::paintBackdropGradient(Image1Picture, start, end);
        Image1->setBitmap(Image1Picture);
        ShowCurrentIcon();
    }
    Image1Tag = 0;
}

void TIconConverter::fillColourBox() {
    suiColorBox1->setIconSize(QSize(22, 12));
    for (const app::ListedColour& entry : app::backgroundColourList()) {
        const platform::ColorRef shown =
            entry.kind == app::ColourKind::System ? systemColourValue(entry.role) : entry.value;
        suiColorBox1->addItem(swatch(shown), QString::fromUtf8(entry.name));
    }
    colourBoxIndex_ = app::defaultBackgroundColourIndex();
    suiColorBox1->setCurrentIndex(colourBoxIndex_);
}

platform::ColorRef TIconConverter::BMPBackgroundColour() const {
    const auto list = app::backgroundColourList();
    const int index = suiColorBox1->currentIndex();
    if (index < 0 || index >= static_cast<int>(list.size()))
        return 0;
    const app::ListedColour& entry = list[static_cast<std::size_t>(index)];
    switch (entry.kind) {
    case app::ColourKind::Custom:
        return customColour_;
    case app::ColourKind::System:
        return systemColourValue(entry.role);
    default:
        return entry.value;
    }
}

void TIconConverter::suiColorBox1Select(int index) {
    const auto list = app::backgroundColourList();
    if (index >= 0 && index < static_cast<int>(list.size()) &&
        list[static_cast<std::size_t>(index)].kind == app::ColourKind::Custom) {
        const auto chosen = host_.chooseColour(customColour_);
        if (!chosen) {
            // Nothing chosen: the list keeps its colour and stays open.
            suiColorBox1->setCurrentIndex(colourBoxIndex_);
            return;
        }
        customColour_ = *chosen;
        suiColorBox1->setItemIcon(index, swatch(customColour_));
    } else if (index == colourBoxIndex_) {
        return; // the same colour again changes nothing
    }
    colourBoxIndex_ = index;
    suiColorBox1Change();
}

void TIconConverter::SetBMPbackgroundcolor1Click() {
    suiColorBox1->show();
    suiColorBox1->raise();
}

void TIconConverter::suiColorBox1Change() {
    suiColorBox1->hide();
}
