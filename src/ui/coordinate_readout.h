#pragma once

#include <QWidget>
#include <optional>
#include <string>
#include <string_view>

#include "functions/compiled_function.h"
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

// The two functions the readout evaluates. Their texts come only when they change, so that a
// pointer move neither converts nor compares a long text.
class ReadoutFunctions {
  public:
    // The inputs' texts as Windows-1252 bytes, as the user wrote them.
    void set_texts(std::string_view f1, std::string_view f2);
    // Nothing where the text is empty.
    CompiledFunction* f1() { return f1_ ? &*f1_ : nullptr; }
    CompiledFunction* f2() { return f2_ ? &*f2_ : nullptr; }

  private:
    std::optional<CompiledFunction> f1_;
    std::optional<CompiledFunction> f2_;
};

// Nothing when the range texts give no range the plot could show. Evaluates both functions
// once.
std::optional<ReadoutTexts> readout_texts(ReadoutFunctions& functions, const RangeTexts& range,
                                          double column, double row, double view_width,
                                          double view_height);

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
    void follow_inputs();
    void place(QPointF pointer);

    MainWindow& window_;
    ReadoutFunctions functions_;
    QString f1_text_;  // the inputs' texts that functions_ holds
    QString f2_text_;
    QString text_;
};

}  // namespace schnittpunkt
