/*
 * Evaluates the built-in functions over complex balls for the rigorous integration. complex_call
 * handles the calls with several arguments and the step and kink functions itself, and leaves the
 * rest to elementary, which picks a rule by how the function behaves off the real axis. Functions
 * without a cut go straight to Arb, those with cuts or steps either use Arb's analytic flag or
 * test the ball's position first. A ball that touches a cut or step comes back non-finite, and
 * that is how the integration learns to split.
 */
#include <bit>
#include <cstdint>

#include "enclosure/complex_ball_rules.h"

namespace schnittpunkt {
namespace {

using Arguments = std::span<const ComplexBall>;
// Passed as the analytic argument of Arb's functions: with it set, a ball that meets a
// discontinuity gives a non-finite result instead of an enclosure of values from both sides.
constexpr int kAnalytic = 1;
// Enters the arithmetic as an exact constant of radius 0, so grad and rad enclose the conversion
// by this double and not by pi itself.
constexpr double kPi = std::bit_cast<double>(uint64_t{0x400921FB54442D18});

using Plain = void (*)(acb_t, const acb_t, long);
using Flagged = void (*)(acb_t, const acb_t, int, long);

// Copying u hands its own precision on to the result; the copied value is then overwritten by f.
ComplexBall plain(const ComplexBall& u, Plain f) {
    ComplexBall r = u;
    f(r.get(), u.get(), r.precision());
    return r;
}
ComplexBall flagged(const ComplexBall& u, Flagged f) {
    ComplexBall r = u;
    f(r.get(), u.get(), kAnalytic, r.precision());
    return r;
}

// True only if the whole real part lies strictly between -bound and bound; false also covers a
// ball that merely touches or straddles a bound.
bool real_part_inside(const ComplexBall& u, double bound) {
    arb_t m;
    arb_init(m);
    arb_abs(m, acb_realref(u.get()));
    arb_t limit;
    arb_init(limit);
    arb_set_d(limit, bound);
    const bool inside = arb_lt(m, limit);
    arb_clear(limit);
    arb_clear(m);
    return inside;
}

// Whole numbers toward zero, or halves away from zero: constant off their steps.
ComplexBall truncated(const ComplexBall& u, double half) {
    const arb_struct* re = acb_realref(u.get());
    ComplexBall r = u;
    // Off zero the sign is certain, so one direction of rounding fits the whole ball. With half =
    // 0.5, 2.3 becomes 2.8 and floors to 2, while -2.7 becomes -3.2 and its ceiling is -3.
    if (arb_is_positive(re)) {
        acb_set_d(r.get(), half);
        acb_add(r.get(), u.get(), r.get(), r.precision());
        acb_real_floor(r.get(), r.get(), kAnalytic, r.precision());
    } else if (arb_is_negative(re)) {
        acb_set_d(r.get(), -half);
        acb_add(r.get(), u.get(), r.get(), r.precision());
        acb_real_ceil(r.get(), r.get(), kAnalytic, r.precision());
    } else if (real_part_inside(u, 1.0 - half)) {
        // Around 0 the result is 0 as long as the ball stays short of the first step on either
        // side: 1 for half = 0, 0.5 for half = 0.5.
        acb_zero(r.get());
    } else {
        acb_indeterminate(r.get());
    }
    return r;
}

// The real cube root continued: the principal root right of 0, its mirror left of it.
ComplexBall cube_root(const ComplexBall& u) {
    const arb_struct* re = acb_realref(u.get());
    ComplexBall r = u;
    if (arb_is_positive(re)) {
        acb_root_ui(r.get(), u.get(), 3, r.precision());
    } else if (arb_is_negative(re)) {
        // The principal root of a negative number is not real, so the root is taken of -u and
        // negated: -8 gives 8, then 2, then -2.
        acb_neg(r.get(), u.get());
        acb_root_ui(r.get(), r.get(), 3, r.precision());
        acb_neg(r.get(), r.get());
    } else {
        acb_indeterminate(r.get());
    }
    return r;
}

// asin and acos: their cuts run along the real axis beyond -1 and 1.
ComplexBall arc(const ComplexBall& u, Plain f) {
    // Both conditions are needed to meet a cut: a ball beyond 1 whose imaginary part stays off 0
    // still has a single branch.
    if (!real_part_inside(u, 1.0) && arb_contains_zero(acb_imagref(u.get()))) {
        ComplexBall r = u;
        acb_indeterminate(r.get());
        return r;
    }
    return plain(u, f);
}

// atan: its cuts run along the imaginary axis beyond i and -i.
ComplexBall arc_tangent(const ComplexBall& u) {
    ComplexBall swapped;
    // Multiplying by i turns x + iy into -y + ix, so the cuts on the imaginary axis come to lie on
    // the real axis and the test used in arc applies.
    acb_mul_onei(swapped.get(), u.get());
    swapped.set_precision(u.own_precision());
    if (!real_part_inside(swapped, 1.0) && arb_contains_zero(acb_imagref(swapped.get()))) {
        ComplexBall r = u;
        acb_indeterminate(r.get());
        return r;
    }
    return plain(u, acb_atan);
}

// Combines the arguments from left to right in place; a single argument is returned as it is.
ComplexBall fold(Arguments a, void (*f)(acb_t, const acb_t, const acb_t, int, long)) {
    ComplexBall r = a[0];
    for (size_t k = 1; k < a.size(); ++k) {
        // Raised before each step, so that a constant in first place does not hold the later
        // arguments down to the minimum precision.
        r.set_precision(std::max(r.own_precision(), a[k].own_precision()));
        f(r.get(), r.get(), a[k].get(), kAnalytic, r.precision());
    }
    return r;
}

ComplexBall total(Arguments a) {
    ComplexBall r = a[0];
    for (size_t k = 1; k < a.size(); ++k) r = complex_binary(Operator::Add, r, a[k]);
    return r;
}

ComplexBall natural_log(const ComplexBall& u) {
    return flagged(u, acb_log_analytic);
}

// With two arguments the second is the base: log(8, 2) is ln 8 / ln 2 = 3.
ComplexBall logarithm(Arguments a) {
    if (a.size() == 1) return natural_log(a[0]);
    return complex_binary(Operator::Divide, natural_log(a[0]), natural_log(a[1]));
}

// Multiplies before it divides, in the same order as grad and rad over real enclosures. The two
// constants have no precision of their own, so that of u decides.
ComplexBall scaled(const ComplexBall& u, double times, double by) {
    const ComplexBall product = complex_binary(Operator::Multiply, u, ComplexBall(times));
    return complex_binary(Operator::Divide, product, ComplexBall(by));
}

void real_max(acb_t r, const acb_t a, const acb_t b, int analytic, long prec) {
    acb_real_max(r, a, b, analytic, prec);
}
void real_min(acb_t r, const acb_t a, const acb_t b, int analytic, long prec) {
    acb_real_min(r, a, b, analytic, prec);
}

ComplexBall elementary(Builtin id, const ComplexBall& u) {
    switch (id) {
        case Builtin::Sqrt:
            return flagged(u, acb_sqrt_analytic);
        case Builtin::Sin:
            return plain(u, acb_sin);
        case Builtin::Cos:
            return plain(u, acb_cos);
        case Builtin::Tan:
            return plain(u, acb_tan);
        case Builtin::Atan:
            return arc_tangent(u);
        case Builtin::Asin:
            return arc(u, acb_asin);
        case Builtin::Acos:
            return arc(u, acb_acos);
        case Builtin::Exp:
            return plain(u, acb_exp);
        case Builtin::Ln:
            return natural_log(u);
        case Builtin::Sinh:
            return plain(u, acb_sinh);
        case Builtin::Cosh:
            return plain(u, acb_cosh);
        case Builtin::Tanh:
            return plain(u, acb_tanh);
        case Builtin::Cbrt:
            return cube_root(u);
        case Builtin::Grad:
            return scaled(u, 180.0, kPi);
        default:
            return scaled(u, kPi, 180.0);
    }
}

}  // namespace

// Reads a[0] without a check, and a[1] for Pow, so the argument count must have been tested
// before. An id without a case here goes on to elementary, whose default is the conversion from
// degrees to radians; a new built-in therefore needs a case in one of the two switches.
ComplexBall complex_call(Builtin id, Arguments a) {
    switch (id) {
        case Builtin::Log:
            return logarithm(a);
        case Builtin::Pow:
            return complex_binary(Operator::Power, a[0], a[1]);
        case Builtin::Min:
            return fold(a, real_min);
        case Builtin::Max:
            return fold(a, real_max);
        case Builtin::Sum:
            return total(a);
        case Builtin::Abs:
            return flagged(a[0], acb_real_abs);
        case Builtin::Sign:
            return flagged(a[0], acb_real_sgn);
        case Builtin::Floor:
            return flagged(a[0], acb_real_floor);
        case Builtin::Ceil:
            return flagged(a[0], acb_real_ceil);
        case Builtin::Int:
            return truncated(a[0], 0.0);
        case Builtin::Round:
            return truncated(a[0], 0.5);
        default:
            return elementary(id, a[0]);
    }
}

}  // namespace schnittpunkt
