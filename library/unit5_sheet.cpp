// Drawing the icon sheet: one white bitmap, one outlined cell per part file
// with its icon centred and its description line under it.
#include "library/Unit5.h"
#include "library/sheet_geometry.h"
#include "platform/ui/bitmap_view.h"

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
        newSheet(width, height);
    Image1Picture->fill(kWhite);

    // A range of 0 to 0 would make the bar a busy animation for an empty list.
    ProgressBar1->setRange(0, std::max(count, 1));
    for (int i = 0; i < static_cast<int>(PartFiles.size()); ++i) {
        // A part file drawn before comes from the cache; a new or changed
        // one is loaded (one icon at a time) and drawn into it.
        if (const auto icon = cellCache_.drawnIcon(PartFiles[static_cast<std::size_t>(i)]))
            drawCell(i, *icon);
        ProgressBar1->setValue(i);
        host_.processEvents();
        if (redrawRequested_)
            return;
    }
    cellCache_.keepOnly(PartFiles);
    if (Image1Picture->height() != sheetHeight_)
        resizeSheet(width, sheetHeight_);
}

void TListIcons::growSheet(int height) {
    if (Image1Picture->height() < height)
        resizeSheet(Image1Picture->width(), height);
    sheetHeight_ = height;
}

void TListIcons::resizeSheet(int width, int height) {
    auto next = std::make_shared<platform::Bitmap>(width, height, platform::PixelFormat::pfDevice);
    // The sheet's brush is white: what no cell covers stays white.
    next->fill(kWhite);
    platform::bitBlt(*next, 0, 0, width, height, *Image1Picture, 0, 0, platform::RasterOp::SRCCOPY);
    replaceSheet(std::move(next));
}

void TListIcons::newSheet(int width, int height) {
    // The old sheet goes before the new one is made: two sheets of a
    // thousand cells would double the window's memory. The view lets go of
    // the old rows first and has the new ones before anything is painted.
    Image1->clear();
    Image1Picture.reset();
    Image1Picture =
        std::make_shared<platform::Bitmap>(width, height, platform::PixelFormat::pfDevice);
    Image1->setBitmap(std::shared_ptr<const platform::Bitmap>(Image1Picture));
}

void TListIcons::replaceSheet(std::shared_ptr<platform::Bitmap> sheet) {
    // The view lets go of the old rows only once it has the new ones.
    Image1->setBitmap(std::shared_ptr<const platform::Bitmap>(sheet));
    Image1Picture = std::move(sheet);
}

void TListIcons::drawCell(int index, const platform::Bitmap& icon) {
    const library::CellOrigin origin = library::cellOrigin(index, SheetColumns);
    if (sheetHeight_ < origin.y + library::kCellPitch)
        growSheet(origin.y + library::kCellPitch);

    const std::string& description = static_cast<std::size_t>(index) < PartDescriptions.size()
                                         ? PartDescriptions[static_cast<std::size_t>(index)]
                                         : std::string();
    // The cell is white already: the whole sheet was filled at the start
    // of the drawing and no cell overlaps another.
    platform::drawRectangle(*Image1Picture, library::cellOutline(origin),
                            platform::PenMode::pmCopy, library::cellColour(description), 1);
    // The icon as drawn over white, centred in the whole cell.
    platform::bitBlt(*Image1Picture, origin.x + (library::kCellPitch - icon.width()) / 2,
                     origin.y + (library::kCellPitch - icon.height()) / 2, icon.width(),
                     icon.height(), icon, 0, 0, platform::RasterOp::SRCCOPY);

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
