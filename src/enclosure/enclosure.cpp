/*
 * Manages the storage, format and flags of real Taylor enclosures. Every constructor goes through
 * the default one, which initialises the whole array of balls, and the destructor clears the whole
 * array, whatever number of terms is in use. The format is clamped once on construction, so later
 * loops can run up to terms_ without a bounds check. The free functions at the end give operations
 * on two enclosures a common format and common flags.
 */
#include "enclosure/enclosure.h"

#include <flint/flint.h>

#include <algorithm>

namespace schnittpunkt {
namespace {

// Keeps every index below terms_ inside series_: 0 becomes 1, and 12 becomes 9.
int clamp_terms(int terms) {
    return std::clamp(terms, 1, Enclosure::kMaxTerms);
}

long clamp_precision(long precision) {
    return std::clamp(precision, Enclosure::kMinPrecision, Enclosure::kMaxPrecision);
}

}  // namespace

// arb_init sets each ball to exactly 0, which already makes this the constant 0 with zero
// derivatives.
Enclosure::Enclosure() {
    for (arb_struct& t : series_) arb_init(&t);
}

Enclosure::Enclosure(EnclosureFormat format) : Enclosure() {
    terms_ = clamp_terms(format.terms);
    precision_ = clamp_precision(format.precision);
}

Enclosure::Enclosure(double v, EnclosureFormat format) : Enclosure(format) {
    arb_set_d(&series_[0], v);
}

Enclosure Enclosure::variable(const arb_t x_range, EnclosureFormat format) {
    Enclosure x(format);
    arb_set(&x.series_[0], x_range);
    // The derivative of x is 1 and all higher ones are 0, so three terms hold the range, 1 and 0.
    // With a single term there is no slot in use for the derivative.
    if (x.terms_ > 1) arb_one(&x.series_[1]);
    return x;
}

Enclosure Enclosure::unknown(EnclosureFormat format) {
    Enclosure r(format);
    r.set_definedness(Definedness::Undecided);
    r.set_continuous(false);
    r.forget_terms_from(0);
    return r;
}

Enclosure Enclosure::variable(const arf_t lo, const arf_t hi, EnclosureFormat format) {
    // The centre is exact and the radius rounded up, so the ball is the range itself wherever
    // the radius fits its 30 bits, and never narrower.
    arb_t range;
    arb_init(range);
    // The sum and the halving are exact, so only the radius is rounded: [1, 2] gives centre 1.5
    // and radius 0.5.
    arf_add(arb_midref(range), lo, hi, ARF_PREC_EXACT, ARF_RND_DOWN);
    arf_mul_2exp_si(arb_midref(range), arb_midref(range), -1);
    arf_t radius;
    arf_init(radius);
    arf_sub(radius, hi, arb_midref(range), MAG_BITS, ARF_RND_UP);
    // arf_get_mag always adds a unit; a radius that a mag holds exactly is taken as it is
    arf_get_mag_lower(arb_radref(range), radius);
    arf_t held;
    arf_init(held);
    arf_set_mag(held, arb_radref(range));
    // The lower magnitude is only a candidate: where it differs from the radius it is smaller and
    // would cut off the ends of the range, so an upper bound replaces it.
    if (!arf_equal(held, radius)) arf_get_mag(arb_radref(range), radius);
    arf_clear(held);
    arf_clear(radius);
    Enclosure x = variable(range, format);
    arb_clear(range);
    return x;
}

Enclosure::Enclosure(const Enclosure& other) : Enclosure() {
    *this = other;
}

Enclosure::Enclosure(Enclosure&& other) noexcept : Enclosure() {
    *this = std::move(other);
}

Enclosure& Enclosure::operator=(const Enclosure& other) {
    if (this == &other) return *this;
    // Only the terms in use are copied. Those from terms_ on may keep older values, so nothing may
    // read beyond terms().
    for (int k = 0; k < other.terms_; ++k) arb_set(&series_[k], &other.series_[k]);
    terms_ = other.terms_;
    precision_ = other.precision_;
    definedness_ = other.definedness_;
    continuous_ = other.continuous_;
    return *this;
}

Enclosure& Enclosure::operator=(Enclosure&& other) noexcept {
    if (this == &other) return *this;
    // Swapping the whole array leaves both objects with initialised balls, so both destructors
    // stay valid. The source keeps its own format and flags, which no longer describe its terms;
    // it should only be assigned to or destroyed.
    for (int k = 0; k < kMaxTerms; ++k) arb_swap(&series_[k], &other.series_[k]);
    terms_ = other.terms_;
    precision_ = other.precision_;
    definedness_ = other.definedness_;
    continuous_ = other.continuous_;
    return *this;
}

Enclosure::~Enclosure() {
    for (arb_struct& t : series_) arb_clear(&t);
}

bool Enclosure::excludes_zero() const {
    // Where f is defined only in part, the value covers just that part, so a ball away from 0
    // proves nothing about the whole range.
    return definedness_ == Definedness::Defined && arb_is_finite(&series_[0]) &&
           !arb_contains_zero(&series_[0]);
}

void Enclosure::forget_terms_from(int first) {
    // first = 1 keeps the value and drops all derivatives; a first at or beyond terms_ changes
    // nothing.
    for (int k = std::max(first, 0); k < terms_; ++k) arb_indeterminate(&series_[k]);
}

void Enclosure::set_constant(const arb_t c) {
    arb_set(&series_[0], c);
    for (int k = 1; k < terms_; ++k) arb_zero(&series_[k]);
}

// Term k of a result needs both operands up to term k, hence the smaller count: 128 bits with 3
// terms and 64 bits with 5 terms give 128 bits with 3.
EnclosureFormat joint_format(const Enclosure& a, const Enclosure& b) {
    return {std::max(a.precision(), b.precision()), std::min(a.terms(), b.terms())};
}

void join_flags(Enclosure& result, const Enclosure& a, const Enclosure& b) {
    // std::max picks the weaker state because the enum is declared in the order Defined,
    // Undecided, Undefined; reordering it would break this.
    result.set_definedness(std::max(a.definedness(), b.definedness()));
    result.set_continuous(a.continuous() && b.continuous());
}

void release_thread_caches() {
    flint_cleanup();
}

}  // namespace schnittpunkt
