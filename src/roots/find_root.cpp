/*
 * Finds a zero between a and b by the zeroin method of Dekker and Brent. find_root checks the end
 * values and tolerances, then iterate shrinks the bracket, with choose_step setting each step in
 * the shared Bracket. After the loop a holds the estimate and b the iterate before it; the earlier
 * returns leave a, b and f_root untouched.
 */
#include "roots/find_root.h"

#include <cmath>

namespace schnittpunkt {
namespace {

constexpr int32_t kDefaultIterationLimit = 300;
constexpr double kEpsilon = 2.220446049250313e-16;              // 2^-52, floor of both x tolerances
constexpr double kDefaultFTolerance = 4.930380657631324e-32;    // 2^-104
constexpr double kDefaultRelTolerance = 8.881784197001252e-16;  // 4 eps
constexpr double kDefaultAbsTolerance = 0.0;

// NaN counts as negative in both sign helpers.
double sign_of(double x) {
    if (x > 0.0) return 1.0;
    if (x == 0.0) return 0.0;
    return -1.0;
}

double transfer_sign(double m, double s) {
    if (s > 0.0) return std::fabs(m);
    if (s == 0.0) return 0.0;
    return -std::fabs(m);
}

struct Tolerances {
    double rel;
    double abs;
};

// Exactly one of the three floors applies, so a tolerance of 0 given on purpose stays 0.
Tolerances floored(Tolerances t) {
    if (t.rel == 0.0 && t.abs < kEpsilon) {
        t.abs = kEpsilon;
    } else if (t.abs == 0.0 && t.rel < kEpsilon) {
        t.rel = kEpsilon;
    } else {
        // The defaults, rel 2^-50 and abs 0, come through here and leave with abs = 2^-52.
        if (t.abs < kEpsilon) t.abs = kEpsilon;
        if (t.rel < kEpsilon) t.rel = kEpsilon;
    }
    return t;
}

// The zeroin working set: b is the estimate, [b, c] the bracket, a the previous iterate.
struct Bracket {
    double a, b, c;
    double fa, fb, fc;
    double d, e;
};

// The step from b: inverse quadratic interpolation or secant when safe, else bisection.
void choose_step(Bracket& w, double tol1, double xm) {
    // Bisects when the step before last was already tiny or the last one did not reduce |f|; the
    // negated test also catches NaN.
    if (std::fabs(w.e) < tol1 || !(std::fabs(w.fa) > std::fabs(w.fb))) {
        w.d = xm;
        w.e = xm;
        return;
    }
    double p;
    double q;
    const double s = w.fb / w.fa;
    // With a = c only two points are known, which allows a secant. For a = c = 1, b = 2, fa = -2,
    // fb = 1: s = -0.5, xm = -0.5, p = 0.5, q = 1.5; the sign moves to q, and d = 0.5 / -1.5 takes
    // b to 5/3.
    if (w.a == w.c) {
        p = 2.0 * xm * s;
        q = 1.0 - s;
    } else {
        q = w.fa / w.fc;
        const double r = w.fb / w.fc;
        p = s * (2.0 * xm * q * (q - r) - (w.b - w.a) * (r - 1.0));
        q = (q - 1.0) * (r - 1.0) * (s - 1.0);
    }
    if (p > 0.0) {
        q = -q;
    } else {
        p = std::fabs(p);
    }
    // The step p / q must stay within about three quarters of the way to c and under half the step
    // before last; otherwise the bracket might hardly shrink.
    if (2.0 * p < 3.0 * xm * q - std::fabs(tol1 * q) && p < std::fabs(0.5 * w.e * q)) {
        w.e = w.d;
        w.d = p / q;
    } else {
        w.d = xm;
        w.e = xm;
    }
}

// Runs the loop until a stop; n receives the iterations done.
RootStatus iterate(RealFunction f, Bracket& w, Tolerances t, double ftol, int32_t limit,
                   int32_t& n) {
    n = 0;
    for (;;) {
        // When fb and fc share a sign, the zero lies between b and the previous iterate, so c
        // moves there.
        if (w.fb * sign_of(w.fc) > 0.0) {
            w.c = w.a;
            w.fc = w.fa;
            w.d = w.b - w.a;
            w.e = w.d;
        }
        // Keeps the smaller residual at b, the estimate.
        if (std::fabs(w.fb) > std::fabs(w.fc)) {
            w.a = w.b;
            w.b = w.c;
            w.c = w.a;
            w.fa = w.fb;
            w.fb = w.fc;
            w.fc = w.fa;
        }
        const double tol1 = 0.5 * (t.abs + t.rel * std::fabs(w.b));
        const double xm = 0.5 * (w.c - w.b);
        if (std::fabs(xm) <= tol1) {
            // At a jump or pole the bracket closes on a sign change without f coming near 0.
            return std::fabs(w.fb) < ftol ? RootConverged : RootLargeResidual;
        }
        if (w.fb == 0.0 || std::isnan(w.fb)) return RootConverged;
        choose_step(w, tol1, xm);
        w.a = w.b;
        w.fa = w.fb;
        // Moves by at least tol1 towards c, so that b does not stall.
        w.b += std::fabs(w.d) > tol1 ? w.d : transfer_sign(tol1, xm);
        w.fb = f(w.b);
        ++n;
        if (n > limit) return RootFailed;
    }
}

}  // namespace

RootStatus find_root(RealFunction f, double& a, double& b, double& f_root, int32_t* max_iterations,
                     std::optional<double> f_tolerance, double* rel_tolerance,
                     double* abs_tolerance) {
    const int32_t limit = max_iterations ? *max_iterations : kDefaultIterationLimit;
    if (!f) return RootFailed;
    Bracket w{.a = a, .b = b, .c = 0.0, .fa = 0.0, .fb = 0.0, .fc = 0.0, .d = 0.0, .e = 0.0};
    w.fa = f(w.a);
    w.fb = f(w.b);
    const double product = w.fa * w.fb;
    if (product > 0.0) return RootNoSignChange;
    if (!(product < 0.0)) return RootAtEndpoint;

    const Tolerances given{.rel = rel_tolerance ? *rel_tolerance : kDefaultRelTolerance,
                           .abs = abs_tolerance ? *abs_tolerance : kDefaultAbsTolerance};
    const double ftol = f_tolerance.value_or(kDefaultFTolerance);
    // Negated comparisons refuse NaN tolerances too.
    if (!(given.abs >= 0.0) || !(given.rel >= 0.0) || !(given.abs + given.rel >= 0.0) ||
        limit < 1) {
        return RootFailed;
    }
    const Tolerances t = floored(given);
    // Equal signs at b and c make the first pass of the loop take c from a.
    w.fc = w.fb;

    int32_t n = 0;
    const RootStatus status = iterate(f, w, t, ftol, limit, n);
    a = w.b;
    b = w.a;
    f_root = w.fb;
    // The caller's variables now hold the floored tolerances and the iterations done, so the limit
    // must be set again before another search.
    if (abs_tolerance) *abs_tolerance = t.abs;
    if (rel_tolerance) *rel_tolerance = t.rel;
    if (max_iterations) *max_iterations = n;
    return status;
}

}  // namespace schnittpunkt
