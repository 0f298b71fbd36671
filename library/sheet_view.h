#pragma once
// Shows the icon sheet. A sheet of a thousand icons is tens of megabytes, so
// after a selection only the frame's area is copied over again, not the
// whole picture.

#include "platform/core/bitmap.h"
#include "platform/core/canvas.h"

#include <QImage>
#include <QWidget>

namespace library {

class SheetView : public QWidget {
    Q_OBJECT
public:
    explicit SheetView(QWidget* parent = nullptr);

    // Copies the whole sheet and takes its size.
    void setSheet(const platform::Bitmap& sheet);
    // Copies one area of the sheet again (the sheet keeps its size).
    void updateArea(const platform::Bitmap& sheet, const platform::Rect& area);
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

} // namespace library
