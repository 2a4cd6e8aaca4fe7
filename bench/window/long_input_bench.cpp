// Long inputs as a user meets them, each beside a bare QLineEdit as its peer: a paste beyond the
// room left (refused by the window at once, cut by the bare one), a paste that fills the input
// to its limit, and an input holding millions of characters repainted (what every cursor blink
// costs), edited at its end, left alone for 10 s, and under a moving pointer.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <ctime>
#include <limits>
#include <memory>
#include <utility>

#include "functions/engine_state.h"
#include "ui/coordinate_readout.h"
#include "ui/input_field.h"
#include "ui/input_length.h"
#include "ui/main_window.h"
#include "ui/plot_view.h"
#include "ui/widget_table.h"

namespace {

using namespace schnittpunkt;

class CountedMessages final : public MessageSink {
  public:
    void show_message(std::string_view, std::string_view) override { ++count; }
    int count = 0;
};

std::unique_ptr<MainWindow> open_window(benchmark::State& state, CountedMessages& messages) {
    reset_engine();
    QImage picture(kPlotImageWidth, kPlotImageHeight, QImage::Format_RGB32);
    auto window = std::make_unique<MainWindow>(std::move(picture));
    window->set_message_sink(&messages);
    if (!window->open_main_window() || !QTest::qWaitForWindowExposed(window.get())) {
        state.SkipWithError("the window does not open");
        return nullptr;
    }
    return window;
}

// Ctrl+V of room + 1000 characters into an input with `room` left; arg 1 picks the window (1)
// or a bare QLineEdit of the same room (0).
void BM_PasteBeyondTheRoom(benchmark::State& state) {
    const int room = static_cast<int>(state.range(0));
    CountedMessages messages;
    std::unique_ptr<MainWindow> window;
    QLineEdit bare;
    QLineEdit* edit = &bare;
    if (state.range(1) == 1) {
        window = open_window(state, messages);
        if (!window) return;
        edit = window->input(WidgetId::F1Input);
        window->input(WidgetId::F1Input)
            ->setText(QString(kMaxInputLength - room, QLatin1Char('1')));
    } else {
        bare.setMaxLength(room);
        bare.show();
    }
    QGuiApplication::clipboard()->setText(QString(room + 1000, QLatin1Char('2')));
    for (auto _ : state) {
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        state.PauseTiming();
        if (window) {
            window->input(WidgetId::F1Input)
                ->setText(QString(kMaxInputLength - room, QLatin1Char('1')));
        } else {
            bare.clear();
        }
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["refused"] = messages.count > 0 ? 1 : 0;
}

// The input a benchmark measures: the window's f1 (arg 1 = 1) or, as its peer, a bare
// QLineEdit of the same size (0), holding `length` characters with the keyboard focus.
class MeasuredInput {
  public:
    MeasuredInput(benchmark::State& state, qsizetype length) {
        const QString text(length, QLatin1Char('1'));
        if (state.range(1) == 1) {
            window_ = open_window(state, messages_);
            if (!window_) return;
            field_ = window_->input(WidgetId::F1Input);
            field_->setText(text);
            edit_ = field_;
        } else {
            bare_.setMaxLength(std::numeric_limits<int>::max());
            bare_.resize(200, 20);
            bare_.show();
            bare_.setText(text);
            edit_ = &bare_;
        }
        edit_->activateWindow();
        edit_->setFocus();
        QApplication::processEvents();
    }
    QLineEdit* edit() const { return edit_; }
    // The whole text, also where the window's input holds only a part of it in its line edit.
    void set_text(const QString& text) {
        if (field_ != nullptr) {
            field_->setText(text);
        } else {
            bare_.setText(text);
        }
    }
    QString text() const { return field_ != nullptr ? field_->text() : bare_.text(); }

  private:
    CountedMessages messages_;
    std::unique_ptr<MainWindow> window_;
    QLineEdit bare_;
    InputField* field_ = nullptr;
    QLineEdit* edit_ = nullptr;
};

// Ctrl+V, into an input holding `length` characters, of a text that fills it to its limit.
void BM_PasteToTheLimit(benchmark::State& state) {
    MeasuredInput input(state, state.range(0));
    if (input.edit() == nullptr) return;
    const QString held = input.text();
    QGuiApplication::clipboard()->setText(
        QString(kMaxInputLength - state.range(0), QLatin1Char('2')));
    for (auto _ : state) {
        QTest::keyClick(input.edit(), Qt::Key_V, Qt::ControlModifier);
        input.edit()->repaint();
        state.PauseTiming();
        input.set_text(held);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// One repaint of the input (what every cursor blink costs).
void BM_RepaintLongInput(benchmark::State& state) {
    MeasuredInput input(state, state.range(0));
    if (input.edit() == nullptr) return;
    for (auto _ : state) input.edit()->repaint();
}

// A key typed at the end, with the repaint that shows it.
void BM_KeyAtTheEnd(benchmark::State& state) {
    MeasuredInput input(state, state.range(0));
    QLineEdit* edit = input.edit();
    if (edit == nullptr) return;
    edit->end(false);
    for (auto _ : state) {
        QTest::keyClick(edit, Qt::Key_2);
        edit->repaint();
        state.PauseTiming();
        QTest::keyClick(edit, Qt::Key_Backspace);
        state.ResumeTiming();
    }
}

// A pointer move over the plot with f1 holding `length` characters, the readout's values at the
// new place shown; its peer is the same move with a short f1.
void BM_PointerMoveWithLongInput(benchmark::State& state) {
    CountedMessages messages;
    const std::unique_ptr<MainWindow> window = open_window(state, messages);
    if (!window) return;
    window->input(WidgetId::F1Input)->setText(QString(state.range(0), QLatin1Char('1')));
    for (const auto& [id, text] : {std::pair{WidgetId::XMinInput, "-3"},
                                   {WidgetId::XMaxInput, "3"},
                                   {WidgetId::YMinInput, "-1"},
                                   {WidgetId::YMaxInput, "10"}}) {
        window->input(id)->setText(QString::fromLatin1(text));
    }
    QWidget* view = window->plot_view();
    int column = 10;
    const auto move = [&] {
        const QPointF at(column, 50);
        QMouseEvent event(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                          {});
        QApplication::sendEvent(view, &event);
        column = column == 10 ? 11 : 10;
    };
    move();  // the readout compiles f1 once
    if (window->findChild<CoordinateReadout*>()->text().isEmpty()) {
        state.SkipWithError("the readout shows nothing");
        return;
    }
    for (auto _ : state) move();
}

double process_cpu_seconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// The input left alone with the focus for 10 s, its cursor blinking: the process's CPU time
// over those 10 s ("cpu_percent").
void BM_IdleLongInput(benchmark::State& state) {
    MeasuredInput input(state, state.range(0));
    if (input.edit() == nullptr) return;
    double cpu = 0;
    for (auto _ : state) {
        const double before = process_cpu_seconds();
        // An event loop of its own: QTest::qWait polls, and its polling would be counted.
        QEventLoop idle;
        QTimer::singleShot(10000, &idle, &QEventLoop::quit);
        idle.exec();
        cpu = process_cpu_seconds() - before;
    }
    state.counters["cpu_percent"] = 100 * cpu / 10;
}

BENCHMARK(BM_PasteBeyondTheRoom)
    ->ArgsProduct({{100000, 200000}, {1, 0}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteToTheLimit)
    ->ArgsProduct({{3}, {1, 0}})
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintLongInput)
    ->ArgsProduct({{1 << 20, kMaxInputLength - 1}, {1, 0}})
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyAtTheEnd)
    ->ArgsProduct({{1 << 20, kMaxInputLength - 1}, {1, 0}})
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointerMoveWithLongInput)
    ->Arg(3)
    ->Arg(kMaxInputLength - 1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleLongInput)
    ->ArgsProduct({{3, kMaxInputLength - 1}, {1, 0}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
