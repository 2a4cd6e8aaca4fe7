/*
 * Fills a window with a table of function values and keeps it in step with its sources. Edits of
 * the range inputs here, of the main window's two function inputs, and toggles of its derivative
 * entries all lead to one rebuild, which checks the functions and the range and then hands a grid
 * and columns to the model. The first problem found replaces the rows with a message. Copying and
 * saving read their text back from the model, so they give what the table shows.
 */
#include "ui/value_table_window.h"

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTableView>
#include <charconv>

#include "expr/decimal_text.h"
#include "expr/lower_case.h"
#include "functions/evaluate_at.h"
#include "functions/value_table.h"
#include "ui/engine_text.h"
#include "ui/input_field.h"
#include "ui/main_window.h"
#include "ui/value_table_model.h"

namespace schnittpunkt {
namespace {

// The text is the shortest that reads back as the same double, so 0.1 stays "0.1". to_chars writes
// no terminator, which is why the length comes from the end pointer.
QString shortest_text(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
}

// Only a comma, a quote or a line break forces quotes; other text passes unchanged. For example,
// a"b becomes "a""b".
QString csv_field(const QString& text) {
    const bool quoted =
        text.contains(u',') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r');
    if (!quoted) return text;
    QString escaped = text;
    // Inner quotes are doubled before the outer pair is added; the other way round, the enclosing
    // quotes would be doubled too.
    escaped.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

// Each input takes two grid columns, label then field, so input 1 sits in grid columns 2 and 3.
// Neither widget gets a parent here: the layout, already installed on the window, takes them over
// when they are added.
QLineEdit* add_input(QGridLayout& grid, int column, const QString& label, const QString& text) {
    auto* edit = new QLineEdit(text);
    auto* name = new QLabel(label);
    name->setBuddy(edit);
    edit->setAccessibleName(label);
    grid.addWidget(name, 0, 2 * column);
    grid.addWidget(edit, 0, 2 * column + 1);
    return edit;
}

}  // namespace

ValueTableWindow::ValueTableWindow(MainWindow& window)
    : QWidget(&window, Qt::Window), window_(window), model_(new ValueTableModel(this)) {
    setWindowTitle(QStringLiteral("Wertetabelle"));
    const RangeTexts range = window.read_range_texts();
    // The default of -10 to 10 applies only when both texts are empty, and then gives a step of 2.
    // One filled bound is enough to have both read from the main window.
    const bool empty = range.x_min.empty() && range.x_max.empty();
    const double from = empty ? -10 : read_range_text(range.x_min);
    const double to = empty ? 10 : read_range_text(range.x_max);
    auto* grid = new QGridLayout(this);
    from_ = add_input(*grid, 0, QStringLiteral("von"), shortest_text(from));
    to_ = add_input(*grid, 1, QStringLiteral("bis"), shortest_text(to));
    step_ = add_input(*grid, 2, QStringLiteral("Schritt"), shortest_text((to - from) / 10));
    message_ = new QLabel(this);
    grid->addWidget(message_, 1, 0, 1, 6);
    view_ = new QTableView(this);
    view_->setModel(model_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->verticalHeader()->hide();
    // Rows of one height: the view never measures a million of them.
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    view_->setAccessibleName(QStringLiteral("Wertetabelle"));
    grid->addWidget(view_, 2, 0, 1, 6);
    auto* copy = new QPushButton(QStringLiteral("&Kopieren"), this);
    auto* save = new QPushButton(QStringLiteral("Als CSV &speichern \u2026"), this);
    grid->addWidget(copy, 3, 0, 1, 3);
    grid->addWidget(save, 3, 3, 1, 3);
    auto* copy_keys = new QAction(this);
    copy_keys->setShortcut(QKeySequence::Copy);
    // With this context the copy key also works when the focus is outside the table, for instance
    // on a button.
    copy_keys->setShortcutContext(Qt::WindowShortcut);
    addAction(copy_keys);
    const auto to_clipboard = [this] { QGuiApplication::clipboard()->setText(rows_as_text()); };
    connect(copy, &QPushButton::clicked, this, to_clipboard);
    connect(copy_keys, &QAction::triggered, this, to_clipboard);
    connect(save, &QPushButton::clicked, this, &ValueTableWindow::save_csv);
    ask_save_path_ = [this] {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Wertetabelle speichern"), {},
                                            QStringLiteral("CSV (*.csv)"));
    };
    // Connected only after the inputs have been filled, so setting up the window does not trigger
    // a rebuild for each text. The two function inputs belong to the main window; with this window
    // as receiver, their connections end when it is destroyed.
    for (QLineEdit* edit : std::initializer_list<QLineEdit*>{
             from_, to_, step_, window.input(WidgetId::F1Input), window.input(WidgetId::F2Input)}) {
        connect(edit, &QLineEdit::textChanged, this, &ValueTableWindow::rebuild);
    }
    for (int function = 0; function < 2; ++function) {
        // The main window may have no toggle for a function, in which case there is nothing to
        // follow.
        if (QAction* toggle = window.derivative_toggle(function)) {
            connect(toggle, &QAction::toggled, this, &ValueTableWindow::rebuild);
        }
    }
    resize(520, 600);
    // Must come last, as it uses the inputs, the label and the model set up above.
    rebuild();
}

QString ValueTableWindow::message() const {
    return message_->text();
}

// Empties the model along with setting the text, so that rows of an earlier, valid input never
// stand below the message.
void ValueTableWindow::show_problem(const QString& text) {
    message_->setText(text);
    model_->set_table(TableGrid{}, {});
}

// Checks run in a fixed order: each function, then that there is at least one, then the range. The
// first failure returns through show_problem, and the model gets new columns only when all have
// passed.
void ValueTableWindow::rebuild() {
    std::vector<ValueTableModel::Column> columns;
    const WidgetId inputs[] = {WidgetId::F1Input, WidgetId::F2Input};
    std::string functions[2];
    for (int i = 0; i < 2; ++i) {
        functions[i] = lower_case(window_.text_of(inputs[i]));
        if (functions[i].empty()) continue;
        // One evaluation at x = 0 serves as the check of the definition; if its text is not
        // accepted, it becomes the detail of the message.
        const std::string at_zero(evaluate_at(0.0, nullptr, nullptr, "x", functions[i]));
        if (!accepts_function(at_zero)) {
            return show_problem(QStringLiteral("Funktion %1 ist falsch definiert: %2")
                                    .arg(i + 1)
                                    .arg(from_engine_text(at_zero)));
        }
        // The number comes from the input, not from the column's position: with f1 empty, the only
        // value column is still headed f2(x).
        columns.push_back({QStringLiteral("f%1(x)").arg(i + 1), functions[i], nullptr});
    }
    if (columns.empty()) {
        return show_problem(QStringLiteral("Mindestens eine Funktion muss definiert sein"));
    }
    // After the values, f1'(x) and f2'(x) of the functions whose derivative graph is shown.
    for (int i = 0; i < 2; ++i) {
        if (functions[i].empty() || !window_.derivative_shown(i)) continue;
        columns.push_back({QStringLiteral("f%1'(x)").arg(i + 1), functions[i],
                           std::make_shared<DerivativeFunction>(functions[i])});
    }
    const TableLayout layout = table_layout(read_range_text(to_engine_text(from_->text())),
                                            read_range_text(to_engine_text(to_->text())),
                                            read_range_text(to_engine_text(step_->text())));
    if (layout.problem != TableProblem::None) {
        return show_problem(from_engine_text(table_problem_text(layout.problem)));
    }
    // Clears an earlier problem, including a failed save, now that rows are about to be shown.
    message_->clear();
    model_->set_table(layout.grid, std::move(columns));
}

QString ValueTableWindow::rows_as_text() const {
    QList<int> rows;
    for (const QModelIndex& index : view_->selectionModel()->selectedRows()) rows << index.row();
    // The selection model promises no order, so the rows are sorted to copy them from top to
    // bottom whatever order they were clicked in.
    std::sort(rows.begin(), rows.end());
    if (rows.isEmpty()) {
        for (int row = 0; row < model_->rowCount(); ++row) rows << row;
    }
    QString text;
    for (const int row : rows) {
        for (int column = 0; column < model_->columnCount(); ++column) {
            if (column > 0) text += u'\t';
            text += model_->cell(row, column);
        }
        // Every row ends with a line break, the last one too. Unlike the CSV, this text has no
        // header line.
        text += u'\n';
    }
    return text;
}

// Walks all rows through the model regardless of the selection, so cells never scrolled into view
// are worked out here. The header line is written even if there are no rows.
QByteArray ValueTableWindow::rows_as_csv() const {
    QString text;
    for (int column = 0; column < model_->columnCount(); ++column) {
        if (column > 0) text += u',';
        text += csv_field(model_->header(column));
    }
    text += QStringLiteral("\r\n");
    for (int row = 0; row < model_->rowCount(); ++row) {
        for (int column = 0; column < model_->columnCount(); ++column) {
            if (column > 0) text += u',';
            text += csv_field(model_->cell(row, column));
        }
        text += QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

void ValueTableWindow::save_csv() {
    const QString path = ask_save_path_();
    if (path.isEmpty()) return;
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failure at
    // any step leaves an existing file as it was. The chain stops at the first failing step, whose
    // error the message then reports.
    const bool saved =
        file.open(QIODevice::WriteOnly) && file.write(rows_as_csv()) >= 0 && file.commit();
    if (!saved) {
        message_->setText(QStringLiteral("Die Datei %1 konnte nicht gespeichert werden: %2")
                              .arg(path, file.errorString()));
    }
}

}  // namespace schnittpunkt
