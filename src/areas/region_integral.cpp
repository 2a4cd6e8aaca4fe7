/*
 * Integrates over a region that may contain jumps. The stretches between the steps go to Arb's
 * integrator, and each step's piece is bounded by its width times the values there. The pieces
 * join without gaps, so their sum encloses the whole integral, and one piece that is not finite
 * makes the sum not finite.
 */
#include "areas/region_integral.h"

#include <acb_calc.h>

#include <algorithm>

namespace schnittpunkt {
namespace {

// Arb's own limit on evaluations per integral at this precision, which the budget may cut.
long evaluation_limit(long precision, long left) {
    // At 64 bits this is 64000 + 4096 = 68096, or what is left if that is less. It is at least 1
    // because Arb takes 0 as a request for its default limit.
    return std::max(1L, std::min(1000 * precision + precision * precision, left));
}

void integrate_piece(arb_t result, const Integrand& f, const Dyadic& lo, const Dyadic& hi,
                     long precision) {
    // Empty where a step begins at the region's start or right after another step.
    if (!(lo < hi)) {
        arb_zero(result);
        return;
    }
    acb_t a, b, value;
    acb_init(a);
    acb_init(b);
    acb_init(value);
    arb_set_arf(acb_realref(a), lo.get());
    arb_set_arf(acb_realref(b), hi.get());
    mag_t tolerance;
    mag_init(tolerance);
    mag_set_ui_2exp_si(tolerance, 1, -precision);
    acb_calc_integrate_opt_t options;
    acb_calc_integrate_opt_init(options);
    options->eval_limit = evaluation_limit(precision, f.left());
    acb_calc_integrate(value, integrand_value, const_cast<Integrand*>(&f), a, b, precision,
                       tolerance, options, precision);
    // D is real on the axis, so the true imaginary part is 0; a ball that excludes 0 cannot be
    // used.
    if (arb_contains_zero(acb_imagref(value))) {
        arb_set(result, acb_realref(value));
    } else {
        arb_indeterminate(result);
    }
    mag_clear(tolerance);
    acb_clear(value);
    acb_clear(b);
    acb_clear(a);
}

}  // namespace

void bound_over_piece(arb_t result, const Integrand& f, const Dyadic& lo, const Dyadic& hi,
                      long precision) {
    if (!(lo < hi)) {
        arb_zero(result);
        return;
    }
    acb_t z;
    acb_init(z);
    // The imaginary part is still 0 from acb_init, so with order 0 the real enclosure answers for
    // the whole piece.
    arb_set_interval_arf(acb_realref(z), lo.get(), hi.get(), precision);
    integrand_value(z, z, const_cast<Integrand*>(&f), 0, precision);
    arb_t width;
    arb_init(width);
    arb_set_arf(width, hi.get());
    arb_sub_arf(width, width, lo.get(), precision);
    // For [2, 2.5] with values in [1, 3] this gives about [0.5, 1.5].
    arb_mul(result, acb_realref(z), width, precision);
    arb_clear(width);
    acb_clear(z);
}

void integrate_between_steps(arb_t result, const Integrand& f, const Dyadic& a, const Dyadic& b,
                             const std::vector<Span>& steps, long precision) {
    arb_zero(result);
    arb_t part;
    arb_init(part);
    const Dyadic* from = &a;
    // The steps must be increasing and lie within [a, b]: over [0, 4], a step [1, 1.5] gives the
    // pieces [0, 1], [1, 1.5] and [1.5, 4].
    for (const Span& step : steps) {
        integrate_piece(part, f, *from, step.lo, precision);
        arb_add(result, result, part, precision);
        bound_over_piece(part, f, step.lo, step.hi, precision);
        arb_add(result, result, part, precision);
        from = &step.hi;
    }
    integrate_piece(part, f, *from, b, precision);
    arb_add(result, result, part, precision);
    arb_clear(part);
}

}  // namespace schnittpunkt
