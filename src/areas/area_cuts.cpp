/*
 * Turns a search result into the ordered places where regions start and end; areas_between later
 * pairs each cut with its neighbour.
 */
#include "areas/area_cuts.h"

#include <algorithm>

#include "roots/ten_decimals.h"

namespace schnittpunkt {
namespace {

std::string point_text(const Dyadic& x) {
    std::string text = ten_decimals(x, Rounding::Nearest);
    if (text == "-0.0000000000") text.erase(0, 1);
    return text;
}

Cut point_cut(const Dyadic& x, bool opens = false) {
    return Cut{{x, x}, point_text(x), opens};
}

}  // namespace

std::vector<Cut> area_cuts(const ProvenSearchResult& found, double x_min, double x_max) {
    std::vector<Cut> cuts;
    cuts.push_back(point_cut(Dyadic(x_min)));
    for (const ProvenZero& zero : found.rows) cuts.push_back(Cut{{zero.lo, zero.hi}, zero.x_text});
    for (const SearchNote& note : found.notes) {
        if (note.kind != SearchNote::Kind::ZeroInterval) continue;
        cuts.push_back(point_cut(note.lo, true));
        cuts.push_back(point_cut(note.hi));
    }
    cuts.push_back(point_cut(Dyadic(x_max)));
    // Stable, so equal lower ends keep the order of pushing: where D is 0 from x_min on, the plain
    // cut at x_min stays before the one that opens the interval, and the mark is next to the
    // interval's end.
    std::stable_sort(cuts.begin(), cuts.end(),
                     [](const Cut& a, const Cut& b) { return a.at.lo < b.at.lo; });
    return cuts;
}

}  // namespace schnittpunkt
