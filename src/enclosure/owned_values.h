#pragma once

#include <arb.h>
#include <flint/fmpz.h>

namespace schnittpunkt {

// An Arb ball with value semantics: the scratch values of the refinements and the areas.
class Ball {
  public:
    Ball() { arb_init(v_); }
    Ball(const Ball& o) : Ball() { arb_set(v_, o.v_); }
    Ball(Ball&& o) noexcept : Ball() { arb_swap(v_, o.v_); }
    Ball& operator=(const Ball& o) {
        arb_set(v_, o.v_);
        return *this;
    }
    Ball& operator=(Ball&& o) noexcept {
        arb_swap(v_, o.v_);
        return *this;
    }
    ~Ball() { arb_clear(v_); }

    const arb_struct* get() const { return v_; }
    arb_struct* get() { return v_; }

  private:
    arb_t v_;
};

// An exact integer owned for its scope: the digits of the number texts.
class Integer {
  public:
    Integer() { fmpz_init(v_); }
    Integer(const Integer&) = delete;
    Integer& operator=(const Integer&) = delete;
    ~Integer() { fmpz_clear(v_); }
    fmpz* get() { return v_; }
    const fmpz* get() const { return v_; }

  private:
    fmpz_t v_;
};

}  // namespace schnittpunkt
