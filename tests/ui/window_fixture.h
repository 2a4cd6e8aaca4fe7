#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QThread>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "messages/message_sink.h"
#include "ui/engine_text.h"
#include "ui/input_field.h"
#include "ui/main_window.h"
#include "ui/plot_view.h"
#include "ui/result_list_view.h"
#include "ui/widget_table.h"

namespace schnittpunkt::test {

// Stands in for the message boxes: records "title|text" and, when given, runs a hook while the
// "box" is open.
class RecordingSink final : public MessageSink {
  public:
    void show_message(std::string_view title, std::string_view text) override {
        messages << from_engine_text(title) + u'|' + from_engine_text(text);
        if (while_open) {
            auto hook = std::move(while_open);  // once: later boxes just record
            hook();
        }
    }

    QStringList messages;
    std::function<void()> while_open;
};

// The long part of a plot or a search runs on a worker: waits until no work runs any more
// (the actions waiting for it included). False when it is still running after the timeout.
inline bool wait_for_work(MainWindow& window, int timeout_ms = 20000) {
    QElapsedTimer waited;
    waited.start();
    while (window.work_running()) {
        if (waited.hasExpired(timeout_ms)) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::yieldCurrentThread();
    }
    return true;
}

inline std::unique_ptr<MainWindow> open_window(RecordingSink& sink) {
    QImage picture(kPlotImageWidth, kPlotImageHeight, QImage::Format_RGB32);
    picture.fill(Qt::black);
    auto window = std::make_unique<MainWindow>(std::move(picture));
    window->set_message_sink(&sink);
    if (!window->open_main_window() || !QTest::qWaitForWindowExposed(window.get()) ||
        !wait_for_work(*window)) {
        return nullptr;
    }
    return window;
}

// The names of the actions a window starts, in order; take() hands them over and starts anew.
class ActionLog {
  public:
    void follow(MainWindow& window) {
        names.clear();
        QObject::connect(
            &window, &MainWindow::action_started, &window,
            [this](MainWindow::Action a) { names << QVariant::fromValue(a).toString(); });
    }
    QStringList take() { return std::exchange(names, {}); }

    QStringList names;
};

inline void type_into(MainWindow& window, WidgetId id, const QString& text) {
    InputField* edit = window.input(id);
    edit->select_whole_text();
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Delete);
    } else {
        QTest::keyClicks(edit, text);
    }
}

// Clicks and waits for the action's work.
inline void click(MainWindow& window, WidgetId id) {
    QTest::mouseClick(window.button(id), Qt::LeftButton);
    wait_for_work(window);
}

// The two functions and the range every user tries first.
inline void enter_parabola_and_line(MainWindow& window) {
    type_into(window, WidgetId::F1Input, QStringLiteral("x^2"));
    type_into(window, WidgetId::F2Input, QStringLiteral("2"));
    type_into(window, WidgetId::XMinInput, QStringLiteral("-3"));
    type_into(window, WidgetId::XMaxInput, QStringLiteral("3"));
    type_into(window, WidgetId::YMinInput, QStringLiteral("-1"));
    type_into(window, WidgetId::YMaxInput, QStringLiteral("10"));
}

inline void click_row(ResultListView& list, int row) {
    const QRect cell = list.visualRect(list.model()->index(row, 0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
    if (auto* window = qobject_cast<MainWindow*>(list.window())) wait_for_work(*window);
}

inline int count_pixels(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        }
    }
    return count;
}

}  // namespace schnittpunkt::test
