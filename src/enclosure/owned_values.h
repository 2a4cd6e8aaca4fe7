#pragma once

#include <arb.h>
#include <flint/fmpz.h>

namespace schnittpunkt {

// An Arb ball owned for its scope: the scratch values of the refinements.
class Ball {
  public:
    Ball() { arb_init(v_); }
    Ball(const Ball&) = delete;
    Ball& operator=(const Ball&) = delete;
    ~Ball() { arb_clear(v_); }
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
