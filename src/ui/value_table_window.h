#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QTableView;

namespace schnittpunkt {

class MainWindow;
class ValueTableModel;

// "Wertetabelle": a window of its own beside the main window, with "von", "bis" and "Schritt"
// (a decimal comma is accepted) and the columns x, f1(x), f2(x) of the functions the main
// window holds, then f1'(x), f2'(x) where their graphs are shown; it follows edits of those,
// the derivative entries and its own inputs. The rows can be copied as
// TAB-separated lines (Ctrl+C, the selected rows or all) and saved as CSV.
class ValueTableWindow final : public QWidget {
    Q_OBJECT
  public:
    // Opens with the main window's X range and a tenth of it as the step.
    explicit ValueTableWindow(MainWindow& window);

    QLineEdit* from_input() const { return from_; }
    QLineEdit* to_input() const { return to_; }
    QLineEdit* step_input() const { return step_; }
    QTableView* view() const { return view_; }
    ValueTableModel* model() const { return model_; }
    // What is shown instead of rows: a range that gives none, a wrongly written function.
    QString message() const;

    // The selected rows, or every row when none is selected, as TAB-separated lines.
    QString rows_as_text() const;
    // Every row with the header, as RFC 4180 CSV (CRLF line ends, fields quoted where needed).
    QByteArray rows_as_csv() const;
    // Asks for the CSV file's name; an empty text cancels. A file dialog unless replaced.
    void set_save_path_dialog(std::function<QString()> ask) { ask_save_path_ = std::move(ask); }
    void save_csv();

  private:
    void rebuild();
    void show_problem(const QString& text);

    MainWindow& window_;
    QLineEdit* from_;
    QLineEdit* to_;
    QLineEdit* step_;
    QLabel* message_;
    QTableView* view_;
    ValueTableModel* model_;
    std::function<QString()> ask_save_path_;
};

}  // namespace schnittpunkt
