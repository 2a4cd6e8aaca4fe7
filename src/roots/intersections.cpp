/*
 * Turns one or two function texts and an x range into rows for the zeros of their difference, plus
 * notes on intervals. The entry point finishes its checks before the result list is touched, then
 * the search runs and its rows and notes are copied out. The difference is used in two forms:
 * enclosures built from its text locate the zeros, while the compiled form tests the definition
 * and supplies y when f1 is empty.
 */
#include "roots/intersections.h"

#include <cmath>
#include <optional>

#include "expr/decimal_text.h"
#include "expr/evaluate.h"
#include "functions/compiled_function.h"
#include "functions/evaluate_at.h"
#include "roots/cell_text.h"
#include "roots/difference_text.h"
#include "roots/enclosure_of_text.h"
#include "roots/proven_search.h"

namespace schnittpunkt {
namespace {

constexpr std::string_view kVariable = "x";
constexpr std::string_view kMessageTitle = "Achtung!!!";
constexpr std::string_view kMessageText = "eine der Funktionen ist falsch definiert";

constexpr std::string_view kBadRange = "Bereich falsch definiert";

ResultList::NoteKind note_kind(SearchNote::Kind kind) {
    return kind == SearchNote::Kind::ZeroInterval ? ResultList::NoteKind::ZeroInterval
                                                  : ResultList::NoteKind::Incomplete;
}

// Every row present, earlier searches' included, gets y = f1 at the double its x text reads as;
// without f1, the difference -(f2) gives y (as evaluate_at keeps the remembered text for an
// empty one).
void write_rows(std::string_view f1, CompiledFunction& difference, const ProvenSearchResult& found,
                ResultList& results) {
    for (const ProvenZero& zero : found.rows) {
        results.append_row();
        results.set_cell(results.row_count() - 1, 0, zero.x_text);
    }
    std::optional<CompiledFunction> first;
    if (!f1.empty()) first.emplace(kVariable, lower_case(f1));
    CompiledFunction& function = first ? *first : difference;
    const int rows = results.row_count();
    for (int r = 0; r < rows; ++r) {
        // x is read back from the cell, so y belongs to the number shown, not to the exact zero:
        // with f1 = x*x, a row 1.4142135624 gives the square of that decimal.
        const double x = read_decimal(results.cell(r, 0));
        results.set_cell(r, 1, cell_text(function.value_at(x)));
    }
    for (const SearchNote& note : found.notes) results.add_note(note_kind(note.kind), note.text);
}

ProvenSearchResult search(std::string_view f1, std::string_view f2, const std::string& d,
                          const PlotRange& range, const ProvenSearchControl& given) {
    ProvenSearchControl control = given;
    control.two_functions = !f1.empty() && !f2.empty();
    // Only the texts are compared, ignoring case: x+1 and X+1 match and yield notes without rows,
    // while x+1 and 1+x take the general search.
    if (control.two_functions && lower_case(f1) == lower_case(f2))
        return equal_functions_search(enclosure_of_text(f1), range.x_min, range.x_max, control);
    return proven_search(enclosure_of_text(d), range.x_min, range.x_max, control);
}

}  // namespace

bool find_intersections(std::string_view f1, std::string_view f2, const RangeTexts& range,
                        int32_t view_width, ResultList& results, MessageSink& messages,
                        SearchCost* cost, const ProvenSearchControl& control) {
    const std::string d = difference_text(f1, f2);
    if (d.empty()) return false;
    if (range.all_empty()) return false;
    const PlotRange plot_range = read_plot_range(range);
    // Negating the comparison also rejects NaN, which compares false, and equal bounds; infinite
    // ones can pass it and need the isfinite tests.
    if (!(plot_range.x_min < plot_range.x_max) || !std::isfinite(plot_range.x_min) ||
        !std::isfinite(plot_range.x_max)) {
        messages.show_message(kMessageTitle, kBadRange);
        return false;
    }
    CompiledFunction function(kVariable, lower_case(d));
    if (!accepts_function(function.evaluate_with_text(0.0, nullptr, nullptr))) {
        messages.show_message(kMessageTitle, kMessageText);
        return false;
    }
    (void)view_width;
    const ProvenSearchResult found = search(f1, f2, d, plot_range, control);
    // Written only after a search has run; on a false return the caller's cost keeps its old
    // value.
    if (cost) cost->evaluations = found.evaluations;
    write_rows(f1, function, found, results);
    return true;
}

}  // namespace schnittpunkt
