#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include "functions/function_for_text.h"
#include "range/plot_range.h"

namespace schnittpunkt {

class MainWindow;

// What the readout shows for a pointer position: x and y in function units and both
// functions' values at x, written as the range texts are (within a thousandth of a pixel), "kein
// Wert" where a function is not given, has no value or is wrongly written. Windows-1252 bytes.
struct ReadoutTexts {
    std::string x;
    std::string y;
    std::string f1;
    std::string f2;
    friend bool operator==(const ReadoutTexts&, const ReadoutTexts&) = default;
};

// The two functions the readout holds, compiled again when their texts change.
struct ReadoutFunctions {
    FunctionForText f1;
    FunctionForText f2;
};

// Nothing when the range texts give no range the plot could show. Evaluates both functions
// once, through the held ones.
std::optional<ReadoutTexts> readout_texts(ReadoutFunctions& functions, const RangeTexts& range,
                                          std::string_view f1, std::string_view f2, double column,
                                          double row, double view_width, double view_height);

// A small box in a corner of the plot view, over the picture (never drawn into it), with the
// coordinates under the pointer while the pointer is over the plot. It moves to the other top
// corner when the pointer comes near it.
class CoordinateReadout final : public QWidget {
    Q_OBJECT

  public:
    explicit CoordinateReadout(MainWindow& window);

    // The shown lines, "" while hidden.
    QString text() const { return isVisible() ? text_ : QString(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void show_at(QPointF pointer);
    void place(QPointF pointer);

    MainWindow& window_;
    ReadoutFunctions functions_;
    QString text_;
};

}  // namespace schnittpunkt
