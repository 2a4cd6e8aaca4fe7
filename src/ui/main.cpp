// The program's entry point: the toolkit, the plot picture, the window, the event loop. It reads
// no command line of its own and always ends with exit code 0.
#include <QApplication>
#include <QImage>
#include <QLibraryInfo>
#include <QTranslator>
#include <csignal>

#include "functions/engine_state.h"
#include "ui/main_window.h"
#include "ui/message_box_sink.h"
#include "ui/widget_table.h"

namespace {

void run_event_loop(QApplication& app) {
    using namespace schnittpunkt;
    const QString title = QStringLiteral("Achtung!");
    QImage plot_image(kPlotImageWidth, kPlotImageHeight, QImage::Format_RGB32);
    if (plot_image.isNull()) {
        show_message_box(nullptr, title, QStringLiteral("Kann Image nicht erstellen"));
        return;
    }
    plot_image.fill(Qt::black);
    MainWindow window(std::move(plot_image));
    if (!window.open_main_window()) {
        show_message_box(nullptr, title, QStringLiteral("Fenster kann nicht geöffnet werden"));
        return;
    }
    QObject::connect(&window, &MainWindow::quit_requested, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    app.exec();
}

}  // namespace

int main(int argc, char** argv) {
    // A save beyond the file-size limit is a failed save with its message, not the end.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Schnittpunkt"));
    QApplication::setDesktopFileName(QStringLiteral("schnittpunkt"));
    // The window speaks German, so Qt's own dialogs and menus do too (when the translation
    // is installed).
    QTranslator qt_texts;
    if (qt_texts.load(QStringLiteral("qtbase_de"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qt_texts);
    }
    schnittpunkt::reset_engine();  // no remembered variable, expression or detail yet
    run_event_loop(app);
    return 0;
}
