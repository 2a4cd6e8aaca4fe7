#pragma once

#include <acb.h>

namespace schnittpunkt {

// A ball in the complex plane (an Arb acb_t) with its working precision: the number type of
// the rigorous integration, which runs the program over complex balls around the real axis.
// A value that is not the one holomorphic continuation of the real function over the whole
// ball (a step, a kink, a branch cut, a pole inside it) is indeterminate, so that the
// integration splits the piece there.
class ComplexBall {
  public:
    static constexpr long kMinPrecision = 64;

    // The exact constant 0.
    ComplexBall() { acb_init(v_); }
    // The exact constant v, as the engine reads it.
    explicit ComplexBall(double v) : ComplexBall() { acb_set_d(v_, v); }
    ComplexBall(const acb_t z, long precision) : ComplexBall() {
        acb_set(v_, z);
        precision_ = precision;
    }
    ComplexBall(const ComplexBall& o) : ComplexBall() {
        acb_set(v_, o.v_);
        precision_ = o.precision_;
    }
    ComplexBall(ComplexBall&& o) noexcept : ComplexBall() {
        acb_swap(v_, o.v_);
        precision_ = o.precision_;
    }
    ComplexBall& operator=(const ComplexBall& o) {
        acb_set(v_, o.v_);
        precision_ = o.precision_;
        return *this;
    }
    ComplexBall& operator=(ComplexBall&& o) noexcept {
        acb_swap(v_, o.v_);
        precision_ = o.precision_;
        return *this;
    }
    ~ComplexBall() { acb_clear(v_); }

    const acb_struct* get() const { return v_; }
    acb_struct* get() { return v_; }
    // Constants carry no precision of their own: a result takes its operands' highest.
    long precision() const { return precision_ < kMinPrecision ? kMinPrecision : precision_; }
    long own_precision() const { return precision_; }
    void set_precision(long p) { precision_ = p; }

  private:
    acb_t v_;
    long precision_ = 0;
};

}  // namespace schnittpunkt
