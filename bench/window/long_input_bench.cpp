// Long inputs as a user meets them: a paste beyond the room left, refused by the window at once
// and beside it the cut a bare QLineEdit makes of the same paste; and an input holding millions
// of characters, repainted (what every cursor blink costs) and edited at its end.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "functions/engine_state.h"
#include "ui/input_field.h"
#include "ui/input_length.h"
#include "ui/main_window.h"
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

// The window's f1 holding `length` characters: one repaint of it.
void BM_RepaintLongInput(benchmark::State& state) {
    CountedMessages messages;
    const auto window = open_window(state, messages);
    if (!window) return;
    InputField* f1 = window->input(WidgetId::F1Input);
    f1->setText(QString(static_cast<int>(state.range(0)), QLatin1Char('1')));
    f1->setFocus();
    for (auto _ : state) f1->repaint();
}

// A key typed at the end of `length` characters, with the repaint that shows it.
void BM_KeyAtTheEnd(benchmark::State& state) {
    CountedMessages messages;
    const auto window = open_window(state, messages);
    if (!window) return;
    InputField* f1 = window->input(WidgetId::F1Input);
    f1->setText(QString(static_cast<int>(state.range(0)), QLatin1Char('1')));
    f1->setFocus();
    f1->end(false);
    for (auto _ : state) {
        QTest::keyClick(f1, Qt::Key_2);
        f1->repaint();
        state.PauseTiming();
        QTest::keyClick(f1, Qt::Key_Backspace);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_PasteBeyondTheRoom)
    ->ArgsProduct({{100000, 200000}, {1, 0}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintLongInput)
    ->Arg(1 << 20)
    ->Arg(4 << 20)
    ->Arg(kMaxInputLength - 1)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyAtTheEnd)
    ->Arg(1 << 20)
    ->Arg(4 << 20)
    ->Arg(kMaxInputLength - 1)
    ->Iterations(3)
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
