/*
 * Answers the integrator's requests for D or |D|, by the real enclosure or by the complex program.
 * Failure is reported as an indeterminate ball while the return code stays 0, so it travels
 * through the sums as a result that is not finite.
 */
#include "areas/integrand.h"

namespace schnittpunkt {
namespace {

// Reads z before it writes result, because bound_over_piece passes the same ball for both.
void real_value(acb_t result, const acb_t z, const Integrand& f, long precision) {
    const Enclosure value =
        f.real(Enclosure::variable(acb_realref(z), EnclosureFormat{precision, 1}));
    if (value.definedness() == Definedness::Undefined || !arb_is_finite(value.value())) {
        acb_indeterminate(result);
        return;
    }
    acb_set_arb(result, value.value());
    if (f.absolute) arb_abs(acb_realref(result), acb_realref(result));
}

void complex_value(acb_t result, const acb_t z, const Integrand& f, long precision) {
    ComplexBall value = f.complex(ComplexBall(z, precision));
    // The 1 demands a holomorphic |D|: a ball whose real part contains 0 comes out not finite.
    if (f.absolute) acb_real_abs(value.get(), value.get(), 1, precision);
    acb_set(result, value.get());
}

}  // namespace

int integrand_value(acb_ptr result, const acb_t z, void* integrand, long order, long precision) {
    const Integrand& f = *static_cast<const Integrand*>(integrand);
    if (f.stopped()) {
        acb_indeterminate(result);
        return 0;
    }
    f.budget.count();
    // A value alone on the real axis needs no continuation: the real function decides.
    if (order == 0 && arb_is_zero(acb_imagref(z))) {
        real_value(result, z, f, precision);
    } else {
        complex_value(result, z, f, precision);
    }
    return 0;
}

}  // namespace schnittpunkt
