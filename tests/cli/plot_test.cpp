/*
 * Runs the plot command from its arguments to the finished file and judges it by stderr, exit
 * status and the picture. PNG output is loaded back and compared with exact colours at computed
 * pixels; SVG output goes through summarize_svg, which gives counts and attributes by stroke
 * colour. The pixel positions follow from the view and size on the command line: the column is (x
 * - x-min) * kx and the row is the height plus trunc((y - y-min) * ky), ky being negative because
 * rows count downwards. No test reads a picture that another one wrote.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <string>

#include "cli_run.h"
#include "svg_summary.h"

namespace schnittpunkt::testing {
namespace {

// Pixels expected to be free of curves are compared with this colour exactly, so a change of the
// plot's background has to be made here too.
constexpr QRgb kBackground = qRgb(50, 50, 50);

// A file that is missing or cannot be decoded gives a null image of size 0 x 0, so a size check on
// the result also catches a picture that was never written.
QImage load(const std::string& path) {
    return QImage(QString::fromStdString(path));
}

// The match is exact, without tolerance: a blend of curve and background does not count as the
// curve's colour. An empty image has no pixels to visit and gives false.
bool has_pixel_of(const QImage& image, QRgb colour) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour) return true;
        }
    }
    return false;
}

// X and Y from -10 to 10 on the default 545 x 250 picture: kx = 27.25, ky = -12.5.
TEST(PlotPicture, CurvesAndMarkerWhereTheyBelong) {
    const std::string path = scratch_path("curves.png");
    const CliResult result =
        run_cli({"plot", "--x-min=-10", "--x-max", "10", "--y-min=-10", "--y-max", "10", "--mark",
                 "5,-5", "--output", path, "5", "x"});
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);

    const QImage image = load(path);
    ASSERT_EQ(image.size(), QSize(545, 250));
    EXPECT_EQ(image.pixel(100, 63), qRgb(255, 0, 0));     // f1 = 5: 250 + trunc(15 * -12.5)
    EXPECT_EQ(image.pixel(100, 205), qRgb(0, 255, 0));    // f2 at x = -10 + 100 * 20 / 545
    // Column trunc(15 * 27.25) = 408, row 250 + trunc(5 * -12.5) = 250 - 62 = 188.
    EXPECT_EQ(image.pixel(408, 188), qRgb(255, 255, 0));  // the marker's centre (5, -5)
    // Seven rows below the line of f1 in the same column, so a filled or badly thickened curve
    // would show here.
    EXPECT_EQ(image.pixel(100, 70), kBackground);
    EXPECT_EQ(image.pixel(20, 230), kBackground);
}

TEST(PlotPicture, MessagesInOrderAndThePictureStillWritten) {
    const std::string path = scratch_path("rejected.png");
    const CliResult result = run_cli({"plot", "--x-min=-10", "--x-max=10", "--y-min=-10",
                                      "--y-max=10", "--output", path, "foo", "wurzel(x-1)"});
    // The whole text is compared, so both functions must be reported, the first one first: an
    // error in function 1 does not stop the check of function 2.
    EXPECT_EQ(result.err,
              "Achtung!!!: Funktion 1 ist falsch definiert: Unbekannte Konstante: foo\n"
              "Achtung!!!: Funktion 2 ist falsch definiert: Unbekannte Funktion: wurzel\n");
    // Status 1 goes with a file that exists all the same; a file that cannot be written gives 3.
    EXPECT_EQ(result.status, 1);

    const QImage image = load(path);
    // Must hold before the two searches below: in an image that failed to load no colour is found,
    // and they would pass without a picture.
    ASSERT_EQ(image.size(), QSize(545, 250));
    EXPECT_EQ(image.pixel(20, 230), kBackground);
    EXPECT_FALSE(has_pixel_of(image, qRgb(255, 0, 0)));
    EXPECT_FALSE(has_pixel_of(image, qRgb(0, 255, 0)));
}

TEST(PlotPicture, SizeOptionsAndUnwritableFile) {
    const std::string path = scratch_path("small.png");
    EXPECT_EQ(run_cli({"plot", "--width", "40", "--height", "30", "--x-max", "1", "--y-max", "1",
                       "--output", path, "x"})
                  .status,
              0);
    EXPECT_EQ(load(path).size(), QSize(40, 30));

    // The folder no/such is not there, so the function is valid and only the writing of the file
    // can fail.
    const CliResult result = run_cli(
        {"plot", "--x-max=1", "--y-max=1", "--output", scratch_path("no/such/dir.png"), "x"});
    EXPECT_EQ(result.status, 3);
    EXPECT_NE(result.err.find("kann nicht geschrieben werden"), std::string::npos);
}

// A picture of several megabytes is drawn and encoded a band of rows at a time.
TEST(PlotPicture, LargePicture) {
    // 2000 x 1000 pixels are 8,000,000 bytes at four bytes each. The scale is kx = 100 and ky =
    // -50.
    const std::string path = scratch_path("large.png");
    const CliResult result =
        run_cli({"plot", "--width", "2000", "--height", "1000", "--x-min=-10", "--x-max", "10",
                 "--y-min=-10", "--y-max", "10", "--output", path, "5"});
    EXPECT_EQ(result.err, "");
    ASSERT_EQ(result.status, 0);
    const QImage image = load(path);
    ASSERT_EQ(image.size(), QSize(2000, 1000));
    EXPECT_EQ(image.pixel(100, 250), qRgb(255, 0, 0));  // f1 = 5: 1000 + trunc(15 * -50)
    EXPECT_EQ(image.pixel(100, 300), kBackground);
    // The last pixel of the last row: it has the background colour only if the picture was written
    // to its very end.
    EXPECT_EQ(image.pixel(1999, 999), kBackground);
}

// --derivatives draws f1' and f2' as the window's Ansicht entries do: dashed, in their colours.
TEST(PlotPicture, Derivatives) {
    const std::string png = scratch_path("derivatives.png");
    const std::string svg_path = scratch_path("derivatives.svg");
    // Both formats get the same arguments, so the pixel checks and the SVG checks below describe
    // the same drawing.
    for (const std::string& path : {png, svg_path}) {
        const CliResult result =
            run_cli({"plot", "--derivatives", "--x-min=-10", "--x-max", "10", "--y-min=-10",
                     "--y-max", "10", "--output", path, "x^2", "5"});
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, 0);
    }
    const QImage image = load(png);
    // f1' = 2x: every light red pixel lies on its line (kx = 27.25, ky = -12.5); f2' = 0 lies
    // on the middle row.
    int light_red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 150, 150)) continue;
            ++light_red;
            // The exact row for this column, not truncated. Column 327 is x = -10 + 327 / 27.25 =
            // 2, so f1' = 4 and the row is 250 + 14 * -12.5 = 75. The tolerance of two rows covers
            // drawing on whole pixels.
            const double row = 250 + (2 * (-10 + x / 27.25) + 10) * -12.5;
            EXPECT_NEAR(y, row, 2.0) << x;
        }
    }
    // Keeps the loop above from passing on a picture without light red. f1' is inside the view for
    // x from -5 to 5, about 272 columns, and the dashes fill about half of them.
    EXPECT_GT(light_red, 100);
    int light_green = 0;
    // Row 125 is 250 + 10 * -12.5, where y = 0 lies. Each comparison adds 0 or 1, so the sum is
    // the number of coloured columns.
    for (int x = 0; x < image.width(); ++x)
        light_green += image.pixel(x, 125) == qRgb(150, 255, 150);
    // 545 / 2 is 272 in whole numbers, so 264 to 280 pass: one dash period of eight pixels either
    // way.
    EXPECT_NEAR(light_green, image.width() / 2, 8);  // four on, four off

    QFile file(QString::fromStdString(svg_path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const SvgSummary svg = summarize_svg(file.readAll());
    ASSERT_TRUE(svg.valid) << svg.error.toStdString();
    // #ff9696 and #96ff96 are the colours searched for in the PNG, since 0x96 is 150. A colour
    // that is absent gives an empty list and fails.
    EXPECT_EQ(svg.dashes_by_stroke.value("#ff9696"), QStringList{"4,4"});
    EXPECT_EQ(svg.dashes_by_stroke.value("#96ff96"), QStringList{"4,4"});

    // The counter-check: the same curves and view without the option must have no light red, so
    // the colour found above comes from --derivatives.
    const std::string without = scratch_path("no-derivatives.png");
    EXPECT_EQ(run_cli({"plot", "--x-min=-10", "--x-max", "10", "--y-min=-10", "--y-max", "10",
                       "--output", without, "x^2", "5"})
                  .status,
              0);
    EXPECT_FALSE(has_pixel_of(load(without), qRgb(255, 150, 150)));
}

// The suffix picks SVG: the same picture as vector paths, one per run of a curve.
TEST(PlotPicture, SvgBySuffix) {
    const std::string path = scratch_path("pole.svg");
    const CliResult result =
        run_cli({"plot", "--x-min=-1", "--x-max=1", "--y-min=-10", "--y-max=10", "--mark", "0.5,2",
                 "--output", path, "1/x", "x^2"});
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);

    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const SvgSummary svg = summarize_svg(file.readAll());
    ASSERT_TRUE(svg.valid) << svg.error.toStdString();
    EXPECT_EQ(svg.width, "545");
    EXPECT_EQ(svg.height, "250");
    // 1/x breaks at its pole x = 0, inside the view. One path here would mean a line joining the
    // two branches across the pole.
    EXPECT_EQ(svg.paths_by_stroke.value("#ff0000"), 2);  // the two branches of 1/x
    EXPECT_EQ(svg.paths_by_stroke.value("#00ff00"), 1);
    EXPECT_EQ(svg.circle_fills, QStringList{"#ffff00"});
    EXPECT_FALSE(svg.texts.isEmpty());
    // PNG data under an .svg name would load here, so a null image rules that out.
    EXPECT_TRUE(QImage(QString::fromStdString(path), "PNG").isNull());

    // The suffix counts in capitals too. The view box must follow --width and --height.
    const std::string small = scratch_path("small.SVG");
    EXPECT_EQ(run_cli({"plot", "--width", "40", "--height", "30", "--x-max", "1", "--y-max", "1",
                       "--output", small, "x"})
                  .status,
              0);
    QFile small_file(QString::fromStdString(small));
    ASSERT_TRUE(small_file.open(QIODevice::ReadOnly));
    const SvgSummary small_svg = summarize_svg(small_file.readAll());
    EXPECT_TRUE(small_svg.valid);
    EXPECT_EQ(small_svg.view_box, "0 0 40 30");

    const CliResult unwritable = run_cli(
        {"plot", "--x-max=1", "--y-max=1", "--output", scratch_path("no/such/dir.svg"), "x"});
    EXPECT_EQ(unwritable.status, 3);
    EXPECT_NE(unwritable.err.find("kann nicht geschrieben werden"), std::string::npos);
}

}  // namespace
}  // namespace schnittpunkt::testing
