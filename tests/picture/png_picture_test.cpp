#include "picture/png_picture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <ostream>

namespace schnittpunkt {
namespace {

constexpr int kColourTypeOffset = 25;  // signature 8, chunk length 4, "IHDR" 4, then 9 bytes
constexpr char kPalette = 3;
constexpr char kRgb = 2;

// A picture of exactly `colours` colours, in runs as long as `run` pixels.
QImage picture_of(int colours, int run, QImage::Format format) {
    QImage image(301, 97, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int i = ((y * image.width() + x) / run) % colours;
            image.setPixel(x, y, qRgb(i & 0xff, 50 + (i >> 8), 255 - (i & 0xff)));
        }
    }
    image.setDotsPerMeterX(5000);
    image.setDotsPerMeterY(4000);
    return image.convertToFormat(format);
}

struct PngCase {
    const char* name;
    int colours;
    int run;
    QImage::Format format;
    char colour_type;
};

void PrintTo(const PngCase& c, std::ostream* os) {
    *os << c.name;
}

class PngPicture : public ::testing::TestWithParam<PngCase> {};

TEST_P(PngPicture, ReadsBackPixelForPixel) {
    const PngCase& c = GetParam();
    const QImage image = picture_of(c.colours, c.run, c.format);
    const QByteArray png = png_picture(image);
    ASSERT_GT(png.size(), kColourTypeOffset);
    EXPECT_EQ(png[kColourTypeOffset], c.colour_type);

    const QImage read = QImage::fromData(png, "PNG");
    ASSERT_EQ(read.size(), image.size());
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32),
              image.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(read.dotsPerMeterX(), 5000);
    EXPECT_EQ(read.dotsPerMeterY(), 4000);
}

// A plot's few colours in long runs go into a palette; a picture of more colours than a
// palette holds stays RGB, whatever the layout of its pixels.
const PngCase kPngCases[] = {
    {"OneColour", 1, 1, QImage::Format_RGB32, kPalette},
    {"FewColoursInLongRuns", 5, 40, QImage::Format_RGB32, kPalette},
    {"AsManyColoursAsAPaletteHolds", 256, 1, QImage::Format_RGB32, kPalette},
    {"OneColourMoreIsRgb", 257, 1, QImage::Format_RGB32, kRgb},
    {"ManyColoursIsRgb", 5000, 3, QImage::Format_RGB32, kRgb},
    {"PremultipliedLayout", 7, 9, QImage::Format_ARGB32_Premultiplied, kPalette},
    {"ThreeByteLayout", 7, 9, QImage::Format_RGB888, kPalette},
    {"ThreeByteLayoutManyColours", 300, 2, QImage::Format_RGB888, kRgb},
};
INSTANTIATE_TEST_SUITE_P(Png, PngPicture, ::testing::ValuesIn(kPngCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PngPictureOfNothing, IsEmpty) {
    EXPECT_TRUE(png_picture(QImage()).isEmpty());
}

}  // namespace
}  // namespace schnittpunkt
