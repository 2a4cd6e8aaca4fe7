// The picture drawn again from its record, and as an SVG document: the same calls, one path per
// run of connected lines, text as text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture/picture_format.h"
#include "picture/svg_picture.h"
#include "plot/drawing_record.h"
#include "plot/plot_driver.h"
#include "recording_canvas.h"
#include "svg_summary.h"

namespace schnittpunkt {
namespace {

using testing::RecordingCanvas;
using testing::summarize_svg;
using testing::SvgSummary;

// Keeps only the number of messages and drops their text, so a caller can tell that drawing
// reported something but not what.
class CountingSink final : public MessageSink {
  public:
    void show_message(std::string_view, std::string_view) override { ++count; }
    int count = 0;
};

// These are looked up in the summary as plain strings, so another spelling, such as upper-case hex
// digits, would find nothing.
const QString kRed = QStringLiteral("#ff0000");
const QString kGreen = QStringLiteral("#00ff00");
const QString kYellow = QStringLiteral("#ffff00");

// Draws background, plot and marker in this order, because later SVG shapes cover earlier ones.
// The message count is read once svg_picture has returned, and the check isn't fatal, so the
// caller still gets a summary.
SvgSummary plot_as_svg(const PlotInputs& inputs, bool with_marker = false) {
    CountingSink sink;
    const QByteArray document = svg_picture(545, 250, [&](Canvas& canvas) {
        canvas.set_colour(Rgb{50, 50, 50});
        canvas.fill_rect(0, 0, 545, 250);
        draw_plot(inputs, 545, 250, canvas, sink);
        // The point lies on the curve 1/x used with the marker: 1 / 0.5 = 2.
        if (with_marker) mark_point(inputs.range, 545, 250, 0.5, 2.0, canvas);
    });
    EXPECT_EQ(sink.count, 0);
    return summarize_svg(document);
}

TEST(DrawingRecord, ReplayMakesTheSameCallsInOrder) {
    RecordingCanvas first;
    DrawingRecord record;
    record.clear(545, 250);
    {
        // The tee passes each call to both targets, so a single drawing fills the live canvas and
        // the record.
        TeeCanvas tee(first, record);
        CountingSink sink;
        tee.fill_rect(0, 0, 545, 250);
        draw_plot(PlotInputs{"1/x", "x^2", {"-1", "1", "-10", "10"}, {true, true}}, 545, 250, tee,
                  sink);
        mark_point({"-1", "1", "-10", "10"}, 545, 250, 0.5, 2.0, tee);
    }
    // Without these checks the comparisons below could pass on two empty recordings. The single
    // circle comes from mark_point.
    ASSERT_FALSE(first.lines.empty());
    ASSERT_FALSE(first.texts.empty());
    ASSERT_EQ(first.circles.size(), 1u);

    RecordingCanvas again;
    record.replay(again);
    EXPECT_EQ(again.lines, first.lines);
    EXPECT_EQ(again.texts, first.texts);
    EXPECT_EQ(again.circles, first.circles);
    EXPECT_EQ(again.rects, first.rects);
    EXPECT_EQ(record.width(), 545);
    EXPECT_EQ(record.height(), 250);

    // A new picture starts an empty record.
    record.clear(10, 20);
    RecordingCanvas nothing;
    record.replay(nothing);
    EXPECT_TRUE(nothing.empty());
    EXPECT_EQ(record.width(), 10);
}

struct RunCase {
    const char* name;
    PlotInputs inputs;
    int red_paths;
    int green_paths;
};

// gtest finds this by argument-dependent lookup and prints the name on failure instead of the raw
// bytes of the struct.
void PrintTo(const RunCase& c, std::ostream* out) {
    *out << c.name;
}

class SvgCurveRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(SvgCurveRuns, OnePathPerRunOfConnectedSegments) {
    const RunCase& c = GetParam();
    const SvgSummary svg = plot_as_svg(c.inputs);
    ASSERT_TRUE(svg.valid) << svg.error.toStdString();
    // value() yields 0 for a stroke with no entry, so an expected 0 means that no path has that
    // colour.
    EXPECT_EQ(svg.paths_by_stroke.value(kRed), c.red_paths);
    EXPECT_EQ(svg.paths_by_stroke.value(kGreen), c.green_paths);
    EXPECT_EQ(svg.polylines, 0);
}

// 1/x is outside -10 to 10 wherever |x| < 0.1, while x^2 stays between 0 and 1 and isn't broken.
// 3-x^2 exceeds the upper bound 2 between x = -1 and 1, which leaves one run on either side.
INSTANTIATE_TEST_SUITE_P(
    Curves, SvgCurveRuns,
    ::testing::Values(
        // Both branches leave the range at the pole; the column across it draws nothing.
        RunCase{"pole_and_parabola", {"1/x", "x^2", {"-1", "1", "-10", "10"}}, 2, 1},
        // No value left of 0: one run from the domain's edge.
        RunCase{"domain_edge", {"", "sqrt(x)", {"-1", "1", "-2", "2"}}, 0, 1},
        // Leaves through the top and comes back: two runs.
        RunCase{"leaves_and_returns", {"3-x^2", "", {"-2", "2", "-2", "2"}}, 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SvgPicture, PixelSizeAxesTextAndMarker) {
    const SvgSummary svg = plot_as_svg({"1/x", "x^2", {"-1", "1", "-10", "10"}}, true);
    ASSERT_TRUE(svg.valid) << svg.error.toStdString();
    EXPECT_EQ(svg.width, "545");
    EXPECT_EQ(svg.height, "250");
    EXPECT_EQ(svg.view_box, "0 0 545 250");
    // Axis lines and ticks, in the axes' grey.
    EXPECT_GT(svg.paths_by_stroke.value(QStringLiteral("#787878")), 2);
    // contains looks for a whole entry, so a label 10 doesn't satisfy the search for 0 or 1.
    EXPECT_TRUE(svg.texts.contains("0")) << svg.texts.join(' ').toStdString();
    EXPECT_TRUE(svg.texts.contains("1")) << svg.texts.join(' ').toStdString();
    EXPECT_EQ(svg.circle_fills, QStringList{kYellow});
}

// The graphs of f' are dashed paths in their own colours; the curves stay solid.
TEST(SvgPicture, DerivativeGraphsAreDashed) {
    const SvgSummary svg = plot_as_svg({"x^2", "abs(x)", {"-1", "1", "-2", "2"}, {true, true}});
    ASSERT_TRUE(svg.valid) << svg.error.toStdString();
    // The list has one entry per path. The derivative 2x runs from -2 to 2, just within the
    // vertical range, so it's a single run.
    EXPECT_EQ(svg.dashes_by_stroke.value(QStringLiteral("#ff9696")), QStringList{"4,4"});
    // abs' is -1, then 1: two runs.
    EXPECT_EQ(svg.dashes_by_stroke.value(QStringLiteral("#96ff96")), (QStringList{"4,4", "4,4"}));
    for (const QString& curve : {kRed, kGreen}) {
        const QStringList dashes = svg.dashes_by_stroke.value(curve);
        // A missing stroke would give an empty list, and the loop below would then test nothing.
        ASSERT_FALSE(dashes.isEmpty());
        for (const QString& d : dashes) EXPECT_TRUE(d.isEmpty() || d == "none") << d.toStdString();
    }
}

TEST(SvgPicture, RunsFollowTheCanvasCalls) {
    struct Case {
        const char* name;
        void (*draw)(Canvas&);
        int paths;
    };
    const Case cases[] = {
        {"connected",
         [](Canvas& c) {
             c.draw_line(0, 0, 10, 0);
             c.draw_line(10, 0, 10, 10);
             c.draw_line(10, 10, 20, 20);
         },
         1},
        {"gap",
         [](Canvas& c) {
             c.draw_line(0, 0, 10, 0);
             c.draw_line(11, 0, 20, 0);
         },
         2},
        {"colour_between",
         [](Canvas& c) {
             // The two lines meet at (10, 0), but a path has one stroke, so the colour change
             // starts a new path.
             c.draw_line(0, 0, 10, 0);
             c.set_colour(Rgb{1, 2, 3});
             c.draw_line(10, 0, 20, 0);
         },
         2},
        // A line cut at the edge ends its run; the next one starts a new run where it enters.
        {"out_and_back",
         [](Canvas& c) {
             c.draw_line(10, 10, 5000, 10);
             c.draw_line(5000, 10, 10, 20);
         },
         2},
        {"wholly_outside_between",
         [](Canvas& c) {
             // The line at row -100 shows nothing, yet it parts its neighbours, which would
             // otherwise join at (10, 0).
             c.draw_line(0, 0, 10, 0);
             c.draw_line(100, -100, 200, -100);
             c.draw_line(10, 0, 20, 0);
         },
         2},
    };
    for (const Case& c : cases) {
        const SvgSummary svg = summarize_svg(svg_picture(40, 30, c.draw));
        ASSERT_TRUE(svg.valid) << c.name;
        int paths = 0;
        for (const int n : svg.paths_by_stroke) paths += n;
        EXPECT_EQ(paths, c.paths) << c.name;
    }
}

TEST(PictureFormat, SuffixDecides) {
    // Only the last suffix counts, in upper or lower case. A name without a dot has none, so svg
    // alone gives Png.
    EXPECT_EQ(picture_format_of("a/b.svg"), PictureFormat::Svg);
    EXPECT_EQ(picture_format_of("B.SVG"), PictureFormat::Svg);
    EXPECT_EQ(picture_format_of("b.png"), PictureFormat::Png);
    EXPECT_EQ(picture_format_of("b.svg.png"), PictureFormat::Png);
    EXPECT_EQ(picture_format_of("svg"), PictureFormat::Png);

    // A known suffix is kept even when it differs from the format asked for. An unknown one such
    // as .jpg counts as part of the name, and the new suffix is appended.
    EXPECT_EQ(with_picture_suffix("bild", PictureFormat::Svg), "bild.svg");
    EXPECT_EQ(with_picture_suffix("bild.jpg", PictureFormat::Png), "bild.jpg.png");
    EXPECT_EQ(with_picture_suffix("bild.PNG", PictureFormat::Svg), "bild.PNG");
    EXPECT_EQ(with_picture_suffix("bild.svg", PictureFormat::Png), "bild.svg");
}

}  // namespace
}  // namespace schnittpunkt
