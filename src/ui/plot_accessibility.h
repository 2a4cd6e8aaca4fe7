#pragma once

#include <QString>

#include "range/plot_range.h"

namespace schnittpunkt {

class MainWindow;

// What a screen reader says about the picture: the functions drawn and the range, e.g.
// "f1(x) = x^2, f2(x) = 2; x von -3 bis 3, y von -1 bis 10".
QString plot_description(const QString& f1, const QString& f2, const QString& x_min,
                         const QString& x_max, const QString& y_min, const QString& y_max);

// Gives the plot view the role of a graphic and keeps its description up to date: "leer" after
// an edit, the functions and the range after each drawing.
void describe_plot_for_screen_readers(MainWindow& window);

}  // namespace schnittpunkt
