#include "ui/tangent_request.h"

#include <arb.h>

#include "enclosure/enclosure.h"
#include "roots/difference_text.h"
#include "roots/enclosure_of_text.h"
#include "ui/curve_listing.h"
#include "ui/engine_text.h"
#include "ui/result_list_view.h"

namespace schnittpunkt {
namespace {

// Enough bits to hold any ten-decimal text's bounds within a ball of rounding.
constexpr slong kBoundsPrecision = 256;

// [x - 5e-11, x + 5e-11], widened outward to binary numbers: holds the zero whose correctly
// rounded text x is.
bool rounding_interval(const std::string& x_text, Dyadic& lo, Dyadic& hi) {
    arb_t ball;
    arb_init(ball);
    const std::string interval = "[" + x_text + " +/- 5e-11]";
    const bool read = arb_set_str(ball, interval.c_str(), kBoundsPrecision) == 0;
    if (read) {
        arb_get_lbound_arf(lo.get(), ball, kBoundsPrecision);
        arb_get_ubound_arf(hi.get(), ball, kBoundsPrecision);
    }
    arb_clear(ball);
    return read && arf_is_finite(lo.get()) && arf_is_finite(hi.get());
}

EnclosureFunction cancellable(const std::string& text, const std::atomic<bool>& cancel) {
    return [f = enclosure_of_text(text), &cancel](const Enclosure& x) {
        if (!cancel.load(std::memory_order_relaxed)) return f(x);
        Enclosure unknown(EnclosureFormat{x.precision(), x.terms()});
        unknown.set_definedness(Definedness::Undecided);
        unknown.set_continuous(false);
        unknown.forget_terms_from(0);
        return unknown;
    };
}

}  // namespace

std::optional<TangentRequest> tangent_request(const ResultListView& list, int row,
                                              const PlotInputs& inputs) {
    // An area's row names a region, not a point.
    if (list.content() == ListContent::Areas) return std::nullopt;
    if (row < 0 || row >= list.rowCount() - list.note_rows()) return std::nullopt;
    const QTableWidgetItem* x = list.item(row, 0);
    if (x == nullptr) return std::nullopt;
    TangentRequest request;
    request.x_text = to_engine_text(x->text());
    if (const std::optional<ListedPoint> listed = listed_point(list, row)) {
        request.function = listed->function;
        request.function_text = listed->function == 1 ? inputs.f1 : inputs.f2;
        request.point = listed->point;
        return request;
    }
    // The search's row lies on f1; without f1 it is a zero of f2.
    request.function = inputs.f1.empty() ? 2 : 1;
    request.function_text = inputs.f1.empty() ? inputs.f2 : inputs.f1;
    request.zero_text = difference_text(request.function_text, inputs.f1.empty() ? "" : inputs.f2);
    return request;
}

Tangent tangent_of(const TangentRequest& request, const std::atomic<bool>& cancel) {
    const EnclosureFunction f = cancellable(request.function_text, cancel);
    if (request.point) return tangent_at_point(f, *request.point);
    Dyadic lo, hi;
    if (!rounding_interval(request.x_text, lo, hi)) return Tangent{};
    const EnclosureFunction zero_of = cancellable(request.zero_text, cancel);
    return tangent_at(f, lo, hi, request.x_text, &zero_of);
}

}  // namespace schnittpunkt
