#pragma once

#include <arf.h>

namespace schnittpunkt {

// An exact binary number (an Arb arf_t) with value semantics: the ends of the search's pieces.
class Dyadic {
  public:
    Dyadic() { arf_init(v_); }
    explicit Dyadic(double d) : Dyadic() { arf_set_d(v_, d); }
    explicit Dyadic(const arf_t a) : Dyadic() { arf_set(v_, a); }
    Dyadic(const Dyadic& o) : Dyadic() { arf_set(v_, o.v_); }
    Dyadic(Dyadic&& o) noexcept : Dyadic() { arf_swap(v_, o.v_); }
    Dyadic& operator=(const Dyadic& o) {
        arf_set(v_, o.v_);
        return *this;
    }
    Dyadic& operator=(Dyadic&& o) noexcept {
        arf_swap(v_, o.v_);
        return *this;
    }
    ~Dyadic() { arf_clear(v_); }

    const arf_struct* get() const { return v_; }
    arf_struct* get() { return v_; }
    double to_double() const { return arf_get_d(v_, ARF_RND_NEAR); }

    friend bool operator<(const Dyadic& a, const Dyadic& b) { return arf_cmp(a.v_, b.v_) < 0; }
    friend bool operator==(const Dyadic& a, const Dyadic& b) { return arf_equal(a.v_, b.v_); }

  private:
    arf_t v_;
};

// The exact midpoint of a and b.
inline Dyadic midpoint(const Dyadic& a, const Dyadic& b) {
    Dyadic m;
    arf_add(m.get(), a.get(), b.get(), ARF_PREC_EXACT, ARF_RND_DOWN);
    arf_mul_2exp_si(m.get(), m.get(), -1);
    return m;
}

}  // namespace schnittpunkt
