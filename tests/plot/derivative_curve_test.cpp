// The graphs of f1' and f2': traced by the curve's rules, in their own colours, dashed, with
// gaps where f' has no value.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "plot/plot_driver.h"
#include "recording_canvas.h"

namespace schnittpunkt {
namespace {

using testing::Line;
using testing::RecordingCanvas;

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kLightRed{255, 150, 150};
constexpr Rgb kLightGreen{150, 255, 150};

class SilentSink final : public MessageSink {
  public:
    void show_message(std::string_view, std::string_view text) override {
        texts.emplace_back(text);
    }
    std::vector<std::string> texts;
};

// 512 columns over -1..1: every edge is a multiple of 2^-8, so -1, 0 and 1 are edges.
constexpr int32_t kWidth = 512;
const RangeTexts kUnitRange{"-1", "1", "-2", "2"};

RecordingCanvas plotted(const PlotInputs& inputs) {
    RecordingCanvas canvas(kWidth, 250);
    SilentSink sink;
    draw_plot(inputs, kWidth, 250, canvas, sink);
    EXPECT_TRUE(sink.texts.empty()) << sink.texts.front();
    return canvas;
}

struct Segment {
    int32_t x1, y1, x2, y2;
    friend bool operator==(const Segment&, const Segment&) = default;
};

std::vector<Segment> segments(const std::vector<Line>& lines) {
    std::vector<Segment> result;
    for (const Line& l : lines) result.push_back({l.x1, l.y1, l.x2, l.y2});
    return result;
}

struct ClosedFormCase {
    const char* function;
    const char* derivative;  // written out, drawn as a curve
    RangeTexts range;
};

// Where the slope is the very double that the written-out derivative gives, the two graphs
// share every column and row.
TEST(DerivativeGraph, TracesLikeTheCurveOfItsDerivativeWrittenOut) {
    const ClosedFormCase cases[] = {
        {"x^2", "2*x", {"-10", "10", "-10", "10"}},
        {"sin(x)", "cos(x)", {"-10", "10", "-2", "2"}},
        {"exp(x)", "exp(x)", {"-3", "3", "-1", "10"}},
        {"sqrt(x)", "0.5/sqrt(x)", {"0.5", "4", "0", "1"}},
    };
    for (const ClosedFormCase& c : cases) {
        const RecordingCanvas derivative = plotted({c.function, "", c.range, {true, false}});
        const RecordingCanvas curve = plotted({c.derivative, "", c.range});
        const std::vector<Line> dashed = derivative.lines_in(kLightRed);
        EXPECT_GT(dashed.size(), size_t{kWidth} * 9 / 10) << c.function;
        EXPECT_EQ(segments(dashed), segments(curve.lines_in(kRed))) << c.function;
    }
}

// The columns (numbered by their right edge) that the graph of f1' leaves empty.
std::set<int32_t> empty_columns(const char* function) {
    std::set<int32_t> empty;
    for (int32_t column = 1; column <= kWidth; ++column) empty.insert(column);
    for (const Line& l : plotted({function, "", kUnitRange, {true, false}}).lines_in(kLightRed)) {
        empty.erase(l.x2);
    }
    return empty;
}

std::set<int32_t> range_of_columns(int32_t first, int32_t last) {
    std::set<int32_t> columns;
    for (int32_t c = first; c <= last; ++c) columns.insert(c);
    return columns;
}

TEST(DerivativeGraph, GapsWhereTheDerivativeHasNoValue) {
    const struct {
        const char* function;
        std::set<int32_t> empty;
    } cases[] = {
        {"x", {}},
        // x = 0 is the edge between columns 256 and 257.
        {"abs(x)", {256, 257}},
        {"sign(x)", {256, 257}},
        // Steps on -1, 0 and 1, the first and last edges.
        {"floor(x)", {1, 256, 257, 512}},
        // A kink inside column 257 is a jump of f' there.
        {"abs(x-0.001)", {257}},
        // No value left of 0, and none at 0 itself.
        {"sqrt(x)", range_of_columns(1, 257)},
        {"ln(x)", range_of_columns(1, 257)},
    };
    for (const auto& c : cases) EXPECT_EQ(empty_columns(c.function), c.empty) << c.function;
}

TEST(DerivativeGraph, DashedInTheirColoursBeforeTheCurves) {
    const RecordingCanvas canvas = plotted({"x^2", "x", {"-10", "10", "-10", "10"}, {true, true}});
    const std::vector<Line> f1_slope = canvas.lines_in(kLightRed);
    const std::vector<Line> f2_slope = canvas.lines_in(kLightGreen);
    ASSERT_EQ(f1_slope.size(), size_t{kWidth});
    ASSERT_EQ(f2_slope.size(), size_t{kWidth});
    for (const Line& l : f1_slope) EXPECT_TRUE(l.dashed) << l;
    for (const Line& l : f2_slope) EXPECT_TRUE(l.dashed) << l;
    // f2' = 1 everywhere: one row.
    EXPECT_TRUE(std::all_of(f2_slope.begin(), f2_slope.end(),
                            [&](const Line& l) { return l.y1 == f2_slope[0].y1 && l.y2 == l.y1; }));
    for (const Rgb colour : {kRed, kGreen}) {
        const std::vector<Line> curve = canvas.lines_in(colour);
        ASSERT_EQ(curve.size(), size_t{kWidth});
        for (const Line& l : curve) EXPECT_FALSE(l.dashed) << l;
    }
    const auto first_curve_line = std::find_if(canvas.lines.begin(), canvas.lines.end(),
                                               [](const Line& l) { return l.colour == kRed; });
    EXPECT_EQ(*(first_curve_line - 1), f2_slope.back());
    EXPECT_FALSE(canvas.dashed);
}

TEST(DerivativeGraph, OnlyWhereAskedForAndTheFunctionIsAccepted) {
    const RangeTexts range{"-10", "10", "-10", "10"};
    const RecordingCanvas f2_only = plotted({"x^2", "x^3", range, {false, true}});
    EXPECT_TRUE(f2_only.lines_in(kLightRed).empty());
    EXPECT_FALSE(f2_only.lines_in(kLightGreen).empty());

    RecordingCanvas canvas(kWidth, 250);
    SilentSink sink;
    draw_plot({"wurzel(x)", "", range, {true, true}}, kWidth, 250, canvas, sink);
    EXPECT_EQ(sink.texts.size(), 1u);
    EXPECT_TRUE(canvas.lines_in(kLightRed).empty());
    EXPECT_TRUE(canvas.lines_in(kLightGreen).empty());
}

}  // namespace
}  // namespace schnittpunkt
