// The window's real path for one "Darstellen": blank, draw on the worker, hand the picture to
// the view and paint the view, at pictures of 1920 x 1080 and 3840 x 2160 (device pixel ratio 1).
// Goal: the 4K redraw under 8 ms. Also a one-pixel resize and a wheel notch, each with its
// painting; a wheel notch every 16 ms keeps up when it takes less than that. And the pointer moving
// over the plot, the readout's values and painting, beside the same with functions of 30,000
// characters. 50 notches in a burst with functions of 30,000 characters at 4K, beside one plot of
// them: the goal is twice the plot at most. Medians of repetitions: --benchmark_repetitions=5.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QWheelEvent>
#include <memory>
#include <string>
#include <vector>

#include "functions/engine_state.h"
#include "ui/coordinate_readout.h"
#include "ui/input_field.h"
#include "ui/main_window.h"
#include "ui/plot_view.h"
#include "ui/value_table_model.h"
#include "ui/value_table_window.h"
#include "ui/widget_table.h"

namespace {

using namespace schnittpunkt;

struct Functions {
    const char* f1;
    const char* f2;
    const char* range[4];
};

// About 30,000 characters: the function and some 2,100 terms that add nothing but work.
const char* long_function(const char* function) {
    static std::vector<std::string> texts;
    std::string f = function;
    for (int k = 1; f.size() < 30000; ++k) f += "+sin(x*" + std::to_string(k) + ")*0";
    return texts.emplace_back(std::move(f)).c_str();
}

// A parabola and a line, M with a fast oscillation, and both of these of 30,000 characters.
const Functions kCases[] = {
    {"x^2", "2", {"-3", "3", "-1", "10"}},
    {"sin(x)*cos(x/2)+sqrt(abs(x))", "sin(10*x)", {"-10", "10", "-3", "5"}},
    {long_function("sin(x)*cos(x/2)+sqrt(abs(x))"),
     long_function("sin(10*x)"),
     {"-10", "10", "-3", "5"}},
};

class NoMessages final : public MessageSink {
  public:
    void show_message(std::string_view, std::string_view) override { ++count; }
    int count = 0;
};

// Counts the paint events of a widget.
class PaintCounter final : public QObject {
  public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Paint;
        return false;
    }
    double count = 0;
};

// The window with the given functions, laid out so that the picture is width x height; none,
// and the benchmark skipped, where it cannot be.
std::unique_ptr<MainWindow> open_window(benchmark::State& state, NoMessages& messages) {
    reset_engine();
    const Functions& c = kCases[state.range(2)];
    QImage picture(kPlotImageWidth, kPlotImageHeight, QImage::Format_RGB32);
    auto window = std::make_unique<MainWindow>(std::move(picture));
    window->set_message_sink(&messages);
    if (!window->open_main_window()) {
        state.SkipWithError("the window does not open");
        return nullptr;
    }
    const WidgetId inputs[] = {WidgetId::F1Input,   WidgetId::F2Input,   WidgetId::XMinInput,
                               WidgetId::XMaxInput, WidgetId::YMinInput, WidgetId::YMaxInput};
    const char* texts[] = {c.f1, c.f2, c.range[0], c.range[1], c.range[2], c.range[3]};
    for (int i = 0; i < 6; ++i) window->input(inputs[i])->setText(QString::fromLatin1(texts[i]));
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    window->resize(width + 10,
                   height + 240 + window->status_bar()->height() + window->menu_bar()->height());
    QCoreApplication::processEvents();
    while (window->work_running()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (window->plot_view()->size() != QSize(width, height)) {
        state.SkipWithError("the window cannot be laid out at this size");
        return nullptr;
    }
    return window;
}

// Until the plot's or the search's work on the worker has ended and its picture is handed over.
void settle(MainWindow& window) {
    QCoreApplication::processEvents();
    while (window.work_running()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void label(benchmark::State& state) {
    const char* const names[] = {" x^2, 2", " M, sin(10*x)", " M, sin(10*x) of 30,000 characters"};
    state.SetLabel(std::to_string(state.range(0)) + "x" + std::to_string(state.range(1)) +
                   names[state.range(2)]);
}

// "Darstellen" (clear, blank, draw, hand over) and the painting of the view.
void BM_PlotAndPaint(benchmark::State& state) {
    NoMessages messages;
    auto window = open_window(state, messages);
    if (!window) return;
    QPushButton* plot = window->button(WidgetId::PlotButton);
    PlotView* view = window->plot_view();
    for (auto _ : state) {
        plot->click();
        settle(*window);
        view->repaint();
    }
    if (messages.count != 0) state.SkipWithError("a message box was shown");
    label(state);
}

// The painting alone.
void BM_Paint(benchmark::State& state) {
    NoMessages messages;
    auto window = open_window(state, messages);
    if (!window) return;
    window->button(WidgetId::PlotButton)->click();
    settle(*window);
    PlotView* view = window->plot_view();
    for (auto _ : state) view->repaint();
    label(state);
}

// A one-pixel resize of the window: layout, new picture, redraw, painting.
void BM_ResizeByOnePixel(benchmark::State& state) {
    NoMessages messages;
    auto window = open_window(state, messages);
    if (!window) return;
    const QSize size = window->size();
    int step = 0;
    PaintCounter paints(*window->plot_view());
    for (auto _ : state) {
        window->resize(size + QSize(++step % 2, 0));
        // Lays out, draws and paints the whole window, as after a resize on screen.
        QCoreApplication::processEvents();
        settle(*window);
        QCoreApplication::processEvents();
    }
    state.counters["paints"] = benchmark::Counter(paints.count, benchmark::Counter::kAvgIterations);
    label(state);
}

// One wheel notch over the middle of the plot, in and out in turn: the edit, the plot and the
// painting.
void BM_WheelNotch(benchmark::State& state) {
    NoMessages messages;
    auto window = open_window(state, messages);
    if (!window) return;
    PlotView* view = window->plot_view();
    const QPointF centre = QRectF(view->rect()).center();
    int delta = 120;
    for (auto _ : state) {
        QWheelEvent wheel(centre, view->mapToGlobal(centre), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &wheel);
        settle(*window);
        view->repaint();
        delta = -delta;
    }
    label(state);
}

// 50 notches in a burst until the picture of the newest range is shown: all waiting at once, or
// each handled before the next comes, so that each cancels the redraw the one before started.
// Beside one plot of the same functions at the same size (BM_PlotAndPaint).
void BM_NotchBurst(benchmark::State& state) {
    NoMessages messages;
    auto window = open_window(state, messages);
    if (!window) return;
    window->button(WidgetId::PlotButton)->click();
    settle(*window);
    PlotView* view = window->plot_view();
    const QPointF centre = QRectF(view->rect()).center();
    const bool one_by_one = state.range(3) != 0;
    int delta = 120;
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i) {
            auto* wheel =
                new QWheelEvent(centre, view->mapToGlobal(centre), QPoint(), QPoint(0, delta),
                                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::postEvent(view, wheel);
            if (one_by_one) QCoreApplication::processEvents();
        }
        settle(*window);
        view->repaint();
        delta = -delta;
    }
    state.SetLabel(std::to_string(state.range(0)) + "x" + std::to_string(state.range(1)) +
                   (one_by_one ? " one by one" : " at once"));
}

// The pointer moving over the plot: the readout's values of f1 and f2 and its painting, for
// short functions and for functions of 30,000 characters.
void BM_PointerMove(benchmark::State& state) {
    NoMessages messages;
    auto window = open_window(state, messages);
    if (!window) return;
    window->button(WidgetId::PlotButton)->click();
    settle(*window);
    PlotView* view = window->plot_view();
    CoordinateReadout* readout = view->findChild<CoordinateReadout*>();
    int step = 0;
    for (auto _ : state) {
        const QPointF at(100 + ++step % 500, 200);
        QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        readout->repaint();
    }
    if (messages.count != 0 || !readout->isVisible()) state.SkipWithError("no readout was shown");
    label(state);
}

void sizes(benchmark::internal::Benchmark* b) {
    for (const int c : {0, 1}) {
        b->Args({1920, 1080, c});
        b->Args({3840, 2160, c});
    }
    b->Unit(benchmark::kMillisecond);
}

// "Wertetabelle …" with a million rows (x^2 and 2 over -10..10 by 0.00002): the rows made and
// the first of them painted, then a jump to the last rows and their painting.
void BM_ValueTableOfAMillionRows(benchmark::State& state) {
    NoMessages messages;
    auto window = open_window(state, messages);
    if (!window) return;
    ValueTableWindow* table = window->open_value_table();
    table->from_input()->setText(QStringLiteral("-10"));
    table->to_input()->setText(QStringLiteral("10"));
    QTableView* view = table->view();
    for (auto _ : state) {
        state.PauseTiming();
        table->step_input()->setText(QStringLiteral("2"));
        QCoreApplication::processEvents();
        state.ResumeTiming();
        table->step_input()->setText(QStringLiteral("0.00002"));
        QCoreApplication::processEvents();
        view->viewport()->repaint();
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        view->viewport()->repaint();
    }
    if (table->model()->rowCount() != 1000001) state.SkipWithError("not a million rows");
    label(state);
}

BENCHMARK(BM_PlotAndPaint)->Apply(sizes);
// The 30,000-character functions at 4K: 50 notches beside one plot.
BENCHMARK(BM_PlotAndPaint)->Args({3840, 2160, 2})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NotchBurst)
    ->Args({3840, 2160, 2, 0})
    ->Args({3840, 2160, 2, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paint)->Apply(sizes);
BENCHMARK(BM_ResizeByOnePixel)->Apply(sizes);
// At a 1920 x 1080 window, as a user would have it.
BENCHMARK(BM_WheelNotch)->Args({1910, 1080 - 240 - 20, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ValueTableOfAMillionRows)
    ->Args({1910, 1080 - 240 - 20, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointerMove)
    ->Args({1910, 1080 - 240 - 20, 1})
    ->Args({1910, 1080 - 240 - 20, 2})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" SCHNITTPUNKT_BENCH_SCREEN);
    }
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
