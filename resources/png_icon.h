#pragma once
// An icon of PNG pictures the program carries, each read when first asked
// for and always as PNG. Qt's own icons from files ask the image reader
// which format each file is in, which opens every image plug-in (and the
// libraries they need) at start-up; these never do.

#include <QIcon>
#include <QString>
#include <vector>

namespace resources {

struct PngPicture {
    QString path; // a resource path
    int side;     // in pixels; the pictures are square
};

// The icon of pictures (smallest first). Asked for a size, it draws the
// smallest picture at least that large, shrunk to it, else the largest.
// availableSizes() lists the sides up to largestListed (all when 0):
// what a window hands the window manager.
QIcon pngIcon(std::vector<PngPicture> pictures, int largestListed = 0);

// The picture at path and the "@2x" one beside it, for screens of twice the
// density, as one icon.
QIcon pngIconWithDense(const QString& path, int side);

} // namespace resources
