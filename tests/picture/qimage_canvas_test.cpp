#include "picture/qimage_canvas.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace schnittpunkt {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr QRgb kBackground = 0xFF323232;  // RGB(50,50,50)
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kYellow = 0xFFFFFF00;

class QImageCanvasTest : public ::testing::Test {
  protected:
    QImageCanvasTest() : image(545, 250, QImage::Format_RGB32) { image.fill(kBackground); }

    int count(QRgb colour, QRect box) const {
        int n = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) n += image.pixel(x, y) == colour;
        }
        return n;
    }
    int count(QRgb colour) const { return count(colour, image.rect()); }

    QImage image;
};

TEST_F(QImageCanvasTest, LineSetsBothEndPixels) {
    {
        QImageCanvas canvas(image);
        canvas.set_colour(Rgb{255, 0, 0});
        canvas.draw_line(10, 10, 20, 15);
        canvas.draw_line(40, 30, 40, 30);
        canvas.draw_line(60, 80, 50, 80);
    }
    EXPECT_EQ(image.pixel(10, 10), kRed);
    EXPECT_EQ(image.pixel(20, 15), kRed);
    EXPECT_EQ(count(kRed, QRect(0, 0, 30, 20)), 11);
    EXPECT_EQ(image.pixel(40, 30), kRed);
    EXPECT_EQ(count(kRed, QRect(45, 75, 20, 10)), 11);
    EXPECT_EQ(count(kRed), 23);
}

// One pixel per step along the longer axis, both ends included, in every direction.
TEST_F(QImageCanvasTest, LinesInEveryDirectionCoverBothEnds) {
    const QPoint ends[] = {{30, 0},   {30, 7},  {30, 30},  {7, 30},   {0, 30},    {-7, 30},
                           {-30, 30}, {-30, 7}, {-30, 0},  {-30, -7}, {-30, -30}, {-7, -30},
                           {0, -30},  {7, -30}, {30, -30}, {30, -7}};
    const QPoint centre(200, 120);
    for (const QPoint& offset : ends) {
        image.fill(kBackground);
        const QPoint end = centre + offset;
        {
            QImageCanvas canvas(image);
            canvas.set_colour(Rgb{255, 0, 0});
            canvas.draw_line(centre.x(), centre.y(), end.x(), end.y());
        }
        EXPECT_EQ(image.pixel(centre), kRed) << offset.x() << "," << offset.y();
        EXPECT_EQ(image.pixel(end), kRed) << offset.x() << "," << offset.y();
        EXPECT_EQ(count(kRed), std::max(std::abs(offset.x()), std::abs(offset.y())) + 1)
            << offset.x() << "," << offset.y();
    }
}

// Ends a few thousand pixels out are still drawn right by Qt itself: the cut line must show
// exactly the same pixels.
TEST_F(QImageCanvasTest, CutLinesShowThePixelsOfTheWholeLine) {
    const QLine lines[] = {{272, 200, 273, -100},  {-40, 100, 455, 7},     {1325, 645, -143, -6},
                           {-942, 181, 1586, 300}, {545, 334, 296, -1500}, {100, 3000, 101, -3000},
                           {-2000, -10, 2000, 260}};
    for (const QLine& line : lines) {
        QImage whole(545, 250, QImage::Format_RGB32);
        whole.fill(kBackground);
        {
            QPainter painter(&whole);
            painter.setPen(QPen(QColor(255, 0, 0), 0));
            painter.drawLine(line);
        }
        image.fill(kBackground);
        {
            QImageCanvas canvas(image);
            canvas.set_colour(Rgb{255, 0, 0});
            canvas.draw_line(line.x1(), line.y1(), line.x2(), line.y2());
        }
        EXPECT_EQ(image, whole) << line.x1() << "," << line.y1() << " - " << line.x2() << ","
                                << line.y2();
        EXPECT_GT(count(kRed), 0);
    }
}

TEST_F(QImageCanvasTest, HugeCoordinatesDrawOnlyTheirVisiblePart) {
    {
        QImageCanvas canvas(image);
        canvas.set_colour(Rgb{255, 0, 0});
        canvas.draw_line(0, 100, 1, kMax);       // steep: column 0 from row 100 down
        canvas.draw_line(300, kMin, 300, kMax);  // the whole column
        canvas.draw_line(kMin, 20, kMax, 20);    // the whole row
        canvas.draw_line(545, kMin, 545, kMax);  // just right of the image
        canvas.draw_line(kMin, kMin, -1, kMax);  // left of the image
    }
    EXPECT_EQ(count(kRed, QRect(0, 100, 1, 150)), 150);
    EXPECT_EQ(count(kRed, QRect(1, 21, 1, 229)), 0);
    EXPECT_EQ(count(kRed, QRect(300, 0, 1, 250)), 250);
    EXPECT_EQ(count(kRed, QRect(0, 20, 545, 1)), 545);
    EXPECT_EQ(count(kRed), 150 + 250 + 545 - 1);
}

TEST_F(QImageCanvasTest, FillRectClipsHugeExtents) {
    {
        QImageCanvas canvas(image);
        canvas.set_colour(Rgb{255, 0, 0});
        canvas.fill_rect(-1000, 200, kMax, kMax);
        canvas.fill_rect(kMin, 0, kMax, 10);  // ends at column -1
    }
    EXPECT_EQ(count(kRed), 545 * 50);
}

TEST_F(QImageCanvasTest, CircleIsFilledInTheDefaultModeOnly) {
    {
        QImageCanvas canvas(image);
        canvas.set_colour(Rgb{255, 255, 0});
        canvas.fill_circle(272, 125, 2);
        canvas.set_transparent_text(true);
        canvas.fill_circle(100, 100, 6);
        canvas.set_transparent_text(false);
        canvas.fill_circle(kMax, 125, 2);
        canvas.fill_circle(-3, 125, 2);
    }
    EXPECT_EQ(image.pixel(272, 125), kYellow);
    EXPECT_EQ(image.pixel(270, 125), kYellow);
    EXPECT_EQ(image.pixel(274, 125), kYellow);
    EXPECT_EQ(image.pixel(272, 123), kYellow);
    EXPECT_EQ(count(kYellow, QRect(266, 119, 13, 13)), count(kYellow, QRect(270, 123, 5, 5)));
    EXPECT_EQ(image.pixel(100, 100), kBackground);
    EXPECT_EQ(image.pixel(94, 100), kYellow);
    EXPECT_EQ(count(kYellow, QRect(0, 120, 3, 11)), 0);
}

TEST_F(QImageCanvasTest, TransparentTextLeavesTheBackground) {
    const QRgb grey = 0xFF646464;
    int32_t width = 0;
    int32_t height = 0;
    {
        QImageCanvas canvas(image);
        canvas.set_colour(Rgb{100, 100, 100});
        width = canvas.text_width("-10");
        height = canvas.text_height("-10");
        canvas.set_transparent_text(true);
        canvas.draw_text(20, 20, "-10");
        canvas.set_transparent_text(false);
        canvas.draw_text(20, 100, "-10");
    }
    ASSERT_GT(width, 0);
    ASSERT_GT(height, 0);
    const QRect transparent_box(20, 20, width, height);
    const int area = width * height;
    EXPECT_GT(count(kBackground, transparent_box), area / 2);
    EXPECT_LT(count(kBackground, transparent_box), area);
    EXPECT_EQ(count(kBackground, QRect(0, 0, 545, 20)), 545 * 20);
    // The default mode fills the text's box.
    EXPECT_EQ(count(kBackground, QRect(20, 100, width, height)), 0);
    EXPECT_GT(count(grey, QRect(20, 100, width, height)), 0);
}

TEST_F(QImageCanvasTest, TextSizesInTheDefaultFont) {
    QImageCanvas canvas(image);
    EXPECT_EQ(canvas.text_width(""), 0);
    EXPECT_EQ(canvas.text_height(""), 0);
    const QFontMetrics metrics{QFont()};
    EXPECT_EQ(canvas.text_height("0.5"), metrics.height());
    EXPECT_EQ(canvas.text_width("0.5"), metrics.horizontalAdvance(QStringLiteral("0.5")));
    // Windows-1252 bytes: 0xE4 is "ä", 0x80 the euro sign.
    EXPECT_EQ(canvas.text_width("\xE4\x80"), metrics.horizontalAdvance(QString::fromUtf8("ä€")));
    EXPECT_EQ(canvas.width(), 545);
    EXPECT_EQ(canvas.height(), 250);
}

TEST_F(QImageCanvasTest, TextFarOutsideDrawsNothing) {
    {
        QImageCanvas canvas(image);
        canvas.set_colour(Rgb{255, 0, 0});
        canvas.draw_text(kMax - 2, 10, "10");
        canvas.draw_text(10, kMin, "10");
        canvas.draw_text(-1000, 10, "10");
    }
    EXPECT_EQ(count(kBackground), 545 * 250);
}

// The pixels of a row or a column from one end to the other: '#' red, '.' the background, '?'
// anything else.
std::string red_pixels(const QImage& image, QPoint from, QPoint step, int count) {
    std::string pixels;
    for (int i = 0; i < count; ++i) {
        const QRgb pixel = image.pixel(from + i * step);
        pixels += pixel == kRed ? '#' : (pixel == kBackground ? '.' : '?');
    }
    return pixels;
}

// Four pixels on, four off, along the longer axis, going on from one line into the next that
// starts at its end (a curve's columns), begun anew by a line elsewhere, and solid once over.
TEST_F(QImageCanvasTest, DashedLinesRunFourOnFourOffAcrossConnectedLines) {
    const std::string dashes = "####....####....####....####....";
    {
        QImageCanvas canvas(image);
        canvas.set_colour(Rgb{255, 0, 0});
        canvas.set_dashed(true);
        for (int x = 10; x < 41; ++x) canvas.draw_line(x, 20, x + 1, 20);
        canvas.draw_line(10, 30, 41, 30);
        canvas.draw_line(100, 10, 100, 41);
        canvas.draw_line(200, 10, 231, 41);
        // Cut at the left edge, where the pattern has been running for 1000 pixels.
        canvas.draw_line(-1000, 60, 31, 60);
        // A curve across the whole picture, one line per column.
        for (int x = 0; x < 544; ++x) canvas.draw_line(x, 70, x + 1, 70);
        canvas.set_dashed(false);
        canvas.draw_line(10, 50, 41, 50);
    }
    EXPECT_EQ(red_pixels(image, {10, 20}, {1, 0}, 32), dashes);
    EXPECT_EQ(red_pixels(image, {10, 30}, {1, 0}, 32), dashes);
    EXPECT_EQ(red_pixels(image, {100, 10}, {0, 1}, 32), dashes);
    EXPECT_EQ(red_pixels(image, {200, 10}, {1, 1}, 32), dashes);
    EXPECT_EQ(red_pixels(image, {0, 60}, {1, 0}, 32), dashes);
    EXPECT_EQ(red_pixels(image, {10, 50}, {1, 0}, 32), std::string(32, '#'));
    std::string across;
    while (across.size() < 544) across += "####....";
    EXPECT_EQ(red_pixels(image, {0, 70}, {1, 0}, 544), across);
}

// On a picture of twice the resolution, a dash is still four pixels of the picture.
TEST(QImageCanvasScaledTest, DashesKeepTheirLengthInLogicalPixels) {
    QImage image(200, 100, QImage::Format_RGB32);
    image.setDevicePixelRatio(2.0);
    image.fill(kBackground);
    {
        QImageCanvas canvas(image);
        canvas.set_colour(Rgb{255, 0, 0});
        canvas.set_dashed(true);
        canvas.draw_line(10, 20, 41, 20);
    }
    EXPECT_EQ(red_pixels(image, {20, 40}, {1, 0}, 32), "########........########........");
}

// A rectangle covers the device pixels of its logical box, edges rounded outward, wherever it
// lies (the shade of a region is a column of them).
TEST(QImageCanvasScaledTest, RectanglesCoverTheirDevicePixels) {
    QImage image(150, 150, QImage::Format_RGB32);
    image.setDevicePixelRatio(1.5);
    image.fill(kBackground);
    {
        QImageCanvas canvas(image);
        canvas.set_colour(Rgb{255, 0, 0});
        canvas.fill_rect(40, 20, 1, 10);  // device columns 60..61, rows 30..44
    }
    const QRgb red = qRgb(255, 0, 0);
    EXPECT_EQ(image.pixel(60, 30), red);
    EXPECT_EQ(image.pixel(61, 44), red);
    EXPECT_NE(image.pixel(59, 37), red);
    EXPECT_NE(image.pixel(62, 37), red);
    EXPECT_NE(image.pixel(60, 45), red);
    EXPECT_NE(image.pixel(90, 45), red);  // where the box would be, scaled twice
}

int qt_warnings = 0;

void count_warnings(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type != QtDebugMsg && type != QtInfoMsg) ++qt_warnings;
}

TEST(QImageCanvasNullImageTest, NullImageIsQuietlyNotPaintedOn) {
    QImage image;
    qt_warnings = 0;
    const QtMessageHandler previous = qInstallMessageHandler(count_warnings);
    {
        QImageCanvas canvas(image);
        canvas.set_colour(Rgb{255, 0, 0});
        canvas.draw_line(0, 0, 5, 5);
        canvas.fill_rect(0, 0, 5, 5);
        canvas.fill_circle(0, 0, 2);
        canvas.set_transparent_text(true);
        canvas.draw_text(0, 0, "1");
        EXPECT_GT(canvas.text_width("10"), 0);
        EXPECT_GT(canvas.text_height("10"), 0);
        EXPECT_EQ(canvas.width(), 0);
    }
    qInstallMessageHandler(previous);
    EXPECT_EQ(qt_warnings, 0);
}

}  // namespace
}  // namespace schnittpunkt
