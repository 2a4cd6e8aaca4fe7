#include "ui/plot_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "ui/input_field.h"
#include "ui/main_window.h"
#include "ui/plot_view.h"

namespace schnittpunkt {
namespace {

// A plain widget reads as a "filler"; the picture is a graphic.
QAccessibleInterface* plot_view_interface(const QString&, QObject* object) {
    if (auto* view = qobject_cast<PlotView*>(object)) {
        return new QAccessibleWidget(view, QAccessible::Graphic);
    }
    return nullptr;
}

// A screen reader reads a function of a few lines; a pasted megabyte is told by its start.
constexpr qsizetype kLongestToldText = 200;

QString text_of(const MainWindow& window, WidgetId id) {
    const QString text = window.input(id)->text();
    if (text.size() <= kLongestToldText) return text;
    return text.left(kLongestToldText) + QStringLiteral(" \u2026");
}

}  // namespace

QString plot_description(const QString& f1, const QString& f2, const QString& x_min,
                         const QString& x_max, const QString& y_min, const QString& y_max) {
    QStringList functions;
    if (!f1.isEmpty()) functions << QStringLiteral("f1(x) = ") + f1;
    if (!f2.isEmpty()) functions << QStringLiteral("f2(x) = ") + f2;
    const QString drawn = functions.isEmpty() ? QStringLiteral("keine Funktion")
                                              : functions.join(QStringLiteral(", "));
    return QStringLiteral("%1; x von %2 bis %3, y von %4 bis %5")
        .arg(drawn, x_min, x_max, y_min, y_max);
}

void describe_plot_for_screen_readers(MainWindow& window) {
    static const bool installed = [] {
        QAccessible::installFactory(plot_view_interface);
        return true;
    }();
    (void)installed;
    const auto update = [&window](MainWindow::Action action) {
        // An edit blanks the picture; every drawing shows the functions in the range.
        if (action == MainWindow::Action::Blank) {
            window.plot_view()->setAccessibleDescription(QStringLiteral("leer"));
            return;
        }
        window.plot_view()->setAccessibleDescription(plot_description(
            text_of(window, WidgetId::F1Input), text_of(window, WidgetId::F2Input),
            text_of(window, WidgetId::XMinInput), text_of(window, WidgetId::XMaxInput),
            text_of(window, WidgetId::YMinInput), text_of(window, WidgetId::YMaxInput)));
    };
    update(MainWindow::Action::Blank);
    QObject::connect(&window, &MainWindow::action_finished, window.plot_view(), update);
}

}  // namespace schnittpunkt
