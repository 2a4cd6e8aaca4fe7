// proven_search with a function text, a range and a small budget: it stays within the budget,
// lists its zeros inside the range in increasing order of their ten-decimal x, once each (two
// zeros may share a text, never an enclosure), each with an enclosure that holds its x text, and
// each zero's enclosure, evaluated again at the highest working precision, still holds 0.

#include <optional>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "roots/counted_function.h"
#include "roots/enclosure_of_text.h"
#include "roots/proven_search.h"

using namespace schnittpunkt;

namespace {

// A zero of d lies in [lo, hi], so no enclosure of d over it may exclude 0, however precise.
void confirm_row(const EnclosureFunction& d, const ProvenZero& row) {
    CountedFunction again(d, 1, nullptr);  // one evaluation
    const Enclosure value = again.over(row.lo, row.hi, Enclosure::kMaxPrecision, 1);
    if (value.excludes_zero()) fuzz::fail("a listed zero where d is not 0", row.x_text);
}

// Two enclosures that touch at a zero of d list that zero twice.
bool may_be_zero_at(const EnclosureFunction& d, const Dyadic& x) {
    CountedFunction again(d, 1, nullptr);  // one evaluation
    return !again.at(x, Enclosure::kMaxPrecision, 1).excludes_zero();
}

void check_search(const EnclosureFunction& d, const ProvenSearchResult& found, double x_min,
                  double x_max, long budget) {
    if (found.evaluations > budget) {
        fuzz::fail("the budget was overrun",
                   std::to_string(found.evaluations) + " of " + std::to_string(budget));
    }
    for (size_t i = 0; i < found.rows.size(); ++i) {
        const ProvenZero& row = found.rows[i];
        fuzz::check_listed_x(row.x_text, row.lo.to_double(), row.hi.to_double(), x_min, x_max);
        confirm_row(d, found.rows[i]);
        if (i == 0) continue;
        // Distinct zeros may round to one text; their enclosures never meet.
        const ProvenZero& before = found.rows[i - 1];
        if (fuzz::compare_decimal_texts(before.x_text, found.rows[i].x_text) > 0) {
            fuzz::fail("zeros not in increasing order", found.rows[i].x_text);
        }
        if (found.rows[i].lo < before.hi ||
            (before.hi == found.rows[i].lo && may_be_zero_at(d, found.rows[i].lo))) {
            fuzz::fail("one zero listed twice", found.rows[i].x_text);
        }
    }
    for (const SearchNote& note : found.notes) {
        if (note.hi < note.lo) fuzz::fail("a note's interval with its ends swapped", note.text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InputReader input(data, size);
    const std::optional<fuzz::RangeCase> c = fuzz::take_range_case(input);
    if (!c) return 0;
    ProvenSearchControl control;
    control.budget = c->budget;
    control.progress = fuzz::checked_progress();
    const EnclosureFunction d = enclosure_of_text(c->function);
    const ProvenSearchResult found = proven_search(d, c->x_min, c->x_max, control);
    check_search(d, found, c->x_min, c->x_max, c->budget);
    return 0;
}
