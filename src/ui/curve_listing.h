#pragma once

#include <QMetaType>
#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "analysis/curve_points.h"
#include "messages/message_sink.h"
#include "plot/plot_driver.h"

namespace schnittpunkt {

class ResultListView;

// A row of "Extrem- und Wendepunkte": the point, of f1 (1) or f2 (2), with y = f at its x text.
struct ListedPoint {
    int function = 1;
    CurvePoint point{};
    std::string y_text;
};

struct CurveListing {
    std::vector<ListedPoint> points;  // f1's by x, then f2's
    std::vector<std::string> notes;   // Windows-1252, as the engine's texts
};

// The Hoch-, Tief-, Sattel- and Wendepunkte of f1 and of f2, each analysed on its own, on the
// worker. A bad range or a function without a value at x = 0 gives the search's message and
// nothing listed.
CurveListing list_curve_points(const PlotInputs& inputs, MessageSink& messages,
                               const std::atomic<bool>& cancel);

// Fills the list with the rows x, y, Art and the notes; each row keeps its point for the tangent.
void show_curve_listing(const CurveListing& listing, ResultListView& list);

// The point behind a row of such a list; none for a row of the search or a note.
std::optional<ListedPoint> listed_point(const ResultListView& list, int row);

}  // namespace schnittpunkt

Q_DECLARE_METATYPE(schnittpunkt::ListedPoint)
