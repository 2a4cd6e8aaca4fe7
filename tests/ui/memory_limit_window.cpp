// The window for memory_limit.sh: opens with f1 = x+x+...+x (TERMS terms, the first argument)
// and f2 = 2, says "ready PID KB" with the address space it uses, waits for a line on
// stdin (while the limit is set from outside), then draws and searches and says "done". Every
// box comes out as "message TITLE|TEXT"; exit code 2 when the work did not end within a minute.
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "functions/engine_state.h"
#include "ui/input_field.h"
#include "ui/main_window.h"
#include "ui/widget_table.h"

using namespace schnittpunkt;

namespace {

// Writes the boxes without building a string: the memory left may hold none.
class PrintedMessages final : public MessageSink {
  public:
    void show_message(std::string_view title, std::string_view text) override {
        std::fputs("message ", stdout);
        std::fwrite(title.data(), 1, title.size(), stdout);
        std::fputc('|', stdout);
        std::fwrite(text.data(), 1, text.size(), stdout);  // Windows-1252, as the engine's
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
};

long address_space_kb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmSize:", 0) == 0) return std::strtol(line.c_str() + 7, nullptr, 10);
    }
    return -1;
}

bool press_and_wait(MainWindow& window, WidgetId button) {
    QTest::mouseClick(window.button(button), Qt::LeftButton);
    QElapsedTimer waited;
    waited.start();
    while (window.work_running()) {
        if (waited.hasExpired(60000)) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::yieldCurrentThread();
    }
    QCoreApplication::processEvents();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const long repeats = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1;
    reset_engine();
    PrintedMessages messages;
    QImage picture(kPlotImageWidth, kPlotImageHeight, QImage::Format_RGB32);
    picture.fill(Qt::black);
    MainWindow window(std::move(picture));
    window.set_message_sink(&messages);
    if (!window.open_main_window() || !QTest::qWaitForWindowExposed(&window)) return 1;
    window.input(WidgetId::F1Input)->setText(QStringLiteral("x+").repeated(repeats - 1) + u'x');
    window.input(WidgetId::F2Input)->setText(QStringLiteral("2"));
    window.input(WidgetId::XMinInput)->setText(QStringLiteral("-3"));
    window.input(WidgetId::XMaxInput)->setText(QStringLiteral("3"));
    window.input(WidgetId::YMinInput)->setText(QStringLiteral("-1"));
    window.input(WidgetId::YMaxInput)->setText(QStringLiteral("10"));
    // Left alone for IDLE seconds (the second argument) first, Qt's pooled threads have ended
    // and a picture needs new ones.
    if (argc > 2) QTest::qWait(static_cast<int>(std::strtol(argv[2], nullptr, 10) * 1000));
    QCoreApplication::processEvents();
    std::printf("ready %ld %ld\n", static_cast<long>(getpid()), address_space_kb());
    std::fflush(stdout);
    std::string go;
    std::getline(std::cin, go);
    if (!press_and_wait(window, WidgetId::PlotButton)) return 2;
    if (!press_and_wait(window, WidgetId::IntersectButton)) return 2;
    std::puts("done");
    return 0;
}
