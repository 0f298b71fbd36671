// Drawing the icon sheet: one white bitmap, one outlined cell per part file
// with its icon centred and its description line under it.
#include "iconfile/icon_loading.h"
#include "library/Unit5.h"
#include "library/sheet_geometry.h"
#include "platform/ui/bitmap_view.h"
#include "platform/core/icon.h"
#include "platform/core/stretch.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <algorithm>

namespace {

constexpr platform::ColorRef kWhite = platform::rgb(255, 255, 255);

// The captions keep the sheet's own small face; nothing in the window sets it.
const QFont& captionFont() {
    static const QFont font = [] {
        QFont face;
        face.setPixelSize(11);
        return face;
    }();
    return font;
}

// An icon larger than a cell is shrunk by area averaging rather than by
// dropping pixels. The cell below it is plain white, so drawing the icon on
// white at its own size and shrinking that gives exactly what drawing a
// shrunk icon would.
void drawShrunkIcon(platform::Bitmap& sheet, const platform::Rect& target,
                    const platform::IconHandle& icon) {
    platform::Bitmap full(icon.width(), icon.height(), platform::PixelFormat::pfDevice);
    full.fill(kWhite);
    platform::drawIconEx(full, 0, 0, icon);
    platform::stretchBlt(sheet, target, full, platform::boundsOf(full),
                         platform::StretchMode::HALFTONE);
}

} // namespace

// The scroll box's client area: inside its frame and without the scroll
// bars it shows.
int TListIcons::clientWidth() const {
    return ScrollBox1->viewport()->width();
}
int TListIcons::clientHeight() const {
    return ScrollBox1->viewport()->height();
}

void TListIcons::BitBtn6Click() {
    if (!isVisible()) {
        // Nobody would see it, and the input let in between its cells would
        // run the main window's commands in the middle of the caller's.
        drawingSkipped_ = true;
        return;
    }
    if (drawing_) {
        // Input handled between the cells of a drawing asked for another:
        // the running one starts over once this handler has returned.
        redrawRequested_ = true;
        return;
    }
    drawing_ = true;
    frameWanted_ = false;
    do {
        redrawRequested_ = false;
        drawSheet();
    } while (redrawRequested_);
    drawing_ = false;
    showSheet();
    // A selection made while the cells were drawn gets its frame now.
    if (frameWanted_ && SelectedIndex >= 0 && SelectedIndex < static_cast<int>(PartFiles.size())) {
        SelectionFrame =
            library::selectionFrameOf(library::cellOrigin(SelectedIndex, SheetColumns));
        xorSelectionFrame();
    }
    frameWanted_ = false;
    ActionList1Update();
}

void TListIcons::drawSheet() {
    // The sheet is about to be cleared: no frame is left to erase.
    SelectionFrame = kNoFrame;
    const int clientW = clientWidth();
    const int clientH = clientHeight();
    SheetColumns = library::sheetColumnsFor(clientW);
    const int width = library::sheetWidthFor(SheetColumns, clientW);
    sheetHeight_ = std::max(1, clientH - library::kViewMargin);

    // Room for every row up front: a sheet of a thousand icons would
    // otherwise be copied once per row while it grows.
    const int count = static_cast<int>(PartFiles.size());
    const int rows = (count + SheetColumns - 1) / SheetColumns;
    const int height = std::max(sheetHeight_, rows * library::kCellPitch);
    // A sheet of the same size is drawn over where it is.
    if (Image1Picture->width() != width || Image1Picture->height() != height)
        replaceSheet(
            std::make_shared<platform::Bitmap>(width, height, platform::PixelFormat::pfDevice));
    Image1Picture->fill(kWhite);

    // A range of 0 to 0 would make the bar a busy animation for an empty list.
    ProgressBar1->setRange(0, std::max(count, 1));
    for (int i = 0; i < static_cast<int>(PartFiles.size()); ++i) {
        {
            // Only one icon is held at a time.
            const auto icon = iconfile::loadIconFromFile(PartFiles[static_cast<std::size_t>(i)]);
            if (icon && !icon->empty())
                drawCell(i, *icon);
        }
        ProgressBar1->setValue(i);
        host_.processEvents();
        if (redrawRequested_)
            return;
    }
    if (Image1Picture->height() != sheetHeight_)
        resizeSheet(width, sheetHeight_);
}

void TListIcons::growSheet(int height) {
    if (Image1Picture->height() < height)
        resizeSheet(Image1Picture->width(), height);
    sheetHeight_ = height;
}

void TListIcons::resizeSheet(int width, int height) {
    auto next = std::make_shared<platform::Bitmap>(*Image1Picture);
    next->setSize(width, height);
    replaceSheet(std::move(next));
}

void TListIcons::replaceSheet(std::shared_ptr<platform::Bitmap> sheet) {
    // The view lets go of the old rows only once it has the new ones.
    Image1->setBitmap(std::shared_ptr<const platform::Bitmap>(sheet));
    Image1Picture = std::move(sheet);
}

void TListIcons::drawCell(int index, const platform::IconHandle& icon) {
    const library::CellOrigin origin = library::cellOrigin(index, SheetColumns);
    if (sheetHeight_ < origin.y + library::kCellPitch)
        growSheet(origin.y + library::kCellPitch);

    const std::string& description = static_cast<std::size_t>(index) < PartDescriptions.size()
                                         ? PartDescriptions[static_cast<std::size_t>(index)]
                                         : std::string();
    const platform::Rect outline = library::cellOutline(origin);
    platform::fillRect(*Image1Picture, outline, kWhite);
    platform::drawRectangle(*Image1Picture, outline, platform::PenMode::pmCopy,
                            library::cellColour(description), 1);

    const library::IconSize size = library::drawnIconSize(icon.width(), icon.height());
    const platform::Rect iconRect = platform::Rect::ofSize(
        origin.x + (library::kCellPitch - size.width) / 2,
        origin.y + (library::kCellPitch - size.height) / 2, size.width, size.height);
    if (size.width == icon.width() && size.height == icon.height())
        platform::drawIconEx(*Image1Picture, iconRect.left, iconRect.top, icon, size.width,
                             size.height);
    else
        drawShrunkIcon(*Image1Picture, iconRect, icon);

    // The caption goes on last, over whatever part of a large icon reaches
    // down into it. The sheet's rows are blue, green, red, unused: the byte
    // order of a 32-bit RGB image on this machine.
    const QString text = QString::fromStdString(description);
    const QFontMetrics metrics(captionFont());
    const int textWidth = std::min(metrics.horizontalAdvance(text), library::kCaptionWidth);
    const platform::Rect caption = library::captionRect(origin, textWidth, metrics.height());
    // The painter gets only the caption's rows of the sheet: a painter on
    // the whole sheet sets up (and frees) its clipping for every one of
    // its thousands of rows, once per cell. The rows are whole, so only
    // the vertical position moves, by a whole number of pixels.
    const int top = std::max(caption.top, 0);
    const int bottom = std::min(caption.bottom, Image1Picture->height());
    if (bottom <= top)
        return;
    QImage canvas(Image1Picture->scanLine(top).data(), Image1Picture->width(), bottom - top,
                  static_cast<qsizetype>(Image1Picture->bytesPerRow()), QImage::Format_RGB32);
    QPainter painter(&canvas);
    const QRect clip(caption.left, caption.top - top, caption.width(), caption.height());
    painter.setClipRect(clip);
    painter.fillRect(clip, Qt::white);
    painter.setPen(Qt::black);
    painter.setFont(captionFont());
    painter.drawText(QPoint(caption.left + (caption.width() - textWidth) / 2,
                            caption.top - top + metrics.ascent()),
                     text);
}

void TListIcons::showSheet() {
    Image1->updateArea(platform::boundsOf(*Image1Picture));
    Image1->resize(Image1->sizeHint());
}

void TListIcons::xorSelectionFrame() {
    if (SelectionFrame == kNoFrame)
        return;
    platform::drawRectangle(*Image1Picture, SelectionFrame, platform::PenMode::pmNot, 0, 3);
    Image1->updateArea(SelectionFrame);
}
