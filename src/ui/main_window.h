#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QMargins>
#include <QSize>
#include <QWidget>
#include <array>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "messages/message_sink.h"
#include "plot/canvas.h"
#include "plot/drawing_record.h"
#include "plot/plot_driver.h"
#include "range/plot_range.h"
#include "ui/layout.h"
#include "ui/widget_id.h"

class QAction;
class QLabel;
class QPrinter;
class QPushButton;
class QMenuBar;
class QStatusBar;

namespace schnittpunkt {

enum class ListContent;
class BackgroundWork;
class CoordinateReadout;
class ErrorSelection;
class InputField;
class InputLengthGuard;
class PlotView;
class ResultListView;
class ValueTableWindow;
class ViewNavigation;

// The program's one window. Its widgets are addressed by WidgetId; each user event runs one
// action to its end, and actions never overlap. The long part of a plot or a search runs on a
// worker (BackgroundWork) while the window stays responsive: a new action, an edit, a view
// change, Esc or the close request cancels it, and what came waits until the cancelled action
// has ended. The picture and the list are replaced, and the work's boxes shown, when the work
// ends; a cancelled action leaves them as they were. While an action waits in a message box (a
// nested event loop), no other action starts: clicks and list gestures are dropped, as a window
// blocked by a modal box drops them, while size changes, edits and the close request wait and
// run afterwards in the order they came.
class MainWindow final : public QWidget {
    Q_OBJECT
  public:
    // What a user event runs. Redraw is the resize path (layout, then the redraw of the row
    // selected before it); Blank is an edit's clearing of the list and the picture; Analysis
    // lists the Extrem- und Wendepunkte, Tangent gives the tangent at the marked row, Areas lists
    // the Flächen zwischen den Graphen.
    enum class Action {
        Plot,
        Search,
        Selection,
        Redraw,
        Blank,
        Save,
        Print,
        Analysis,
        Tangent,
        Areas
    };
    Q_ENUM(Action)

    // Takes the plot picture, which exists before the window.
    explicit MainWindow(QImage plot_image);
    ~MainWindow() override;

    // Opens the window with its status bar and widgets, blanks the picture, hands it to the
    // plot view and shows the window. False when the window could not be opened.
    bool open_main_window();

    // nullptr before open_main_window; the typed accessors return nullptr for other kinds.
    QWidget* widget(WidgetId id) const;
    InputField* input(WidgetId id) const;
    QPushButton* button(WidgetId id) const;
    QLabel* label(WidgetId id) const;
    ResultListView* result_list() const;
    PlotView* plot_view() const;
    QStatusBar* status_bar() const { return status_bar_; }
    QMenuBar* menu_bar() const { return menu_bar_; }
    // The widgets and the status bar, below the menu bar.
    QWidget* form() const { return form_; }
    // The off-screen picture the actions draw into (what the view shows once handed over).
    const QImage& plot_image() const { return plot_image_; }
    // The drawing calls of the picture the view shows, for the SVG file and the printer.
    const DrawingRecord& picture_record() const { return picture_record_; }

    // Where message boxes go (not owned); nullptr restores the window's own modal boxes.
    void set_message_sink(MessageSink* sink);
    // Asks for the file the picture is saved to; an empty text cancels. The file's suffix picks
    // the format (".svg" SVG, any other PNG). A file dialog unless replaced.
    void set_save_path_dialog(std::function<QString()> ask);
    // Asks whether and where to print, setting up the printer; false cancels. Qt's print
    // dialog unless replaced.
    void set_print_dialog(std::function<bool(QPrinter&)> ask);

    bool action_running() const { return running_; }
    // An action's work runs on the worker (the action is under way, but no box is open).
    bool work_running() const;
    // An action is under way outside its work: it waits in a message box.
    bool in_message_box() const { return running_ && !work_running(); }

    // "Analyse > Flächen zwischen den Graphen" (areas_list.cpp).
    void on_areas_clicked();

    // "Wertetabelle": opened on first use, shown and raised after.
    ValueTableWindow* open_value_table();

    // "Analyse > Extrem- und Wendepunkte" and "Tangente im markierten Punkt".
    void on_curve_points_requested();
    void on_tangent_requested();
    // "Ableitung f1'" (function 0) and "Ableitung f2'" (1) of the Ansicht menu, made checkable
    // here: where one is checked, the picture and the value table show that f'. Turning one on
    // or off redraws as a size change does.
    void add_derivative_toggle(int function, QAction* toggle);
    QAction* derivative_toggle(int function) const { return derivative_toggles_[function]; }
    bool derivative_shown(int function) const;

  signals:
    void action_started(schnittpunkt::MainWindow::Action action);
    void action_finished(schnittpunkt::MainWindow::Action action);
    // The close box or "BEENDEN" ended the window; the program ends with code 0.
    void quit_requested();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    friend class ViewNavigation;     // a view change is an edit followed by the plot action
    friend class CoordinateReadout;  // reads the inputs as the actions do
    friend class InputLengthGuard;   // says why a paste was refused
    friend class ValueTableWindow;   // reads the functions and the range as the actions do

    // The box for a paste beyond the inputs' limit; none while an action waits in a box.
    void show_input_too_long();
    // The box for an edit of an input that the memory left could not hold.
    void show_input_out_of_memory();

    // What waits for the running action: the events a box holds back, and actions that came
    // while work ran.
    enum class Waiting { Resize, Edit, Close, Action };
    struct Pending {
        Waiting kind;
        std::function<void()> run;  // for Action
    };

    // Opens on the work area: moved, and where it is too small, made smaller.
    void place_on_work_area(const QMargins& frame);
    void create_menu_and_form();
    void create_widgets();
    void create_status_bar();
    void set_size_bounds();
    void set_tab_order_and_names();
    void connect_events();

    WindowGeometry read_geometry() const;
    void apply_geometry(const WindowGeometry& geometry);
    void layout_main_window();
    void place_status_bar();

    // Event handlers.
    void on_size_changed();
    void on_input_edited();
    void on_plot_clicked();
    void on_intersect_clicked();
    void on_list_gesture();
    void on_quit_clicked();
    void on_save_requested();
    void on_print_requested();
    // The list's own action again, for a new view: the search, or the areas.
    void rerun_list_action(ListContent content);

    // Runs one action unless another is running; false when it did not run.
    bool run_action(Action action, const std::function<void()>& body);
    void wait_for_action(Waiting event);
    void run_waiting_events();
    void end_action();
    void guarded(Action action, const std::function<void()>& body);
    // While work runs: cancels it, drops the actions still waiting and lets run wait in their
    // place; false when no work runs.
    bool replace_running_work(const std::function<void()>& run);
    // Runs now when no action is under way, else after the actions waiting (for view changes,
    // which chain their actions).
    void queue_action(const std::function<void()>& run);
    void drop_waiting_actions();
    void cancel_work();
    // Runs job on the worker; at_end on the window's thread when it finished uncancelled.
    void start_work(std::function<void(const std::atomic<bool>&)> job,
                    std::function<void()> at_end);

    // The actions (actions.cpp).
    void resize_path();
    void plot_action();
    void search_action();
    void areas_action();
    // The x span that a selected row of areas shades; nothing for a row of points.
    std::optional<std::pair<double, double>> shaded_span(int row) const;
    void selection_action();
    void fill_empty_range();
    void redraw_row(int row);
    void blank_sequence();
    void save_picture();
    void print_picture();
    // (analysis_actions.cpp)
    void curve_points_action();
    void tangent_action();
    void take_tangent_into_f2(const QString& line);
    // Draws a new picture: on the image and into the record, then hands the image to the view.
    void draw_picture(const std::function<void(Canvas&)>& draw);
    // The same on the worker: the new picture replaces the shown one when the work ends, after
    // at_end, and before the work's boxes are shown.
    void draw_picture_in_work(
        std::function<void(Canvas&, MessageSink&, const std::atomic<bool>&)> draw,
        std::function<void()> at_end);
    // Work that draws nothing; at_end, then the work's boxes.
    void run_in_work(std::function<void(MessageSink&, const std::atomic<bool>&)> job,
                     std::function<void()> at_end);
    void blank(Canvas& canvas) const;
    void hand_image_to_view();

    std::string text_of(WidgetId input) const;
    RangeTexts read_range_texts() const;
    PlotInputs read_plot_inputs() const;
    MessageSink& messages();

    QImage plot_image_;
    QImage shown_image_;  // what the view shows
    // The picture and the record shown before, drawn over by the next work.
    QImage spare_image_;
    DrawingRecord spare_record_;
    std::array<QWidget*, kWidgetCount> widgets_{};
    QStatusBar* status_bar_ = nullptr;
    std::unique_ptr<MessageSink> own_messages_;
    MessageSink* messages_ = nullptr;
    std::function<QString()> ask_save_path_;
    std::function<bool(QPrinter&)> ask_print_;
    std::unique_ptr<QPrinter> printer_;  // made at the first print, keeps its settings after
    DrawingRecord picture_record_;
    bool running_ = false;
    // While the list holds areas: each row's region from and to, the Summe's last.
    std::vector<std::pair<double, double>> area_spans_;
    ValueTableWindow* value_table_ = nullptr;
    std::array<QAction*, 2> derivative_toggles_{};  // owned by their menu
    QMenuBar* menu_bar_ = nullptr;
    QWidget* form_ = nullptr;
    int menu_height_ = 0;
    QSize minimum_size_;        // as placed on the work area
    QElapsedTimer framed_;      // since the window manager framed the window
    int corrections_left_ = 5;  // moves into the work area once the frame is known
    bool draining_ = false;
    std::deque<Pending> waiting_;
    Action current_ = Action::Plot;
    QAction* escape_ = nullptr;
    ViewNavigation* navigation_ = nullptr;  // child objects
    CoordinateReadout* readout_ = nullptr;
    ErrorSelection* error_selection_ = nullptr;  // passes the messages on
    // Last, so that it ends its work before the rest of the window goes.
    std::unique_ptr<BackgroundWork> work_;
};

}  // namespace schnittpunkt
