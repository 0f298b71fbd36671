#pragma once
// Where a picture of width x height pixels lands on the square image of
// side x side that create makes of it, for each fit, and where a point of
// the picture (a cursor's hot spot) lands with it. Whole pixels throughout,
// rounded as the images themselves are made.

namespace cli {

// How a picture that is not square meets the square icon.
enum class Fit {
    stretch, // squeezed to the square
    pad,     // its aspect kept, centred on a transparent square
    crop,    // the centre square of it, stretched
};

// A rectangle of whole pixels.
struct PixelBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// Under pad: the picture stretched to its aspect inside the square (the
// longer side the square's, the shorter rounded to the nearest pixel, at
// least 1), placed in the middle (rounded left and up).
PixelBox paddedBox(int width, int height, int side);

// Under crop: the centre square of the picture (its shorter side; the cut
// rounded so that the odd pixel goes from the right or the bottom).
PixelBox centreSquareOf(int width, int height);

// A cursor's hot spot: a pixel of the picture, or of the image.
struct HotSpot {
    int x = 0;
    int y = 0;
    friend bool operator==(const HotSpot&, const HotSpot&) = default;
};

// The pixel of the side x side image drawn from the picture's pixel spot:
// the one that holds its centre (enlarged 4 times, the pixel at 2,2 of the
// 4 x 4 drawn from it). A spot the image does not show (cut away by crop,
// or beyond the picture) takes the nearest pixel of the drawing. A picture
// with no pixels gives 0,0.
HotSpot hotSpotAt(HotSpot spot, int width, int height, int side, Fit fit);

} // namespace cli
