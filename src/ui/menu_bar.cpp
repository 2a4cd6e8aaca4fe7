/*
 * Fills the menu bar with entries that start work defined elsewhere, keeping no state of its own.
 * Some entries are actions borrowed from the plot view and the navigation, some click an existing
 * form button, and the rest call the window directly. The bar, the widgets and the navigation must
 * exist beforehand, since they are dereferenced unchecked; open_main_window calls this after
 * creating them and then measures the bar's height.
 */
#include "ui/menu_bar.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "ui/help_dialogs.h"
#include "ui/main_window.h"
#include "ui/plot_view.h"
#include "ui/result_list_view.h"
#include "ui/view_navigation.h"

namespace schnittpunkt {
namespace {

void fill_file_menu(MainWindow& window, QMenu& menu) {
    // The same QAction objects the plot view holds: adding them to a menu does not transfer
    // ownership, and a change of their state shows in both places.
    menu.addAction(window.plot_view()->save_action());
    menu.addAction(window.plot_view()->print_action());
    menu.addSeparator();
    QAction* quit = menu.addAction(QStringLiteral("&Beenden"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setShortcutContext(Qt::WindowShortcut);
    // As "BEENDEN" does: nothing while an action waits in a box.
    QObject::connect(quit, &QAction::triggered, window.button(WidgetId::QuitButton),
                     &QPushButton::click);
}

void fill_view_menu(MainWindow& window, ViewNavigation& navigation, QMenu& menu) {
    menu.addAction(navigation.zoom_in_action());
    menu.addAction(navigation.zoom_out_action());
    menu.addAction(navigation.restore_action());
    menu.addSeparator();
    // The number is the index into the window's two toggle slots, so only 0 and 1 are valid.
    window.add_derivative_toggle(0, menu.addAction(QStringLiteral("Ableitung f&1'")));
    window.add_derivative_toggle(1, menu.addAction(QStringLiteral("Ableitung f&2'")));
}

void fill_analysis_menu(MainWindow& window, QMenu& menu) {
    QAction* search = menu.addAction(QStringLiteral("&Schnittpunkte/Nullstellen"));
    // Clicking the button takes the path of a real click through on_intersect_clicked, which first
    // replaces running work.
    QObject::connect(search, &QAction::triggered, window.button(WidgetId::IntersectButton),
                     &QPushButton::click);
    // The window is the context object, so the connection ends with it and the captured reference
    // is not used afterwards.
    QObject::connect(menu.addAction(QStringLiteral("&Extrem- und Wendepunkte")),
                     &QAction::triggered, &window,
                     [&window] { window.on_curve_points_requested(); });
    QAction* tangent = menu.addAction(QStringLiteral("&Tangente im markierten Punkt"));
    QObject::connect(tangent, &QAction::triggered, &window,
                     [&window] { window.on_tangent_requested(); });
    // Only with a marked row: notes cannot be selected.
    tangent->setEnabled(false);
    ResultListView& list = *window.result_list();
    QObject::connect(
        list.selectionModel(), &QItemSelectionModel::selectionChanged, tangent, [&list, tangent] {
            // Row 2 of a list of points enables the entry; row 2 of areas, or no selection (-1),
            // disables it.
            tangent->setEnabled(list.selected_row() != -1 && list.content() != ListContent::Areas);
        });
    menu.addSeparator();
    QObject::connect(menu.addAction(QStringLiteral("&Fl\u00e4chen zwischen den Graphen")),
                     &QAction::triggered, &window, [&window] { window.on_areas_clicked(); });
    QObject::connect(menu.addAction(QStringLiteral("Wertetabelle \u2026")), &QAction::triggered,
                     &window, [&window] { window.open_value_table(); });
}

void fill_help_menu(MainWindow& window, QMenu& menu) {
    QObject::connect(menu.addAction(QStringLiteral("&Funktionen und Operatoren \u2026")),
                     &QAction::triggered, &window, [&window] { show_language_help(window); });
    QObject::connect(menu.addAction(QStringLiteral("\u00dc&ber Schnittpunkt \u2026")),
                     &QAction::triggered, &window, [&window] { show_about(window); });
}

}  // namespace

// The order of the calls is the order on the bar. The marked letters T, A, L and H differ, so each
// opens one menu.
void fill_menu_bar(MainWindow& window, ViewNavigation& navigation) {
    QMenuBar& bar = *window.menu_bar();
    fill_file_menu(window, *bar.addMenu(QStringLiteral("Da&tei")));
    fill_view_menu(window, navigation, *bar.addMenu(QStringLiteral("&Ansicht")));
    fill_analysis_menu(window, *bar.addMenu(QStringLiteral("Ana&lyse")));
    fill_help_menu(window, *bar.addMenu(QStringLiteral("&Hilfe")));
}

}  // namespace schnittpunkt
