/*
 * Builds the list of areas between two functions. The zeros of the difference cut the range,
 * neighbouring cuts with room between them become regions, and each region is scanned, settled to
 * a certain text and added to the sum. Rows, regions and values grow together and share one index,
 * on which the later steps rely. Scanning, settling and summing draw on one budget, apart from the
 * zero search, so what one step spends is gone for the next.
 */
#include "areas/areas.h"

#include "areas/area_cuts.h"
#include "areas/area_sum.h"
#include "areas/region_value.h"
#include "expr/evaluate.h"
#include "roots/difference_text.h"
#include "roots/enclosure_of_text.h"
#include "roots/ten_decimals.h"

namespace schnittpunkt {
namespace {

// The search's share of the progress; the regions have the rest.
constexpr double kSearchShare = 0.3;

ProvenSearchResult search(std::string_view f1, std::string_view f2, const EnclosureFunction& d,
                          double x_min, double x_max, const AreaControl& control) {
    ProvenSearchControl search_control;
    search_control.cancel = control.cancel;
    search_control.two_functions = !f1.empty() && !f2.empty();
    if (control.progress) {
        // Holds control by reference, so it is valid only during this call; a search half done
        // reports 0.5 * 0.3 = 0.15.
        search_control.progress = [&control](double part) {
            control.progress(part * kSearchShare);
        };
    }
    if (search_control.two_functions && lower_case(f1) == lower_case(f2))
        return equal_functions_search(enclosure_of_text(f1), x_min, x_max, search_control);
    return proven_search(d, x_min, x_max, search_control);
}

std::string undetermined_note(const AreaRow& first, const AreaRow& last) {
    return "Fl\xE4"
           "che zwischen x = " +
           first.from_text + " und x = " + last.to_text +
           " nicht bestimmbar: zu viele Rechenschritte";
}

// One note for each run of neighbouring rows that the budget left without a value.
void add_undetermined_notes(AreaList& list) {
    const auto open = [](const AreaRow& row) { return row.kind == AreaRow::Kind::Undetermined; };
    for (size_t k = 0; k < list.rows.size(); ++k) {
        if (!open(list.rows[k])) continue;
        // If rows 3, 4 and 5 are open, one note runs from the start of row 3 to the end of row 5,
        // and k moves on to 5 so that the run is not reported again.
        size_t last = k;
        while (last + 1 < list.rows.size() && open(list.rows[last + 1])) ++last;
        list.notes.push_back({undetermined_note(list.rows[k], list.rows[last]), true});
        k = last;
    }
}

AreaRow row_between(const Cut& from, const Cut& to) {
    AreaRow row;
    row.from_text = from.text;
    row.to_text = to.text;
    // The outer ends of both enclosures, so neighbouring rows overlap by the enclosure of the zero
    // between them.
    row.from = from.at.lo;
    row.to = to.at.hi;
    return row;
}

// Whether the search left a part of [lo, hi] undecided, where a zero may hide.
bool overlaps_undecided(const ProvenSearchResult& found, const Dyadic& lo, const Dyadic& hi) {
    for (const SearchNote& note : found.notes) {
        // Strict on both sides: an undecided part [1, 2] does not count against a region [2, 3]
        // that it only touches.
        if (note.kind == SearchNote::Kind::Incomplete && note.lo < hi && lo < note.hi) return true;
    }
    return false;
}

}  // namespace

AreaList areas_between(std::string_view f1, std::string_view f2, double x_min, double x_max,
                       const AreaControl& control) {
    const std::string d = difference_text(f1, f2);
    const EnclosureFunction real = enclosure_of_text(d);
    const ComplexFunction complex = complex_of_text(d);
    AreaList list;
    const ProvenSearchResult found = search(f1, f2, real, x_min, x_max, control);
    for (const SearchNote& note : found.notes)
        list.notes.push_back({note.text, note.kind == SearchNote::Kind::Incomplete});
    SharedBudget budget(control.budget, control.cancel);
    // The integrand keeps references to real, complex and budget, so these locals must outlive
    // work.
    RegionWork work{Integrand{real, complex, budget, true}, BudgetedFunction(real, budget)};
    const std::vector<Cut> cuts = area_cuts(found, x_min, x_max);
    std::vector<Region> regions;
    std::vector<RegionValue> values;
    for (size_t k = 0; k + 1 < cuts.size(); ++k) {
        // This also drops cuts whose enclosures touch or overlap, as where x_min is itself a zero.
        if (!(cuts[k].at.hi < cuts[k + 1].at.lo)) continue;  // a region of width 0
        list.rows.push_back(row_between(cuts[k], cuts[k + 1]));
        // Without a proven single sign the region is integrated as |D|, since parts of opposite
        // sign would cancel in the integral of D.
        regions.push_back(Region{cuts[k].at, cuts[k + 1].at,
                                 !overlaps_undecided(found, cuts[k].at.lo, cuts[k + 1].at.hi)});
        values.push_back(cuts[k].opens_zero_interval ? zero_region()
                                                     : start_region(work, regions.back()));
    }
    settle_regions(work, regions, values, control.progress, kSearchShare);
    list.sum_text = sum_text(work, regions, values);
    // Copied only after sum_text, which may settle regions again at more bits and change their
    // text or kind; the notes below read these kinds.
    for (size_t k = 0; k < values.size(); ++k) {
        list.rows[k].area_text = values[k].text;
        list.rows[k].kind = values[k].kind;
    }
    add_undetermined_notes(list);
    list.evaluations = found.evaluations + budget.used();
    return list;
}

}  // namespace schnittpunkt
