#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "messages/message_sink.h"
#include "range/plot_range.h"

namespace schnittpunkt {

// The two-column result list (x, y) as the search sees it; texts are Windows-1252 bytes.
class ResultList {
  public:
    virtual ~ResultList() = default;
    virtual void append_row() = 0;  // an empty row at the end
    virtual int row_count() const = 0;
    virtual void set_cell(int row, int column, std::string_view text) = 0;
    virtual std::string cell(int row, int column) const = 0;
};

// What one search cost: the evaluations of the difference in the scan, refinements included.
struct SearchCost {
    int64_t evaluations = 0;
};

// Lists the points where f1 = f2 (or the zeros of the one function given) inside the x range,
// scanning the view_width pixel columns of the plot, then fills in y = f1(x) for every row.
// Returns false when nothing was done. Once cancel is set (from another thread), the scan ends
// early and the rows are incomplete.
bool find_intersections(std::string_view f1, std::string_view f2, const RangeTexts& range,
                        int32_t view_width, ResultList& results, MessageSink& messages,
                        SearchCost* cost = nullptr, const std::atomic<bool>* cancel = nullptr);

}  // namespace schnittpunkt
