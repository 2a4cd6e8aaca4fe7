/*
 * Computes one signed integral with the machinery of the areas, taking the whole range as a single
 * region with exact ends. The ends are put in order first, and a reversed range changes only the
 * sign of the finished text.
 */
#include "areas/integral.h"

#include <utility>

#include "areas/region_value.h"
#include "roots/enclosure_of_text.h"

namespace schnittpunkt {
namespace {

std::string negated(const std::string& text) {
    // "0" stays without a sign, "-4.5" becomes "4.5" and "4.5" becomes "-4.5".
    if (text == "0") return text;
    if (text.front() == '-') return text.substr(1);
    std::string minus = "-";
    return minus.append(text);
}

}  // namespace

SignedIntegral signed_integral(std::string_view d, double a, double b, const AreaControl& control) {
    SignedIntegral result;
    if (a == b) {
        result.text = std::string("0");
        return result;
    }
    const bool reversed = b < a;
    if (reversed) std::swap(a, b);
    const EnclosureFunction real = enclosure_of_text(d);
    const ComplexFunction complex = complex_of_text(d);
    SharedBudget budget(control.budget, control.cancel);
    RegionWork work{Integrand{real, complex, budget, false}, BudgetedFunction(real, budget), false};
    const Region region{{Dyadic(a), Dyadic(a)}, {Dyadic(b), Dyadic(b)}, false};
    RegionValue value = start_region(work, region);
    // Settled only if the scan left it a value; otherwise the text is a message, which must not be
    // negated below.
    if (value.kind == AreaRow::Kind::Value) settle_region(work, region, value, 64);
    result.kind = value.kind;
    result.text = reversed && value.kind == AreaRow::Kind::Value ? negated(value.text) : value.text;
    result.evaluations = budget.used();
    return result;
}

}  // namespace schnittpunkt
