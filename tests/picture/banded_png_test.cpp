#include "picture/banded_png.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <ostream>

#include "picture/png_picture.h"
#include "picture/qimage_canvas.h"

namespace schnittpunkt {
namespace {

// Everything the plot draws, placed so that pieces of each cross the bands' edges: long lines
// in every direction (some far outside), dashed runs like a curve's columns, text and circles
// in both text modes, rectangles.
void draw_everything(Canvas& canvas) {
    const int32_t w = canvas.width();
    const int32_t h = canvas.height();
    canvas.set_colour({50, 50, 50});
    canvas.fill_rect(0, 0, w, h);
    canvas.set_colour({255, 255, 255});
    canvas.draw_line(w / 2, -5000, w / 2, 5000);
    canvas.draw_line(0, h / 2, w - 1, h / 2);
    canvas.draw_line(3, 2, w - 7, h - 3);
    canvas.draw_line(-100000, 90000, 70000, -80000);
    canvas.draw_line(5, 5, 5, 5);
    canvas.set_colour({255, 0, 0});
    for (int32_t x = 0; x + 1 < w; ++x)
        canvas.draw_line(x, (x * x) % h, x + 1, ((x + 1) * (x + 1)) % h);
    canvas.set_dashed(true);
    canvas.set_colour({255, 150, 150});
    for (int32_t x = 0; x + 1 < w; ++x)
        canvas.draw_line(x, h - 1 - x * 3 % h, x + 1, h - 1 - (x + 1) * 3 % h);
    canvas.draw_line(0, 0, w / 3, h - 1);
    canvas.fill_rect(1, 1, 2, 2);
    canvas.draw_line(w / 3, h - 1, w / 2, 0);
    canvas.set_dashed(false);
    for (int32_t y = -3; y < h + 3; y += 11) {
        canvas.set_transparent_text(y % 2 == 0);
        canvas.set_colour({200, 200, 200});
        canvas.draw_text(y % 40, y, "-1,25e+3 Ägypten");
        canvas.set_colour({255, 255, 0});
        canvas.fill_circle(w - 20 - y % 30, y, 3 + y % 5);
    }
    canvas.set_colour({0, 255, 0});
    canvas.fill_rect(w / 4, h / 3, w / 5, h / 4);
}

// More colours than a palette holds: the file is RGB.
void draw_many_colours(Canvas& canvas) {
    canvas.fill_rect(0, 0, canvas.width(), canvas.height());
    for (int32_t y = 0; y < canvas.height(); ++y) {
        canvas.set_colour({static_cast<uint8_t>(y), static_cast<uint8_t>(y * 7), 9});
        canvas.draw_line(0, y, canvas.width() - 1, canvas.height() - 1 - y);
    }
}

QImage whole_picture(int32_t width, int32_t height, void (*draw)(Canvas&)) {
    QImage image(width, height, QImage::Format_RGB32);
    {
        QImageCanvas canvas(image);
        draw(canvas);
    }
    return image;
}

struct BandCase {
    const char* name;
    int32_t width;
    int32_t height;
    size_t band_bytes;
    void (*draw)(Canvas&);
};

void PrintTo(const BandCase& c, std::ostream* os) {
    *os << c.name;
}

class BandedPng : public ::testing::TestWithParam<BandCase> {};

TEST_P(BandedPng, IsThePictureDrawnWhole) {
    const BandCase& c = GetParam();
    int draws = 0;
    const auto banded = banded_png_picture(
        c.width, c.height,
        [&](Canvas& canvas) {
            ++draws;
            c.draw(canvas);
        },
        c.band_bytes);
    ASSERT_TRUE(banded.has_value());
    EXPECT_EQ(draws, 1);  // the plot's messages come once
    const QImage whole = whole_picture(c.width, c.height, c.draw);
    EXPECT_EQ(*banded, png_picture(whole));
    const QImage read = QImage::fromData(*banded, "PNG");
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), whole);
}

// Rows of an odd width are padded to 64 bytes, so its bands are whole pages of 64 rows.
const BandCase kBandCases[] = {
    {"BandsOfSixteenRows", 320, 150, 16 * 1280, draw_everything},
    {"BandsOfOneRowStep", 320, 150, 1, draw_everything},
    {"OddWidth", 301, 207, 1, draw_everything},
    {"SmallPictureDrawnWhole", 320, 150, size_t{1} << 30, draw_everything},
    {"OneBandForAll", 320, 150, 320 * 150 * 4 - 1, draw_everything},
    {"ManyColours", 320, 300, 16 * 1280, draw_many_colours},
};
INSTANTIATE_TEST_SUITE_P(Bands, BandedPng, ::testing::ValuesIn(kBandCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace schnittpunkt
