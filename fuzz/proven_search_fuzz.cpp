// proven_search with a function text, a range and a small budget: it stays within the budget,
// lists its zeros inside the range in increasing order of their ten-decimal x, once each (two
// zeros may share a text, never an enclosure), each with an enclosure that holds its x text, and
// each zero's enclosure, evaluated again at the highest working precision, still holds 0.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <vector>

#include "expr/decimal_text.h"
#include "fuzz_support.h"
#include "roots/counted_function.h"
#include "roots/enclosure_of_text.h"
#include "roots/proven_search.h"

using namespace schnittpunkt;

namespace {

void check_row(const ProvenZero& row, double x_min, double x_max) {
    if (!fuzz::is_ten_decimal_text(row.x_text))
        fuzz::fail("x is not a ten-decimal text", row.x_text);
    if (row.hi < row.lo) fuzz::fail("an enclosure with its ends swapped", row.x_text);
    const double lo = row.lo.to_double();
    const double hi = row.hi.to_double();
    if (lo < x_min || hi > x_max) fuzz::fail("a zero outside the range", row.x_text);
    const double x = read_decimal(row.x_text);
    const double slack = 5e-11 + 4e-16 * std::max(std::fabs(x_min), std::fabs(x_max));
    if (x < lo - slack || x > hi + slack) fuzz::fail("x text outside its enclosure", row.x_text);
}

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
        check_row(found.rows[i], x_min, x_max);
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
    // Small, so that each run ends quickly; the budget's own path is then taken often.
    const long budget = 1 + input.take_u16() % 4000;
    const std::vector<std::string> texts = input.take_texts(3);
    const double x_min = read_range_text(texts[1]);
    const double x_max = read_range_text(texts[2]);
    // The callers refuse any other range before they search.
    if (!(x_min < x_max) || !std::isfinite(x_min) || !std::isfinite(x_max)) return 0;
    ProvenSearchControl control;
    control.budget = budget;
    double done = 0.0;
    control.progress = [&done](double part) {
        if (!(part >= done && part <= 1.0)) fuzz::fail("progress outside 0..1 or going back");
        done = part;
    };
    const EnclosureFunction d = enclosure_of_text(texts[0]);
    const ProvenSearchResult found = proven_search(d, x_min, x_max, control);
    check_search(d, found, x_min, x_max, budget);
    return 0;
}
