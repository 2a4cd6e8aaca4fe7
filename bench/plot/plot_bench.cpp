// The plot view's picture: blank, axes and two curves on the QImage canvas, at the start-up size
// and at a 4K window. Goal: 3840 x 2160 with both curves in under 8 ms. The graphs of f' beside
// their curves: at most twice the cost.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <string>
#include <vector>

#include "picture/banded_png.h"
#include "picture/png_picture.h"
#include "picture/qimage_canvas.h"
#include "plot/axes.h"
#include "plot/canvas.h"
#include "plot/curve.h"
#include "plot/derivative_curve.h"
#include "plot/plot_driver.h"

namespace {

using namespace schnittpunkt;

const PlotInputs kInputs{"sin(x)", "x^2-2", RangeTexts{"-10", "10", "-10", "10"}};

class NoMessages final : public MessageSink {
  public:
    void show_message(std::string_view, std::string_view) override {}
};

// Draws nothing: what is left is the cost of the evaluations and the column tests.
class NullCanvas final : public Canvas {
  public:
    int32_t width() const override { return 0; }
    int32_t height() const override { return 0; }
    void set_colour(Rgb) override {}
    void fill_rect(int32_t, int32_t, int32_t, int32_t) override {}
    void draw_line(int32_t, int32_t, int32_t, int32_t) override {}
    void fill_circle(int32_t, int32_t, int32_t) override {}
    void draw_text(int32_t, int32_t, std::string_view) override {}
    int32_t text_width(std::string_view text) override { return 6 * int32_t(text.size()); }
    int32_t text_height(std::string_view) override { return 13; }
    void set_transparent_text(bool) override {}
    void set_dashed(bool) override {}
};

void set_size_counters(benchmark::State& state) {
    state.counters["columns"] = double(state.range(0));
    state.SetLabel(std::to_string(state.range(0)) + "x" + std::to_string(state.range(1)));
}

void BM_DrawPlot(benchmark::State& state) {
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(50, 50, 50));
    NoMessages messages;
    for (auto _ : state) {
        QImageCanvas canvas(image);
        draw_plot(kInputs, width, height, canvas, messages);
    }
    set_size_counters(state);
}
BENCHMARK(BM_DrawPlot)->Args({545, 250})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

// The drawn plot as a PNG file's bytes, as the window saves it.
void BM_EncodePlotPng(benchmark::State& state) {
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(50, 50, 50));
    NoMessages messages;
    {
        QImageCanvas canvas(image);
        draw_plot(kInputs, width, height, canvas, messages);
    }
    size_t bytes = 0;
    for (auto _ : state) {
        const QByteArray png = png_picture(image);
        bytes = static_cast<size_t>(png.size());
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_bytes"] = double(bytes);
    set_size_counters(state);
}
BENCHMARK(BM_EncodePlotPng)->Args({545, 250})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

// A PNG file from nothing, as the CLI's plot makes it: recorded, then drawn and encoded a band
// at a time; beside it the same from a whole new image, whose memory is faulted in each time.
void draw_blank_and_plot(Canvas& canvas) {
    static NoMessages messages;
    canvas.set_colour(Rgb{50, 50, 50});
    canvas.fill_rect(0, 0, canvas.width(), canvas.height());
    draw_plot(kInputs, canvas.width(), canvas.height(), canvas, messages);
}

void BM_BandedPlotPng(benchmark::State& state) {
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    for (auto _ : state) {
        const auto png = banded_png_picture(width, height, draw_blank_and_plot);
        benchmark::DoNotOptimize(png->data());
    }
    set_size_counters(state);
}
BENCHMARK(BM_BandedPlotPng)->Args({545, 250})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

void BM_WholeImagePlotPng(benchmark::State& state) {
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    for (auto _ : state) {
        QImage image(width, height, QImage::Format_RGB32);
        {
            QImageCanvas canvas(image);
            draw_blank_and_plot(canvas);
        }
        const QByteArray png = png_picture(image);
        benchmark::DoNotOptimize(png.data());
    }
    set_size_counters(state);
}
BENCHMARK(BM_WholeImagePlotPng)
    ->Args({545, 250})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond);

// What a redraw costs: the blank picture first, then the plot.
void BM_BlankAndDrawPlot(benchmark::State& state) {
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    QImage image(width, height, QImage::Format_RGB32);
    NoMessages messages;
    for (auto _ : state) {
        QImageCanvas canvas(image);
        canvas.set_colour(Rgb{50, 50, 50});
        canvas.fill_rect(0, 0, width, height);
        draw_plot(kInputs, width, height, canvas, messages);
    }
    set_size_counters(state);
}
BENCHMARK(BM_BlankAndDrawPlot)->Args({545, 250})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

void BM_AxesOnly(benchmark::State& state) {
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(50, 50, 50));
    const PlotRange range{-10, 10, -10, 10};
    const PixelFrame frame{.left = 0, .right = width, .bottom = height, .top = 0};
    for (auto _ : state) {
        QImageCanvas canvas(image);
        draw_axes(canvas, range, frame);
    }
    set_size_counters(state);
}
BENCHMARK(BM_AxesOnly)->Args({545, 250})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

// The two curves without any drawing: 2 + 3 * width evaluations each.
void BM_TraceBothCurvesNullCanvas(benchmark::State& state) {
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    const PlotRange range{-10, 10, -10, 10};
    const PixelFrame frame{.left = 0, .right = width, .bottom = height, .top = 0};
    NullCanvas canvas;
    for (auto _ : state) {
        trace_curve("sin(x)", range, frame, canvas);
        trace_curve("x^2-2", range, frame, canvas);
    }
    state.counters["evaluations"] = benchmark::Counter(
        double(2 * (2 + 3 * width)) * double(state.iterations()), benchmark::Counter::kIsRate);
    set_size_counters(state);
}
BENCHMARK(BM_TraceBothCurvesNullCanvas)
    ->Args({545, 250})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond);

// A function of about 30,000 characters, x^2-4 and some 2,100 terms that add nothing but work.
std::string long_function() {
    std::string f = "x^2-4";
    for (int k = 1; f.size() < 30000; ++k) f += "+sin(x*" + std::to_string(k) + ")*0";
    return f;
}

// "Darstellen" of a 30,000-character function at 1920 columns. Goal: under 0.5 s.
void BM_DrawPlotLongFunction(benchmark::State& state) {
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    const PlotInputs inputs{long_function(), "", RangeTexts{"-10", "10", "-10", "10"}};
    NoMessages messages;
    NullCanvas canvas;
    for (auto _ : state) draw_plot(inputs, width, height, canvas, messages);
    state.counters["characters"] = double(inputs.f1.size());
    set_size_counters(state);
}
BENCHMARK(BM_DrawPlotLongFunction)->Args({1920, 1080})->Unit(benchmark::kMillisecond);

// Each graph of f' beside the curve it belongs to, in the same run, as the window draws them on
// its picture (1920 x 1080): the curve solid, f' dashed. Goal: f' at most twice its curve.
const std::string kGraphFunctions[] = {"sin(x)", "x^2-2", "exp(-x^2)*cos(3*x)",
                                       "sqrt(abs(x))+floor(x)", long_function()};

template <bool kDerivative>
void BM_GraphOfFunction(benchmark::State& state) {
    const std::string& function = kGraphFunctions[state.range(0)];
    constexpr int kWidth = 1920;
    constexpr int kHeight = 1080;
    const PlotRange range{-10, 10, -10, 10};
    const PixelFrame frame{.left = 0, .right = kWidth, .bottom = kHeight, .top = 0};
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(qRgb(50, 50, 50));
    for (auto _ : state) {
        // Compiled for each drawing, as the plot driver does.
        QImageCanvas canvas(image);
        canvas.set_colour(Rgb{255, 0, 0});
        if constexpr (kDerivative) {
            DerivativeFunction derivative(function);
            canvas.set_dashed(true);
            trace_derivative(derivative, range, frame, canvas);
        } else {
            CompiledFunction curve("x", function);
            trace_curve(curve, range, frame, canvas);
        }
    }
    state.SetLabel(function.size() > 40 ? std::to_string(function.size()) + " characters"
                                        : function);
}

void register_graph_pairs() {
    for (int64_t f = 0; f < int64_t(std::size(kGraphFunctions)); ++f) {
        for (auto* pair :
             {benchmark::RegisterBenchmark("BM_CurveGraph", BM_GraphOfFunction<false>),
              benchmark::RegisterBenchmark("BM_DerivativeGraph", BM_GraphOfFunction<true>)}) {
            pair->Arg(f)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
        }
    }
}

// "Darstellen" end to end with both graphs of f' on, beside the same plot without them.
void BM_DrawPlotWithDerivatives(benchmark::State& state) {
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    const bool derivatives = state.range(2) != 0;
    PlotInputs inputs = kInputs;
    inputs.derivatives = {derivatives, derivatives};
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(50, 50, 50));
    NoMessages messages;
    for (auto _ : state) {
        QImageCanvas canvas(image);
        draw_plot(inputs, width, height, canvas, messages);
    }
    state.counters["columns"] = double(width);
    state.SetLabel(std::to_string(width) + "x" + std::to_string(height) +
                   (derivatives ? " with f1', f2'" : " without"));
}
BENCHMARK(BM_DrawPlotWithDerivatives)
    ->Args({545, 250, 0})
    ->Args({545, 250, 1})
    ->Args({3840, 2160, 0})
    ->Args({3840, 2160, 1})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Collects the curves' lines, to replay them without the evaluations.
class LineCollector final : public Canvas {
  public:
    struct Segment {
        int32_t x1, y1, x2, y2;
    };
    std::vector<Segment> segments;
    int32_t width() const override { return 0; }
    int32_t height() const override { return 0; }
    void set_colour(Rgb) override {}
    void fill_rect(int32_t, int32_t, int32_t, int32_t) override {}
    void draw_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
        segments.push_back(Segment{x1, y1, x2, y2});
    }
    void fill_circle(int32_t, int32_t, int32_t) override {}
    void draw_text(int32_t, int32_t, std::string_view) override {}
    int32_t text_width(std::string_view) override { return 0; }
    int32_t text_height(std::string_view) override { return 0; }
    void set_transparent_text(bool) override {}
    void set_dashed(bool) override {}
};

// The lines of both curves alone, on the QImage canvas.
void BM_CurveLinesOnly(benchmark::State& state) {
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    const PlotRange range{-10, 10, -10, 10};
    const PixelFrame frame{.left = 0, .right = width, .bottom = height, .top = 0};
    LineCollector lines;
    trace_curve("sin(x)", range, frame, lines);
    trace_curve("x^2-2", range, frame, lines);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(50, 50, 50));
    for (auto _ : state) {
        QImageCanvas canvas(image);
        canvas.set_colour(Rgb{255, 0, 0});
        for (const auto& l : lines.segments) canvas.draw_line(l.x1, l.y1, l.x2, l.y2);
    }
    set_size_counters(state);
}
BENCHMARK(BM_CurveLinesOnly)->Args({545, 250})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

// A curve point of a huge value: the line is clipped first, so it costs its visible part.
void BM_LineToHugeRow(benchmark::State& state) {
    QImage image(545, 250, QImage::Format_RGB32);
    image.fill(qRgb(50, 50, 50));
    QImageCanvas canvas(image);
    canvas.set_colour(Rgb{255, 0, 0});
    for (auto _ : state) canvas.draw_line(0, 125, 1, 2147483647);
}
BENCHMARK(BM_LineToHugeRow);

}  // namespace

int main(int argc, char** argv) {
    // Text needs a QGuiApplication, not a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    register_graph_pairs();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
