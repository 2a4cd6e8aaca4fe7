#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "messages/message_sink.h"
#include "range/plot_range.h"
#include "roots/proven_search.h"

namespace schnittpunkt {

// The two-column result list (x, y) as the search sees it; texts are Windows-1252 bytes.
class ResultList {
  public:
    enum class NoteKind { ZeroInterval, Incomplete };

    virtual ~ResultList() = default;
    virtual void append_row() = 0;      // an empty row at the end
    virtual int row_count() const = 0;  // the rows of points, notes not counted
    virtual void set_cell(int row, int column, std::string_view text) = 0;
    virtual std::string cell(int row, int column) const = 0;
    // A note after the rows: an interval where the functions agree, or one left undecided.
    virtual void add_note(NoteKind kind, std::string_view text) = 0;
};

// What one search cost: the enclosure evaluations of the difference.
struct SearchCost {
    int64_t evaluations = 0;
};

// Lists the points where f1 = f2 (or the zeros of the one function given) inside the x range,
// each shown by enclosures, then y = f1(x) at the double each x text reads as, and the notes.
// view_width plays no part in the rows. Returns false when nothing was done.
bool find_intersections(std::string_view f1, std::string_view f2, const RangeTexts& range,
                        int32_t view_width, ResultList& results, MessageSink& messages,
                        SearchCost* cost = nullptr, const ProvenSearchControl& control = {});

}  // namespace schnittpunkt
