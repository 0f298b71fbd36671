// Where a cursor's hot spot lands on each image: the pixel drawn from the
// picture's pixel under each fit, on wide, tall, square and odd-sized
// pictures, with spots on the edges, beyond the picture and cut away.

#include "cli/fit_geometry.h"

#include <gtest/gtest.h>

#include <ostream>

namespace cli {

std::ostream& operator<<(std::ostream& os, const HotSpot& h) { return os << h.x << "," << h.y; }

namespace {

TEST(HotSpotAt, LandsOnThePixelDrawnFromTheSpot) {
    struct Row {
        const char* what;
        Fit fit;
        int width;
        int height;
        HotSpot spot;
        int side;
        HotSpot at;
    };
    const Row rows[] = {
        // stretch: each axis on its own
        {.what = "halved", .fit = Fit::stretch, .width = 64, .height = 64, .spot = {40, 20}, .side = 32, .at = {20, 10}},
        {.what = "enlarged 4 times: the middle of the 4 x 4 drawn from it", .fit = Fit::stretch,
         .width = 8, .height = 8, .spot = {0, 7}, .side = 32, .at = {2, 30}},
        {.what = "reduced by a broken ratio, by the pixel's centre", .fit = Fit::stretch,
         .width = 64, .height = 64, .spot = {1, 1}, .side = 48, .at = {1, 1}},
        {.what = "enlarged by a broken ratio", .fit = Fit::stretch, .width = 7, .height = 3, .spot = {4, 2}, .side = 16, .at = {10, 13}},
        {.what = "the last pixel", .fit = Fit::stretch, .width = 7, .height = 3, .spot = {6, 2}, .side = 16, .at = {14, 13}},
        {.what = "beyond the picture", .fit = Fit::stretch, .width = 7, .height = 3, .spot = {65535, 65535}, .side = 16, .at = {15, 15}},
        // pad: inside the picture's box, never on the transparent margin
        {.what = "wide", .fit = Fit::pad, .width = 8, .height = 4, .spot = {6, 1}, .side = 16, .at = {13, 7}},
        {.what = "tall", .fit = Fit::pad, .width = 4, .height = 8, .spot = {1, 6}, .side = 16, .at = {7, 13}},
        {.what = "wide, its height rounded (7 of 16, from row 4)", .fit = Fit::pad, .width = 7, .height = 3,
         .spot = {4, 2}, .side = 16, .at = {10, 9}},
        {.what = "the first pixel", .fit = Fit::pad, .width = 8, .height = 4, .spot = {0, 0}, .side = 16, .at = {1, 5}},
        {.what = "beyond the picture", .fit = Fit::pad, .width = 8, .height = 4, .spot = {8, 4}, .side = 16, .at = {15, 11}},
        {.what = "a line one pixel high", .fit = Fit::pad, .width = 100, .height = 1, .spot = {50, 0}, .side = 16, .at = {8, 7}},
        {.what = "square, as stretch", .fit = Fit::pad, .width = 5, .height = 5, .spot = {2, 2}, .side = 20, .at = {10, 10}},
        // crop: the centre square's pixels; a spot cut away takes its edge
        {.what = "wide", .fit = Fit::crop, .width = 8, .height = 4, .spot = {4, 1}, .side = 16, .at = {10, 6}},
        {.what = "wide, cut away on the left", .fit = Fit::crop, .width = 8, .height = 4, .spot = {1, 1}, .side = 16, .at = {0, 6}},
        {.what = "wide, cut away on the right", .fit = Fit::crop, .width = 8, .height = 4, .spot = {7, 3}, .side = 16, .at = {15, 14}},
        {.what = "tall, cut away below", .fit = Fit::crop, .width = 4, .height = 8, .spot = {1, 6}, .side = 16, .at = {6, 15}},
        {.what = "tall, cut away above", .fit = Fit::crop, .width = 4, .height = 8, .spot = {1, 1}, .side = 16, .at = {6, 0}},
        {.what = "odd margin: the odd pixel cut from the right", .fit = Fit::crop, .width = 8, .height = 5,
         .spot = {1, 0}, .side = 16, .at = {1, 1}},
        {.what = "odd margin, the first column cut away", .fit = Fit::crop, .width = 8, .height = 5,
         .spot = {0, 4}, .side = 16, .at = {0, 14}},
        {.what = "odd sizes", .fit = Fit::crop, .width = 7, .height = 3, .spot = {4, 2}, .side = 16, .at = {13, 13}},
        {.what = "square, as stretch", .fit = Fit::crop, .width = 5, .height = 5, .spot = {2, 2}, .side = 20, .at = {10, 10}},
        // a picture without pixels (an SVG that states no size)
        {.what = "no pixels", .fit = Fit::pad, .width = 0, .height = 0, .spot = {3, 3}, .side = 16, .at = {0, 0}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(hotSpotAt(row.spot, row.width, row.height, row.side, row.fit), row.at)
            << row.what << " (fit " << static_cast<int>(row.fit) << ", " << row.width << " x "
            << row.height << " on " << row.side << ")";
}

} // namespace
} // namespace cli
